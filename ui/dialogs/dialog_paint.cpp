/*
 * Tells a repaint of the dialog from one of a control's background, and runs an action after the
 * former. The filter sees the paint event, posts one queued call and lets painting go on; the
 * dialog owns the filter.
 */
#include "ui/dialogs/dialog_paint.h"

#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QWidget>
#include <functional>

namespace shtormal::ui {

namespace {

// Watches the dialog's paint events and posts the act after the first of
// them; repaints that come before it has run share it.
class RepaintFollower : public QObject {
public:
    RepaintFollower(QWidget& dialog, std::function<void()> act)
        : QObject(&dialog), dialog_(dialog), act_(std::move(act)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Paint && !posted_ &&
            repaintsDialogItself(dialog_, *static_cast<QPaintEvent*>(event))) {
            posted_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the act runs, so a repaint that the act itself causes can
                    // post a new run.
                    posted_ = false;
                    act_();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& dialog_;
    std::function<void()> act_;
    bool posted_ = false;
};

}  // namespace

// With a visible button at (10, 10) sized 50 x 20, a region of just that rectangle gives false,
// while one covering a 200 x 100 dialog fits in no control and gives true.
bool repaintsDialogItself(const QWidget& dialog, const QPaintEvent& event) {
    for (const QRect& painted : event.region()) {
        bool underControl = false;
        for (const QObject* child : dialog.children()) {
            const auto* control = qobject_cast<const QWidget*>(child);
            if (control && control->isVisible() && !control->isWindow() && control->geometry().contains(painted)) {
                underControl = true;
                break;
            }
        }
        if (!underControl) return true;
    }
    return false;
}

void afterEachRepaint(QWidget& dialog, std::function<void()> act) {
    dialog.installEventFilter(new RepaintFollower(dialog, std::move(act)));
}

}  // namespace shtormal::ui
