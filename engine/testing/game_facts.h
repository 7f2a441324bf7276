#pragma once

#include <vector>

#include "engine/game.h"

// What a test of a front end may know of a game beyond what its grids show:
// where the ships lie, the player's shots, the run's score, and all of it at
// once to show that an action changed nothing.  The tests ask in these words
// and need not know how the game keeps its state.
namespace shtormal::testing {

// The length of the ship on this cell of a grid's fleet; 0 for water.
int ShipLengthAt(const Game& game, Side grid, int cell);
inline bool ShipAt(const Game& game, Side grid, int cell) { return ShipLengthAt(game, grid, cell) != 0; }
// The cells of a grid's fleet that hold ships (ships true) or water, in
// cell order.
std::vector<int> FleetCells(const Game& game, Side grid, bool ships);

// The player's shots in the game being played.
int PlayerShots(const Game& game);
// Games won in this run by the player and by the computer.
int PlayerWins(const Game& game);
int ComputerWins(const Game& game);
// The result of the player's last won game: ten and its misses.
int LastResult(const Game& game);

// Everything a game knows at one moment.
class GameSnapshot {
public:
    explicit GameSnapshot(const Game& game) : state_(game.State()) {}
    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;

private:
    GameState state_;
};

}  // namespace shtormal::testing
