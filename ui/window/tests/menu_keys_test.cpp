#include <qpa/qwindowsysteminterface.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QWindow>

#include "ui/dialogs/rules_dialog.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

// The keys reach the window as the window system gives them, so that
// shortcuts and the menu bar's letters see them.
class MenuKeysTest : public GameWindowTest {
protected:
    // The window must be shown before any key is sent, since press uses its native handle, and
    // active, since Qt matches shortcuts against the active window.
    void SetUp() override {
        show();
        QApplication::setActiveWindow(dlg.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressIn(dlg->windowHandle(), key, modifiers);
    }
    // A Cyrillic letter is given with its text, as a Russian keyboard
    // layout gives it.
    static void pressIn(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // For these letters the key code is the Unicode value of the capital, so the text can be
        // derived from it: 0x424 is Ф and its text becomes ф. Other keys leave the text empty and
        // go through keyClick.
        const bool cyrillic = key >= 0x400 && key <= 0x4FF;
        const QString text = cyrillic ? QString(QChar(key)).toLower() : QString();
        if (text.isEmpty())
            QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(key), text, modifiers);
    }
    // The index counts the menu bar's actions from the left, starting at 0, and is not
    // range-checked.
    QMenu* menu(int index) const { return dlg->menu()->actions()[index]->menu(); }
    QImage barImage() const { return dlg->menu()->grab().toImage(); }
};

TEST_F(MenuKeysTest, CtrlNStartsANewGameAsTheMenuItemDoes) {
    bool welcomed = false;
    whenModal([&](QDialog* d) {
        welcomed = qobject_cast<ui::WelcomeDialog*>(d) != nullptr;
        // Even a rejected welcome dialog leaves the game started, as the check after the key press
        // shows.
        d->reject();
    });
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(welcomed) << "before any Start, New game is the first Start";
    EXPECT_TRUE(game().Started());

    // A first shot disables Start, so the second Ctrl+N is seen to work when Start becomes enabled
    // again.
    clickCell(0, 0);
    ASSERT_FALSE(dlg->startButton()->isEnabled());
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(dlg->startButton()->isEnabled()) << "mid-game, a new deal";
}

TEST_F(MenuKeysTest, CtrlQEndsTheProgram) {
    press(Qt::Key_Q, Qt::ControlModifier);
    // The main window is itself a dialog, so quitting shows as a hidden window with the result
    // Rejected.
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(MenuKeysTest, F1OpensTheRulesOverTheWindow) {
    QString rules;
    QWidget* owner = nullptr;
    whenModal([&](QDialog* d) {
        if (auto* r = qobject_cast<ui::RulesDialog*>(d)) {
            // The texts are copied while the dialog is open, so the checks after the key press do
            // not need the dialog to exist still.
            rules = r->rules()->text() + r->keys()->text();
            owner = r->parentWidget();
        }
        QTest::keyClick(d, Qt::Key_Return);
    });
    press(Qt::Key_F1);
    EXPECT_TRUE(rules.contains("десять кораблей")) << rules.toStdString();
    EXPECT_TRUE(rules.contains("Ctrl+N")) << rules.toStdString();
    EXPECT_EQ(owner, dlg.get());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter closes it";
}

TEST_F(MenuKeysTest, F10AndAltWithALetterOpenTheMenus) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int menu;
    };
    const Case cases[] = {
        {"F10", Qt::Key_F10, Qt::NoModifier, 0},
        {"Alt+Ф", 0x424, Qt::AltModifier, 0},
        {"Alt+П", 0x41F, Qt::AltModifier, 1},
        {"Alt+С", 0x421, Qt::AltModifier, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.key, c.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(c.menu); }, 2000));
        // Each case must begin with no menu open. F10 and Alt+Ф both expect menu 0, so a menu left
        // open by the first would let the second pass without its key doing anything.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QTest::qWait(10);
    }
}

// A key as a keyboard layout gives it: its letter, and its place on the
// keyboard as the X server names it (the kernel's key code plus 8).
void pressKeyAt(QWindow* window, int scanCode, QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const int key = letter.toUpper().unicode();
    const QString text(letter);
    const quint32 native = static_cast<quint32>(scanCode + 8);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleExtendedKeyEvent(window, type, key, modifiers, native, 0, 0, text);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
}

// The menus' letters are Cyrillic; with a Latin layout the keys that carry
// them give Latin letters, and open the same menus and items.
TEST_F(MenuKeysTest, AltAndTheKeyThatCarriesAMenusLetterOpenItInEitherLayout) {
    struct Case {
        const char* name;
        int scanCode;
        QChar letter;
        int menu;
    };
    const Case cases[] = {
        {"Alt+Ф, Russian layout", 30, QChar(0x444), 0},
        {"Alt+A, Latin layout: the key of Ф", 30, u'a', 0},
        {"Alt+G: the key of П", 34, u'g', 1},
        {"Alt+C: the key of С", 46, u'c', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressKeyAt(dlg->windowHandle(), c.scanCode, c.letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(c.menu); }, 2000));
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QTest::qWait(10);
    }
    // A key whose letters no menu has opens none.
    pressKeyAt(dlg->windowHandle(), 16, u'q', Qt::AltModifier);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The English menus' letters are Latin: with a Russian layout the key that
// carries F gives «а», and opens «File».
TEST_F(MenuKeysTest, InEnglishAltAndTheKeyOfALatinLetterOpenItsMenuWithARussianLayout) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/shtormal_en.qm")));
    QCoreApplication::installTranslator(&english);
    reopen();
    QCoreApplication::removeTranslator(&english);
    show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    ASSERT_EQ(dlg->menu()->actions()[0]->text(), "&File");
    pressKeyAt(dlg->windowHandle(), 33, QChar(0x430), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(0); }, 2000));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(MenuKeysTest, InAnOpenMenuTheKeyThatCarriesAnItemsLetterRunsItInEitherLayout) {
    bool rulesShown = false;
    whenModal([&](QDialog* d) {
        rulesShown = qobject_cast<ui::RulesDialog*>(d) != nullptr;
        d->accept();
    });
    pressKeyAt(dlg->windowHandle(), 46, u'c', Qt::AltModifier);  // Справка
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(2); }, 2000));
    pressKeyAt(menu(2)->windowHandle(), 34, u'g');  // the key of П: Правила игры
    EXPECT_TRUE(QTest::qWaitFor([&] { return rulesShown; }, 2000));
}

TEST_F(MenuKeysTest, AnItemsLetterInAnOpenMenuRunsIt) {
    bool rulesShown = false;
    whenModal([&](QDialog* d) {
        rulesShown = qobject_cast<ui::RulesDialog*>(d) != nullptr;
        d->accept();
    });
    press(0x421, Qt::AltModifier);  // Alt+С: Справка
    // This has to stop the test on failure: the next key goes to the menu's own native window,
    // which a menu that was never shown may not have.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(2); }, 2000));
    pressIn(menu(2)->windowHandle(), 0x41F);  // П: Правила игры
    EXPECT_TRUE(QTest::qWaitFor([&] { return rulesShown; }, 2000));
}

// The letters are underlined only while Alt is held: otherwise the bar is
// drawn as it was before it had them.
TEST_F(MenuKeysTest, TheMenuLettersAreUnderlinedOnlyWhileAltIsHeld) {
    const QImage plain = barImage();
    // A press without a release keeps Alt down while the second picture is taken; the release must
    // come before the third.
    QTest::keyPress(dlg->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    const QImage held = barImage();
    QTest::keyRelease(dlg->windowHandle(), Qt::Key_Alt);
    const QImage released = barImage();
    EXPECT_NE(plain, held);
    EXPECT_EQ(plain, released);
}

// While its menus are open the keyboard stays in the menu bar, from one menu
// to the next, so that a screen reader follows the highlighted item; once
// they close it is back where it was.
TEST_F(MenuKeysTest, F10KeepsTheFocusInTheMenuBarFromMenuToMenu) {
    QWidget* before = QApplication::focusWidget();
    ASSERT_EQ(before, dlg->startButton());
    press(Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(0); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), dlg->menu());
    pressIn(menu(0)->windowHandle(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(1); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), dlg->menu());
    EXPECT_EQ(menu(1)->activeAction(), dlg->recordsAction());
    // The first Escape closes the menu, the second leaves the bar.
    pressIn(menu(1)->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), dlg->menu());
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == before; }, 2000));
    EXPECT_TRUE(dlg->isVisible()) << "Escape in the menu bar does not end the program";
}

// A command chosen in a menu opened by F10 finds the focus where it was.
TEST_F(MenuKeysTest, AfterACommandOfF10sMenuTheFocusIsBack) {
    bool rulesShown = false;
    whenModal([&](QDialog* d) {
        rulesShown = qobject_cast<ui::RulesDialog*>(d) != nullptr;
        d->accept();
    });
    press(Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(0); }, 2000));
    pressIn(menu(0)->windowHandle(), Qt::Key_Left);  // round to Справка
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu(2); }, 2000));
    pressIn(menu(2)->windowHandle(), 0x41F);  // П: Правила игры
    ASSERT_TRUE(QTest::qWaitFor([&] { return rulesShown; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dlg->startButton(); }, 2000));
}

}  // namespace
}  // namespace shtormal::testing
