#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/fleet_rules.h"
#include "engine/own_fleet.h"

// One game of naval battle, from the window's opening to its close: it owns
// everything the game knows and shows it through the view it is given,
// dealing from the random source seeded from the clock.  Its operations are
// the player's actions; its queries what the view may ask.
//
// An action is played out to its end before the next one starts.  The view
// may hold an action (a sound heard to its end, a box, a dialog) while its
// window goes on handling events; an action that reaches the game meanwhile
// was made while the game was not listening, and is dropped.
namespace shtormal {

class Game {
public:
    Game(GameView& view, RandomSource& random, Clock& clock);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The window has opened: the start-up values and the start-up sound.
    void WindowOpened();
    // A press of Start: the first of a run welcomes the player, every one
    // deals a new game.
    void PressStart();
    // The menu command "Новая игра".
    void NewGame();
    // A left click on the computer's grid in this cell (column * 10 + row).
    void ShootAt(int cell);
    // A left click anywhere else in the window.
    void ClickOutside();

    // The level the computer plays at from the next deal on.
    void ChooseLevel(Level level) { engine_.chosenLevel = level; }
    Level ChosenLevel() const { return engine_.chosenLevel; }
    // The level of the game dealt last, at which its result counts.
    Level LevelInPlay() const { return engine_.level; }

    // Placing the own fleet by hand: offered after a deal, until the first
    // shot.  Putting a fleet or moving a ship changes the player's fleet
    // only; see own_fleet.h.
    bool PlacementOffered() const { return shtormal::PlacementOffered(state_); }
    std::optional<Fleet> PlayerFleet() const { return shtormal::PlayerFleet(state_); }
    // Not offered either while another action is being played out.
    Placement PutFleet(const Fleet& fleet);
    Placement MoveShip(int ship, const ShipPosition& to);

    // What a cell of a grid shows now.
    CellShows Shows(Side grid, int cell) const;
    // Start has been pressed once in this run: the grids are on screen.
    bool Started() const { return state_.started; }
    // The last game is over: a shot does nothing until the next deal.
    bool Over() const { return state_.gameOver; }

    // Everything the game knows, for the trace's dump and the tests.
    const GameState& State() const { return state_; }

private:
    // Runs one action, unless another is still being played out.
    template <typename Action>
    void Play(Action action);

    GameState state_{};
    Engine engine_;
    bool playing_ = false;
};

}  // namespace shtormal
