#pragma once

#include "engine/engine.h"

// One game of naval battle, from the window's opening to its close: it owns
// everything the game knows and shows it through the view it is given,
// dealing from the random source seeded from the clock.  Its operations are
// the player's actions; its queries what the view may ask.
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

    // What a cell of a grid shows now.
    CellShows Shows(Side grid, int cell) const;
    // Start has been pressed once in this run: the grids are on screen.
    bool Started() const { return state_.started; }
    // The last game is over: a shot does nothing until the next deal.
    bool Over() const { return state_.gameOver; }

    // Everything the game knows, for the trace's dump and the tests.
    const GameState& State() const { return state_; }

private:
    GameState state_{};
    Engine engine_;
};

}  // namespace shtormal
