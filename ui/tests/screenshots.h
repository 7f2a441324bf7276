#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace shtormal::testing {

// Saves a picture of the widget as NAME.png in the folder named by
// SHTORMAL_SCREENSHOT_DIR, when that is set; tests call it where a dialog
// is worth looking at.
void saveScreenshot(QWidget& widget, const QString& name);

// Number of pixels of the widget's picture within the given distance of
// colour (each channel), to tell what a widget really draws.
int countPixels(QWidget& widget, QRgb colour, int tolerance = 0);

}  // namespace shtormal::testing
