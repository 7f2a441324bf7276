#pragma once

#include "engine/game_state.h"
#include "engine/game_view.h"

namespace shtormal {

// The one rule for what a cell shows: on the player's grid its ship and the
// computer's shot at it, on the computer's grid only the player's shot.
CellShows ShownAt(const GameState& s, Side grid, int cell);

}  // namespace shtormal
