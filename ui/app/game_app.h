#pragma once

#include <QApplication>

#include "game_folders.h"

namespace shtormal {

// The application: runs the game window modally; when it closes, the
// program ends.
class CGameApp : public QApplication {
public:
    CGameApp(int& argc, char** argv);
    int InitInstance(const GameFolders& folders);
};

}  // namespace shtormal
