/*
 * Feeds mouse and key events into Qt's window system queue. Nothing is handled until an event loop
 * runs, so a caller can queue input ahead of a modal dialog.
 */
#include "ui/tests/platform_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace shtormal::testing {

using Platform = QWindowSystemInterface;

void queueClick(QWidget& widget, QPoint at, int clicks) {
    QWidget* window = widget.window();
    const QPointF local = widget.mapTo(window, at);
    const QPointF global = widget.mapToGlobal(at);
    for (int i = 0; i < clicks; ++i) {
        // Only presses and releases are sent; Qt itself makes a double click of two quick presses
        // at one place. The window must already be shown, or it may have no handle yet.
        Platform::handleMouseEvent<Platform::AsynchronousDelivery>(
            window->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        Platform::handleMouseEvent<Platform::AsynchronousDelivery>(window->windowHandle(), local, global, Qt::NoButton,
                                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
    }
}

void queueKey(Qt::Key key) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    Platform::handleKeyEvent<Platform::AsynchronousDelivery>(nullptr, QEvent::KeyPress, key, Qt::NoModifier, text);
    Platform::handleKeyEvent<Platform::AsynchronousDelivery>(nullptr, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

}  // namespace shtormal::testing
