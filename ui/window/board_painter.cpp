#include "board_painter.h"

#include <QPainter>
#include <QPen>

namespace shtormal::ui::board {
namespace {

QPoint cellCorner(int cellSize, int gridLeft, int gridTop, int cell) {
    return {gridLeft + (cell / 10) * cellSize, gridTop + (cell % 10) * cellSize};
}

QRect cellRectAt(int cellSize, int gridLeft, int gridTop, int column, int row) {
    return {gridLeft + column * cellSize, gridTop + row * cellSize, cellSize, cellSize};
}

// A rectangle whose one-pixel outline lies on its own edge pixels, so
// neighbouring cells show two lines side by side.
void drawEmptyCell(QPainter& p, const QRect& cell) {
    p.fillRect(cell, CELL_OUTLINE);
    p.fillRect(cell.adjusted(1, 1, -1, -1), CELL_FILL);
}

void drawGrid(QPainter& p, int cellSize, int gridLeft, int gridTop, const QRegion& area) {
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const QRect cell = cellRectAt(cellSize, gridLeft, gridTop, column, row);
            if (area.intersects(cell)) drawEmptyCell(p, cell);
        }
}

}  // namespace

void drawEmptyGrids(QPainter& p, const GridLayout& layout, const QRegion& area) {
    drawGrid(p, layout.cellSize, layout.playerGridLeft, layout.gridTop, area);
    drawGrid(p, layout.cellSize, layout.computerGridLeft, layout.gridTop, area);
}

void drawShipCell(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell) {
    const QPoint o = cellCorner(cellSize, gridLeft, gridTop, cell);
    const int s = cellSize;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(SHIP_OUTLINE, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const QPoint square[] = {o + QPoint(2, 2), o + QPoint(s - 2, 2), o + QPoint(s - 2, s - 2), o + QPoint(2, s - 2)};
    p.drawPolygon(square, 4);
    p.restore();
}

void drawHitMark(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell) {
    const QPoint o = cellCorner(cellSize, gridLeft, gridTop, cell);
    const int s = cellSize;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(HIT_CROSS, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPoint(4, 4), o + QPoint(s - 4, s - 4));
    p.drawLine(o + QPoint(s - 4, 4), o + QPoint(4, s - 4));
    p.restore();
}

void drawMissMark(QPainter& p, int cellSize, int gridLeft, int gridTop, int cell) {
    const QPoint o = cellCorner(cellSize, gridLeft, gridTop, cell);
    const int half = cellSize / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A wide round pen on a one-pixel diagonal: a dot about ten pixels
    // across at the cell's centre.
    p.setPen(QPen(MISS_DOT, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPoint(half - 1, half - 1), o + QPoint(half, half));
    p.restore();
}

void repaintBoard(QPainter& p, const GridLayout& layout, const GameState& s, const QRegion& area) {
    drawEmptyGrids(p, layout, area);
    const int size = layout.cellSize;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            if (!area.intersects(cellRectAt(size, layout.playerGridLeft, layout.gridTop, column, row)) &&
                !area.intersects(cellRectAt(size, layout.computerGridLeft, layout.gridTop, column, row)))
                continue;
            const int code = column * 10 + row;
            const int playerFleet = s.playerFleet[column][row];
            const int computerMark = s.computerMarks[row][column];
            const int playerMark = s.playerMarks[row][column];
            if (playerFleet >= 1 && playerFleet <= 4)
                drawShipCell(p, size, layout.playerGridLeft, layout.gridTop, code);
            if (computerMark == MARK_HIT) drawHitMark(p, size, layout.computerGridLeft, layout.gridTop, code);
            if (playerMark == MARK_HIT) drawHitMark(p, size, layout.playerGridLeft, layout.gridTop, code);
            if (computerMark == MARK_MISS) drawMissMark(p, size, layout.computerGridLeft, layout.gridTop, code);
            if (playerMark == MARK_MISS) drawMissMark(p, size, layout.playerGridLeft, layout.gridTop, code);
        }
    }
}

}  // namespace shtormal::ui::board
