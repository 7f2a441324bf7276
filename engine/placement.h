#pragma once

#include <array>

#include "engine/engine.h"

// Dealing both fleets at every press of Start.
namespace shtormal {

// Seeds the random source from the clock and readies a new placement; runs
// before the view shows the placement hint and the empty grids.
void StartPlacement(Engine& e);

// Clears the grids and shot lists, places the player's fleet (outlining it)
// and then the computer's.
void PlaceFleets(Engine& e);

// The cells of one random straight ship: the first last + 1 entries.
using ShipCells = std::array<int, 4>;
ShipCells RandomShip(Engine& e, int last);

}  // namespace shtormal
