#pragma once

#include <QApplication>

namespace shtormal::ui {

// The application: runs the game window modally; when it closes, the
// program ends.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
    int run();
};

}  // namespace shtormal::ui
