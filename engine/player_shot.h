#pragma once

#include "engine.h"

// The player's click on the computer's grid and the shot it fires.
namespace shtormal {

// A left click at (x, y) in client coordinates.
void OnLButtonDown(Engine& e, int x, int y);

void PlayerShot(Engine& e, int column, int row);

int ComputerShipSize(const GameState& s, int column, int row);

}  // namespace shtormal
