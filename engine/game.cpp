/*
 * Turns each player action into an engine call run through Play, which uses one flag to drop an
 * action arriving while another is still running.
 */
#include "engine/game.h"

#include "engine/game_end.h"
#include "engine/player_shot.h"
#include "engine/shown_cell.h"
#include "engine/start.h"

namespace shtormal {

Game::Game(GameView& view, RandomSource& random, Clock& clock) : engine_{state_, view, random, clock} {}

template <typename Action>
void Game::Play(Action action) {
    if (playing_) return;
    // The destructor clears the flag on every way out, an exception included; otherwise all later
    // actions would be dropped.
    struct Playing {
        bool& flag;
        explicit Playing(bool& f) : flag(f) { flag = true; }
        ~Playing() { flag = false; }
    } playing(playing_);
    action(engine_);
}

void Game::WindowOpened() { Play(OnInitGame); }

void Game::PressStart() { Play(OnStart); }

void Game::NewGame() { Play(OnNewGame); }

void Game::ShootAt(int cell) {
    Play([cell](Engine& e) { OnLButtonDown(e, cell); });
}

void Game::ClickOutside() {
    Play([](Engine& e) { OnLButtonDown(e, std::nullopt); });
}

Placement Game::PutFleet(const Fleet& fleet) {
    // Keeps its default value when Play drops the action, and that is what the caller then
    // receives.
    Placement placed;
    Play([&](Engine& e) { placed = PutPlayerFleet(e, fleet); });
    return placed;
}

Placement Game::MoveShip(int ship, const ShipPosition& to) {
    Placement placed;
    Play([&](Engine& e) { placed = MovePlayerShip(e, ship, to); });
    return placed;
}

CellShows Game::Shows(Side grid, int cell) const { return ShownAt(state_, grid, cell); }

}  // namespace shtormal
