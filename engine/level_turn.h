#pragma once

#include "engine/engine.h"

// The computer's turn at the easy and the strong level.  It keeps the
// normal turn's shape: shot after shot until one misses or ten ships are
// sunk, each recorded and shown as the normal hunt's are, a sunk ship with
// its sound and the water around it marked as the normal hunt marks it.
// Only the choice of the cell differs (see ship_odds.h); each shot takes
// one draw.
namespace shtormal {

void LevelTurn(Engine& e);

}  // namespace shtormal
