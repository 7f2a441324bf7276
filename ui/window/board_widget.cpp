#include "board_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "board_accessible.h"
#include "board_painter.h"

namespace shtormal {

BoardWidget::BoardWidget(const GameState& state, QSize clientSize, QWidget* parent)
    : QWidget(parent), state_(state), announcer_(std::make_unique<BoardAnnouncer>(*this)) {
    InstallBoardAccessibility();
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    // Tab and a click both give the board the focus.
    setFocusPolicy(Qt::StrongFocus);
    LayoutGrids();
}

BoardWidget::~BoardWidget() = default;

void BoardWidget::LayoutGrids() { layout_ = shtormal::LayoutGrids(width(), height()); }

QRect BoardWidget::CellArea(int gridLeft, int gridTop, int cell) const {
    // Cell codes run column * 10 + row; every mark stays inside its cell.
    const int size = layout_.cellSize;
    return {gridLeft + (cell / 10) * size, gridTop + (cell % 10) * size, size, size};
}

bool BoardWidget::CursorVisible() const { return state_.started >= 1 && cursor_.Shown() && hasFocus(); }

void BoardWidget::CellChanged(const QRect& area) {
    update(area);
    announcer_->CellsChanged();
}

void BoardWidget::UpdateCursorCell() { update(CellArea(layout_.computerGridLeft, layout_.gridTop, cursor_.Cell())); }

void BoardWidget::DrawEmptyGrids() {
    LayoutGrids();
    update();
    announcer_->CellsChanged();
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
        LayoutGrids();
        board::RepaintBoard(p, layout_, state_, event->region());
        if (CursorVisible()) DrawCursor(p, CellArea(layout_.computerGridLeft, layout_.gridTop, cursor_.Cell()));
    }
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    // Mouse play shows no cursor until a key is pressed on the board.
    if (cursor_.Shown()) {
        cursor_.Hide();
        UpdateCursorCell();
    }
    if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool fire = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    BoardCursor moved = cursor_;
    // Keys that the buttons and the message line pass on are not the board's.
    if (!hasFocus() || (event->modifiers() & ~Qt::KeypadModifier) || (!fire && !moved.Move(key))) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Where a click would do nothing, so do the keys.
    if (state_.started < 1 || state_.gameOver != 0) return;
    if (fire && cursor_.Shown()) {
        emit cellChosen(cursor_.Column(), cursor_.Row());
        return;
    }
    // The first key shows the cursor; a shot waits until it can be seen.
    UpdateCursorCell();
    if (!fire) cursor_ = moved;
    cursor_.Show();
    UpdateCursorCell();
    announcer_->CursorFocused();
}

void BoardWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) cursor_.Show();
    if (reason == Qt::MouseFocusReason) cursor_.Hide();
    // Only the cursor's cell changes with the focus, not the whole board.
    UpdateCursorCell();
    announcer_->CursorFocused();
}

void BoardWidget::focusOutEvent(QFocusEvent*) { UpdateCursorCell(); }

}  // namespace shtormal
