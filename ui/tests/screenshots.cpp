/*
 * Has a widget draw itself into a picture, to be saved for a person or searched for a colour.
 */
#include "ui/tests/screenshots.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>

namespace shtormal::testing {

void saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("SHTORMAL_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

int countPixels(QWidget& widget, QRgb colour, int tolerance) {
    // One fixed format, whatever the platform's pixmaps use.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel is compared apart: magenta (255, 0, 255) with tolerance 40 accepts red
            // and blue from 215 and green up to 40.
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

}  // namespace shtormal::testing
