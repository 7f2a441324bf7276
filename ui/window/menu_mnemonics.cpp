#include "ui/window/menu_mnemonics.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>

namespace shtormal::ui {

namespace {

// The letter keys of a PC keyboard by their scan codes (set 1, which the
// kernel's key codes on Linux follow), each with the letter the US and the
// Russian layout put on it.
struct KeyLetters {
    int scanCode;
    char16_t latin;
    char16_t cyrillic;
};

constexpr KeyLetters KEY_LETTERS[] = {
    {16, u'Q', u'Й'}, {17, u'W', u'Ц'}, {18, u'E', u'У'}, {19, u'R', u'К'}, {20, u'T', u'Е'},  {21, u'Y', u'Н'},
    {22, u'U', u'Г'}, {23, u'I', u'Ш'}, {24, u'O', u'Щ'}, {25, u'P', u'З'}, {26, u'[', u'Х'},  {27, u']', u'Ъ'},
    {30, u'A', u'Ф'}, {31, u'S', u'Ы'}, {32, u'D', u'В'}, {33, u'F', u'А'}, {34, u'G', u'П'},  {35, u'H', u'Р'},
    {36, u'J', u'О'}, {37, u'K', u'Л'}, {38, u'L', u'Д'}, {39, u';', u'Ж'}, {40, u'\'', u'Э'}, {41, u'`', u'Ё'},
    {44, u'Z', u'Я'}, {45, u'X', u'Ч'}, {46, u'C', u'С'}, {47, u'V', u'М'}, {48, u'B', u'И'},  {49, u'N', u'Т'},
    {50, u'M', u'Ь'}, {51, u',', u'Б'}, {52, u'.', u'Ю'},
};

// The key's place on the keyboard as a scan code of set 1: Windows gives
// it as it is; X11 and Wayland give the kernel's key code plus 8.
int scanCodeOf(const QKeyEvent& key) {
    const quint32 native = key.nativeScanCode();
    if (native == 0) return -1;
#ifdef Q_OS_WIN
    return static_cast<int>(native & 0xff);
#else
    return static_cast<int>(native) - 8;
#endif
}

// The letters the key carries, upper case: the letter it gave first.
QList<QChar> lettersOn(const QKeyEvent& key) {
    QList<QChar> letters;
    if (key.text().size() == 1) letters.append(key.text().at(0).toUpper());
    const int code = scanCodeOf(key);
    for (const KeyLetters& k : KEY_LETTERS) {
        if (k.scanCode != code) continue;
        for (const QChar letter : {QChar(k.latin), QChar(k.cyrillic)})
            if (!letters.contains(letter)) letters.append(letter);
    }
    return letters;
}

// The letter that "&" marks in a menu's text, upper case; none without one.
QChar mnemonicOf(const QAction& entry) {
    const QString text = entry.text();
    const qsizetype mark = text.indexOf(u'&');
    return mark >= 0 && mark + 1 < text.size() ? text.at(mark + 1).toUpper() : QChar();
}

}  // namespace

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

MnemonicsByKey::MnemonicsByKey(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    // The keys of the window and of its open menus.
    qApp->installEventFilter(this);
}

bool MnemonicsByKey::passOn(QWidget& menu, const QKeyEvent& key, const QList<QAction*>& entries) {
    const QList<QChar> letters = lettersOn(key);
    if (letters.size() < 2) return false;
    const auto marked = [&entries](QChar letter) {
        for (const QAction* entry : entries)
            if (entry->isVisible() && !entry->isSeparator() && mnemonicOf(*entry) == letter) return true;
        return false;
    };
    // The letter the key gave finds its entry the usual way.
    if (marked(letters.first())) return false;
    for (qsizetype i = 1; i < letters.size(); ++i) {
        if (!marked(letters[i])) continue;
        const QString letter = letters[i].toLower();
        QKeyEvent same(QEvent::KeyPress, letters[i].unicode(), key.modifiers(), key.nativeScanCode(),
                       key.nativeVirtualKey(), key.nativeModifiers(), letter, key.isAutoRepeat());
        QCoreApplication::sendEvent(&menu, &same);
        return true;
    }
    return false;
}

bool MnemonicsByKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // An open menu of the bar takes its items' letters alone.
    if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu == QApplication::activePopupWidget()) {
        for (const QAction* title : bar_.actions())
            if (title->menu() == menu) return others == Qt::NoModifier && passOn(*menu, *key, menu->actions());
        return false;
    }
    // In the window, Alt and a letter open a menu of the bar.
    if (others != Qt::AltModifier || QApplication::activePopupWidget() || widget->window() != bar_.window())
        return false;
    return passOn(bar_, *key, bar_.actions());
}

void MnemonicsWhileAltHeld::setAltHeld(bool held) {
    // Other keystrokes and auto-repeat end here without a repaint.
    if (held == altHeld_) return;
    altHeld_ = held;
    for (const QPointer<QWidget>& widget : shown_)
        if (widget) widget->update();
}

}  // namespace shtormal::ui
