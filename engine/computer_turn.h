#pragma once

#include "engine/engine.h"

namespace shtormal {

// The computer fires at the player's grid until a shot misses or it has
// sunk all ten ships.
void ComputerTurn(Engine& e);

}  // namespace shtormal
