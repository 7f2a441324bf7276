/*
 * Reads facts from a const Game through State(). FleetCells rests on ShipAt and so on
 * ShipLengthAt: any nonzero fleet entry counts as a ship, and the rising cell code gives the order
 * of the result.
 */
#include "engine/testing/game_facts.h"

namespace shtormal::testing {

int ShipLengthAt(const Game& game, Side grid, int cell) {
    const GameState& s = game.State();
    return FleetAt(grid == Side::Player ? s.playerFleet : s.computerFleet, cell);
}

std::vector<int> FleetCells(const Game& game, Side grid, bool ships) {
    std::vector<int> cells;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (ShipAt(game, grid, c) == ships) cells.push_back(c);
    return cells;
}

int PlayerShots(const Game& game) { return game.State().playerShotCount; }
int PlayerWins(const Game& game) { return game.State().playerWins; }
int ComputerWins(const Game& game) { return game.State().computerWins; }
int LastResult(const Game& game) { return game.State().gameResult; }

}  // namespace shtormal::testing
