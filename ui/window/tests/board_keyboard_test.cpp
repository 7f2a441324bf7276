#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstring>

#include "window/board_painter.h"
#include "window/board_widget.h"
#include "window/main_template.h"
#include "window_fixture.h"

namespace shtormal::testing {
namespace {

bool IsBlack(QRgb pixel) { return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

class BoardKeyboardTest : public GameWindowTest {
protected:
    QRect ComputerCell(int column, int row) {
        const GridLayout& g = dlg->Layout();
        return {g.computerGridLeft + column * g.cellSize, g.gridTop + row * g.cellSize, g.cellSize, g.cellSize};
    }

    // The black pixels of a cell, where only the cursor draws black.
    int BlackPixelsIn(const QImage& board, const QRect& cell) {
        int black = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) black += IsBlack(board.pixel(x, y));
        return black;
    }

    int CellsWithTheCursor(const QImage& board) {
        int cells = 0;
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column) cells += BlackPixelsIn(board, ComputerCell(column, row)) > 0;
        return cells;
    }

    QImage Board() { return dlg->Board()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    bool CursorDrawnAt(int column, int row) {
        const QImage board = Board();
        return CellsWithTheCursor(board) == 1 && BlackPixelsIn(board, ComputerCell(column, row)) > 0;
    }

    // Both grids as the board's painter draws them from the state alone.
    QImage GridsFromTheState() {
        QImage picture(dlg->Board()->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        board::RepaintBoard(p, dlg->Layout(), State(), QRegion(picture.rect()));
        return picture;
    }

    void ExpectGridsAsTheStateDrawsThem() {
        const QImage shown = Board();
        const QImage expected = GridsFromTheState();
        const GridLayout& g = dlg->Layout();
        int differing = 0;
        for (int left : {g.playerGridLeft, g.computerGridLeft})
            for (int y = g.gridTop; y < g.gridTop + 10 * g.cellSize; ++y)
                for (int x = left; x < left + 10 * g.cellSize; ++x)
                    differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }

    int FirstCell(bool ship) {
        for (int c = 0; c < 100; ++c)
            if ((FleetAt(State().computerFleet, c) != 0) == ship) return c;
        return -1;
    }

    void TabIntoTheBoard() {
        dlg->StartButton()->setFocus(Qt::OtherFocusReason);
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dlg->Board());
    }
};

TEST_F(BoardKeyboardTest, CursorIsDrawnOnlyWhileTheKeyboardIsUsedOnTheBoard) {
    ShowAfterFirstFrame();
    PressStart();
    EXPECT_EQ(CellsWithTheCursor(Board()), 0) << "Start has the focus";

    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(CursorDrawnAt(0, 0)) << "Tab into the board";
    PressKey(Qt::Key_Right);
    EXPECT_TRUE(CursorDrawnAt(1, 0));

    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->ExitButton());
    EXPECT_EQ(CellsWithTheCursor(Board()), 0) << "the board lost the focus";
    PressKey(Qt::Key_Backtab);
    EXPECT_TRUE(CursorDrawnAt(1, 0)) << "back with Shift+Tab";

    ClickCell(5, 5);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Board());
    EXPECT_EQ(CellsWithTheCursor(Board()), 0) << "a click hides it";
    PressKey(Qt::Key_Down);
    EXPECT_TRUE(CursorDrawnAt(1, 1)) << "until a key is pressed";
}

TEST_F(BoardKeyboardTest, CursorIsAThinDashedRectangleInsideItsCellOverTheMarks) {
    ShowAfterFirstFrame();
    PressStart();
    TabIntoTheBoard();
    const int water = FirstCell(false);
    FireByKey(water / 10, water % 10);
    ASSERT_EQ(MarkAt(State().computerMarks, water), MARK_MISS);

    const QImage board = Board();
    const QRect cell = ComputerCell(water / 10, water % 10);
    // The line runs two pixels inside the cell on every side, in dashes.
    const QRect line = cell.adjusted(2, 2, -2, -2);
    const QLine sides[] = {{line.topLeft(), line.topRight()},
                           {line.bottomLeft(), line.bottomRight()},
                           {line.topLeft(), line.bottomLeft()},
                           {line.topRight(), line.bottomRight()}};
    for (const QLine& side : sides) {
        int dashes = 0, gaps = 0;
        const int length = std::max(side.dx(), side.dy());
        for (int i = 0; i <= length; ++i) {
            const QPoint at = side.p1() + (side.dx() ? QPoint(i, 0) : QPoint(0, i));
            (IsBlack(board.pixel(at)) ? dashes : gaps) += 1;
        }
        EXPECT_GT(dashes, 0);
        EXPECT_GT(gaps, 0) << "dashed, not solid";
    }
    EXPECT_EQ(BlackPixelsIn(board, line.adjusted(1, 1, -1, -1)), 0) << "a line, not a fill";
    EXPECT_EQ(BlackPixelsIn(board, cell), BlackPixelsIn(board, line)) << "nothing outside the line";
    EXPECT_EQ(QColor(board.pixel(cell.topLeft())), board::kCellOutline) << "the cell's outline stays";
    EXPECT_EQ(QColor(board.pixel(cell.center())), board::kMissDot) << "the mark stays";
}

TEST_F(BoardKeyboardTest, MousePlayDrawsTheGridsAsBefore) {
    ShowAfterFirstFrame();
    PressStart();
    const int ship = FirstCell(true);
    const int water = FirstCell(false);
    ClickCell(ship / 10, ship % 10);
    ClickCell(water / 10, water % 10);
    ExpectGridsAsTheStateDrawsThem();

    // Keyboard first, then the mouse again: the cursor goes.
    PressKey(Qt::Key_Right);
    ASSERT_TRUE(dlg->Board()->CursorVisible());
    ClickCell(0, 9);
    ExpectGridsAsTheStateDrawsThem();
}

TEST_F(BoardKeyboardTest, ArrowsHomeAndEndMoveTheCursorOnTheBoard) {
    ShowAfterFirstFrame();
    PressStart();
    TabIntoTheBoard();
    const BoardCursor& cursor = dlg->Board()->Cursor();
    struct Step {
        Qt::Key key;
        int column, row;
    };
    const Step steps[] = {{Qt::Key_Up, 0, 0},   {Qt::Key_Left, 0, 0}, {Qt::Key_End, 9, 0},  {Qt::Key_Right, 9, 0},
                          {Qt::Key_Down, 9, 1}, {Qt::Key_Home, 0, 1}, {Qt::Key_Down, 0, 2}, {Qt::Key_Right, 1, 2}};
    for (const Step& s : steps) {
        PressKey(s.key);
        EXPECT_EQ(cursor.Column(), s.column) << s.key;
        EXPECT_EQ(cursor.Row(), s.row) << s.key;
    }
    EXPECT_EQ(State().playerShotCount, 0) << "moving fires nothing";
    EXPECT_TRUE(dlg->StartButton()->isEnabled());
}

struct Outcome {
    GameState state;
    std::vector<QString> sounds;
    std::vector<QString> boxes;
    QString message;
    bool startEnabled;
};

TEST_F(BoardKeyboardTest, SpaceAndEnterFireExactlyAsAClickInTheCell) {
    Show();
    PressStart();
    const int ship = FirstCell(true);
    const int water = FirstCell(false);
    // A hit, the same cell again, a miss with the computer's turn, the same
    // miss again, and a cell beside the hit.
    const int cells[] = {ship, ship, water, water, ship + 1 < 100 ? ship + 1 : ship - 1};
    const auto outcome = [this] {
        return Outcome{State(), audio.played, boxes.Texts(), dlg->MessageLine()->toPlainText(),
                       dlg->StartButton()->isEnabled()};
    };

    std::vector<Outcome> byMouse;
    audio.played.clear();
    for (int c : cells) {
        ClickCell(c / 10, c % 10);
        byMouse.push_back(outcome());
    }

    Reopen();
    Show();
    PressStart();
    audio.played.clear();
    TabIntoTheBoard();
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(i);
        AimAt(cells[i] / 10, cells[i] % 10);
        PressKey(i % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
        const Outcome byKey = outcome();
        EXPECT_EQ(std::memcmp(&byKey.state, &byMouse[i].state, sizeof(GameState)), 0);
        EXPECT_EQ(byKey.sounds, byMouse[i].sounds);
        EXPECT_EQ(byKey.boxes, byMouse[i].boxes);
        EXPECT_EQ(byKey.message, byMouse[i].message);
        EXPECT_EQ(byKey.startEnabled, byMouse[i].startEnabled);
    }
}

TEST_F(BoardKeyboardTest, AfterAClickTheFirstSpaceOnlyShowsTheCursor) {
    ShowAfterFirstFrame();
    PressStart();
    ClickCell(5, 5);
    const int shots = State().playerShotCount;
    PressKey(Qt::Key_Space);
    EXPECT_EQ(State().playerShotCount, shots) << "no shot at a cell not shown";
    EXPECT_TRUE(CursorDrawnAt(0, 0));
    PressKey(Qt::Key_Space);
    EXPECT_NE(MarkAt(State().computerMarks, 0), 0) << "now it fires";
}

TEST_F(BoardKeyboardTest, TheCursorStaysAfterAShotAndANewDeal) {
    ShowAfterFirstFrame();
    PressStart();
    TabIntoTheBoard();
    FireByKey(3, 4);
    ASSERT_NE(MarkAt(State().computerMarks, 34), 0);
    EXPECT_EQ(dlg->Board()->Cursor().Cell(), 34) << "after the shot";

    clock.now += 1;
    dlg->MenuCommand(main_window::ID_FILE_NEW)->trigger();
    ASSERT_EQ(State().playerShotCount, 0);
    TabIntoTheBoard();
    EXPECT_TRUE(CursorDrawnAt(3, 4)) << "after the new deal";
}

// Keys on the board where a click would do nothing.
TEST_F(BoardKeyboardTest, KeysDoNothingBeforeTheFirstStartAndAfterTheGameEnds) {
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    bool dialogShown = false;
    const auto pressAll = [&](const char* moment) {
        SCOPED_TRACE(moment);
        dlg->Board()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), dlg->Board());
        const GameState before = State();
        const int cursor = dlg->Board()->Cursor().Cell();
        const QString message = dlg->MessageLine()->toPlainText();
        for (Qt::Key key : keys) PressKey(key);
        EXPECT_EQ(std::memcmp(&before, &State(), sizeof(GameState)), 0);
        EXPECT_EQ(dlg->Board()->Cursor().Cell(), cursor);
        EXPECT_EQ(dlg->MessageLine()->toPlainText(), message);
        EXPECT_TRUE(dlg->isVisible());
    };

    ShowAfterFirstFrame();
    {
        // Were Enter to press Start, the welcome dialog would come up.
        QTimer watch;
        watch.setInterval(5);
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
    PressStart();

    // A lost game that the player does not go on with.
    boxes.QueueAnswer(win::IDNO);
    for (int c = 0; c < 100 && State().computerWins == 0; ++c)
        if (FleetAt(State().computerFleet, c) == 0) ClickCell(c / 10, c % 10);
    ASSERT_EQ(State().gameOver, 1);
    const std::size_t boxesShown = boxes.Boxes().size();
    pressAll("after the game's end");
    EXPECT_EQ(boxes.Boxes().size(), boxesShown);
}

}  // namespace
}  // namespace shtormal::testing
