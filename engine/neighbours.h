#pragma once

#include <array>
#include <vector>

#include "engine/game_state.h"

// The neighbour lists of a cell, exact down to the order of the entries and
// the repeats at the board's edges: the computer's random picks and the
// number of entries added to the shot lists depend on them.
namespace shtormal {

// Above, below, left, right, above-left, above-right, below-left,
// below-right; the off-board ones left out, the rest of the eight entries
// filled with copies of entry 0.
using RingList = std::array<int, 8>;
// Above, below, left, right, by the same rule.
using CrossList = std::array<int, 4>;

RingList RingNeighbours(int c);
CrossList CrossNeighbours(int c);

// The water cells around the ship of these cells, each once, in order of
// first appearance.
std::vector<int> ShipSurroundings(const int* shipCells, int n);

// The cell k steps of d (one of +-1, +-10) from `from` along its column or
// row, or -1 when that cell is off the board.
int CellAlong(int from, int d, int k);

}  // namespace shtormal
