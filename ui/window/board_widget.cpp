#include "ui/window/board_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>
#include <utility>

#include "ui/window/board_accessible.h"
#include "ui/window/board_painter.h"
#include "ui/window/own_grid_review.h"
#include "ui/window/window_layout.h"

namespace shtormal::ui {

using namespace window_layout;

BoardWidget::BoardWidget(const Game& game, QSize clientSize, QWidget* parent)
    : QWidget(parent), game_(game), announcer_(std::make_unique<BoardAnnouncer>(*this)) {
    installBoardAccessibility();
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    ownGrid_ = new OwnGridReview(*this);
    layoutGrids();
}

BoardWidget::~BoardWidget() = default;

void BoardWidget::layoutGrids() {
    layout_ = ui::layoutGrids(width(), height());
    // The own grid's stop of the focus draws nothing: it covers no pixel, so
    // that no paint of the player's grid reaches it.
    ownGrid_->setGeometry(QRect(cellArea(Side::Player, 0).topLeft(), QSize()));
}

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
    announcer_->gridsDealt();
    for (Side grid : {Side::Player, Side::Computer}) {
        for (int cell = 0; cell < 100; ++cell) {
            CellShows& kept = shown_.at(grid, cell);
            if (kept == CellShows{}) continue;
            kept = CellShows{};
            announcer_->cellChanged(grid, cell);
        }
    }
}

void BoardWidget::releaseSplash() { splash_ = QPixmap(); }

QRect BoardWidget::splashArea() const {
    // The strip on the right, where the buttons stand, keeps the plain
    // background.
    const int w = width();
    return QRect(1, 0, w - (w < WIDE_CLIENT_WIDTH ? BUTTON_STRIP_WIDTH : BUTTON_STRIP_WIDTH_WIDE), height());
}

void BoardWidget::setSplash(const QImage& picture) {
    if (picture.isNull()) {
        splash_ = QPixmap();
        return;
    }
    // Scaled once for the screen's pixels, as a paint would scale it; only
    // the scaled picture is kept.
    const qreal ratio = devicePixelRatioF();
    const QSize area = splashArea().size();
    QImage scaled(area * ratio, QImage::Format_ARGB32_Premultiplied);
    scaled.setDevicePixelRatio(ratio);
    scaled.fill(Qt::transparent);
    {
        QPainter p(&scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(QPoint(0, 0), area), picture);
    }
    splash_ = QPixmap::fromImage(std::move(scaled));
}

void BoardWidget::showEvent(QShowEvent* event) {
    // On a screen of another pixel ratio the picture is to be scaled anew.
    if (QWindow* shown = window()->windowHandle(); shown && !watchingScreen_) {
        watchingScreen_ = true;
        connect(shown, &QWindow::screenChanged, this, [this] {
            if (!splash_.isNull() && splash_.devicePixelRatio() != devicePixelRatioF()) emit splashRatioChanged();
        });
    }
    QWidget::showEvent(event);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!splash_.isNull()) p.drawPixmap(splashArea().topLeft(), splash_);
    if (showsGrids()) {
        // Only within the area being repainted: a shot repaints just its cells.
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
