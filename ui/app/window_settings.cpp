/*
 * The constructor does all the work through connections; both arguments are kept as references and
 * must outlive this object, whose destruction ends the connections.
 */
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
    // The sound switch matters on every platform, so its connection stands above this return.
    if (!windowsHavePlaces()) return;
    if (const std::optional<QPoint> kept = settings.windowPosition())
        window.move(placeOnScreens(*kept, window.sizeHint(), screenAreasOfThisRun()));
    connect(&window, &QDialog::finished, this, [this] { settings_.setWindowPosition(window_.pos()); });
}

}  // namespace shtormal
