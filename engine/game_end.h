#pragma once

#include <string>

#include "engine/engine.h"

// The end of a game and the new-game command.
namespace shtormal {

void CheckGameEnd(Engine& e);
void OnNewGame(Engine& e);

// The message line after a won game with n moves (misses + 10).
std::string VictoryText(int n);

}  // namespace shtormal
