#include "ui/window/board_painter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace shtormal::ui::board {
namespace {

// A rectangle whose one-pixel outline lies on its own edge pixels, so
// neighbouring cells show two lines side by side.
void drawEmptyCell(QPainter& p, const QRect& cell) {
    p.fillRect(cell, CELL_OUTLINE);
    p.fillRect(cell.adjusted(1, 1, -1, -1), CELL_FILL);
}

// The same on a scaled screen.  Each edge of the cell goes to the nearest
// device pixel and the outline is a whole number of device pixels wide, the
// same for every cell: at 1.5 a logical pixel would cover one device pixel
// here and two there, and the lines would come out of uneven widths.
void drawEmptyCellOnDevicePixels(QPainter& p, const QRect& cell, qreal ratio) {
    const int left = qRound(cell.left() * ratio);
    const int top = qRound(cell.top() * ratio);
    const int right = qRound((cell.left() + cell.width()) * ratio);
    const int bottom = qRound((cell.top() + cell.height()) * ratio);
    const int line = std::max(1, qRound(ratio));
    const auto inLogical = [ratio](int x, int y, int w, int h) {
        return QRectF(x / ratio, y / ratio, w / ratio, h / ratio);
    };
    p.fillRect(inLogical(left, top, right - left, bottom - top), CELL_OUTLINE);
    p.fillRect(inLogical(left + line, top + line, right - left - 2 * line, bottom - top - 2 * line), CELL_FILL);
}

void drawGrid(QPainter& p, const GridLayout& layout, Side grid, const QRegion& area) {
    const qreal ratio = p.device() ? p.device()->devicePixelRatio() : 1.0;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const QRect cell = cellArea(layout, grid, column * 10 + row);
            if (!area.intersects(cell)) continue;
            // At 1x a logical pixel is a device pixel: the plain drawing.
            if (ratio == 1.0)
                drawEmptyCell(p, cell);
            else
                drawEmptyCellOnDevicePixels(p, cell, ratio);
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
