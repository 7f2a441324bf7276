#pragma once

#include "engine/engine.h"

// The computer's recorded shots at the player's grid: a hit, a miss, and the
// hit that sinks a ship with the marking of its surroundings.
namespace shtormal {

enum class HuntResult { Sunk, Missed };

bool InComputerShots(const GameState& s, int c);

// Appends c to computerShots.  A full list is compacted first (each cell
// kept once, in order of first appearance); a cell already present is then
// left out.  Every decision only asks whether a cell is present, so neither
// changes a shot.
void AppendComputerShot(GameState& s, int c);

void RecordComputerHit(Engine& e, int c);
void RecordComputerMiss(Engine& e, int c);

// Sinks the ship of n cells (2..4) whose last cell is computerTarget and
// whose other cells stand in targetHits[0..n-2].
void FinishShip(Engine& e, int n);

}  // namespace shtormal
