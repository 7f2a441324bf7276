#pragma once

#include <QApplication>

#include "game_folders.h"

namespace shtormal::ui {

// The application: runs the game window modally; when it closes, the
// program ends.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
    int run(const GameFolders& folders);
};

}  // namespace shtormal::ui
