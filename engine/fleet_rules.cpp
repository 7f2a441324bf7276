/*
 * Judges whether ten ship positions form a legal fleet and converts between ship positions, pairs
 * of end cells and a grid of ship lengths. The checks first test a ship on its own, then against
 * others, and stop at the first problem. Reading a grid collects candidate ships in one scan and
 * then passes them through the same whole-fleet check. Nothing is kept between calls.
 */
#include "engine/fleet_rules.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace shtormal {
namespace {

bool OnBoard(int column, int row) { return column >= 0 && column < GRID_SIZE && row >= 0 && row < GRID_SIZE; }

// How ship a meets ship b: apart, overlapping, or touching at a side or
// only at corners.
struct Meeting {
    bool overlaps = false;
    bool touchesAtSide = false;
    bool touchesAtCorner = false;
    bool Apart() const { return !overlaps && !touchesAtSide && !touchesAtCorner; }
};

// Compares every cell of one ship with every cell of the other, by column and row rather than by
// cell code: codes 9 and 10 are adjacent numbers but lie at opposite ends of neighbouring columns.
// The flags accumulate, so one pair of ships can set several.
Meeting Meet(const ShipPosition& a, const ShipPosition& b) {
    Meeting m;
    for (int i = 0; i < a.length; ++i) {
        for (int j = 0; j < b.length; ++j) {
            const int dColumn = std::abs(a.ColumnOf(i) - b.ColumnOf(j));
            const int dRow = std::abs(a.RowOf(i) - b.RowOf(j));
            if (dColumn > 1 || dRow > 1) continue;
            if (dColumn == 0 && dRow == 0)
                m.overlaps = true;
            else if (dColumn == 1 && dRow == 1)
                m.touchesAtCorner = true;
            else
                m.touchesAtSide = true;
        }
    }
    return m;
}

// The ship's own faults: its length in the fleet's order, the board.
FleetCheck CheckAlone(const ShipPosition& ship, int k) {
    if (ship.length != FLEET_LENGTHS[static_cast<std::size_t>(k)]) return {FleetProblem::WrongLength, k};
    if (!ship.OnBoard()) return {FleetProblem::OffBoard, k};
    return {};
}

FleetCheck CheckPair(const Fleet& fleet, int k, int j) {
    const Meeting m = Meet(fleet[static_cast<std::size_t>(k)], fleet[static_cast<std::size_t>(j)]);
    if (m.overlaps) return {FleetProblem::Overlaps, k, j};
    // A side contact outweighs corner contacts: atCorner is true only when no two cells meet at a
    // side.
    if (!m.Apart()) return {FleetProblem::Touches, k, j, !m.touchesAtSide};
    return {};
}

}  // namespace

bool ShipPosition::OnBoard() const {
    // A straight ship's middle cells lie between its ends, so testing both ends is enough.
    return length >= 1 && shtormal::OnBoard(ColumnOf(0), RowOf(0)) &&
           shtormal::OnBoard(ColumnOf(length - 1), RowOf(length - 1));
}

// Compares coordinates because the ship may be partly off the board, where CellOf would mislead:
// column 0, row 10 gives code 10, which is really column 1, row 0.
bool ShipPosition::Covers(int cell) const {
    for (int k = 0; k < length; ++k)
        if (ColumnOf(k) == cell / 10 && RowOf(k) == cell % 10) return true;
    return false;
}

// The result may leave the board: three cells across from row 8 become rows 8 to 10.
ShipPosition ShipPosition::Turned() const {
    ShipPosition turned = *this;
    turned.heading = heading == Heading::Across ? Heading::Down : Heading::Across;
    return turned;
}

FleetCheck CheckFleet(const Fleet& fleet) {
    for (int k = 0; k < FLEET_SHIPS; ++k) {
        if (const FleetCheck alone = CheckAlone(fleet[static_cast<std::size_t>(k)], k); !alone.Fits()) return alone;
        // Looking only at earlier ships meets each pair once, and those have already passed
        // CheckAlone.
        for (int j = 0; j < k; ++j)
            if (const FleetCheck pair = CheckPair(fleet, k, j); !pair.Fits()) return pair;
    }
    return {};
}

FleetCheck CheckShip(const Fleet& fleet, int ship) {
    if (ship < 0 || ship >= FLEET_SHIPS) return {FleetProblem::WrongLength, ship};
    if (const FleetCheck alone = CheckAlone(fleet[static_cast<std::size_t>(ship)], ship); !alone.Fits()) return alone;
    // The other ships' own lengths and places are not judged here, only how they meet this one.
    for (int j = 0; j < FLEET_SHIPS; ++j)
        if (j != ship)
            if (const FleetCheck pair = CheckPair(fleet, ship, j); !pair.Fits()) return pair;
    return {};
}

std::optional<ShipPosition> ShipBetween(int firstCell, int lastCell) {
    if (!IsCell(firstCell) || !IsCell(lastCell)) return std::nullopt;
    const int low = std::min(firstCell, lastCell);
    const int high = std::max(firstCell, lastCell);
    // Codes 23 and 25 share column 2, giving length 3. The same cell twice also ends here, as a
    // one-cell ship heading down.
    if (low / 10 == high / 10) return ShipPosition{low / 10, low % 10, Heading::Down, high - low + 1};
    // Codes 23 and 53 share row 3; a step across adds 10, so the length is 30 / 10 + 1 = 4.
    if (low % 10 == high % 10) return ShipPosition{low / 10, low % 10, Heading::Across, (high - low) / 10 + 1};
    return std::nullopt;
}

std::optional<Fleet> FleetOfGrid(const Grid& grid) {
    // Each ship is found at its first cell (top or left), the cell whose
    // neighbours above and to the left are water; it runs down or across
    // from there over cells of its length.
    std::array<std::vector<ShipPosition>, 5> byLength;
    int shipCells = 0;
    for (int c = 0; c < CELL_COUNT; ++c) {
        const int length = FleetAt(grid, c);
        if (length == 0) continue;
        if (length < 1 || length > 4) return std::nullopt;
        ++shipCells;
        const int column = c / 10, row = c % 10;
        const bool above = row > 0 && FleetAt(grid, c - 1) != 0;
        const bool left = column > 0 && FleetAt(grid, c - 10) != 0;
        if (above || left) continue;
        const bool below = row < 9 && FleetAt(grid, c + 1) != 0;
        ShipPosition ship{column, row, below || length == 1 ? Heading::Down : Heading::Across, length};
        // Must precede the loop below, since CellOf is valid only on the board.
        if (!ship.OnBoard()) return std::nullopt;
        for (int k = 0; k < length; ++k)
            if (FleetAt(grid, ship.CellOf(k)) != length) return std::nullopt;
        byLength[static_cast<std::size_t>(length)].push_back(ship);
    }
    Fleet fleet;
    std::array<std::size_t, 5> taken{};
    for (int k = 0; k < FLEET_SHIPS; ++k) {
        const auto length = static_cast<std::size_t>(FLEET_LENGTHS[static_cast<std::size_t>(k)]);
        if (taken[length] >= byLength[length].size()) return std::nullopt;
        fleet[static_cast<std::size_t>(k)] = byLength[length][taken[length]++];
    }
    // Every cell accounted for, and the ships apart.
    if (shipCells != FLEET_CELLS || !CheckFleet(fleet).Fits()) return std::nullopt;
    for (std::size_t length = 1; length <= 4; ++length)
        if (taken[length] != byLength[length].size()) return std::nullopt;
    return fleet;
}

// Where ships overlap, the one earliest in the fleet's order is returned.
int ShipOnCell(const Fleet& fleet, int cell) {
    for (int k = 0; k < FLEET_SHIPS; ++k)
        if (fleet[static_cast<std::size_t>(k)].Covers(cell)) return k;
    return -1;
}

}  // namespace shtormal
