/*
 * Checks the layout computed from a width and a height: cell size, grid positions, and the
 * rectangles of single cells. A table walks several widths, and a separate test probes the border
 * between two neighbouring cells.
 */
#include <gtest/gtest.h>

#include "engine/grid_layout.h"

namespace shtormal {
namespace {

struct LayoutCase {
    int width, height;
    int cellSize, playerLeft, computerLeft;
};

class GridLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridLayoutTest, ChoosesCellSizeAndGridPositions) {
    const LayoutCase& c = GetParam();
    const GridLayout g = LayoutGrids(c.width, c.height);
    EXPECT_EQ(g.cellSize, c.cellSize);
    EXPECT_EQ(g.playerGridLeft, c.playerLeft);
    EXPECT_EQ(g.computerGridLeft, c.computerLeft);
    EXPECT_EQ(g.gridTop, 140);
    // Cell (column 3, row 7) sits at index row * 10 + column.
    const CellRect& r = g.computerCellRects[73];
    EXPECT_EQ(r.left, c.computerLeft + 3 * c.cellSize);
    EXPECT_EQ(r.top, 140 + 7 * c.cellSize);
    EXPECT_EQ(r.right, r.left + c.cellSize);
    EXPECT_EQ(r.bottom, r.top + c.cellSize);
}

// Cells grow from 20 to 24 between widths 790 and 791, while 749 and 750 agree. The added 260 and
// 248 are the height less the 140 above the grid: 400 - 140 and 388 - 140.
INSTANTIATE_TEST_SUITE_P(Widths, GridLayoutTest,
                         ::testing::Values(LayoutCase{749, 400, 20, 30, 30 + 260},
                                           LayoutCase{750, 400, 20, 30, 30 + 260},
                                           LayoutCase{790, 388, 20, 30, 30 + 248},
                                           LayoutCase{791, 388, 24, 41, 51 + 248}));

TEST(GridLayout, PointOnTheRightEdgeBelongsToTheNextCell) {
    const GridLayout g = LayoutGrids(603, 388);
    const CellRect& r = g.computerCellRects[0];
    EXPECT_TRUE(r.Contains(r.right - 1, r.bottom - 1));
    EXPECT_FALSE(r.Contains(r.right, r.top));
    EXPECT_FALSE(r.Contains(r.left, r.bottom));
    // The point refused by cell 0 must land here, or a click on the border would match no cell.
    EXPECT_TRUE(g.computerCellRects[1].Contains(r.right, r.top));
}

}  // namespace
}  // namespace shtormal
