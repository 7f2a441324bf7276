#pragma once

#include <QGuiApplication>

namespace shtormal::ui {

// The one statement of how the program meets a screen's scale: the
// platform's factor as it is, 1.25 and 1.5 included, never rounded to a
// whole number; the board and the pictures are drawn for the device pixels
// themselves.  Called before the application object exists, by the game and
// by every test program that shows its windows.
inline void useHighDpiPolicy() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

}  // namespace shtormal::ui
