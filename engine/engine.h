#pragma once

#include "crt_random.h"
#include "game_state.h"
#include "window_ops.h"

// What every engine operation works on: the game state, and the window, the
// random source and the clock it reaches the outside through.
namespace shtormal {

struct Engine {
    GameState& state;
    WindowOps& window;
    RandomSource& random;
    Clock& clock;
};

}  // namespace shtormal
