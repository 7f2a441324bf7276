/*
 * Moves a board cursor by key presses and checks where it ends up. A table gives the start, the
 * key and the expected place; each case builds its own cursor, so none depends on the one before.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "ui/window/board_cursor.h"

namespace shtormal::ui {
namespace {

// moves is what move() returns: whether the key is a cursor key, not whether the place changed.
// Left at column 0 gives true and stays at 0.
struct CursorCase {
    const char* what;
    int column, row;  // where the cursor stands before the key
    Qt::Key key;
    bool moves;
    int toColumn, toRow;
};

// Walks from the first cell, where a new cursor stands: cursorAt(5, 3) is five Rights and three
// Downs.
BoardCursor cursorAt(int column, int row) {
    BoardCursor cursor;
    for (int i = 0; i < column; ++i) cursor.move(Qt::Key_Right);
    for (int i = 0; i < row; ++i) cursor.move(Qt::Key_Down);
    return cursor;
}

TEST(BoardCursor, StartsAtTheFirstCellHiddenAndStopsAtTheEdges) {
    const BoardCursor fresh;
    EXPECT_EQ(fresh.column(), 0);
    EXPECT_EQ(fresh.row(), 0);
    EXPECT_FALSE(fresh.shown());

    const CursorCase cases[] = {
        {"left at the left edge", 0, 0, Qt::Key_Left, true, 0, 0},
        {"up at the top edge", 0, 0, Qt::Key_Up, true, 0, 0},
        {"right", 0, 0, Qt::Key_Right, true, 1, 0},
        {"down", 0, 0, Qt::Key_Down, true, 0, 1},
        {"left", 5, 3, Qt::Key_Left, true, 4, 3},
        {"up", 5, 3, Qt::Key_Up, true, 5, 2},
        {"right at the right edge", 9, 9, Qt::Key_Right, true, 9, 9},
        {"down at the bottom edge", 9, 9, Qt::Key_Down, true, 9, 9},
        {"home: the row's first column", 5, 3, Qt::Key_Home, true, 0, 3},
        {"end: the row's last column", 5, 3, Qt::Key_End, true, 9, 3},
        {"another key", 5, 3, Qt::Key_A, false, 5, 3},
        {"page down is no cursor key", 5, 3, Qt::Key_PageDown, false, 5, 3},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardCursor cursor = cursorAt(c.column, c.row);
        EXPECT_EQ(cursor.move(c.key), c.moves);
        EXPECT_EQ(cursor.column(), c.toColumn);
        EXPECT_EQ(cursor.row(), c.toRow);
        // Cells are numbered down the columns: column 9, row 3 is cell 93.
        EXPECT_EQ(cursor.cell(), c.toColumn * 10 + c.toRow);
    }
}

}  // namespace
}  // namespace shtormal::ui
