#include "board_painter.h"

#include <QPainter>
#include <QPen>

namespace shtormal::board {
namespace {

QPoint CellCorner(int cellSize, int gridLeft, int gridTop, int cell) {
    return {gridLeft + (cell / 10) * cellSize, gridTop + (cell % 10) * cellSize};
}

QRect CellRectAt(int cellSize, int gridLeft, int gridTop, int column, int row) {
    return {gridLeft + column * cellSize, gridTop + row * cellSize, cellSize, cellSize};
}

// A rectangle whose one-pixel outline lies on its own edge pixels, so
// neighbouring cells show two lines side by side.
void DrawEmptyCell(QPainter& p, const QRect& cell) {
    p.fillRect(cell, kCellOutline);
    p.fillRect(cell.adjusted(1, 1, -1, -1), kCellFill);
}

void DrawGrid(QPainter& p, int cellSize, int gridLeft, int gridTop, const QRegion& area) {
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const QRect cell = CellRectAt(cellSize, gridLeft, gridTop, column, row);
            if (area.intersects(cell)) DrawEmptyCell(p, cell);
        }
}

}  // namespace

void DrawEmptyGrids(QPainter& p, const GridLayout& layout, const QRegion& area) {
    DrawGrid(p, layout.cellSize, layout.playerGridLeft, layout.gridTop, area);
    DrawGrid(p, layout.cellSize, layout.computerGridLeft, layout.gridTop, area);
}

void DrawShipCell(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell) {
    const QPoint o = CellCorner(cellSize, gridLeft, gridTop, cell);
    const int s = cellSize;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kShipOutline, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const QPoint square[] = {o + QPoint(2, 2), o + QPoint(s - 2, 2), o + QPoint(s - 2, s - 2), o + QPoint(2, s - 2)};
    p.drawPolygon(square, 4);
    p.restore();
}

void DrawHitMark(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell) {
    const QPoint o = CellCorner(cellSize, gridLeft, gridTop, cell);
    const int s = cellSize;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kHitCross, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPoint(4, 4), o + QPoint(s - 4, s - 4));
    p.drawLine(o + QPoint(s - 4, 4), o + QPoint(4, s - 4));
    p.restore();
}

void DrawMissMark(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell) {
    const QPoint o = CellCorner(cellSize, gridLeft, gridTop, cell);
    const int half = cellSize / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A wide round pen on a one-pixel diagonal: a dot about ten pixels
    // across at the cell's centre.
    p.setPen(QPen(kMissDot, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPoint(half - 1, half - 1), o + QPoint(half, half));
    p.restore();
}

void RepaintBoard(QPainter& p, const GridLayout& layout, const GameState& s, const QRegion& area) {
    DrawEmptyGrids(p, layout, area);
    const int size = layout.cellSize;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            if (!area.intersects(CellRectAt(size, layout.playerGridLeft, layout.gridTop, column, row)) &&
                !area.intersects(CellRectAt(size, layout.computerGridLeft, layout.gridTop, column, row)))
                continue;
            const int code = column * 10 + row;
            const int playerFleet = s.playerFleet[column][row];
            const int computerMark = s.computerMarks[row][column];
            const int playerMark = s.playerMarks[row][column];
            if (playerFleet >= 1 && playerFleet <= 4)
                DrawShipCell(p, size, layout.playerGridLeft, layout.gridTop, code);
            if (computerMark == MARK_HIT) DrawHitMark(p, size, layout.computerGridLeft, layout.gridTop, code);
            if (playerMark == MARK_HIT) DrawHitMark(p, size, layout.playerGridLeft, layout.gridTop, code);
            if (computerMark == MARK_MISS) DrawMissMark(p, size, layout.computerGridLeft, layout.gridTop, code);
            if (playerMark == MARK_MISS) DrawMissMark(p, size, layout.playerGridLeft, layout.gridTop, code);
        }
    }
}

}  // namespace shtormal::board
