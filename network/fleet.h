#pragma once

#include <array>
#include <vector>

#include "engine/game_state.h"

// A fleet as the friend's side learns it: which cells hold a ship.  The
// rules of a fleet are the game's: ten straight ships, one of four cells,
// two of three, three of two and four of one, none touching another, not
// even at a corner.
namespace shtormal::network {

// Indexed by cell code (column * 10 + row): true where a ship stands.
using Fleet = std::array<bool, CELL_COUNT>;

// How many ships of each length (1..4) a fleet has.
inline constexpr std::array<int, 5> SHIPS_OF_LENGTH = {0, 4, 3, 2, 1};
inline constexpr int SHIP_COUNT = 10;
inline constexpr int LONGEST_SHIP = 4;

// The engine's fleet grid ([column][row], ship lengths) as a fleet.
Fleet FleetOfGrid(const Grid& fleet);
Fleet FleetOfCells(const std::vector<int>& cells);

enum class FleetProblem {
    None,
    ShipsTouch,   // two ships meet at a corner, or a ship bends
    ShipTooLong,  // a line of more than four cells
    WrongShips,   // not one of four, two of three, three of two and four of one
};

struct FleetCheck {
    FleetProblem problem = FleetProblem::None;
    int cell = -1;  // a cell where the fleet breaks the rules
    bool Ok() const { return problem == FleetProblem::None; }
};

FleetCheck CheckFleet(const Fleet& fleet);

// The cells of the ship through a cell, in increasing cell order: the cells
// joined to it along its column or row.  Empty for water.
std::vector<int> ShipThrough(const Fleet& fleet, int cell);

// The cells diagonally next to a cell, on the board.
std::vector<int> DiagonalNeighbours(int cell);

}  // namespace shtormal::network
