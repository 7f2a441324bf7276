#include "game_view.h"

namespace shtormal {

const char* CueFileName(Cue cue) {
    switch (cue) {
        case Cue::Victory: return "Aplodism.wav";
        case Cue::Defeat: return "Sha.wav";
        case Cue::RunWon: return "POBEDA.wav";
        case Cue::RunNotWon: return "NICHYA.wav";
        case Cue::Startup:
        case Cue::ShipLost: break;
    }
    return nullptr;
}

}  // namespace shtormal
