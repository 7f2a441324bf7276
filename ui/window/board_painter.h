#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>

#include <array>

#include "engine/game_view.h"
#include "ui/window/grid_layout.h"

class QPainter;

// The grids, the ship outlines and the shot marks, drawn on a surface of the
// client area's size.
namespace shtormal::ui::board {

inline const QColor CELL_OUTLINE(0, 0, 128);
inline const QColor CELL_FILL(255, 255, 255);
inline const QColor SHIP_OUTLINE(0, 0, 192);
inline const QColor HIT_CROSS(255, 0, 0);
inline const QColor MISS_DOT(0, 128, 0);

// Where a cell of a grid lies in the client area; cell codes run
// column * 10 + row, and every mark stays inside its cell.
QRect cellArea(const GridLayout& layout, Side grid, int cell);

// What every cell of both grids shows, by cell code.
struct ShownCells {
    std::array<CellShows, 100> player{};
    std::array<CellShows, 100> computer{};

    CellShows& at(Side grid, int cell) { return (grid == Side::Player ? player : computer)[cell]; }
    const CellShows& at(Side grid, int cell) const { return (grid == Side::Player ? player : computer)[cell]; }
};

// Which cells of both grids meet area, by cell code: found from the area's
// rectangles, for a shot repaints a cell or two of the 200.
struct CellsInArea {
    std::array<bool, 100> player{};
    std::array<bool, 100> computer{};

    bool at(Side grid, int cell) const { return (grid == Side::Player ? player : computer)[cell]; }
};
CellsInArea cellsIn(const GridLayout& layout, const QRegion& area);

// Both grids, the player's ships and every mark, as the cells show them; only
// the cells that meet area are drawn (a shot repaints just its cells).
void repaintBoard(QPainter& p, const GridLayout& layout, const ShownCells& cells, const QRegion& area);

}  // namespace shtormal::ui::board
