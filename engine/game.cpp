/*
 * Forwards the player's actions to the engine functions, which all work on the one state_ through
 * engine_.
 */
#include "engine/game.h"

#include "engine/game_end.h"
#include "engine/player_shot.h"
#include "engine/shown_cell.h"
#include "engine/start.h"

namespace shtormal {

// engine_ keeps references, so view, random and clock must outlive the Game.
Game::Game(GameView& view, RandomSource& random, Clock& clock) : engine_{state_, view, random, clock} {}

void Game::WindowOpened() { OnInitGame(engine_); }

void Game::PressStart() { OnStart(engine_); }

void Game::NewGame() { OnNewGame(engine_); }

void Game::ShootAt(int cell) { OnLButtonDown(engine_, cell); }

void Game::ClickOutside() { OnLButtonDown(engine_, std::nullopt); }

CellShows Game::Shows(Side grid, int cell) const { return ShownAt(state_, grid, cell); }

}  // namespace shtormal
