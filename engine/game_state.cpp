#include "game_state.h"

#include <algorithm>
#include <cstring>

#include "game_end.h"

namespace shtormal {

void SetStartupValues(GameState& s) {
    // Every counter, score and grid 0; the lists and the hunt as a reset
    // leaves them; the stored results not read yet.
    std::memset(&s, 0, sizeof s);
    ResetGame(s);
    std::fill_n(s.recordResults, RECORD_COUNT_IN_STATE, -1);
}

}  // namespace shtormal
