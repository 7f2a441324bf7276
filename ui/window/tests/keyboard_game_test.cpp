#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <filesystem>

#include "dialogs/new_record_dlg.h"
#include "platform/qt_message_boxes.h"
#include "typing.h"
#include "window/board_widget.h"
#include "window_fixture.h"

namespace shtormal::testing {
namespace {

// A key for the widget with the focus in a dialog, once it is the active
// window.
QWidget* FocusIn(QDialog* dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    return dialog->focusWidget() ? dialog->focusWidget() : dialog;
}
void Press(QDialog* dialog, Qt::Key key) { QTest::keyClick(FocusIn(dialog), key); }

class KeyboardGameTest : public GameWindowTest {
protected:
    ~KeyboardGameTest() override { dlg.reset(); }

    win::QtMessageBoxes screenBoxes;
};

TEST_F(KeyboardGameTest, AWholeGameToTheRecordsTableWithTheKeyboardAlone) {
    // The question at the end is a real message box, answered by key too.
    Reopen(&screenBoxes);
    ShowAfterFirstFrame();

    WhenModal([](QDialog* welcome) {
        TypeText(FocusIn(welcome), "Ally");
        Press(welcome, Qt::Key_Return);
    });
    PressKey(Qt::Key_Return);
    ASSERT_EQ(State().started, 1) << "Enter pressed Start";
    EXPECT_EQ(dlg->TitleStatic()->text(), "Ally          против          Компьютера");
    ASSERT_EQ(QApplication::focusWidget(), dlg->StartButton());
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->Board());

    std::vector<int> ships;
    for (int c = 0; c < 100; ++c)
        if (FleetAt(State().computerFleet, c) != 0) ships.push_back(c);
    bool recordShown = false;
    bool nameInTheTable = false;
    QString question;
    QString answer;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (i + 1 == ships.size()) {
            WhenModal([&](QDialog* record) {
                recordShown = qobject_cast<CNewRecordDlg*>(record) != nullptr;
                auto* table = record->findChild<QTableWidget*>();
                nameInTheTable = table && !table->findItems("Ally", Qt::MatchContains).isEmpty();
                WhenModal([&](QDialog* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    if (message) question = message->text();
                    Press(box, Qt::Key_Tab);
                    if (auto* button = qobject_cast<QAbstractButton*>(FocusIn(box))) answer = button->text();
                    Press(box, Qt::Key_Return);
                });
                Press(record, Qt::Key_Return);
            });
        }
        FireByKey(ships[i] / 10, ships[i] % 10);
        ASSERT_TRUE(dlg->isVisible());
    }
    EXPECT_TRUE(recordShown);
    EXPECT_EQ(question, "Хотите продолжить?");
    EXPECT_EQ(answer, "Нет");
    EXPECT_EQ(State().gameOver, 1) << "the player does not go on";
    EXPECT_EQ(State().gameResult, 10) << "no miss";
    EXPECT_EQ(dlg->MessageLine()->toPlainText(), "Счет партий: 1  :  0 ");
    EXPECT_TRUE(nameInTheTable) << "the new record in the records table";
    EXPECT_EQ(std::filesystem::file_size("Rec.qrx"), 216u) << "and written";
    EXPECT_EQ(QApplication::focusWidget(), dlg->StartButton()) << "Start is next";
}

}  // namespace
}  // namespace shtormal::testing
