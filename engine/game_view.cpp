/*
 * Maps the four end-of-game cues to configured sound files; the built-in ones leave the switch and
 * yield nullptr, which callers must handle.
 */
#include "engine/game_view.h"

#include "config/shtormal_config.h"

namespace shtormal {

const char* CueFileName(Cue cue) {
    switch (cue) {
        case Cue::Victory: return config::VICTORY_SOUND;
        case Cue::Defeat: return config::DEFEAT_SOUND;
        case Cue::RunWon: return config::RUN_WON_SOUND;
        case Cue::RunNotWon: return config::RUN_NOT_WON_SOUND;
        case Cue::Startup:
        case Cue::ShipLost: break;
    }
    return nullptr;
}

}  // namespace shtormal
