#include "window_settings.h"

#include <QGuiApplication>

#include "game_settings.h"
#include "window/game_window.h"
#include "window_placement.h"

namespace shtormal {

namespace {

bool windowsHavePlaces() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

WindowSettings::WindowSettings(GameSettings& settings, ui::GameWindow& window) : settings_(settings), window_(window) {
    connect(&window.soundSwitch(), &SoundSwitch::switched, this, [this](bool on) { settings_.setSoundOn(on); });
    if (!windowsHavePlaces()) return;
    if (const std::optional<QPoint> kept = settings.windowPosition())
        window.move(placeOnScreens(*kept, window.sizeHint(), screenAreasOfThisRun()));
    connect(&window, &QDialog::finished, this, [this] { settings_.setWindowPosition(window_.pos()); });
}

}  // namespace shtormal
