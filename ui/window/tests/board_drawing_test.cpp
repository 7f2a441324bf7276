/*
 * Checks what the board paints by reading single pixels of the shown window, and which cell a
 * click on a border pixel reaches. Most tests show the window and press Start, then take pixel
 * positions from the window's GridLayout. Some tell the board of a shot with cellChanged() and
 * leave the game alone, so the painting is checked apart from the rules of play; the click tests
 * go through the game and read its shots back. One test needs no window and compares the search
 * for cells in a repaint area with a plain check of each cell.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/window/board_painter.h"
#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

class BoardDrawingTest : public GameWindowTest {
protected:
    // The tens of a cell number are its column and the units its row: with cells of 20 pixels,
    // cell 37 begins 60 pixels right of the grid's left edge and 140 below its top.
    QPoint cellCorner(int gridLeft, int cell) const {
        const GridLayout& g = dlg->gridLayout();
        return {gridLeft + (cell / 10) * g.cellSize, g.gridTop + (cell % 10) * g.cellSize};
    }
    // A cell without a ship on either side can be used on both grids with no ship outline in the
    // way. -1 means that there is none.
    int firstWaterCellOfBoth() const {
        for (int c = 0; c < 100; ++c)
            if (!ShipAt(game(), Side::Player, c) && !ShipAt(game(), Side::Computer, c)) return c;
        return -1;
    }
};

TEST_F(BoardDrawingTest, ClientAreaGivesTheNarrowLayout) {
    show();
    pressStart();
    const GridLayout& g = dlg->gridLayout();
    const int h = dlg->board()->height();
    // The numbers below belong to the narrow layout, so a wider board stops the test here instead
    // of failing on each of them.
    ASSERT_LT(dlg->board()->width(), 791);
    EXPECT_EQ(g.cellSize, 20);
    EXPECT_EQ(g.playerGridLeft, 30);
    // The computer's grid moves with the board's height: a board 388 pixels high would put it at
    // 30 + 388 - 140 = 278, and its ten cells of 20 would end at 478.
    EXPECT_EQ(g.computerGridLeft, 30 + h - 140);
    EXPECT_LE(g.computerGridLeft + 10 * g.cellSize, dlg->startButton()->x()) << "the grids clear the buttons";
}

TEST_F(BoardDrawingTest, PictureUntilTheFirstStartThenPlainBackground) {
    show();
    EXPECT_TRUE(dlg->board()->hasSplash());
    // This pixel has to be read before Start is pressed, because the press drops the picture for
    // good. The comparison needs a point where the picture differs from the window's background.
    const QRgb before = pixelAt({100, 40});
    pressStart();
    EXPECT_FALSE(dlg->board()->hasSplash());
    const QRgb after = pixelAt({100, 40});
    EXPECT_NE(before, after);
    EXPECT_EQ(QColor(after), dlg->board()->palette().color(QPalette::Window));
    dlg->newGame();
    EXPECT_FALSE(dlg->board()->hasSplash()) << "the picture never comes back";
}

TEST_F(BoardDrawingTest, EmptyCellsShipOutlineCrossAndDotAtTheirPlaces) {
    show();
    pressStart();
    const GridLayout& g = dlg->gridLayout();
    const int s = g.cellSize;

    const int ship = firstCell(Side::Player, true);
    const QPoint p = cellCorner(g.playerGridLeft, ship);
    // Offsets count from the cell's corner. With s = 20, columns 0 and 19 carry the cell's own
    // outline, the ship's outline passes 2 pixels inside it, and (10, 10) is the middle.
    EXPECT_EQ(QColor(pixelAt(p + QPoint(0, s / 2))), ui::board::CELL_OUTLINE) << "cell outline on its left edge";
    EXPECT_EQ(QColor(pixelAt(p + QPoint(s - 1, s / 2))), ui::board::CELL_OUTLINE) << "and on its right edge";
    EXPECT_EQ(QColor(pixelAt(p + QPoint(s / 2, 2))), ui::board::SHIP_OUTLINE) << "top of the ship outline";
    EXPECT_EQ(QColor(pixelAt(p + QPoint(2, s / 2))), ui::board::SHIP_OUTLINE) << "its left side";
    EXPECT_EQ(QColor(pixelAt(p + QPoint(s / 2, s / 2))), ui::board::CELL_FILL) << "an outline, not a fill";

    // A hit on the player's ship: the cross is drawn over the outline.
    dlg->board()->cellChanged(Side::Player, ship, {true, Shot::Hit});
    // Limits for red and green rather than one exact colour, so a pixel a little off the pure
    // colour still counts as the cross.
    const QColor centre = pixelAt(p + QPoint(s / 2, s / 2));
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 80);
    EXPECT_EQ(QColor(pixelAt(p + QPoint(s / 2, 2))), ui::board::SHIP_OUTLINE) << "the outline stays";
    // The bottom middle lies between the two arms of a cross, so it keeps the fill colour.
    EXPECT_EQ(QColor(pixelAt(p + QPoint(s / 2, s - 4))), ui::board::CELL_FILL) << "a cross, not a box";

    const int water = firstWaterCellOfBoth();
    const QPoint q = cellCorner(g.computerGridLeft, water);
    dlg->board()->cellChanged(Side::Computer, water, {false, Shot::Miss});
    EXPECT_EQ(QColor(pixelAt(q + QPoint(s / 2, s / 2))), ui::board::MISS_DOT);
    // Four pixels left of the middle is still dot while the pixel at (1, 1) is fill again, which
    // limits the dot's size from both sides.
    EXPECT_EQ(QColor(pixelAt(q + QPoint(s / 2 - 4, s / 2))), ui::board::MISS_DOT) << "about ten pixels across";
    EXPECT_EQ(QColor(pixelAt(q + QPoint(1, 1))), ui::board::CELL_FILL);
    EXPECT_EQ(QColor(pixelAt(q)), ui::board::CELL_OUTLINE);
}

TEST_F(BoardDrawingTest, RepaintRedrawsWhatTheBoardWasTold) {
    show();
    pressStart();
    const GridLayout& g = dlg->gridLayout();
    const int water = firstWaterCellOfBoth();
    // Only the board hears of this miss. That the dot survives the repaint, while the game still
    // reports no shot, shows that the board paints from the cells it keeps itself.
    dlg->board()->cellChanged(Side::Player, water, {false, Shot::Miss});
    const QPoint q = cellCorner(g.playerGridLeft, water) + QPoint(g.cellSize / 2, g.cellSize / 2);
    EXPECT_EQ(QColor(pixelAt(q)), ui::board::MISS_DOT);
    // A whole repaint, as after being covered, draws it again.
    dlg->board()->repaint();
    EXPECT_EQ(QColor(pixelAt(q)), ui::board::MISS_DOT);
    EXPECT_EQ(shotAt(Side::Player, water), Shot::None) << "the game itself never shot there";
    // A new deal empties every cell the board was told of.
    dlg->newGame();
    // This holds even if the new fleet has a ship in this cell: a ship is an outline and leaves
    // the middle in the fill colour.
    EXPECT_EQ(QColor(pixelAt(q)), ui::board::CELL_FILL);
}

// A repaint draws the cells that its area meets, found from the area's
// rectangles by arithmetic: the same cells as testing each of the 200.
TEST(CellsInArea, AreTheCellsThatTheAreaMeets) {
    struct Case {
        const char* what;
        QRegion area;
    };
    // Two sizes, so that the arithmetic meets different grids: 603 is below the width of 791 that
    // bounds the narrow layout, 804 is above it.
    for (const QSize client : {QSize(603, 388), QSize(804, 478)}) {
        const GridLayout g = ui::layoutGrids(client.width(), client.height());
        const QRect playerFirst = ui::board::cellArea(g, Side::Player, 0);
        const QRect computerLast = ui::board::cellArea(g, Side::Computer, 99);
        const int s = g.cellSize;
        // Two rectangles far apart. A search that took the region's bounding rectangle instead
        // would also report the cells between them.
        QRegion twoShots(ui::board::cellArea(g, Side::Computer, 37));
        twoShots += ui::board::cellArea(g, Side::Player, 82);
        // Several areas sit right on cell borders, where arithmetic is easily off by one. The
        // column at 2 * s - 1 takes the last pixels of column 1 and the first of column 2; the
        // area shifted by half a cell both ways meets cells 0, 1, 10 and 11.
        const Case cases[] = {
            {"nothing", QRegion()},
            {"the whole client area", QRegion(QRect(QPoint(0, 0), client))},
            {"one cell", QRegion(ui::board::cellArea(g, Side::Computer, 45))},
            {"a shot on each grid", twoShots},
            {"the first cell's last pixel", QRegion(playerFirst.right(), playerFirst.bottom(), 1, 1)},
            {"the pixel left of and above the grid", QRegion(playerFirst.left() - 1, playerFirst.top() - 1, 1, 1)},
            {"the pixel right of and below the last cell",
             QRegion(computerLast.right() + 1, computerLast.bottom() + 1, 1, 1)},
            {"a line across both grids", QRegion(0, g.gridTop + 3 * s + 1, client.width(), 2)},
            {"a column from above the client area",
             QRegion(g.computerGridLeft + 2 * s - 1, -50, 2, 100 + g.gridTop + s)},
            {"a cell's width astride two cells", QRegion(playerFirst.left() + s / 2, playerFirst.top() + s / 2, s, s)},
        };
        for (const Case& c : cases) {
            const ui::board::CellsInArea in = ui::board::cellsIn(g, c.area);
            for (Side grid : {Side::Player, Side::Computer})
                for (int cell = 0; cell < 100; ++cell)
                    EXPECT_EQ(in.at(grid, cell), c.area.intersects(ui::board::cellArea(g, grid, cell)))
                        << c.what << ", client " << client.width() << "x" << client.height() << ", grid "
                        << static_cast<int>(grid) << ", cell " << cell;
        }
    }
}

TEST_F(BoardDrawingTest, ComputerShipsAreNeverShown) {
    show();
    pressStart();
    const GridLayout& g = dlg->gridLayout();
    const int ship = firstCell(Side::Computer, true);
    const QPoint p = cellCorner(g.computerGridLeft, ship);
    // Two pixels below the cell's top is where a ship on the player's grid has its outline; the
    // fill colour here means that nothing gives the ship away.
    EXPECT_EQ(QColor(pixelAt(p + QPoint(g.cellSize / 2, 2))), ui::board::CELL_FILL);
}

TEST_F(BoardDrawingTest, ClickOnTheLastPixelOfACellAndOnItsRightEdge) {
    show();
    pressStart();
    // The rectangles are listed along the rows, while the game numbers its cells down the columns.
    // Index 4 * 10 + 9 is row 4, column 9, the game's cell 94; index 2 * 10 + 3 is its cell 32.
    const GridLayout& g = dlg->gridLayout();
    // The last column: its right edge lies outside the grid.
    const CellRect& last = g.computerCellRects[4 * 10 + 9];
    // right is one past the cell's last pixel, which is why the later click at right - 1 still
    // hits its cell.
    clickBoardAt(QPoint(last.right, last.top));
    // The first shot of a game disables Start, so an enabled button shows that no shot was fired
    // on any cell.
    EXPECT_TRUE(dlg->startButton()->isEnabled()) << "no cell was clicked";
    EXPECT_EQ(shotAt(Side::Computer, 94), Shot::None);

    const CellRect& r = g.computerCellRects[2 * 10 + 3];
    clickBoardAt(QPoint(r.right - 1, r.bottom - 1));
    EXPECT_NE(shotAt(Side::Computer, 32), Shot::None) << "the last pixel belongs to the cell";
    EXPECT_FALSE(dlg->startButton()->isEnabled());

    clickBoardAt(QPoint(r.right, r.top));
    EXPECT_NE(shotAt(Side::Computer, 42), Shot::None) << "the right edge belongs to the next cell";
}

// A shot by the mouse or by the keyboard reaches the game once the input
// event is over, never from inside it: a box or a sound the shot brings
// never runs within the board's own event handling.
TEST_F(BoardDrawingTest, AShotReachesTheGameAfterTheInputEvent) {
    show();
    pressStart();
    const CellRect& r = dlg->gridLayout().computerCellRects[2 * 10 + 3];
    // QTest::mouseClick hands the events straight to the board and returns. The shot is still
    // waiting then, and processEvents() lets it through.
    QTest::mouseClick(dlg->board(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 3, r.top + 3));
    EXPECT_EQ(shotAt(Side::Computer, 32), Shot::None) << "shot inside the click";
    QCoreApplication::processEvents();
    EXPECT_NE(shotAt(Side::Computer, 32), Shot::None);

    // The click before has hidden the cursor, and a firing key would then only bring it back.
    // Without aiming first, Return would fire nothing and the check would prove nothing about the
    // moment of the shot.
    aimAt(5, 5);
    QTest::keyClick(dlg->board(), Qt::Key_Return);
    EXPECT_EQ(shotAt(Side::Computer, 55), Shot::None) << "shot inside the key press";
    QCoreApplication::processEvents();
    EXPECT_NE(shotAt(Side::Computer, 55), Shot::None);
}

}  // namespace
}  // namespace shtormal::testing
