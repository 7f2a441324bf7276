#include "board_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "board_accessible.h"
#include "board_painter.h"

namespace shtormal::ui {

BoardWidget::BoardWidget(const Game& game, QSize clientSize, QWidget* parent)
    : QWidget(parent), game_(game), announcer_(std::make_unique<BoardAnnouncer>(*this)) {
    installBoardAccessibility();
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    layoutGrids();
}

BoardWidget::~BoardWidget() = default;

void BoardWidget::layoutGrids() { layout_ = ui::layoutGrids(width(), height()); }

QRect BoardWidget::cellArea(Side grid, int cell) const { return board::cellArea(layout_, grid, cell); }

bool BoardWidget::cursorVisible() const { return showsGrids() && cursor_.shown() && hasFocus(); }

void BoardWidget::cellChanged(Side grid, int cell, CellShows shows) {
    if (cell < 0 || cell >= 100) return;
    CellShows& kept = shown_.at(grid, cell);
    const bool changed = kept != shows;
    kept = shows;
    update(cellArea(grid, cell));
    if (changed) announcer_->cellChanged(grid, cell);
}

void BoardWidget::updateCursorCell() { update(cellArea(Side::Computer, cursor_.cell())); }

void BoardWidget::drawEmptyGrids() {
    layoutGrids();
    update();
    for (Side grid : {Side::Player, Side::Computer}) {
        for (int cell = 0; cell < 100; ++cell) {
            CellShows& kept = shown_.at(grid, cell);
            if (kept == CellShows{}) continue;
            kept = CellShows{};
            announcer_->cellChanged(grid, cell);
        }
    }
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
    if (showsGrids()) {
        // Only within the area being repainted: a shot repaints just its cells.
        layoutGrids();
        board::repaintBoard(p, layout_, shown_, event->region());
        if (cursorVisible()) drawCursor(p, cellArea(Side::Computer, cursor_.cell()));
    }
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    // Mouse play shows no cursor until a key is pressed on the board.
    if (cursor_.shown()) {
        cursor_.hide();
        updateCursorCell();
    }
    if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool fire = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    BoardCursor moved = cursor_;
    // Keys that the buttons and the message line pass on are not the board's.
    if (!hasFocus() || (event->modifiers() & ~Qt::KeypadModifier) || (!fire && !moved.move(key))) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Where a click would do nothing, so do the keys.
    if (!game_.Started() || game_.Over()) return;
    if (fire && cursor_.shown()) {
        emit cellChosen(cursor_.cell());
        return;
    }
    // The first key shows the cursor; a shot waits until it can be seen.
    updateCursorCell();
    if (!fire) cursor_ = moved;
    cursor_.show();
    updateCursorCell();
    announcer_->cursorFocused();
}

void BoardWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) cursor_.show();
    if (reason == Qt::MouseFocusReason) cursor_.hide();
    // Only the cursor's cell changes with the focus, not the whole board.
    updateCursorCell();
    announcer_->cursorFocused();
}

void BoardWidget::focusOutEvent(QFocusEvent*) { updateCursorCell(); }

}  // namespace shtormal::ui
