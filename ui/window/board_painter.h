#pragma once

#include <QColor>
#include <QRegion>

#include "engine/game_state.h"
#include "grid_layout.h"

class QPainter;

// The grids, the ship outlines and the shot marks, drawn on a surface of the
// client area's size.
namespace shtormal::board {

inline const QColor kCellOutline(0, 0, 128);
inline const QColor kCellFill(255, 255, 255);
inline const QColor kShipOutline(0, 0, 192);
inline const QColor kHitCross(255, 0, 0);
inline const QColor kMissDot(0, 128, 0);

// The cells of both grids that meet area, empty: the player's grid, then
// the computer's.
void DrawEmptyGrids(QPainter& p, const GridLayout& layout, const QRegion& area);
// (gridLeft, gridTop) is the grid's top-left corner; cell is a cell code.
void DrawShipCell(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell);
void DrawHitMark(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell);
void DrawMissMark(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell);

// Both grids, the player's ships and every mark, from the game state; only
// the cells that meet area are drawn (a shot repaints just its cells).
void RepaintBoard(QPainter& p, const GridLayout& layout, const GameState& s, const QRegion& area);

}  // namespace shtormal::board
