#include "engine/game_state.h"

#include <initializer_list>

#include "engine/cell_list.h"

namespace shtormal {

void SetStartupValues(GameState& s) {
    // Every counter, score, flag and grid 0; the lists and the hunt as a
    // reset leaves them.
    s = GameState{};
    ResetGame(s);
}

void ResetGame(GameState& s) {
    s.playerSunk = s.computerSunk = 0;
    s.hits2a = s.hits2b = s.hits2c = s.hits3a = s.hits3b = s.hits4 = 0;
    s.missCount = s.placementPass = s.computerShotCount = 0;
    s.nextTarget = -1;
    s.huntMode = HuntMode::None;
    s.anchor = s.computerTarget = 0;
    s.playerShotCount = 0;
    Fill(s.computerShots, -1);
    Fill(s.playerShots, -1);
    Fill(s.computerFleetCells, -1);
    for (auto* list : {s.targetHits, s.hitCells4, s.hitCells3b, s.hitCells3a, s.hitCells2c, s.hitCells2b, s.hitCells2a})
        for (int i = 0; i < 5; ++i) list[i] = -1;
}

}  // namespace shtormal
