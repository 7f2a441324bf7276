#pragma once

#include "engine/computer_shots.h"

// The computer's shots along a three- or four-cell ship once two of its cells
// are hit and its direction is known.
namespace shtormal {

// After the first hit and a pick that found a second cell of the same size.
HuntResult LineHuntSecondHit(Engine& e, int size);

// A turn's shot went to nextTarget while a line hunt was under way.
HuntResult LineHuntResume(Engine& e, int size);

}  // namespace shtormal
