#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace shtormal::ui {

// The one statement of how the program meets a screen's scale: the
// platform's factor as it is, 1.25 and 1.5 included, never rounded to a
// whole number; the board and the pictures are drawn for the device pixels
// themselves.  Called before the application object exists, by the game and
// by the test programs that show its windows.
void useHighDpiPolicy();

// The picture file for a screen's scale: the one at twice the size
// ("splash@2x.png" beside "splash.png") above 1x, the plain one at 1x.
QString pictureFileFor(const QString& file, qreal devicePixelRatio);

// A picture made for the place it fills: scaled once, smoothly, to the
// device pixels of logicalSize at the screen's scale, with that scale set,
// so that painting it later copies pixels and resamples nothing.  A picture
// that already has that size comes back as it is.
QPixmap pictureForScreen(const QImage& picture, QSize logicalSize, qreal devicePixelRatio);

}  // namespace shtormal::ui
