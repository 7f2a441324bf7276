#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "window/board_painter.h"
#include "window/board_widget.h"
#include "window_fixture.h"

namespace shtormal::testing {
namespace {

class BoardDrawingTest : public GameWindowTest {
protected:
    QPoint Corner(int gridLeft, int cell) const {
        const GridLayout& g = dlg->gridLayout();
        return {gridLeft + (cell / 10) * g.cellSize, g.gridTop + (cell % 10) * g.cellSize};
    }
    int FirstShipCell(const Grid& fleet) const {
        for (int c = 0; c < 100; ++c)
            if (FleetAt(fleet, c) != 0) return c;
        return -1;
    }
    int FirstWaterCellOfBoth() const {
        for (int c = 0; c < 100; ++c)
            if (FleetAt(dlg->state.playerFleet, c) == 0 && FleetAt(dlg->state.computerFleet, c) == 0) return c;
        return -1;
    }
};

TEST_F(BoardDrawingTest, ClientAreaGivesTheNarrowLayout) {
    Show();
    PressStart();
    const GridLayout& g = dlg->gridLayout();
    const int h = dlg->board()->height();
    ASSERT_LT(dlg->board()->width(), 791);
    EXPECT_EQ(g.cellSize, 20);
    EXPECT_EQ(g.playerGridLeft, 30);
    EXPECT_EQ(g.computerGridLeft, 30 + h - 140);
    EXPECT_LE(g.computerGridLeft + 10 * g.cellSize, dlg->startButton()->x()) << "the grids clear the buttons";
}

TEST_F(BoardDrawingTest, PictureUntilTheFirstStartThenPlainBackground) {
    Show();
    EXPECT_TRUE(dlg->board()->HasSplash());
    const QRgb before = PixelAt({100, 40});
    PressStart();
    EXPECT_FALSE(dlg->board()->HasSplash());
    const QRgb after = PixelAt({100, 40});
    EXPECT_NE(before, after);
    EXPECT_EQ(QColor(after), dlg->board()->palette().color(QPalette::Window));
    dlg->newGame();
    EXPECT_FALSE(dlg->board()->HasSplash()) << "the picture never comes back";
}

TEST_F(BoardDrawingTest, EmptyCellsShipOutlineCrossAndDotAtTheirPlaces) {
    Show();
    PressStart();
    const GridLayout& g = dlg->gridLayout();
    const int s = g.cellSize;

    const int ship = FirstShipCell(State().playerFleet);
    const QPoint p = Corner(g.playerGridLeft, ship);
    EXPECT_EQ(QColor(PixelAt(p + QPoint(0, s / 2))), board::kCellOutline) << "cell outline on its left edge";
    EXPECT_EQ(QColor(PixelAt(p + QPoint(s - 1, s / 2))), board::kCellOutline) << "and on its right edge";
    EXPECT_EQ(QColor(PixelAt(p + QPoint(s / 2, 2))), board::kShipOutline) << "top of the ship outline";
    EXPECT_EQ(QColor(PixelAt(p + QPoint(2, s / 2))), board::kShipOutline) << "its left side";
    EXPECT_EQ(QColor(PixelAt(p + QPoint(s / 2, s / 2))), board::kCellFill) << "an outline, not a fill";

    // A hit on the player's ship: the cross is drawn over the outline.
    dlg->CellChanged(Side::Player, ship, CellMark::Hit);
    MarkAt(State().playerMarks, ship) = MARK_HIT;
    const QColor centre = PixelAt(p + QPoint(s / 2, s / 2));
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 80);
    EXPECT_EQ(QColor(PixelAt(p + QPoint(s / 2, 2))), board::kShipOutline) << "the outline stays";
    EXPECT_EQ(QColor(PixelAt(p + QPoint(s / 2, s - 4))), board::kCellFill) << "a cross, not a box";

    const int water = FirstWaterCellOfBoth();
    const QPoint q = Corner(g.computerGridLeft, water);
    dlg->CellChanged(Side::Computer, water, CellMark::Miss);
    MarkAt(State().computerMarks, water) = MARK_MISS;
    EXPECT_EQ(QColor(PixelAt(q + QPoint(s / 2, s / 2))), board::kMissDot);
    EXPECT_EQ(QColor(PixelAt(q + QPoint(s / 2 - 4, s / 2))), board::kMissDot) << "about ten pixels across";
    EXPECT_EQ(QColor(PixelAt(q + QPoint(1, 1))), board::kCellFill);
    EXPECT_EQ(QColor(PixelAt(q)), board::kCellOutline);
}

TEST_F(BoardDrawingTest, RepaintRedrawsTheBoardFromTheState) {
    Show();
    PressStart();
    const GridLayout& g = dlg->gridLayout();
    const int water = FirstWaterCellOfBoth();
    // A mark in the state alone, never drawn: the next paint shows it.
    MarkAt(State().playerMarks, water) = MARK_MISS;
    const QPoint q = Corner(g.playerGridLeft, water) + QPoint(g.cellSize / 2, g.cellSize / 2);
    EXPECT_EQ(QColor(PixelAt(q)), board::kMissDot);
}

TEST_F(BoardDrawingTest, ComputerShipsAreNeverShown) {
    Show();
    PressStart();
    const GridLayout& g = dlg->gridLayout();
    const int ship = FirstShipCell(State().computerFleet);
    const QPoint p = Corner(g.computerGridLeft, ship);
    EXPECT_EQ(QColor(PixelAt(p + QPoint(g.cellSize / 2, 2))), board::kCellFill);
}

TEST_F(BoardDrawingTest, ClickOnTheLastPixelOfACellAndOnItsRightEdge) {
    Show();
    PressStart();
    const GridLayout& g = dlg->gridLayout();
    // The last column: its right edge lies outside the grid.
    const CellRect& last = g.computerCellRects[4 * 10 + 9];
    QTest::mouseClick(dlg->board(), Qt::LeftButton, Qt::NoModifier, QPoint(last.right, last.top));
    EXPECT_TRUE(dlg->startButton()->isEnabled()) << "no cell was clicked";
    EXPECT_EQ(MarkAt(State().computerMarks, 94), 0);

    const CellRect& r = g.computerCellRects[2 * 10 + 3];
    QTest::mouseClick(dlg->board(), Qt::LeftButton, Qt::NoModifier, QPoint(r.right - 1, r.bottom - 1));
    EXPECT_NE(MarkAt(State().computerMarks, 32), 0) << "the last pixel belongs to the cell";
    EXPECT_FALSE(dlg->startButton()->isEnabled());

    QTest::mouseClick(dlg->board(), Qt::LeftButton, Qt::NoModifier, QPoint(r.right, r.top));
    EXPECT_NE(MarkAt(State().computerMarks, 42), 0) << "the right edge belongs to the next cell";
}

}  // namespace
}  // namespace shtormal::testing
