/*
 * A style wrapped around the application's own that lets shortcut underlines through only while
 * Alt is down. An application-wide event filter tracks the key, and each change repaints the
 * widgets registered by applyTo, which makes them ask styleHint again.
 */
#include "ui/window/menu_mnemonics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>

namespace shtormal::ui {

// QProxyStyle takes ownership of its base, so it gets a fresh instance rather than the
// application's live style.
MnemonicsWhileAltHeld::MnemonicsWhileAltHeld(QObject* parent)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(parent);
    // Alt is watched wherever the keyboard focus is.
    qApp->installEventFilter(this);
}

// Call this once the bar is filled: only menus present now are reached, and submenus are not
// visited.
void MnemonicsWhileAltHeld::applyTo(QMenuBar& bar) {
    bar.setStyle(this);
    shown_.emplace_back(&bar);
    for (QAction* entry : bar.actions()) {
        if (QMenu* menu = entry->menu()) {
            menu->setStyle(this);
            shown_.emplace_back(menu);
        }
    }
}

int MnemonicsWhileAltHeld::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                     QStyleHintReturn* returnData) const {
    const int base = QProxyStyle::styleHint(hint, option, widget, returnData);
    // A base hint of 0 stays 0 even with Alt down.
    if (hint == SH_UnderlineShortcut) return base && altHeld_;
    return base;
}

bool MnemonicsWhileAltHeld::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The press of Alt itself already carries the modifier; its
            // release no longer does.
            const bool held = key->key() == Qt::Key_Alt ? event->type() == QEvent::KeyPress
                                                        : key->modifiers().testFlag(Qt::AltModifier);
            setAltHeld(held);
            break;
        }
        // The release of Alt may go to another window, as after Alt+Tab, which would leave the
        // underlines on.
        case QEvent::ApplicationDeactivate:
        case QEvent::WindowDeactivate: setAltHeld(false); break;
        default: break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void MnemonicsWhileAltHeld::setAltHeld(bool held) {
    // Other keystrokes and auto-repeat end here without a repaint.
    if (held == altHeld_) return;
    altHeld_ = held;
    for (const QPointer<QWidget>& widget : shown_)
        if (widget) widget->update();
}

}  // namespace shtormal::ui
