/*
 * Checks the arithmetic that turns a window size into the two grids, and the reverse step from a
 * pixel to a cell. A table of sizes feeds one parameterised test, which compares the positions and
 * one sample cell rectangle. Two plain tests then use a 603 x 388 layout for cell edges and
 * clicks. No window is created and each test computes its own layout, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "ui/window/grid_layout.h"

namespace shtormal::ui {
namespace {

struct LayoutCase {
    const char* name;
    int width, height;
    int cellSize, playerLeft, computerLeft;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case's parameter with
// it, for example as 749 x 400.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class GridLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridLayoutTest, ChoosesCellSizeAndGridPositions) {
    const LayoutCase& c = GetParam();
    const GridLayout g = layoutGrids(c.width, c.height);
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

// The cell size steps from 20 to 24 between widths 790 and 791. The last term of each computer
// position is the height less the grid top: 400 - 140 = 260 and 388 - 140 = 248.
INSTANTIATE_TEST_SUITE_P(Widths, GridLayoutTest,
                         ::testing::Values(LayoutCase{"Narrow749", 749, 400, 20, 30, 30 + 260},
                                           LayoutCase{"Narrow750", 750, 400, 20, 30, 30 + 260},
                                           LayoutCase{"Narrow790", 790, 388, 20, 30, 30 + 248},
                                           LayoutCase{"Wide791", 791, 388, 24, 41, 51 + 248}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridLayout, PointOnTheRightEdgeBelongsToTheNextCell) {
    const GridLayout g = layoutGrids(603, 388);
    const CellRect& r = g.computerCellRects[0];
    EXPECT_TRUE(r.contains(r.right - 1, r.bottom - 1));
    EXPECT_FALSE(r.contains(r.right, r.top));
    EXPECT_FALSE(r.contains(r.left, r.bottom));
    EXPECT_TRUE(g.computerCellRects[1].contains(r.right, r.top));
}

TEST(GridLayout, ClickFindsTheCellCodeOfTheComputersGrid) {
    const GridLayout g = layoutGrids(603, 388);
    const int left = g.computerGridLeft, top = g.gridTop, size = g.cellSize;
    struct Click {
        int x, y;
        std::optional<int> cell;
    };
    // A cell code is column * 10 + row, the reverse of the rectangle index: column 3, row 7 has
    // code 37 but rectangle 73. Code 0 is a real cell, so a click off the grid must give nullopt.
    const Click clicks[] = {
        {left, top, 0},                                   // first pixel of column 0, row 0
        {left + 3 * size + 1, top + 7 * size + 1, 37},    // column 3, row 7
        {left + 10 * size - 1, top + 10 * size - 1, 99},  // last pixel of the grid
        {left + 10 * size, top, std::nullopt},            // right of the grid
        {left, top + 10 * size, std::nullopt},            // below it
        {left - 1, top, std::nullopt},                    // left of it
        {g.playerGridLeft + 5, top + 5, std::nullopt},    // on the player's grid
        {0, 0, std::nullopt},
    };
    for (const Click& c : clicks) EXPECT_EQ(computerCellAt(g, c.x, c.y), c.cell) << c.x << ", " << c.y;
}

}  // namespace
}  // namespace shtormal::ui
