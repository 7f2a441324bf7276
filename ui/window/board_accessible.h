#pragma once

#include <QTimer>

#include "engine/game_view.h"

// The board as screen readers see it: the two grids as tables of cells
// whose names tell their state, the cursor's cell as the focused cell, and
// every change of a cell announced.
namespace shtormal::ui {

class BoardWidget;

// Installs, once per run, the factory that gives every board its
// accessible interface.
void installBoardAccessibility();

// Tells assistive technology about changes on one board.
class BoardAnnouncer {
public:
    explicit BoardAnnouncer(BoardWidget& board);

    // What this cell of the board shows has just changed: its new name is
    // told at once.
    void cellChanged(Side grid, int cell);
    // The cursor moved, or the board took the focus: told once the board's
    // own focus change is through.
    void cursorFocused();

private:
    void announceFocus();

    BoardWidget& board_;
    QTimer focusTimer_;
};

}  // namespace shtormal::ui
