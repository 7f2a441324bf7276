#include "board_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "board_painter.h"

namespace shtormal {

BoardWidget::BoardWidget(const GameState& state, QSize clientSize, QWidget* parent)
    : QWidget(parent), state_(state), canvas_(clientSize, QImage::Format_ARGB32_Premultiplied) {
    setFixedSize(clientSize);
    canvas_.fill(Qt::transparent);
    setAutoFillBackground(true);
    LayoutGrids();
}

void BoardWidget::LayoutGrids() { layout_ = shtormal::LayoutGrids(width(), height()); }

QRect BoardWidget::CellArea(int gridLeft, int gridTop, int cell) const {
    // Cell codes run column * 10 + row; every mark stays inside its cell.
    const int size = layout_.cellSize;
    return {gridLeft + (cell / 10) * size, gridTop + (cell % 10) * size, size, size};
}

void BoardWidget::DrawEmptyGrids() {
    LayoutGrids();
    QPainter p(&canvas_);
    board::DrawEmptyGrids(p, layout_);
    update();
}

void BoardWidget::DrawShipCell(int gridLeft, int gridTop, int cell) {
    QPainter p(&canvas_);
    board::DrawShipCell(p, layout_.cellSize, gridLeft, gridTop, cell);
    update(CellArea(gridLeft, gridTop, cell));
}

void BoardWidget::DrawHitMark(int gridLeft, int gridTop, int cell) {
    QPainter p(&canvas_);
    board::DrawHitMark(p, layout_.cellSize, gridLeft, gridTop, cell);
    update(CellArea(gridLeft, gridTop, cell));
}

void BoardWidget::DrawMissMark(int gridLeft, int gridTop, int cell) {
    QPainter p(&canvas_);
    board::DrawMissMark(p, layout_.cellSize, gridLeft, gridTop, cell);
    update(CellArea(gridLeft, gridTop, cell));
}

void BoardWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    if (!splash_.isNull()) {
        // The strip on the right, where the buttons stand, keeps the plain
        // background.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawPixmap(QRect(1, 0, w - (w < 750 ? 88 : 115), height()), splash_);
    }
    if (state_.started >= 1) {
        // Straight onto the screen and only within the area being repainted
        // (a shot repaints just its cells): blending a canvas of the whole
        // client area costs more than the shot itself.
        LayoutGrids();
        board::RepaintBoard(p, layout_, state_);
        return;
    }
    p.drawImage(0, 0, canvas_);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

}  // namespace shtormal
