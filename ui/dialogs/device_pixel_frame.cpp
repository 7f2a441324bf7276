/*
 * Lays a child widget over a QFrame to repeat its border on whole device pixels: the event filter
 * keeps the overlay's size and stacking, and paintEvent draws when the scale is fractional.
 */
#include "ui/dialogs/device_pixel_frame.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTransform>
#include <QtMath>
#include <cmath>

namespace shtormal::ui {

DevicePixelFrame::DevicePixelFrame(QFrame& framed) : QWidget(&framed), framed_(framed) {
    // The overlay covers the whole framed widget and would otherwise take the clicks meant for its
    // children.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(framed.rect());
    framed.installEventFilter(this);
}

bool DevicePixelFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &framed_ && event->type() == QEvent::Resize) {
        setGeometry(framed_.rect());
        // Over the children the framed widget may have made since.
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void DevicePixelFrame::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (ratio == std::floor(ratio)) return;
    QPainter p(this);
    // The style draws in device pixels: the widget's place, shrunk to the
    // device pixels it covers whole.
    const QTransform toDevice = p.deviceTransform();
    const QRectF area = toDevice.mapRect(QRectF(rect()));
    QStyleOptionFrame option;
    option.initFrom(&framed_);
    // Rounds inward: device edges at 1.25 and 101.25 give 2 and 100, the -1 being there because
    // QRect's second corner is inclusive.
    option.rect = QRect(QPoint(qCeil(area.left()), qCeil(area.top())),
                        QPoint(qFloor(area.right()) - 1, qFloor(area.bottom()) - 1));
    option.frameShape = framed_.frameShape();
    option.lineWidth = framed_.lineWidth();
    option.midLineWidth = framed_.midLineWidth();
    if (framed_.frameShadow() == QFrame::Sunken) option.state |= QStyle::State_Sunken;
    // Cancels the painter's scaling, so the option's device coordinates are drawn one to one.
    p.setWorldTransform(toDevice.inverted());
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &p, &framed_);
}

}  // namespace shtormal::ui
