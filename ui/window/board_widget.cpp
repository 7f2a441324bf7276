#include "board_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "board_painter.h"

namespace shtormal::ui {

BoardWidget::BoardWidget(const GameState& state, QSize clientSize, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    layoutGrids();
}

void BoardWidget::layoutGrids() { layout_ = ui::layoutGrids(width(), height()); }

QRect BoardWidget::cellArea(Side grid, int cell) const {
    // Cell codes run column * 10 + row; every mark stays inside its cell.
    const int size = layout_.cellSize;
    const int gridLeft = grid == Side::Player ? layout_.playerGridLeft : layout_.computerGridLeft;
    return {gridLeft + (cell / 10) * size, layout_.gridTop + (cell % 10) * size, size, size};
}

void BoardWidget::cellChanged(Side grid, int cell) { update(cellArea(grid, cell)); }

void BoardWidget::drawEmptyGrids() {
    layoutGrids();
    update();
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const int w = width();
    if (!splash_.isNull()) {
        // The strip on the right, where the buttons stand, keeps the plain
        // background.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawPixmap(QRect(1, 0, w - (w < 750 ? 88 : 115), height()), splash_);
    }
    if (state_.started >= 1) {
        // Only within the area being repainted: a shot repaints just its cells.
        layoutGrids();
        board::repaintBoard(p, layout_, state_, event->region());
    }
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

}  // namespace shtormal::ui
