#pragma once

#include <QApplication>

#include "ui/app/game_folders.h"

namespace shtormal::ui {

// The application: shows the game window and runs the event loop until the
// window closes; then the program ends.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
    int run(const GameFolders& folders);
};

}  // namespace shtormal::ui
