#pragma once

#include "game_state.h"

// The neighbour lists of a cell, exact down to the order of the entries and
// the repeats at the board's edges: the computer's random picks and the
// number of entries added to the shot lists depend on them.
namespace shtormal {

// neighbourRing[0..7]: above, below, left, right, above-left, above-right,
// below-left, below-right; the off-board ones left out, the rest of the
// eight entries filled with copies of entry 0.
void RingNeighbours(GameState& s, int c);

// neighbourCross[0..3]: above, below, left, right, by the same rule.
void CrossNeighbours(GameState& s, int c);

// The water cells around the ship in shipCells[0..n-1], each once, in order
// of first appearance; fills surroundings and returns surroundingsCount.
int ShipSurroundings(GameState& s, int n);

// The cell k steps of d (one of +-1, +-10) from `from` along its column or
// row, or -1 when that cell is off the board.
int CellAlong(int from, int d, int k);

}  // namespace shtormal
