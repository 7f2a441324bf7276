#pragma once

#include <QObject>

namespace shtormal {

class GameSettings;

namespace ui {
class GameWindow;
}

// Hands the kept window's place to the game window before it shows, put
// back onto a screen, and keeps its changes: the sound switch at once, the
// place when the window closes (the window is made with the kept sound
// setting: GameSettings::sound).  The place is that of the window's inside
// (its geometry), without the window manager's frame.  On Wayland a window
// has no place of its own: none is kept or given.
class WindowSettings : public QObject {
    Q_OBJECT

public:
    WindowSettings(GameSettings& settings, ui::GameWindow& window);

private:
    GameSettings& settings_;
    ui::GameWindow& window_;
};

}  // namespace shtormal
