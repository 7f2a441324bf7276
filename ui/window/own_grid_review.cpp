#include "ui/window/own_grid_review.h"

#include <QKeyEvent>

#include "ui/window/board_accessible.h"
#include "ui/window/board_widget.h"

namespace shtormal::ui {

OwnGridReview::OwnGridReview(BoardWidget& board) : QWidget(&board), board_(board) {
    // A stop of the Tab key only, once the window shows the grids.
    setFocusPolicy(Qt::NoFocus);
}

void OwnGridReview::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The grid only reads: Space and Enter do nothing here, not even press
    // the window's default button.
    const bool fire = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (fire) {
        event->accept();
        return;
    }
    if (!cursor_.move(key)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    board_.announcer().cursorFocused();
}

void OwnGridReview::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    board_.announcer().cursorFocused();
}

}  // namespace shtormal::ui
