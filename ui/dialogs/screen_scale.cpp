/*
 * Fits pictures to the screen's scale: one function sets the rounding policy, one picks the file,
 * and one scales the image to device pixels.
 */
#include "ui/dialogs/screen_scale.h"

#include <QGuiApplication>
#include <QPainter>

namespace shtormal::ui {

void useHighDpiPolicy() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QString pictureFileFor(const QString& file, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0) return file;
    const qsizetype dot = file.lastIndexOf(u'.');
    // The suffix goes before the last dot, or at the end of a name that has none.
    return dot < 0 ? file + QStringLiteral("@2x") : file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

QPixmap pictureForScreen(const QImage& picture, QSize logicalSize, qreal devicePixelRatio) {
    if (picture.isNull() || logicalSize.isEmpty()) return QPixmap();
    // At 1.25, a logical 101×50 becomes 126×63 device pixels.
    const QSize devicePixels(qRound(logicalSize.width() * devicePixelRatio),
                             qRound(logicalSize.height() * devicePixelRatio));
    QPixmap scaled;
    if (picture.size() == devicePixels) {
        scaled = QPixmap::fromImage(picture);
    } else {
        // The same smooth scaling as a painter's stretched copy, so that at
        // 1x the picture is the one the window always showed.
        scaled = QPixmap(devicePixels);
        QPainter p(&scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawPixmap(QRect(QPoint(0, 0), devicePixels), QPixmap::fromImage(picture));
    }
    // Set only after painting: set earlier, it would make the painter's coordinates logical and
    // the picture would be drawn too large.
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

}  // namespace shtormal::ui
