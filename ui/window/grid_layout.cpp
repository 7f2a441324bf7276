/*
 * Places both grids from the client size and maps a click back to a cell; layoutGrids fills the
 * rectangles that computerCellAt later searches.
 */
#include "ui/window/grid_layout.h"

#include "ui/window/window_layout.h"

namespace shtormal::ui {

GridLayout layoutGrids(int clientWidth, int clientHeight) {
    GridLayout g;
    int left = 41;
    const int top = 140;
    const int w = clientWidth - left;  // width of the grid area
    const int h = clientHeight - top;  // height of the grid area; also the gap between the grids
    const bool wide = w >= window_layout::WIDE_GRID_AREA_WIDTH;
    g.cellSize = wide ? 24 : 20;
    // Shifted only after w was measured from 41, so the width test doesn't depend on its own
    // outcome.
    if (!wide) left -= 11;
    g.playerGridLeft = left;
    g.gridTop = top;
    // h separates the left edges of the two grids, so a taller client area moves this grid right.
    g.computerGridLeft = left + h + (wide ? 10 : 0);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const int x = g.computerGridLeft + c * g.cellSize;
            const int y = top + r * g.cellSize;
            g.computerCellRects[r * 10 + c] = {x, y, x + g.cellSize, y + g.cellSize};
        }
    }
    return g;
}

}  // namespace shtormal::ui

namespace shtormal::ui {

// Rectangles are stored by row but the code puts the column first: index 23 is row 2, column 3,
// and gives 32.
std::optional<int> computerCellAt(const GridLayout& layout, int x, int y) {
    for (int i = 0; i < 100; ++i)
        if (layout.computerCellRects[i].contains(x, y)) return (i % 10) * 10 + i / 10;
    return std::nullopt;
}

}  // namespace shtormal::ui
