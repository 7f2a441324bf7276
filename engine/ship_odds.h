#pragma once

#include <array>

#include "engine/crt_random.h"
#include "engine/game_state.h"

// What the computer has seen of the player's grid, and where a ship may lie
// given that.  The easy and the strong computer choose their shots from
// these alone, never from the player's fleet.
namespace shtormal {

// The marks of the computer's shots read back: the cells it has fired at or
// marked, the water among them, and the hits, each a hit on a ship still
// afloat (wounded) or on a sunk one.  A ship is sunk when all the water
// around its hits is marked, which the sinking does at once; a wounded
// ship always has an unmarked cell of its own beside its hits.
struct Sightings {
    std::array<bool, CELL_COUNT> tried{};
    std::array<bool, CELL_COUNT> water{};
    std::array<bool, CELL_COUNT> wounded{};
    std::array<bool, CELL_COUNT> sunk{};
    // By length 1..4: the ships of the fleet not sunk yet.
    std::array<int, 5> afloat{};
};

Sightings SightingsOf(const GameState& s);

// For each cell: how many placements of the ships still afloat agree with
// the sightings and take in the cell, a placement of a length counted once
// for each ship of that length afloat.  A placement agrees when none of its
// cells is water or a sunk ship's and no hit it leaves out is next to it
// (ships never touch, not even at a corner).  While a ship is wounded, only
// the placements that take in all hits of the first wounded ship (the one
// with the lowest cell) count, so the count finishes that ship.  A cell
// tried already counts 0.
using CellCounts = std::array<int, CELL_COUNT>;
CellCounts PlacementCounts(const Sightings& seen);

// The easy computer's shot: one draw picks among the cells not tried yet,
// in cell order; -1 when every cell is tried.
int RandomUntriedCell(const Sightings& seen, RandomSource& random);

// Whether the ships still afloat can all lie together, apart as the rules
// want and agreeing with the sightings, every wounded ship's hits taken in
// and one of them over the cell (-1: any cell).  A search that runs past
// its budget (no position of a real game has been seen to) takes it that
// they can.
bool FleetCanLieOver(const Sightings& seen, int cell);

// The strong computer's shot: of the cells of the highest count over which
// the fleet afloat can lie, one draw picks one, in cell order; where no
// count has such a cell, the next lower count.  Where none has (only a
// fleet that breaks the rules can bring that about), the easy computer's
// shot.
int LikeliestCell(const Sightings& seen, RandomSource& random);

}  // namespace shtormal
