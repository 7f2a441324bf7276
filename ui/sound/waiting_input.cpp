#include "ui/sound/waiting_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace shtormal {
namespace {

// The longest the handling of what is waiting may take.
constexpr int HANDLING_BUDGET_MS = 50;

// Takes every click, key, wheel turn and touch that comes from the window
// system while it is installed.  A release alone starts nothing in any
// control, and lets a control that had the press let go of it.
class InputSwallower : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous()) return QObject::eventFilter(watched, event);
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Taken by "the control": no shortcut is tried, and the key
                // press that follows is taken here too.
                event->accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TabletPress: return true;
            default: return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

void dropWaitingInput() {
    InputSwallower swallower;
    qApp->installEventFilter(&swallower);
    // Everything the window system has sent so far is taken in; where the
    // platform can, after a round trip to the display server.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents, HANDLING_BUDGET_MS);
    qApp->removeEventFilter(&swallower);
}

}  // namespace shtormal
