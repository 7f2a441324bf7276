/*
 * Checks what a screen reader is given by the game window: the tree of grids and cells, the
 * focused cell, the names that change with a shot and the sayings of the status line. The tests
 * drive the window by keys and clicks, then read either the accessible objects or the events noted
 * by an AccessibilityEvents object. Where single events matter the order is the same: prepare,
 * process the queued events, clear the noted ones, act, process again, compare. Cells are numbered
 * column * 10 + row, from 0 to 99, and the expected names are worked out from that number.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <cstdlib>
#include <vector>

#include "ui/tests/accessibility_events.h"
#include "ui/tests/qt_printers.h"
#include "ui/window/board_widget.h"
#include "ui/window/own_grid_review.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

class BoardAccessibleTest : public GameWindowTest {
protected:
    QAccessibleInterface* boardInterface() { return QAccessible::queryAccessibleInterface(dlg->board()); }
    // 0: the player's grid, 1: the computer's.
    QAccessibleInterface* gridTable(int index) { return boardInterface()->child(index); }
    // Takes the column before the row, as the cell numbers do, while cellAt() wants the row first:
    // cellOf(1, 1, 4) asks for cellAt(4, 1), the cell spoken as «Б5».
    QAccessibleInterface* cellOf(int grid, int column, int row) {
        return gridTable(grid)->tableInterface()->cellAt(row, column);
    }
    // Both grids as drawn, without the controls around them.
    QImage gridsImage() {
        const ui::BoardWidget& board = *dlg->board();
        // Cells 0 and 99 are opposite corners of a grid (column 0, row 0 and column 9, row 9), so
        // two cells are enough to span it.
        const QRect grids =
            QRect(board.cellArea(Side::Player, 0).topLeft(), board.cellArea(Side::Player, 99).bottomRight())
                .united(QRect(board.cellArea(Side::Computer, 0).topLeft(),
                              board.cellArea(Side::Computer, 99).bottomRight()));
        return dlg->board()->grab(grids).toImage();
    }
    QString cellName(int grid, int cell) { return cellOf(grid, cell / 10, cell % 10)->text(QAccessible::Name); }

    // The first cell of the computer's first ship of this length, the
    // others following down or to the right.
    std::vector<int> enemyShip(int length) {
        // Cell numbers grow downwards and then to the right, so the first cell met is the ship's
        // top or left end and the rest can only lie at higher numbers. The result is empty when no
        // ship has this length.
        for (int c = 0; c < 100; ++c) {
            if (ShipLengthAt(game(), Side::Computer, c) != length) continue;
            // The row check keeps c + 1 inside the column: below cell 39 there is nothing, and 40
            // is the top of the next column. Ships never touch, so a neighbour of the same length
            // belongs to the same ship. For a single cell the step is not used.
            const int step = c % 10 < 9 && ShipLengthAt(game(), Side::Computer, c + 1) == length ? 1 : 10;
            std::vector<int> ship;
            for (int i = 0; i < length; ++i) ship.push_back(c + i * step);
            return ship;
        }
        return {};
    }
    void fireAt(int cell) { fireByKey(cell / 10, cell % 10); }
    // What the status line said while events were noted, one saying each.
    static std::vector<QString> sayings(const AccessibilityEvents& events) {
        // The name is the one noted when the event came, so later changes of the status line do
        // not alter it; the role is asked of the target only now.
        std::vector<QString> said;
        for (const AccessibilityEvents::Event& e : events.ofType(QAccessible::ObjectShow))
            if (e.target && e.target->role() == QAccessible::Notification) said.push_back(e.name);
        return said;
    }
};

// «Б5, пусто»: the column's letter, the row's number and the words.
QString named(int cell, const char* words) {
    // For cell 37, 37 / 10 = 3 picks «Г» and 37 % 10 + 1 gives 8: «Г8». The letters go from «И»
    // straight to «К», without «Й».
    static const char* const columns[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К"};
    return QString::fromUtf8(columns[cell / 10]) + QString::number(cell % 10 + 1) + ", " + QString::fromUtf8(words);
}

TEST_F(BoardAccessibleTest, TheBoardIsTwoNamedTablesOfTenByTenCells) {
    show();
    pressStart();
    QAccessibleInterface* board = boardInterface();
    ASSERT_NE(board, nullptr);
    const char* names[] = {"Ваше поле", "Поле противника"};
    const int lefts[] = {dlg->gridLayout().playerGridLeft, dlg->gridLayout().computerGridLeft};
    const int size = dlg->gridLayout().cellSize;
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(names[g]);
        QAccessibleInterface* grid = gridTable(g);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->text(QAccessible::Name), QString::fromUtf8(names[g]));
        // Not a table: Orca would read the whole row at each move.
        EXPECT_EQ(grid->role(), QAccessible::Pane);
        EXPECT_EQ(grid->parent(), board);
        EXPECT_EQ(board->indexOfChild(grid), g);
        EXPECT_FALSE(grid->state().invisible);
        QAccessibleTableInterface* table = grid->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 10);
        EXPECT_EQ(table->columnCount(), 10);
        EXPECT_EQ(grid->childCount(), 100);

        // Row and column differ on purpose: with equal numbers a swap of the two would go
        // unnoticed.
        QAccessibleInterface* cell = table->cellAt(7, 3);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 7);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 3);
        EXPECT_EQ(cell->tableCellInterface()->table(), grid);
        EXPECT_EQ(cell->parent(), grid);
        EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
        // Column 3 moves the corner to the right and row 7 moves it down, in screen coordinates,
        // which accessible rectangles use.
        const QPoint corner =
            dlg->board()->mapToGlobal(QPoint(lefts[g] + 3 * size, dlg->gridLayout().gridTop + 7 * size));
        EXPECT_EQ(cell->rect(), QRect(corner, QSize(size, size)));
        // One pixel inside the cell, clear of the edge it shares with its neighbours.
        EXPECT_EQ(grid->childAt(corner.x() + 1, corner.y() + 1), cell);
        // The board answers with its direct child, the grid; finding the cell is the grid's own
        // task.
        EXPECT_EQ(board->childAt(corner.x() + 1, corner.y() + 1), grid);
    }
    // The window's controls on the board are still reached through it.
    bool startFound = false;
    // Children 0 and 1 are the two grids, so the search for the controls starts after them.
    for (int i = 2; i < board->childCount(); ++i) {
        if (board->child(i)->object() == dlg->startButton()) {
            startFound = true;
            EXPECT_EQ(board->indexOfChild(board->child(i)), i);
        }
    }
    EXPECT_TRUE(startFound);
}

TEST_F(BoardAccessibleTest, GridsAreHiddenUntilTheFirstStart) {
    show();
    EXPECT_TRUE(gridTable(0)->state().invisible);
    EXPECT_TRUE(cellOf(1, 0, 0)->state().invisible);
}

struct CellStateCase {
    const char* what;
    int grid;  // 0: the player's, 1: the computer's
    CellShows shows;
    const char* name;
};

TEST_F(BoardAccessibleTest, EveryCellTellsWhatItShows) {
    // A shot outweighs the ship beneath it: an own ship that is hit reads «ранен», not «корабль».
    // A hit on the enemy's grid comes without the ship flag, so its name has to follow from the
    // shot alone.
    const CellStateCase cases[] = {
        {"own water", 0, {false, Shot::None}, "пусто"},         {"own ship", 0, {true, Shot::None}, "корабль"},
        {"own ship hit", 0, {true, Shot::Hit}, "ранен"},        {"own water missed", 0, {false, Shot::Miss}, "мимо"},
        {"enemy water", 1, {false, Shot::None}, "пусто"},       {"enemy ship hit", 1, {false, Shot::Hit}, "ранен"},
        {"enemy water missed", 1, {false, Shot::Miss}, "мимо"},
    };
    show();
    pressStart();
    for (const CellStateCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Side side = c.grid == 0 ? Side::Player : Side::Computer;
        // The board is told directly, without a shot in the game, and each case overwrites the
        // same cell. The cells around it show no shots, so a hit here stays «ранен» and does not
        // become «убит».
        dlg->board()->cellChanged(side, 37, c.shows);
        EXPECT_EQ(cellName(c.grid, 37), named(37, c.name));
        // The coordinate is spelled out once more so that a mistake in named() cannot hide behind
        // itself.
        EXPECT_EQ(cellName(c.grid, 37), QString::fromUtf8("Г8, ") + QString::fromUtf8(c.name));
    }
}

TEST_F(BoardAccessibleTest, ADealShowsTheOwnShipsAndHidesTheEnemys) {
    show();
    pressStart();
    for (int c = 0; c < 100; ++c) {
        EXPECT_EQ(cellName(0, c), named(c, ShipAt(game(), Side::Player, c) ? "корабль" : "пусто")) << c;
        // The same name is expected over ships and water, so the names give away nothing that the
        // grid does not show.
        EXPECT_EQ(cellName(1, c), named(c, "пусто")) << c;
    }
}

TEST_F(BoardAccessibleTest, TheCursorsCellIsTheFocusedCell) {
    // Created before the window is shown: events are noted only while this object lives, and its
    // constructor is what switches accessibility on.
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->board());
    // Lets queued work run before the focus and the events are looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(boardInterface()->focusChild(), cellOf(1, 0, 0));
    EXPECT_TRUE(cellOf(1, 0, 0)->state().focused);
    EXPECT_TRUE(cellOf(1, 0, 0)->state().focusable);
    ASSERT_FALSE(events.ofType(QAccessible::Focus).empty());
    EXPECT_EQ(events.ofType(QAccessible::Focus).back().target, cellOf(1, 0, 0)) << "told after the board's own focus";

    events.clear();
    // One step down and one to the right lead from cell 0 to column 1, row 1. The events were
    // cleared first, so the last focus event below must come from these moves.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(boardInterface()->focusChild(), cellOf(1, 1, 1));
    EXPECT_FALSE(cellOf(1, 0, 0)->state().focused);
    EXPECT_FALSE(cellOf(0, 1, 1)->state().focused) << "the own grid has no cursor";
    ASSERT_FALSE(events.ofType(QAccessible::Focus).empty());
    EXPECT_EQ(events.ofType(QAccessible::Focus).back().target, cellOf(1, 1, 1));

    pressKey(Qt::Key_Tab);
    EXPECT_FALSE(cellOf(1, 1, 1)->state().focused) << "the board lost the focus";
}

TEST_F(BoardAccessibleTest, AShotAnnouncesTheChangeOfItsCell) {
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    const int ship = enemyShip(2).front();
    const int water = firstCell(Side::Computer, false);
    // Within this test the local type hides the game's own Shot.
    struct Shot {
        int cell;
        const char* name;
    };
    // The ship has two cells, so one hit leaves it wounded. The hit comes first and the miss
    // second, since a miss hands the turn to the computer.
    for (const Shot& shot : {Shot{ship, "ранен"}, Shot{water, "мимо"}}) {
        SCOPED_TRACE(shot.name);
        aimAt(shot.cell / 10, shot.cell % 10);
        QCoreApplication::processEvents();
        // Aiming moves the cursor and raises events of its own; they are dropped so that only
        // those of the shot remain.
        events.clear();
        pressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
        QAccessibleInterface* target = cellOf(1, shot.cell / 10, shot.cell % 10);
        int told = 0;
        for (const AccessibilityEvents::Event& e : events.ofType(QAccessible::NameChanged)) {
            // After the miss the computer's shots change names on the player's grid as well; these
            // are not counted.
            if (e.target != target) continue;
            ++told;
            EXPECT_EQ(e.name, named(shot.cell, shot.name));
        }
        // A second event for the same change could make a screen reader repeat the cell.
        EXPECT_EQ(told, 1);
    }
    // A cell that has not changed is not told again.
    events.clear();
    // The cursor still stands on the cell just missed.
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.ofType(QAccessible::NameChanged).empty());
}

TEST_F(BoardAccessibleTest, TheOwnGridIsReviewedByKeyboardAfterTheEnemysAndOnlyReads) {
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    // Moves the enemy's cursor to column 1, row 0. The own grid is then expected at column 0, row
    // 0, which shows that the two cursors are separate.
    pressKey(Qt::Key_Right);
    const QImage enemysCursor = gridsImage();
    pressKey(Qt::Key_Tab);
    QWidget* own = dlg->board()->ownGrid();
    ASSERT_EQ(QApplication::focusWidget(), own);
    QCoreApplication::processEvents();
    EXPECT_EQ(boardInterface()->focusChild(), cellOf(0, 0, 0));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(own)->focusChild(), cellOf(0, 0, 0));
    EXPECT_TRUE(cellOf(0, 0, 0)->state().focused);
    EXPECT_FALSE(cellOf(1, 1, 0)->state().focused) << "the enemy's cursor left with the focus";
    // It is no object of its own beside the tables and the controls.
    for (int i = 0; i < boardInterface()->childCount(); ++i) EXPECT_NE(boardInterface()->child(i)->object(), own) << i;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(own)->parent(), gridTable(0));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(own)->rect(), gridTable(0)->rect())
        << "it lies where the grid does";

    // Up and Down, Left and Right, Home and End move its own cursor.
    events.clear();
    // Two steps down and one to the right give column 1, row 2, which is cell 12; unequal counts
    // would reveal swapped axes.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(boardInterface()->focusChild(), cellOf(0, 1, 2));
    ASSERT_FALSE(events.ofType(QAccessible::Focus).empty());
    EXPECT_EQ(events.ofType(QAccessible::Focus).back().target, cellOf(0, 1, 2));
    EXPECT_EQ(events.ofType(QAccessible::Focus).back().name, cellName(0, 12));
    // End goes along the row to the last column, 9, and leaves row 2 as it is.
    pressKey(Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_EQ(boardInterface()->focusChild(), cellOf(0, 9, 2));

    // Space and Enter neither fire nor deal again (Start is still enabled).
    const GameSnapshot before(game());
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(GameSnapshot(game()) == before);
    EXPECT_EQ(QApplication::focusWidget(), own);
    // Enter passed on to the window could press its default button.
    EXPECT_TRUE(dlg->isVisible());

    // Nothing of it is drawn: the grids look as with the focus on Exit.
    dlg->exitButton()->setFocus(Qt::TabFocusReason);
    const QImage withExit = gridsImage();
    own->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(gridsImage(), withExit);
    EXPECT_NE(enemysCursor, withExit) << "the enemy's cursor was drawn";
    // A click on the own grid is the board's, as before.
    const QPoint ownCell = dlg->board()->cellArea(Side::Player, 44).center();
    // The review widget's accessible rectangle is the grid's, yet a point in the grid must still
    // lead to the board and not to that widget.
    EXPECT_EQ(dlg->childAt(dlg->board()->mapTo(dlg.get(), ownCell)), dlg->board());
    // The click goes to the native window, so Qt picks the widget that receives it, as with a real
    // mouse; sent to the board directly it would prove nothing.
    QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, Qt::NoModifier, dlg->board()->mapTo(dlg.get(), ownCell));
    EXPECT_EQ(QApplication::focusWidget(), dlg->board());
}

// The cell's own name carries its coordinate: a header of its own would be
// spoken beside it at each move.
TEST_F(BoardAccessibleTest, TheColumnLettersAndRowNumbersAreDescriptionsNotHeaders) {
    show();
    pressStart();
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        QAccessibleTableInterface* table = gridTable(g)->tableInterface();
        EXPECT_EQ(table->columnDescription(0), "А");
        // Columns 8 and 9 are the place where «Й» is left out.
        EXPECT_EQ(table->columnDescription(8), "И");
        EXPECT_EQ(table->columnDescription(9), "К");
        EXPECT_EQ(table->rowDescription(0), "1");
        EXPECT_EQ(table->rowDescription(9), "10");
        QAccessibleTableCellInterface* cell = cellOf(g, 1, 4)->tableCellInterface();
        EXPECT_TRUE(cell->columnHeaderCells().isEmpty());
        EXPECT_TRUE(cell->rowHeaderCells().isEmpty());
        EXPECT_TRUE(cellOf(g, 1, 4)->text(QAccessible::Name).startsWith("Б5, "));
    }
}

TEST_F(BoardAccessibleTest, ASunkShipReadsSunkAndTheSquaresAroundItAsFilledIn) {
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    const std::vector<int> ship = enemyShip(2);
    ASSERT_EQ(ship.size(), 2u);
    // A real miss beside the ship, before it sinks, stays a miss.
    const int beside = ship[0] % 10 > 0 ? ship[0] - 1 : ship[0] + (ship[1] - ship[0] == 1 ? 10 : 1) * -1 + 2;
    ASSERT_FALSE(ShipAt(game(), Side::Computer, beside));
    // Fired while the ship is still whole, so this cell holds a shot of the player's before any
    // squares are filled in around the ship.
    fireAt(beside);
    QCoreApplication::processEvents();
    EXPECT_EQ(cellName(1, beside), named(beside, "мимо"));

    fireAt(ship[0]);
    QCoreApplication::processEvents();
    // One of the two cells is hit and the squares around are not all marked, so the ship is only
    // wounded.
    EXPECT_EQ(cellName(1, ship[0]), named(ship[0], "ранен"));
    fireAt(ship[1]);
    QCoreApplication::processEvents();
    // The first cell's name has to change too, although only the second was fired at.
    for (int c : ship) EXPECT_EQ(cellName(1, c), named(c, "убит"));
    int filled = 0;
    for (int c = 0; c < 100; ++c) {
        // A square is around the ship when it lies at most one column and one row from either of
        // its cells. For a ship at 34 and 35 these are columns 2 to 4 and rows 3 to 6: twelve
        // cells, less the two of the ship.
        const bool around = c != ship[0] && c != ship[1] &&
                            ((std::abs(c / 10 - ship[0] / 10) <= 1 && std::abs(c % 10 - ship[0] % 10) <= 1) ||
                             (std::abs(c / 10 - ship[1] / 10) <= 1 && std::abs(c % 10 - ship[1] % 10) <= 1));
        if (!around || c == beside) continue;
        ++filled;
        EXPECT_EQ(cellName(1, c), named(c, "пусто, рядом с убитым")) << c;
    }
    // Keeps the loop from passing with nothing compared; even a ship in a corner has four squares
    // around it.
    EXPECT_GE(filled, 2);
    EXPECT_EQ(cellName(1, beside), named(beside, "мимо")) << "shot before the ship sank";
}

// «Компьютер: Д7, мимо» against what the player's grid shows at that cell.
void expectComputersShot(const QString& line, const Game& game) {
    static const QString columns = QString::fromUtf8("АБВГДЕЖЗИК");
    const QString prefix = QString::fromUtf8("Компьютер: ");
    // A failed ASSERT leaves this helper alone: the caller's loop goes on with its next line.
    ASSERT_TRUE(line.startsWith(prefix)) << line.toStdString();
    const QStringList parts = line.mid(prefix.size()).split(", ");
    ASSERT_EQ(parts.size(), 2) << line.toStdString();
    // For «Д7» the letter is at index 4 and the row is 7 - 1 = 6, so cell 46 is looked up. An
    // unknown letter gives -1.
    const int column = static_cast<int>(columns.indexOf(parts[0].left(1)));
    // Everything after the letter is read, so «10» becomes row 9; text that is no number gives 0
    // and thus row -1, which the check below rejects.
    const int row = parts[0].mid(1).toInt() - 1;
    ASSERT_TRUE(column >= 0 && row >= 0 && row < 10) << line.toStdString();
    const Shot shot = game.Shows(Side::Player, column * 10 + row).shot;
    // A line that does not say «мимо» must belong to a hit, which covers both «ранен» and «убит».
    if (parts[1] == QString::fromUtf8("мимо"))
        EXPECT_EQ(shot, Shot::Miss) << line.toStdString();
    else
        EXPECT_EQ(shot, Shot::Hit) << line.toStdString();
}

TEST_F(BoardAccessibleTest, EveryShotIsSpokenWithItsCellAndTheComputerAnswersAMiss) {
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    // Three cells long, so the first hit wounds and cannot sink.
    const int ship = enemyShip(3).front();
    aimAt(ship / 10, ship % 10);
    // The placement hint is spoken first.
    QCoreApplication::processEvents();
    events.clear();
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    std::vector<QString> said = sayings(events);
    ASSERT_EQ(said.size(), 1u);
    // The greeting and the shot come as one saying, parted by a line break. There is no line of
    // the computer's, because a hit leaves the turn with the player.
    EXPECT_EQ(said[0], QString::fromUtf8("ЖЕЛАЕМ УДАЧИ !\n") + named(ship, "ранен"));

    const int water = firstCell(Side::Computer, false);
    aimAt(water / 10, water % 10);
    QCoreApplication::processEvents();
    events.clear();
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    said = sayings(events);
    ASSERT_EQ(said.size(), 1u) << "one saying for the whole turn";
    const QStringList lines = said[0].split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], named(water, "мимо"));
    for (int i = 1; i < lines.size(); ++i) expectComputersShot(lines[i], game());
    EXPECT_TRUE(lines.back().endsWith(QString::fromUtf8(", мимо"))) << "the computer's turn ends with its miss";
    // The saying is a notification in a status bar of the board.
    QAccessibleInterface* saying = events.ofType(QAccessible::ObjectShow).back().target;
    ASSERT_NE(saying->parent(), nullptr);
    EXPECT_EQ(saying->parent()->role(), QAccessible::StatusBar);
    EXPECT_EQ(saying->parent()->parent(), boardInterface());
    // The status bar follows the two grids, which keep indexes 0 and 1.
    EXPECT_EQ(boardInterface()->indexOfChild(saying->parent()), 2);
    EXPECT_EQ(saying->parent()->child(0), saying);
}

// A second shot at a cell takes no shot and would say nothing: the player
// hears that the cell was fired at, or, for a miss drawn around a sunk ship,
// what the cell is.
TEST_F(BoardAccessibleTest, FiringAtACellAlreadyMarkedSaysSo) {
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    // A ship of one cell sinks at the first shot, so a single turn yields both kinds of marked
    // cell: one fired at and one filled in.
    const std::vector<int> ship = enemyShip(1);
    ASSERT_EQ(ship.size(), 1u);
    fireAt(ship[0]);
    QCoreApplication::processEvents();
    ASSERT_EQ(cellName(1, ship[0]), named(ship[0], "убит"));
    // The square above the ship or, when the ship is in the top row, the one below. Both are
    // water, since ships never touch.
    const int around = ship[0] % 10 > 0 ? ship[0] - 1 : ship[0] + 1;
    const struct {
        int cell;
        const char* said;
    } cases[] = {{ship[0], "уже стреляли"}, {around, "пусто, рядом с убитым"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        aimAt(c.cell / 10, c.cell % 10);
        QCoreApplication::processEvents();
        events.clear();
        pressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
        // Comparing the whole list also shows that the computer did not answer: its shots would
        // have added lines to the saying.
        EXPECT_EQ(sayings(events), std::vector<QString>{named(c.cell, c.said)});
    }
    // By the mouse as by the keyboard.
    events.clear();
    clickCell(ship[0] / 10, ship[0] % 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(sayings(events), std::vector<QString>{named(ship[0], "уже стреляли")});
}

// A new deal shows the same hint in the message line: it is told that the
// ships were dealt anew, at every deal but the run's first.
TEST_F(BoardAccessibleTest, EveryDealAfterTheFirstSaysTheShipsWereDealtAnew) {
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    QCoreApplication::processEvents();
    for (const QString& said : sayings(events)) EXPECT_FALSE(said.contains(QString::fromUtf8("заново")));
    // Runs twice, for the second and the third deal, so the words must come again even when the
    // last deal said the same.
    for (int deal = 0; deal < 2; ++deal) {
        events.clear();
        pressStart();
        QCoreApplication::processEvents();
        EXPECT_EQ(sayings(events), std::vector<QString>{QString::fromUtf8("Корабли расставлены заново")});
    }
}

// Turns fired while no screen reader listens are not put into words: one
// that starts listening hears the next turn alone.
TEST_F(BoardAccessibleTest, AScreenReaderThatStartsLateHearsOnlyTheNextTurn) {
    // No AccessibilityEvents object exists yet: the first turn is played before this test starts
    // to listen.
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    std::vector<int> water;
    for (int c = 0; c < 100 && water.size() < 2; ++c)
        if (!ShipAt(game(), Side::Computer, c)) water.push_back(c);
    fireAt(water[0]);
    QCoreApplication::processEvents();
    // Makes sure that the first shot was really taken; otherwise its absence from the saying would
    // mean nothing.
    ASSERT_EQ(game().Shows(Side::Computer, water[0]).shot, Shot::Miss);

    AccessibilityEvents events;
    fireAt(water[1]);
    QCoreApplication::processEvents();
    const std::vector<QString> said = sayings(events);
    ASSERT_EQ(said.size(), 1u);
    const QStringList lines = said[0].split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], named(water[1], "мимо")) << said[0].toStdString();
    for (int i = 1; i < lines.size(); ++i) expectComputersShot(lines[i], game());
    // A turn kept back from before would show up here as a line of the first shot.
    EXPECT_FALSE(said[0].contains(named(water[0], "мимо"))) << said[0].toStdString();
}

// In English the screen reader hears the grids, the column letters, the
// cells, the shots and the computer's answer in English.
TEST_F(BoardAccessibleTest, InEnglishEverythingSpokenIsEnglish) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/shtormal_en.qm")));
    // Installed before reopen(), so the window under test starts with the English texts in place.
    // The translator is local, and Qt removes it from the application when it is destroyed.
    QCoreApplication::installTranslator(&english);
    reopen();
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    EXPECT_EQ(gridTable(0)->text(QAccessible::Name), "Your grid");
    EXPECT_EQ(gridTable(1)->text(QAccessible::Name), "Enemy grid");
    QAccessibleTableInterface* table = gridTable(1)->tableInterface();
    EXPECT_EQ(table->columnDescription(0), "A");
    // The Latin letters run from A to J without a gap, so column 9 is J here where the Russian
    // grid has «К».
    EXPECT_EQ(table->columnDescription(9), "J");
    EXPECT_EQ(cellName(1, 14), "B5, empty");

    pressKey(Qt::Key_Tab);
    const std::vector<int> ship = enemyShip(1);
    ASSERT_EQ(ship.size(), 1u);
    // Cell 46 gives «A» + 4 = «E» and row 7: «E7».
    const QString at = QString(QChar(u'A' + ship[0] / 10)) + QString::number(ship[0] % 10 + 1);
    QCoreApplication::processEvents();
    events.clear();
    fireAt(ship[0]);
    QCoreApplication::processEvents();
    std::vector<QString> said = sayings(events);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "GOOD LUCK !\n" + at + ", sunk");
    EXPECT_EQ(cellName(1, ship[0]), at + ", sunk");
    const int around = ship[0] % 10 > 0 ? ship[0] - 1 : ship[0] + 1;
    EXPECT_TRUE(cellName(1, around).endsWith(", empty, beside a sunk ship")) << cellName(1, around).toStdString();

    // Skips marked cells as well as ships: the squares filled in around the sunk ship are water
    // too, but firing there takes no shot and brings no answer.
    int water = 0;
    while (ShipAt(game(), Side::Computer, water) || shotAt(Side::Computer, water) != Shot::None) ++water;
    events.clear();
    fireAt(water);
    QCoreApplication::processEvents();
    said = sayings(events);
    ASSERT_EQ(said.size(), 1u);
    const QStringList lines = said[0].split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(", miss")) << lines[0].toStdString();
    for (int i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith("Computer: ")) << lines[i].toStdString();
        // A computer's shot may end in any of the three results, as it can sink a ship within its
        // turn.
        EXPECT_TRUE(lines[i].endsWith(", hit") || lines[i].endsWith(", sunk") || lines[i].endsWith(", miss"))
            << lines[i].toStdString();
    }
}

TEST_F(BoardAccessibleTest, TheMessageLineIsReadOnlyTextWhoseEveryNewTextIsSpoken) {
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    QCoreApplication::processEvents();
    const std::vector<QString> said = sayings(events);
    ASSERT_FALSE(said.empty());
    // simplified() turns line breaks and runs of spaces into single spaces, the form in which the
    // text is spoken.
    EXPECT_EQ(said.back(), dlg->messageLine()->toPlainText().simplified());
    EXPECT_TRUE(said.back().startsWith(QString::fromUtf8("Выберите расстановку своих кораблей, нажимая кнопку")));

    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(dlg->messageLine());
    EXPECT_TRUE(line->state().readOnly);
    EXPECT_FALSE(line->state().editable);
    QAccessibleTextInterface* text = line->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), dlg->messageLine()->toPlainText().size());
    EXPECT_EQ(text->text(0, text->characterCount()), dlg->messageLine()->toPlainText());
    EXPECT_EQ(line->text(QAccessible::Value), dlg->messageLine()->toPlainText());
    // The text can be read in full through the text interface, but no interface for changing it is
    // offered.
    EXPECT_EQ(line->editableTextInterface(), nullptr);
}

TEST_F(BoardAccessibleTest, TheGameWindowIsTheProgramsMainWindow) {
    show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dlg.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), dlg->windowTitle());
    // The welcome dialog must not pass for a second main window.
    EXPECT_NE(QAccessible::queryAccessibleInterface(&dlg->welcomeDialog())->role(), QAccessible::Window);
}

TEST_F(BoardAccessibleTest, TheMessageLineAndTheNameFieldHaveNames) {
    // show() is not called in this test: the names have to be there once the widgets are built.
    const auto nameOf = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(nameOf(dlg->messageLine()), "Сообщение");
    ui::WelcomeDialog& welcome = dlg->welcomeDialog();
    EXPECT_EQ(nameOf(welcome.nameCombo()), "Имя игрока");
    // The combo box and its line edit are separate accessible objects, so a name on the box alone
    // would leave the focused field without one.
    EXPECT_EQ(nameOf(welcome.nameCombo()->lineEdit()), "Имя игрока") << "the field that takes the focus";
}

}  // namespace
}  // namespace shtormal::testing
