#include "board_painter.h"

#include <QPainter>
#include <QPen>

namespace shtormal::ui::board {
namespace {

// A rectangle whose one-pixel outline lies on its own edge pixels, so
// neighbouring cells show two lines side by side.
void drawEmptyCell(QPainter& p, const QRect& cell) {
    p.fillRect(cell, CELL_OUTLINE);
    p.fillRect(cell.adjusted(1, 1, -1, -1), CELL_FILL);
}

void drawGrid(QPainter& p, const GridLayout& layout, Side grid, const QRegion& area) {
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const QRect cell = cellArea(layout, grid, column * 10 + row);
            if (area.intersects(cell)) drawEmptyCell(p, cell);
        }
}

void drawShipCell(QPainter& p, const QRect& cell) {
    const QPoint o = cell.topLeft();
    const int s = cell.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(SHIP_OUTLINE, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const QPoint square[] = {o + QPoint(2, 2), o + QPoint(s - 2, 2), o + QPoint(s - 2, s - 2), o + QPoint(2, s - 2)};
    p.drawPolygon(square, 4);
    p.restore();
}

void drawHitMark(QPainter& p, const QRect& cell) {
    const QPoint o = cell.topLeft();
    const int s = cell.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(HIT_CROSS, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPoint(4, 4), o + QPoint(s - 4, s - 4));
    p.drawLine(o + QPoint(s - 4, 4), o + QPoint(4, s - 4));
    p.restore();
}

void drawMissMark(QPainter& p, const QRect& cell) {
    const QPoint o = cell.topLeft();
    const int half = cell.width() / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A wide round pen on a one-pixel diagonal: a dot about ten pixels
    // across at the cell's centre.
    p.setPen(QPen(MISS_DOT, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPoint(half - 1, half - 1), o + QPoint(half, half));
    p.restore();
}

}  // namespace

QRect cellArea(const GridLayout& layout, Side grid, int cell) {
    const int size = layout.cellSize;
    const int gridLeft = grid == Side::Player ? layout.playerGridLeft : layout.computerGridLeft;
    return {gridLeft + (cell / 10) * size, layout.gridTop + (cell % 10) * size, size, size};
}

void drawEmptyGrids(QPainter& p, const GridLayout& layout, const QRegion& area) {
    drawGrid(p, layout, Side::Player, area);
    drawGrid(p, layout, Side::Computer, area);
}

void repaintBoard(QPainter& p, const GridLayout& layout, const ShownCells& cells, const QRegion& area) {
    drawEmptyGrids(p, layout, area);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int code = column * 10 + row;
            const QRect playerCell = cellArea(layout, Side::Player, code);
            const QRect computerCell = cellArea(layout, Side::Computer, code);
            if (!area.intersects(playerCell) && !area.intersects(computerCell)) continue;
            const CellShows& player = cells.player[code];
            const CellShows& computer = cells.computer[code];
            if (player.ship) drawShipCell(p, playerCell);
            if (computer.shot == Shot::Hit) drawHitMark(p, computerCell);
            if (player.shot == Shot::Hit) drawHitMark(p, playerCell);
            if (computer.shot == Shot::Miss) drawMissMark(p, computerCell);
            if (player.shot == Shot::Miss) drawMissMark(p, playerCell);
        }
    }
}

}  // namespace shtormal::ui::board
