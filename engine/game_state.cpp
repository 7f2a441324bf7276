#include "game_state.h"

#include <algorithm>
#include <cstring>

namespace shtormal {

void SetStartupValues(GameState& s) {
    // Every counter and hunt field 0, every list entry -1, every grid 0; the
    // few exceptions follow.
    std::memset(&s, 0, sizeof s);
    for (auto* list : {s.shipCells, s.computerFleetCells}) std::fill_n(list, FLEET_CELLS, -1);
    for (auto* list : {s.hitCells2a, s.hitCells2b, s.hitCells2c, s.hitCells3a, s.hitCells3b, s.hitCells4,
                       s.targetHits})
        std::fill_n(list, 5, -1);
    std::fill_n(s.neighbourRing, 8, -1);
    std::fill_n(s.neighbourCross, 4, -1);
    for (auto* list : {s.forbiddenCells, s.surroundings}) std::fill_n(list, CELL_COUNT, -1);
    for (auto* list : {s.computerShots, s.playerShots}) std::fill_n(list, SHOT_LIST_SIZE, -1);
    std::fill_n(s.recordResults, RECORD_COUNT_IN_STATE, -1);
    s.nextTarget = -1;
}

}  // namespace shtormal
