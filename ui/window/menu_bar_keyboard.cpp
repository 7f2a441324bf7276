#include "ui/window/menu_bar_keyboard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace shtormal::ui {

MenuBarKeyboard::MenuBarKeyboard(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    bar.installEventFilter(this);
    bar.window()->installEventFilter(this);
    for (QAction* entry : bar.actions())
        if (QMenu* menu = entry->menu()) menu->installEventFilter(this);
}

void MenuBarKeyboard::openFirstMenu() {
    if (bar_.actions().isEmpty()) return;
    if (!bar_.hasFocus()) before_ = QApplication::focusWidget();
    bar_.setFocus(Qt::MenuBarFocusReason);
    bar_.setActiveAction(bar_.actions().constFirst());
}

bool MenuBarKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (before_) {
        switch (event->type()) {
            // A menu closed, Escape took the highlight off the bar, or the
            // window is back from a dialog that a command opened.
            case QEvent::Hide:
            case QEvent::WindowActivate: handBackOnceClosed(); break;
            case QEvent::KeyPress:
                if (watched == &bar_) handBackOnceClosed();
                break;
            case QEvent::FocusOut: {
                // The player has put the focus elsewhere, by a click or a
                // key: it stays there.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (watched == &bar_ && (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                                         reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
                    before_ = nullptr;
                break;
            }
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MenuBarKeyboard::handBackOnceClosed() {
    if (checkPending_) return;
    checkPending_ = true;
    QMetaObject::invokeMethod(this, &MenuBarKeyboard::handBackIfClosed, Qt::QueuedConnection);
}

void MenuBarKeyboard::handBackIfClosed() {
    checkPending_ = false;
    if (!before_ || bar_.activeAction() || QApplication::activePopupWidget()) return;
    // A dialog opened by a command is over the window: the focus goes back
    // once the window is active again.
    QWidget* modal = QApplication::activeModalWidget();
    if ((modal && modal != bar_.window()) || !bar_.window()->isActiveWindow()) return;
    QWidget* back = before_;
    before_ = nullptr;
    if (bar_.hasFocus()) back->setFocus(Qt::MenuBarFocusReason);
}

}  // namespace shtormal::ui
