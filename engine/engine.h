#pragma once

#include "engine/crt_random.h"
#include "engine/game_state.h"
#include "engine/game_view.h"
#include "engine/level.h"

// What every engine operation works on: the game state, and the view, the
// random source and the clock it reaches the outside through; and the level
// of play.
namespace shtormal {

struct Engine {
    GameState& state;
    GameView& view;
    RandomSource& random;
    Clock& clock;
    // The level the player chose, and the one the game dealt last plays at:
    // a choice takes effect at the next deal, so that a game is played, and
    // its result kept, at one level.
    Level chosenLevel = Level::Normal;
    Level level = Level::Normal;
};

}  // namespace shtormal
