#include "ui/app/window_settings.h"

#include <QGuiApplication>

#include "ui/app/game_settings.h"
#include "ui/app/window_placement.h"
#include "ui/window/game_window.h"

namespace shtormal {

namespace {

bool windowsHavePlaces() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

WindowSettings::WindowSettings(GameSettings& settings, ui::GameWindow& window) : settings_(settings), window_(window) {
    connect(&window.soundSwitch(), &SoundSwitch::switched, this, [this](bool on) { settings_.setSoundOn(on); });
    if (!windowsHavePlaces()) return;
    // The place kept is that of the window's inside, without the frame the
    // window manager puts around it: the frame is not known before the
    // window shows, and a place given then is taken for the inside's.  Kept
    // and given the same way, a run puts the window back where the last one
    // left it.
    if (const std::optional<QPoint> kept = settings.windowPosition()) {
        const QSize size = window.sizeHint();
        window.setGeometry(QRect(placeOnScreens(*kept, size, screenAreasOfThisRun()), size));
    }
    connect(&window, &QDialog::finished, this, [this] { settings_.setWindowPosition(window_.geometry().topLeft()); });
}

}  // namespace shtormal
