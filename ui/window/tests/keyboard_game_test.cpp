/*
 * Plays one game from the welcome dialog to the final question using key events, then checks the
 * score, the focus and the size of the records file. Dialogs are answered by handlers passed to
 * whenModal before the key that opens them, since the dialog appears while that key is still being
 * handled. The handlers leave what they saw in the test's local variables, which are checked once
 * the last shot returns.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <filesystem>

#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/new_record_dialog.h"
#include "ui/tests/typing.h"
#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

// A key for the widget with the focus in a dialog, once it is the active
// window.
QWidget* focusIn(QDialog* dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The focus is looked up afresh for each key, so a key sent after Tab goes to the newly
    // focused widget. A dialog with no focus widget gets the key itself.
    return dialog->focusWidget() ? dialog->focusWidget() : dialog;
}
void press(QDialog* dialog, Qt::Key key) { QTest::keyClick(focusIn(dialog), key); }

class KeyboardGameTest : public GameWindowTest {
protected:
    // Members of this class are destroyed before those of the base, so without the reset the
    // window would outlive the message boxes it was given.
    ~KeyboardGameTest() override { dlg.reset(); }

    ui::QtMessageBoxes screenBoxes;
};

TEST_F(KeyboardGameTest, AWholeGameToTheRecordsTableWithTheKeyboardAlone) {
    // The question at the end is a real message box, answered by key too.
    reopen(&screenBoxes);
    showAfterFirstFrame();

    whenModal([](QDialog* welcome) {
        typeText(focusIn(welcome), "Ally");
        press(welcome, Qt::Key_Return);
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(game().Started()) << "Enter pressed Start";
    EXPECT_EQ(dlg->titleLine()->text(), "Ally          против          Компьютера");
    ASSERT_EQ(QApplication::focusWidget(), dlg->startButton());
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->board());

    std::vector<int> ships;
    for (int c = 0; c < 100; ++c)
        if (ShipAt(game(), Side::Computer, c)) ships.push_back(c);
    // These start out false or empty, so a dialog that never appears fails the checks at the end.
    bool recordShown = false;
    bool nameInTheTable = false;
    QString question;
    QString answer;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        // Only the shot at the last ship cell ends the game, so the dialog handler is set just
        // before it.
        if (i + 1 == ships.size()) {
            whenModal([&](QDialog* record) {
                recordShown = qobject_cast<ui::NewRecordDialog*>(record) != nullptr;
                auto* table = record->findChild<QTableWidget*>();
                nameInTheTable = table && !table->findItems("Ally", Qt::MatchContains).isEmpty();
                // Set before Return closes the record dialog, because the question follows it. It
                // refers only to the test's own variables, which outlive the outer handler.
                whenModal([&](QDialog* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    if (message) question = message->text();
                    press(box, Qt::Key_Tab);
                    // Tab has moved the focus to another button; its text is read before Return
                    // presses it and closes the box.
                    if (auto* button = qobject_cast<QAbstractButton*>(focusIn(box))) answer = button->text();
                    press(box, Qt::Key_Return);
                });
                press(record, Qt::Key_Return);
            });
        }
        fireByKey(ships[i] / 10, ships[i] % 10);
        ASSERT_TRUE(dlg->isVisible());
    }
    EXPECT_TRUE(recordShown);
    EXPECT_EQ(question, "Хотите продолжить?");
    EXPECT_EQ(answer, "Нет");
    EXPECT_TRUE(game().Over()) << "the player does not go on";
    EXPECT_EQ(LastResult(game()), 10) << "no miss";
    EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 1  :  0 ");
    EXPECT_TRUE(nameInTheTable) << "the new record in the records table";
    EXPECT_EQ(std::filesystem::file_size("Rec.qrx"), 216u) << "and written";
    EXPECT_EQ(QApplication::focusWidget(), dlg->startButton()) << "Start is next";
}

}  // namespace
}  // namespace shtormal::testing
