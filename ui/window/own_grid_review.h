#pragma once

#include <QWidget>

#include "ui/window/board_cursor.h"

namespace shtormal::ui {

class BoardWidget;

// The player's own grid as a stop of the keyboard focus, right after the
// computer's grid: a cursor moved by the same keys that only reads, for a
// screen reader to review where the computer has fired.  It draws nothing
// and takes no room: the mouse and the paints are the board's.
class OwnGridReview : public QWidget {
    Q_OBJECT

public:
    explicit OwnGridReview(BoardWidget& board);

    const BoardCursor& cursor() const { return cursor_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    BoardWidget& board_;
    BoardCursor cursor_;
};

}  // namespace shtormal::ui
