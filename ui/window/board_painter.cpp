#include "ui/window/board_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <utility>

namespace shtormal::ui::board {
namespace {

// A rectangle whose one-pixel outline lies on its own edge pixels, so
// neighbouring cells show two lines side by side.
void drawEmptyCell(QPainter& p, const QRect& cell) {
    p.fillRect(cell, CELL_OUTLINE);
    p.fillRect(cell.adjusted(1, 1, -1, -1), CELL_FILL);
}

// A cell on a scaled screen, in device pixels: each edge of the cell goes to
// the nearest device pixel and the outline is a whole number of device pixels
// wide, the same for every cell: at 1.5 a logical pixel would cover one
// device pixel here and two there, and the lines would come out of uneven
// widths.
struct DeviceCell {
    DeviceCell(const QRect& cell, qreal ratio)
        : ratio(ratio),
          left(qRound(cell.left() * ratio)),
          top(qRound(cell.top() * ratio)),
          right(qRound((cell.left() + cell.width()) * ratio)),
          bottom(qRound((cell.top() + cell.height()) * ratio)),
          line(std::max(1, qRound(ratio))) {}

    // The device pixels from left and top, inset by this many on every side,
    // in logical coordinates.
    QRectF inset(int pixels) const {
        return QRectF((left + pixels) / ratio, (top + pixels) / ratio, (right - left - 2 * pixels) / ratio,
                      (bottom - top - 2 * pixels) / ratio);
    }

    qreal ratio;
    int left, top, right, bottom;
    int line;  // the outline's width
};

void drawEmptyCellOnDevicePixels(QPainter& p, const QRect& cell, qreal ratio) {
    const DeviceCell device(cell, ratio);
    p.fillRect(device.inset(0), CELL_OUTLINE);
    p.fillRect(device.inset(device.line), CELL_FILL);
}

qreal ratioOf(const QPainter& p) { return p.device() ? p.device()->devicePixelRatio() : 1.0; }

void drawGrid(QPainter& p, const GridLayout& layout, Side grid, const CellsInArea& drawn) {
    const qreal ratio = ratioOf(p);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            if (!drawn.at(grid, column * 10 + row)) continue;
            const QRect cell = cellArea(layout, grid, column * 10 + row);
            // At 1x a logical pixel is a device pixel: the plain drawing.
            if (ratio == 1.0)
                drawEmptyCell(p, cell);
            else
                drawEmptyCellOnDevicePixels(p, cell, ratio);
        }
}

// The ship's square on a scaled screen: two logical pixels wide, rounded to
// whole device pixels, right inside the cell's outline, as at 1x.
void drawShipCellOnDevicePixels(QPainter& p, const QRect& cell, qreal ratio) {
    const DeviceCell device(cell, ratio);
    const int width = std::max(1, qRound(2 * ratio));
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(device.inset(device.line));
    ring.addRect(device.inset(device.line + width));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(ring, SHIP_OUTLINE);
    p.restore();
}

void drawShipCell(QPainter& p, const QRect& cell) {
    if (const qreal ratio = ratioOf(p); ratio != 1.0) return drawShipCellOnDevicePixels(p, cell, ratio);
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

// Of a line of ten cells of size pixels from the pixel start, the first and
// the last that meet the pixels from to through; the first comes after the
// last when none does.
std::pair<int, int> spanOfCells(int start, int size, int from, int through) {
    const auto cellOf = [start, size](int x) { return x >= start ? (x - start) / size : -1 - (start - 1 - x) / size; };
    return {std::max(0, cellOf(from)), std::min(9, cellOf(through))};
}

}  // namespace

QRect cellArea(const GridLayout& layout, Side grid, int cell) {
    const int size = layout.cellSize;
    const int gridLeft = grid == Side::Player ? layout.playerGridLeft : layout.computerGridLeft;
    return {gridLeft + (cell / 10) * size, layout.gridTop + (cell % 10) * size, size, size};
}

CellsInArea cellsIn(const GridLayout& layout, const QRegion& area) {
    CellsInArea in;
    for (const QRect& part : area) {
        // Both grids stand on the same rows.
        const auto [firstRow, lastRow] = spanOfCells(layout.gridTop, layout.cellSize, part.top(), part.bottom());
        for (Side grid : {Side::Player, Side::Computer}) {
            const int left = grid == Side::Player ? layout.playerGridLeft : layout.computerGridLeft;
            const auto [firstColumn, lastColumn] = spanOfCells(left, layout.cellSize, part.left(), part.right());
            std::array<bool, 100>& cells = grid == Side::Player ? in.player : in.computer;
            for (int column = firstColumn; column <= lastColumn; ++column)
                for (int row = firstRow; row <= lastRow; ++row) cells[column * 10 + row] = true;
        }
    }
    return in;
}

void repaintBoard(QPainter& p, const GridLayout& layout, const ShownCells& cells, const QRegion& area) {
    // The empty cells of the player's grid, then the computer's.
    const CellsInArea drawn = cellsIn(layout, area);
    drawGrid(p, layout, Side::Player, drawn);
    drawGrid(p, layout, Side::Computer, drawn);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int code = column * 10 + row;
            if (!drawn.player[code] && !drawn.computer[code]) continue;
            const QRect playerCell = cellArea(layout, Side::Player, code);
            const QRect computerCell = cellArea(layout, Side::Computer, code);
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
