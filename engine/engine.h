#pragma once

#include "engine/crt_random.h"
#include "engine/game_state.h"
#include "engine/game_view.h"

// What every engine operation works on: the game state, and the view, the
// random source and the clock it reaches the outside through.
namespace shtormal {

struct Engine {
    GameState& state;
    GameView& view;
    RandomSource& random;
    Clock& clock;
};

}  // namespace shtormal
