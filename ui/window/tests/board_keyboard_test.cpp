/*
 * Checks play by keyboard on the board: where the cursor stands, when it is drawn, and that a key
 * fires as a click does. The fixture class finds the cursor in a picture of the board by its black
 * pixels, and can paint both grids afresh from the game's state to compare them with what the
 * board shows. Tests reach the board with a real Tab from Start, since the way the focus arrives
 * matters to the cursor. Pictures are taken only after the keys or clicks have been handled.
 */
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "ui/window/board_painter.h"
#include "ui/window/board_widget.h"
#include "ui/window/own_grid_review.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

// A limit instead of pure black. The other colours on the grid must reach 60 in some channel, as
// the hit's red does, or they would be counted as cursor.
bool isBlack(QRgb pixel) { return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

class BoardKeyboardTest : public GameWindowTest {
protected:
    QRect computerCell(int column, int row) {
        const GridLayout& g = dlg->gridLayout();
        return {g.computerGridLeft + column * g.cellSize, g.gridTop + row * g.cellSize, g.cellSize, g.cellSize};
    }

    // The black pixels of a cell, where only the cursor draws black.
    int blackPixelsIn(const QImage& board, const QRect& cell) {
        int black = 0;
        // bottom() and right() of a QRect are the last pixels inside it, hence <=. A cell of 20 at
        // x = 30 is read from 30 to 49.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) black += isBlack(board.pixel(x, y));
        return black;
    }

    // Searches the computer's grid. A count instead of a yes or no lets cursorDrawnAt() notice a
    // second cursor left behind in an old cell.
    int cellsWithTheCursor(const QImage& board) {
        int cells = 0;
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column) cells += blackPixelsIn(board, computerCell(column, row)) > 0;
        return cells;
    }

    // grab() renders the widget into a picture. The fixed format makes its pixels comparable with
    // those of gridsFromTheState().
    QImage boardImage() { return dlg->board()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    bool cursorDrawnAt(int column, int row) {
        const QImage board = boardImage();
        return cellsWithTheCursor(board) == 1 && blackPixelsIn(board, computerCell(column, row)) > 0;
    }

    // Both grids as the board's painter draws what the game says they show.
    QImage gridsFromTheState() {
        // Filled from the game and not from the board, so a shot that the board was not told of
        // shows up as a difference.
        ui::board::ShownCells cells;
        for (Side side : {Side::Player, Side::Computer})
            for (int c = 0; c < 100; ++c) cells.at(side, c) = dlg->game().Shows(side, c);
        QImage picture(dlg->board()->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        ui::board::repaintBoard(p, dlg->gridLayout(), cells, QRegion(picture.rect()));
        return picture;
    }

    void expectGridsAsTheStateDrawsThem() {
        const QImage shown = boardImage();
        const QImage expected = gridsFromTheState();
        const GridLayout& g = dlg->gridLayout();
        int differing = 0;
        // Only the two grids are compared: the expected picture is plain white around them, the
        // board is not. The differing pixels are summed up, so a wrong grid gives one failure and
        // not thousands.
        for (int left : {g.playerGridLeft, g.computerGridLeft})
            for (int y = g.gridTop; y < g.gridTop + 10 * g.cellSize; ++y)
                for (int x = left; x < left + 10 * g.cellSize; ++x)
                    differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }

    // Focus goes to Start first because the board is the next stop after it. The ASSERT leaves
    // only this helper when it fails; the calling test runs on.
    void tabIntoTheBoard() {
        dlg->startButton()->setFocus(Qt::OtherFocusReason);
        pressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dlg->board());
    }
};

TEST_F(BoardKeyboardTest, CursorIsDrawnOnlyWhileTheKeyboardIsUsedOnTheBoard) {
    showAfterFirstFrame();
    pressStart();
    EXPECT_EQ(cellsWithTheCursor(boardImage()), 0) << "Start has the focus";

    // The focus goes from Start to the board, then to the own grid, then to Exit. That is why two
    // presses of Shift+Tab lead back from Exit to the board.
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(cursorDrawnAt(0, 0)) << "Tab into the board";
    pressKey(Qt::Key_Right);
    EXPECT_TRUE(cursorDrawnAt(1, 0));

    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->board()->ownGrid());
    EXPECT_EQ(cellsWithTheCursor(boardImage()), 0) << "the own grid's review draws no cursor";
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->exitButton());
    EXPECT_EQ(cellsWithTheCursor(boardImage()), 0) << "the board lost the focus";
    pressKey(Qt::Key_Backtab);
    pressKey(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->board());
    EXPECT_TRUE(cursorDrawnAt(1, 0)) << "back with Shift+Tab";

    clickCell(5, 5);
    EXPECT_EQ(QApplication::focusWidget(), dlg->board());
    EXPECT_EQ(cellsWithTheCursor(boardImage()), 0) << "a click hides it";
    // The click at 5, 5 left the cursor where it was, at 1, 0, and only hid it. An arrow key shows
    // and moves it in one press, so Down ends at 1, 1.
    pressKey(Qt::Key_Down);
    EXPECT_TRUE(cursorDrawnAt(1, 1)) << "until a key is pressed";
}

TEST_F(BoardKeyboardTest, CursorIsAThinDashedRectangleInsideItsCellOverTheMarks) {
    showAfterFirstFrame();
    pressStart();
    tabIntoTheBoard();
    const int water = firstCell(Side::Computer, false);
    // Firing at the cell first puts a miss mark under the cursor, so that both can be looked for
    // in the same cell.
    fireByKey(water / 10, water % 10);
    ASSERT_EQ(shotAt(Side::Computer, water), Shot::Miss);

    const QImage board = boardImage();
    const QRect cell = computerCell(water / 10, water % 10);
    // The line runs two pixels inside the cell on every side, in dashes.
    const QRect line = cell.adjusted(2, 2, -2, -2);
    const QLine sides[] = {{line.topLeft(), line.topRight()},
                           {line.bottomLeft(), line.bottomRight()},
                           {line.topLeft(), line.bottomLeft()},
                           {line.topRight(), line.bottomRight()}};
    for (const QLine& side : sides) {
        int dashes = 0, gaps = 0;
        // One of dx() and dy() is 0 on a straight side, so the larger is its length. In a cell of
        // 20 pixels the line spans 16, the length is 15, and i <= length includes the far corner.
        const int length = std::max(side.dx(), side.dy());
        for (int i = 0; i <= length; ++i) {
            const QPoint at = side.p1() + (side.dx() ? QPoint(i, 0) : QPoint(0, i));
            (isBlack(board.pixel(at)) ? dashes : gaps) += 1;
        }
        EXPECT_GT(dashes, 0);
        EXPECT_GT(gaps, 0) << "dashed, not solid";
    }
    // This check and the next belong together: no black within the line and none outside it leaves
    // only a line one pixel wide.
    EXPECT_EQ(blackPixelsIn(board, line.adjusted(1, 1, -1, -1)), 0) << "a line, not a fill";
    EXPECT_EQ(blackPixelsIn(board, cell), blackPixelsIn(board, line)) << "nothing outside the line";
    EXPECT_EQ(QColor(board.pixel(cell.topLeft())), ui::board::CELL_OUTLINE) << "the cell's outline stays";
    EXPECT_EQ(QColor(board.pixel(cell.center())), ui::board::MISS_DOT) << "the mark stays";
}

TEST_F(BoardKeyboardTest, MousePlayDrawsTheGridsAsBefore) {
    showAfterFirstFrame();
    pressStart();
    const int ship = firstCell(Side::Computer, true);
    const int water = firstCell(Side::Computer, false);
    // The hit comes first because a miss gives the turn to the computer, whose shots then mark the
    // player's grid as well. Both grids thus have something to compare.
    clickCell(ship / 10, ship % 10);
    clickCell(water / 10, water % 10);
    expectGridsAsTheStateDrawsThem();

    // Keyboard first, then the mouse again: the cursor goes.
    pressKey(Qt::Key_Right);
    // Without this the last comparison could pass with no cursor ever shown.
    ASSERT_TRUE(dlg->board()->cursorVisible());
    clickCell(0, 9);
    expectGridsAsTheStateDrawsThem();
}

TEST_F(BoardKeyboardTest, ArrowsHomeAndEndMoveTheCursorOnTheBoard) {
    showAfterFirstFrame();
    pressStart();
    tabIntoTheBoard();
    // A reference to the board's own cursor, so it follows each key press below.
    const ui::BoardCursor& cursor = dlg->board()->cursor();
    struct Step {
        Qt::Key key;
        int column, row;
    };
    // Each step starts where the one before ended: End goes from 0, 0 to 9, 0, and Right then
    // stays there at the edge.
    const Step steps[] = {{Qt::Key_Up, 0, 0},   {Qt::Key_Left, 0, 0}, {Qt::Key_End, 9, 0},  {Qt::Key_Right, 9, 0},
                          {Qt::Key_Down, 9, 1}, {Qt::Key_Home, 0, 1}, {Qt::Key_Down, 0, 2}, {Qt::Key_Right, 1, 2}};
    for (const Step& s : steps) {
        pressKey(s.key);
        EXPECT_EQ(cursor.column(), s.column) << s.key;
        EXPECT_EQ(cursor.row(), s.row) << s.key;
    }
    EXPECT_EQ(PlayerShots(game()), 0) << "moving fires nothing";
    // A shot would have disabled Start, so this backs up the count of shots.
    EXPECT_TRUE(dlg->startButton()->isEnabled());
}

// What a shot leaves behind, copied after each one so that the two ways of firing can be compared
// step by step and not only at the end.
struct Outcome {
    GameSnapshot game;
    std::vector<QString> sounds;
    std::vector<QString> boxes;
    QString message;
    bool startEnabled;
};

TEST_F(BoardKeyboardTest, SpaceAndEnterFireExactlyAsAClickInTheCell) {
    show();
    pressStart();
    // The same cells are fired at in both rounds. The last one is the cell after the hit, or 98
    // when the hit is at 99, the end of the grid.
    const int ship = firstCell(Side::Computer, true);
    const int water = firstCell(Side::Computer, false);
    // A hit, the same cell again, a miss with the computer's turn, the same
    // miss again, and a cell beside the hit.
    const int cells[] = {ship, ship, water, water, ship + 1 < 100 ? ship + 1 : ship - 1};
    const auto outcome = [this] {
        return Outcome{GameSnapshot(game()), audio.played, boxes.texts(), dlg->messageLine()->toPlainText(),
                       dlg->startButton()->isEnabled()};
    };

    std::vector<Outcome> byMouse;
    // Cleared after Start, so that the lists hold only the sounds of the shots.
    audio.played.clear();
    for (int c : cells) {
        clickCell(c / 10, c % 10);
        byMouse.push_back(outcome());
    }

    // The second round must get the same fleets as the first, or the cells would mean something
    // else. Deals follow the clock, and this test does not move clock.now between the rounds.
    reopen();
    show();
    pressStart();
    audio.played.clear();
    tabIntoTheBoard();
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(i);
        aimAt(cells[i] / 10, cells[i] % 10);
        // Return and Space take turns: Return fires the hit, the first miss and the last cell,
        // Space the two repeated shots.
        pressKey(i % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
        const Outcome byKey = outcome();
        EXPECT_TRUE(byKey.game == byMouse[i].game);
        EXPECT_EQ(byKey.sounds, byMouse[i].sounds);
        EXPECT_EQ(byKey.boxes, byMouse[i].boxes);
        EXPECT_EQ(byKey.message, byMouse[i].message);
        EXPECT_EQ(byKey.startEnabled, byMouse[i].startEnabled);
    }
}

TEST_F(BoardKeyboardTest, AfterAClickTheFirstSpaceOnlyShowsTheCursor) {
    showAfterFirstFrame();
    pressStart();
    clickCell(5, 5);
    // The click is itself a shot, so the count is taken after it.
    const int shots = PlayerShots(game());
    pressKey(Qt::Key_Space);
    EXPECT_EQ(PlayerShots(game()), shots) << "no shot at a cell not shown";
    // The click at 5, 5 did not take the cursor along: it appears at its first cell, and the
    // second Space fires at cell 0.
    EXPECT_TRUE(cursorDrawnAt(0, 0));
    pressKey(Qt::Key_Space);
    EXPECT_NE(shotAt(Side::Computer, 0), Shot::None) << "now it fires";
}

TEST_F(BoardKeyboardTest, TheCursorStaysAfterAShotAndANewDeal) {
    showAfterFirstFrame();
    pressStart();
    tabIntoTheBoard();
    fireByKey(3, 4);
    ASSERT_NE(shotAt(Side::Computer, 34), Shot::None);
    EXPECT_EQ(dlg->board()->cursor().cell(), 34) << "after the shot";

    // The clock moves on so that the command gets a new time to deal from.
    clock.now += 1;
    dlg->newGameAction()->trigger();
    ASSERT_EQ(PlayerShots(game()), 0);
    // Goes by way of Start again, as the cursor is drawn only while the board has the focus. Its
    // place, 3, 4, has outlived the deal.
    tabIntoTheBoard();
    EXPECT_TRUE(cursorDrawnAt(3, 4)) << "after the new deal";
}

// Keys on the board where a click would do nothing.
TEST_F(BoardKeyboardTest, KeysDoNothingBeforeTheFirstStartAndAfterTheGameEnds) {
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    bool dialogShown = false;
    const auto pressAll = [&](const char* moment) {
        SCOPED_TRACE(moment);
        // The focus is set directly because before the first Start the Tab key passes the board
        // by. The reason given is still Tab, as if the player had come by keyboard.
        dlg->board()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), dlg->board());
        const GameSnapshot before(game());
        const int cursor = dlg->board()->cursor().cell();
        const QString message = dlg->messageLine()->toPlainText();
        for (Qt::Key key : keys) pressKey(key);
        EXPECT_TRUE(GameSnapshot(game()) == before);
        EXPECT_EQ(dlg->board()->cursor().cell(), cursor);
        EXPECT_EQ(dlg->messageLine()->toPlainText(), message);
        EXPECT_TRUE(dlg->isVisible());
    };

    showAfterFirstFrame();
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg->exitButton()) << "no grids yet: Tab passes the board by";
    {
        // Were Enter to press Start, the welcome dialog would come up.
        QTimer watch;
        watch.setInterval(5);
        // A dialog would hold up the key press in its own event loop. The timer still fires there
        // and closes it, so the test fails on dialogShown instead of hanging.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialogShown = true;
                d->reject();
            }
        });
        watch.start();
        pressAll("before the first Start");
    }
    EXPECT_FALSE(dialogShown);
    pressStart();

    // A lost game that the player does not go on with.
    boxes.queueAnswer(false);
    // The answer is queued before this because the question comes up while the last shot is being
    // handled.
    loseTheGame();
    ASSERT_TRUE(game().Over());
    // Counted after the loss, since the question about going on is one of these boxes.
    const std::size_t boxesShown = boxes.boxes().size();
    pressAll("after the game's end");
    EXPECT_EQ(boxes.boxes().size(), boxesShown);
}

}  // namespace
}  // namespace shtormal::testing
