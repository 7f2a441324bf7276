#pragma once

#include "engine/engine.h"

// The game's side of the window opening and of a press of Start.
namespace shtormal {

// The window has opened: start-up values and the start-up sound.
void OnInitGame(Engine& e);

// A press of Start: at the first press of a run the welcome steps, then at
// every press a new seed, the placement hint, the empty grids and both
// fleets.
void OnStart(Engine& e);

}  // namespace shtormal
