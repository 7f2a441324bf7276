#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>

#include "engine/game_state.h"
#include "engine/game_view.h"
#include "grid_layout.h"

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

// Whether a fleet entry of the player's grid shows a ship's outline: a
// ship's length, 1 to 4.
constexpr bool showsShip(int fleetEntry) { return fleetEntry >= 1 && fleetEntry <= 4; }

// The cells of both grids that meet area, empty: the player's grid, then
// the computer's.
void drawEmptyGrids(QPainter& p, const GridLayout& layout, const QRegion& area);

// Both grids, the player's ships and every mark, from the game state; only
// the cells that meet area are drawn (a shot repaints just its cells).
void repaintBoard(QPainter& p, const GridLayout& layout, const GameState& s, const QRegion& area);

}  // namespace shtormal::ui::board
