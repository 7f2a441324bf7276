/*
 * Turns the engine's forms of a fleet into a flat array of ship cells and checks such an array
 * against the fleet rules. CheckFleetCells first rules out contact at corners with
 * DiagonalNeighbours; only then can ShipThrough take each run of joined cells for one straight
 * ship, and the runs are counted by length.
 */
#include "network/fleet.h"

#include <algorithm>

namespace shtormal::network {

FleetCells FleetCellsOfGrid(const Grid& grid) {
    FleetCells fleet{};
    for (int c = 0; c < CELL_COUNT; ++c) fleet[c] = FleetAt(grid, c) != 0;
    return fleet;
}

FleetCells FleetCellsOf(const Fleet& fleet) {
    FleetCells cells{};
    for (const ShipPosition& ship : fleet) {
        // A ship not on the board adds no cells, so an unfinished fleet comes out short and fails
        // CheckFleetCells.
        if (!ship.OnBoard()) continue;
        for (int k = 0; k < ship.length; ++k) cells[ship.CellOf(k)] = true;
    }
    return cells;
}

FleetCells FleetCellsOf(const std::vector<int>& cells) {
    FleetCells fleet{};
    for (int c : cells)
        if (IsCell(c)) fleet[c] = true;
    return fleet;
}

std::vector<int> DiagonalNeighbours(int cell) {
    std::vector<int> out;
    // Cell 55 gives 44, 46, 64 and 66; the corner cell 0 gives only 11.
    const int column = cell / 10, row = cell % 10;
    for (int dc : {-1, 1})
        for (int dr : {-1, 1})
            if (column + dc >= 0 && column + dc < GRID_SIZE && row + dr >= 0 && row + dr < GRID_SIZE)
                out.push_back((column + dc) * 10 + row + dr);
    return out;
}

std::vector<int> ShipThrough(const FleetCells& fleet, int cell) {
    std::vector<int> ship;
    if (!IsCell(cell) || !fleet[cell]) return ship;
    const int column = cell / 10, row = cell % 10;
    // Along the column (rows), then along the row (columns); a fleet whose
    // ships do not touch has cells only along one of them.
    int top = row, bottom = row;
    while (top > 0 && fleet[column * 10 + top - 1]) --top;
    while (bottom < GRID_SIZE - 1 && fleet[column * 10 + bottom + 1]) ++bottom;
    int left = column, right = column;
    while (left > 0 && fleet[(left - 1) * 10 + row]) --left;
    while (right < GRID_SIZE - 1 && fleet[(right + 1) * 10 + row]) ++right;
    for (int c = left; c <= right; ++c) ship.push_back(c * 10 + row);
    // The cell itself is already in from the loop above, so it is skipped here.
    for (int r = top; r <= bottom; ++r)
        if (r != row) ship.push_back(column * 10 + r);
    std::sort(ship.begin(), ship.end());
    return ship;
}

FleetCellsCheck CheckFleetCells(const FleetCells& fleet) {
    // No two ship cells meet at a corner: then every run of joined cells is
    // straight, and ships of different runs do not touch.
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (!fleet[c]) continue;
        for (int d : DiagonalNeighbours(c))
            if (fleet[d]) return {FleetProblem::Touches, c};
    }
    std::array<int, LONGEST_SHIP + 1> ships{};
    std::array<bool, CELL_COUNT> counted{};
    int firstOfWrongLength = -1;
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (!fleet[c] || counted[c]) continue;
        const std::vector<int> ship = ShipThrough(fleet, c);
        for (int s : ship) counted[s] = true;
        // This must come before the count: ships has no entry for a longer run.
        if (ship.size() > static_cast<std::size_t>(LONGEST_SHIP)) return {FleetProblem::WrongLength, c};
        const std::size_t length = ship.size();
        if (++ships[length] > SHIPS_OF_LENGTH[length] && firstOfWrongLength < 0) firstOfWrongLength = c;
    }
    // A surplus is blamed on the first run over its number. With ships only missing, the first
    // ship cell stands in, and an empty fleet leaves -1.
    if (ships != SHIPS_OF_LENGTH) {
        if (firstOfWrongLength < 0)
            for (int c = 0; c < CELL_COUNT && firstOfWrongLength < 0; ++c)
                if (fleet[c]) firstOfWrongLength = c;
        return {FleetProblem::WrongLength, firstOfWrongLength};
    }
    return {};
}

}  // namespace shtormal::network
