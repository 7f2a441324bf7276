#pragma once

#include <optional>

// Where the two grids stand in the game window's client area, and which cell
// of the computer's grid a click falls in.  Pure arithmetic on the client
// size.
namespace shtormal::ui {

struct CellRect {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

struct GridLayout {
    int cellSize = 20;
    int playerGridLeft = 30;
    int computerGridLeft = 30;
    int gridTop = 140;
    CellRect computerCellRects[100] = {};  // index row * 10 + column
};

// Client area W x H (origin at 0, 0).
GridLayout layoutGrids(int clientWidth, int clientHeight);

// The cell code (column * 10 + row) of the computer's cell at (x, y), or
// nothing when the point is outside that grid.
std::optional<int> computerCellAt(const GridLayout& layout, int x, int y);

}  // namespace shtormal::ui
