#pragma once

#include <optional>

#include "engine/engine.h"

// The player's click on the computer's grid and the shot it fires.
namespace shtormal {

// A left click on the computer's grid: the cell code it hit, or nothing for
// a click outside the grid.
void OnLButtonDown(Engine& e, std::optional<int> cell);

void PlayerShot(Engine& e, int column, int row);

int ComputerShipSize(const GameState& s, int column, int row);

}  // namespace shtormal
