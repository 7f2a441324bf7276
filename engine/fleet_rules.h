#pragma once

#include <array>
#include <optional>

#include "engine/game_state.h"

// The rules a fleet keeps, for a fleet the player puts by hand: ten straight
// ships of 4, 3, 3, 2, 2, 2, 1, 1, 1 and 1 cells in that order (the fleet's
// order, the order they are dealt in), inside the board, and none within one
// cell of another, not even at a corner.
namespace shtormal {

constexpr int FLEET_SHIPS = 10;
inline constexpr std::array<int, FLEET_SHIPS> FLEET_LENGTHS = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};

// Which way a ship points from its first cell: along its row to the right,
// or down its column.
enum class Heading { Across, Down };

// Where one straight ship lies: its top or left cell, its heading and its
// length.  While the player moves a ship it may lie partly or wholly off
// the board.
struct ShipPosition {
    int column = 0;
    int row = 0;
    Heading heading = Heading::Down;
    int length = 1;

    int ColumnOf(int k) const { return column + (heading == Heading::Across ? k : 0); }
    int RowOf(int k) const { return row + (heading == Heading::Down ? k : 0); }
    bool OnBoard() const;
    // The cell code of its k-th cell; only for a ship on the board.
    int CellOf(int k) const { return ColumnOf(k) * 10 + RowOf(k); }
    bool Covers(int cell) const;
    // The same first cell, the other heading.
    ShipPosition Turned() const;

    friend bool operator==(const ShipPosition&, const ShipPosition&) = default;
};

using Fleet = std::array<ShipPosition, FLEET_SHIPS>;

enum class FleetProblem {
    None,
    WrongLength,  // the ship is not as long as its place in the fleet's order says
    OffBoard,     // a cell of it lies off the board
    Overlaps,     // it shares a cell with another ship
    Touches,      // a cell of it is next to a cell of another ship
};

// What is wrong with a fleet, or with one ship of it: the first problem
// found, the ship it is found at and, for two ships that meet, the other.
struct FleetCheck {
    FleetProblem problem = FleetProblem::None;
    int ship = -1;
    int other = -1;
    // Touches: the two ships meet only corner to corner.
    bool atCorner = false;
    bool Fits() const { return problem == FleetProblem::None; }
    friend bool operator==(const FleetCheck&, const FleetCheck&) = default;
};

// The whole fleet, ship after ship in the fleet's order; a ship that meets
// another is told against the earlier one.
FleetCheck CheckFleet(const Fleet& fleet);
// One ship where it lies among the others: whether it fits there (the
// colours of a ship the player holds).  An index beyond the fleet is told
// as WrongLength.
FleetCheck CheckShip(const Fleet& fleet, int ship);

// The ship whose end cells these are, in either order; nothing when they
// are no cell codes or lie in neither one column nor one row.
std::optional<ShipPosition> ShipBetween(int firstCell, int lastCell);

// The fleet a grid holds (entries: the length of the ship on a cell, 0 for
// water), in the fleet's order; ships of one length in the order of their
// first cells.  Nothing when the grid holds no fleet that keeps the rules.
std::optional<Fleet> FleetOfGrid(const Grid& grid);

// The ship of the fleet on this cell, or -1.
int ShipOnCell(const Fleet& fleet, int cell);

}  // namespace shtormal
