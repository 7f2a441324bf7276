#pragma once

#include <array>
#include <vector>

#include "engine/fleet_rules.h"
#include "engine/game_state.h"

// A fleet as network play commits to it and the friend's side learns it:
// which cells hold a ship, nothing of which ship is which.  The rules are
// the engine's (engine/fleet_rules.h); here they are checked on cells, as
// they are opened.
namespace shtormal::network {

// Indexed by cell code (column * 10 + row): true where a ship stands.
using FleetCells = std::array<bool, CELL_COUNT>;

inline constexpr int LONGEST_SHIP = FLEET_LENGTHS[0];
// How many ships of each length (1..4) a fleet has.
inline constexpr std::array<int, LONGEST_SHIP + 1> SHIPS_OF_LENGTH = [] {
    std::array<int, LONGEST_SHIP + 1> count{};
    for (int length : FLEET_LENGTHS) ++count[length];
    return count;
}();

// The cells of the engine's fleet grid ([column][row], ship lengths), of a
// fleet of ship positions, of a list of cells.
FleetCells FleetCellsOfGrid(const Grid& fleet);
FleetCells FleetCellsOf(const Fleet& fleet);
FleetCells FleetCellsOf(const std::vector<int>& cells);

// What is wrong with the cells of a fleet: Touches for two ships that meet
// at a corner or a ship that bends, WrongLength for a line longer than a
// ship or ships of the wrong lengths.
struct FleetCellsCheck {
    FleetProblem problem = FleetProblem::None;
    int cell = -1;  // a cell where the fleet breaks the rules
    bool Ok() const { return problem == FleetProblem::None; }
};

FleetCellsCheck CheckFleetCells(const FleetCells& fleet);

// The cells of the ship through a cell, in increasing cell order: the cells
// joined to it along its column or row.  Empty for water.
std::vector<int> ShipThrough(const FleetCells& fleet, int cell);

// The cells diagonally next to a cell, on the board.
std::vector<int> DiagonalNeighbours(int cell);

}  // namespace shtormal::network
