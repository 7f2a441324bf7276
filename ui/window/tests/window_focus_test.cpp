/*
 * Checks which control holds the keyboard focus as a game goes on, and what Enter does there.
 * Start has the focus after the first frame and after a deal, and the first shot passes it to the
 * board. The tests show the window and let its first-frame steps finish before they look at the
 * focus. Keys go to whichever widget has the focus, so each Enter also tests where the focus
 * really was.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "ui/window/board_widget.h"
#include "ui/window/own_grid_review.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

using WindowFocusTest = GameWindowTest;

TEST_F(WindowFocusTest, StartHasTheFocusAfterTheFirstFrame) {
    showAfterFirstFrame();
    EXPECT_EQ(QApplication::focusWidget(), dlg->startButton());
    EXPECT_FALSE(dlg->exitButton()->isDefault());
    // Start has not been pressed yet; once it has, the same kind of click moves the focus to the
    // board.
    clickCell(3, 3);
    EXPECT_EQ(QApplication::focusWidget(), dlg->startButton()) << "a click on the picture leaves it there";
}

TEST_F(WindowFocusTest, EnterOnAFreshWindowOpensTheWelcome) {
    showAfterFirstFrame();
    bool welcomed = false;
    // Armed before the key, because pressKey does not return until the welcome has closed. That
    // also makes it fine to capture the local flag by reference.
    whenModal([&](QDialog* welcome) {
        welcomed = true;
        welcome->reject();
    });
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(welcomed);
    EXPECT_TRUE(dlg->isVisible());
    // Turning the welcome down still starts the game.
    EXPECT_TRUE(game().Started());
}

TEST_F(WindowFocusTest, EnterAfterTheFirstShotLeavesTheGameRunning) {
    showAfterFirstFrame();
    pressStart();
    clickCell(4, 4);
    // The first shot disables Start, so the Enter below cannot simply press it again.
    ASSERT_FALSE(dlg->startButton()->isEnabled());
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(game().Over());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(WindowFocusTest, TheFocusAfterTheFirstShotIsOnTheBoard) {
    showAfterFirstFrame();
    pressStart();
    clickCell(4, 4);
    EXPECT_EQ(QApplication::focusWidget(), dlg->board());
    EXPECT_FALSE(dlg->exitButton()->isDefault());
}

TEST_F(WindowFocusTest, StartDisabledWhileItHasTheFocusHandsItToTheBoard) {
    showAfterFirstFrame();
    pressStart();
    // Start takes the focus while it is still enabled, so the next line disables the very control
    // that holds it. No shot is fired here, which keeps the board's own clicks out of the result.
    dlg->startButton()->setFocus();
    dlg->enableStart(false);
    EXPECT_EQ(QApplication::focusWidget(), dlg->board());
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(WindowFocusTest, StartHasTheFocusAfterEveryDeal) {
    showAfterFirstFrame();
    pressStart();
    EXPECT_EQ(QApplication::focusWidget(), dlg->startButton()) << "the first deal";

    // The shot takes the focus away from Start, so the check after the new game sees it come back
    // rather than stay put.
    clickCell(4, 4);
    dlg->newGameAction()->trigger();
    EXPECT_EQ(QApplication::focusWidget(), dlg->startButton()) << "a new game in the middle of one";

    // A lost game answered with Yes deals the next one.
    boxes.queueAnswer(true);
    // The answer has to be queued by now, as the question comes up during the click that loses the
    // game.
    loseTheGame();
    // Exactly one loss shows that the clicks stopped at the computer's win and did not play on
    // into the next deal.
    ASSERT_EQ(ComputerWins(game()), 1);
    EXPECT_EQ(QApplication::focusWidget(), dlg->startButton()) << "the deal after a lost game";
}

TEST_F(WindowFocusTest, TabGoesFromStartToTheBoardToTheOwnGridToExitToTheMessageLine) {
    showAfterFirstFrame();
    pressStart();
    // Start has the focus after the deal, so the list begins with its successor and ends with
    // Start itself, closing the circle in five presses. The message line must pass Tab on as well.
    const std::vector<QWidget*> order = {dlg->board(), dlg->board()->ownGrid(), dlg->exitButton(), dlg->messageLine(),
                                         dlg->startButton()};
    for (QWidget* next : order) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

// Enter does what the control with the focus does, and only Exit itself
// closes the window with it.
struct EnterCase {
    // Matched by text in the test below; a name that is not one of the first three there means
    // Exit.
    const char* focus;
    bool closes;
};

TEST_F(WindowFocusTest, EnterActsOnTheControlWithTheFocusOnly) {
    // Exit comes last because its Enter closes the window, and the other controls need it open.
    const EnterCase cases[] = {{"board", false}, {"own grid", false}, {"message line", false}, {"exit", true}};
    showAfterFirstFrame();
    pressStart();
    clickCell(4, 4);
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.focus);
        const std::string focus = c.focus;
        QWidget* target = focus == "board"          ? static_cast<QWidget*>(dlg->board())
                          : focus == "own grid"     ? static_cast<QWidget*>(dlg->board()->ownGrid())
                          : focus == "message line" ? static_cast<QWidget*>(dlg->messageLine())
                                                    : dlg->exitButton();
        target->setFocus(Qt::OtherFocusReason);
        // pressKey sends Enter to the focused widget, so without this check a refused focus would
        // test the wrong control.
        ASSERT_EQ(QApplication::focusWidget(), target);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(dlg->isVisible(), !c.closes);
        EXPECT_FALSE(game().Over());
    }
    EXPECT_EQ(dlg->result(), QDialog::Rejected) << "Exit's own Enter";
}

}  // namespace
}  // namespace shtormal::testing
