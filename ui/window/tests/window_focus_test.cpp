#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "window/board_widget.h"
#include "window/main_template.h"
#include "window_fixture.h"

namespace shtormal::testing {
namespace {

using WindowFocusTest = GameWindowTest;

TEST_F(WindowFocusTest, StartHasTheFocusAfterTheFirstFrame) {
    ShowAfterFirstFrame();
    EXPECT_EQ(QApplication::focusWidget(), dlg->StartButton());
    EXPECT_FALSE(dlg->ExitButton()->isDefault());
}

TEST_F(WindowFocusTest, EnterOnAFreshWindowOpensTheWelcome) {
    ShowAfterFirstFrame();
    bool welcomed = false;
    WhenModal([&](QDialog* welcome) {
        welcomed = true;
        welcome->reject();
    });
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(welcomed);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(State().started, 1);
}

TEST_F(WindowFocusTest, EnterAfterTheFirstShotLeavesTheGameRunning) {
    ShowAfterFirstFrame();
    PressStart();
    ClickCell(4, 4);
    ASSERT_FALSE(dlg->StartButton()->isEnabled());
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(State().gameOver, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(WindowFocusTest, TheFocusAfterTheFirstShotIsOnTheBoard) {
    ShowAfterFirstFrame();
    PressStart();
    ClickCell(4, 4);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Board());
    EXPECT_FALSE(dlg->ExitButton()->isDefault());
}

TEST_F(WindowFocusTest, StartDisabledWhileItHasTheFocusHandsItToTheBoard) {
    ShowAfterFirstFrame();
    PressStart();
    dlg->StartButton()->setFocus();
    dlg->EnableStartButton(false);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Board());
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(WindowFocusTest, StartHasTheFocusAfterEveryDeal) {
    ShowAfterFirstFrame();
    PressStart();
    EXPECT_EQ(QApplication::focusWidget(), dlg->StartButton()) << "the first deal";

    ClickCell(4, 4);
    dlg->MenuCommand(main_window::ID_FILE_NEW)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), dlg->StartButton()) << "a new game in the middle of one";

    // A lost game answered with Yes deals the next one.
    boxes.QueueAnswer(win::IDYES);
    for (int c = 0; c < 100 && State().computerWins == 0; ++c)
        if (FleetAt(State().computerFleet, c) == 0) ClickCell(c / 10, c % 10);
    ASSERT_EQ(State().computerWins, 1);
    EXPECT_EQ(QApplication::focusWidget(), dlg->StartButton()) << "the deal after a lost game";
}

TEST_F(WindowFocusTest, TabGoesFromStartToTheBoardToExitToTheMessageLine) {
    ShowAfterFirstFrame();
    PressStart();
    const std::vector<QWidget*> order = {dlg->Board(), dlg->ExitButton(), dlg->MessageLine(), dlg->StartButton()};
    for (QWidget* next : order) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

// Enter does what the control with the focus does, and only Exit itself
// closes the window with it.
struct EnterCase {
    const char* focus;
    bool closes;
};

TEST_F(WindowFocusTest, EnterActsOnTheControlWithTheFocusOnly) {
    const EnterCase cases[] = {{"board", false}, {"message line", false}, {"exit", true}};
    ShowAfterFirstFrame();
    PressStart();
    ClickCell(4, 4);
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.focus);
        const std::string focus = c.focus;
        QWidget* target = focus == "board"          ? static_cast<QWidget*>(dlg->Board())
                          : focus == "message line" ? static_cast<QWidget*>(dlg->MessageLine())
                                                    : dlg->ExitButton();
        target->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), target);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(dlg->isVisible(), !c.closes);
        EXPECT_EQ(State().gameOver, 0);
    }
    EXPECT_EQ(dlg->result(), QDialog::Rejected) << "Exit's own Enter";
}

}  // namespace
}  // namespace shtormal::testing
