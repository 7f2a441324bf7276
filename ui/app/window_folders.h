#pragma once

#include "ui/app/game_folders.h"

namespace shtormal {

namespace ui {
class GameWindow;
}

// Hands a run's folders to the game window: the name list's file, the
// records table's folder and the folders its sound files are looked for in.
void handFoldersTo(ui::GameWindow& window, const GameFolders& folders);

}  // namespace shtormal
