#pragma once

#include <QTimer>
#include <array>

// The board as screen readers see it: the two grids as tables of cells
// whose names tell their state, the cursor's cell as the focused cell, and
// every change of a cell announced.
namespace shtormal::ui {

class BoardWidget;

// What a cell shows the player.
enum class CellView { Empty, Hit, Miss, Ship };

// Installs, once per run, the factory that gives every board its
// accessible interface.
void installBoardAccessibility();

// Tells assistive technology about changes on one board.  The engine draws
// a cell before or after it stores the mark, so the cells are compared with
// what was last told once the current step of the game is done.
class BoardAnnouncer {
public:
    explicit BoardAnnouncer(BoardWidget& board);

    // Some cells may have changed.
    void cellsChanged();
    // The cursor moved, or the board took the focus.
    void cursorFocused();

private:
    void announce();

    BoardWidget& board_;
    QTimer timer_;
    bool cursorMoved_ = false;
    // Player's grid, then the computer's, index row * 10 + column.
    std::array<CellView, 200> told_{};
};

}  // namespace shtormal::ui
