#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "accessibility_events.h"
#include "window/board_widget.h"
#include "window_fixture.h"

namespace shtormal::testing {
namespace {

class BoardAccessibleTest : public GameWindowTest {
protected:
    QAccessibleInterface* boardInterface() { return QAccessible::queryAccessibleInterface(dlg->board()); }
    // 0: the player's grid, 1: the computer's.
    QAccessibleInterface* gridTable(int index) { return boardInterface()->child(index); }
    QAccessibleInterface* cellOf(int grid, int column, int row) {
        return gridTable(grid)->tableInterface()->cellAt(row, column);
    }
    QString cellName(int grid, int cell) { return cellOf(grid, cell / 10, cell % 10)->text(QAccessible::Name); }

    int firstCell(const Grid& fleet, bool ship) {
        for (int c = 0; c < 100; ++c)
            if ((FleetAt(fleet, c) != 0) == ship) return c;
        return -1;
    }
};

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
        EXPECT_EQ(grid->role(), QAccessible::Table);
        EXPECT_EQ(grid->parent(), board);
        EXPECT_EQ(board->indexOfChild(grid), g);
        EXPECT_FALSE(grid->state().invisible);
        QAccessibleTableInterface* table = grid->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 10);
        EXPECT_EQ(table->columnCount(), 10);
        EXPECT_EQ(grid->childCount(), 100);

        QAccessibleInterface* cell = table->cellAt(7, 3);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 7);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 3);
        EXPECT_EQ(cell->tableCellInterface()->table(), grid);
        EXPECT_EQ(cell->parent(), grid);
        EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
        const QPoint corner =
            dlg->board()->mapToGlobal(QPoint(lefts[g] + 3 * size, dlg->gridLayout().gridTop + 7 * size));
        EXPECT_EQ(cell->rect(), QRect(corner, QSize(size, size)));
        EXPECT_EQ(grid->childAt(corner.x() + 1, corner.y() + 1), cell);
        EXPECT_EQ(board->childAt(corner.x() + 1, corner.y() + 1), grid);
    }
    // The window's controls on the board are still reached through it.
    bool startFound = false;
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
        dlg->board()->cellChanged(side, 37, c.shows);
        EXPECT_EQ(cellName(c.grid, 37), QString::fromUtf8(c.name));
    }
}

TEST_F(BoardAccessibleTest, ADealShowsTheOwnShipsAndHidesTheEnemys) {
    show();
    pressStart();
    for (int c = 0; c < 100; ++c) {
        EXPECT_EQ(cellName(0, c), FleetAt(gameState().playerFleet, c) != 0 ? "корабль" : "пусто") << c;
        EXPECT_EQ(cellName(1, c), "пусто") << c;
    }
}

TEST_F(BoardAccessibleTest, TheCursorsCellIsTheFocusedCell) {
    AccessibilityEvents events;
    showAfterFirstFrame();
    pressStart();
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->board());
    QCoreApplication::processEvents();
    EXPECT_EQ(boardInterface()->focusChild(), cellOf(1, 0, 0));
    EXPECT_TRUE(cellOf(1, 0, 0)->state().focused);
    EXPECT_TRUE(cellOf(1, 0, 0)->state().focusable);
    ASSERT_FALSE(events.ofType(QAccessible::Focus).empty());
    EXPECT_EQ(events.ofType(QAccessible::Focus).back().target, cellOf(1, 0, 0)) << "told after the board's own focus";

    events.clear();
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
    const int ship = firstCell(gameState().computerFleet, true);
    const int water = firstCell(gameState().computerFleet, false);
    struct Shot {
        int cell;
        const char* name;
    };
    for (const Shot& shot : {Shot{ship, "ранен"}, Shot{water, "мимо"}}) {
        SCOPED_TRACE(shot.name);
        aimAt(shot.cell / 10, shot.cell % 10);
        QCoreApplication::processEvents();
        events.clear();
        pressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
        QAccessibleInterface* target = cellOf(1, shot.cell / 10, shot.cell % 10);
        int told = 0;
        for (const AccessibilityEvents::Event& e : events.ofType(QAccessible::NameChanged)) {
            if (e.target != target) continue;
            ++told;
            EXPECT_EQ(e.name, QString::fromUtf8(shot.name));
        }
        EXPECT_EQ(told, 1);
    }
    // A cell that has not changed is not told again.
    events.clear();
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.ofType(QAccessible::NameChanged).empty());
}

TEST_F(BoardAccessibleTest, TheMessageLineAndTheNameFieldHaveNames) {
    const auto nameOf = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(nameOf(dlg->messageLine()), "Сообщение");
    ui::WelcomeDialog& welcome = dlg->welcomeDialog();
    EXPECT_EQ(nameOf(welcome.nameCombo()), "Имя игрока");
    EXPECT_EQ(nameOf(welcome.nameCombo()->lineEdit()), "Имя игрока") << "the field that takes the focus";
}

}  // namespace
}  // namespace shtormal::testing
