#pragma once

#include <QStringList>
#include <QTimer>
#include <utility>
#include <vector>

#include "engine/game_view.h"
#include "ui/window/shot_reports.h"

// The board as screen readers see it: the two grids as tables of cells
// whose names tell their state, the cursor's cell as the focused cell, and
// every change of a cell announced.
namespace shtormal::ui {

class BoardWidget;

// Installs, once per run, the factory that gives every board its
// accessible interface.
void installBoardAccessibility();

// Tells assistive technology about changes on one board, and speaks what
// each turn did: every shot with its cell, the computer's after «Компьютер:»,
// and every new text of the message line, in the order they came.  What a
// turn did is spoken once it is through, or before the game waits.
class BoardAnnouncer {
public:
    explicit BoardAnnouncer(BoardWidget& board);
    ~BoardAnnouncer();
    BoardAnnouncer(const BoardAnnouncer&) = delete;
    BoardAnnouncer& operator=(const BoardAnnouncer&) = delete;

    // What this cell of the board shows has just changed: its new name is
    // told at once, or with its turn for a shot.
    void cellChanged(Side grid, int cell);
    // The cursor moved, or the board took the focus: told once the board's
    // own focus change is through.
    void cursorFocused();
    // The message line shows a new text.
    void messageShown(const QString& text);
    // Both grids were cleared for a new deal: every deal after the first of
    // the run says so, as the message line may show the same hint again.
    void gridsDealt();
    // A shot was asked at this cell of the computer's grid, which already
    // shows one: the game takes no shot, and the player hears why.
    void shotRefused(int cell);
    // What has happened is spoken now.
    void speakNow();

    // The cell's miss was drawn around a sunk ship, not shot.
    bool filledIn(Side grid, int cell) const { return shots_.filledIn(grid, cell); }

private:
    void announceFocus();
    // What has happened is spoken once the event being handled is over.
    void speakOnceThrough();
    // The shots since the last are taken, and put into words while a screen
    // reader listens.
    void takeShots();

    BoardWidget& board_;
    QTimer focusTimer_;
    ShotReports shots_;
    // The cells shot at since the last turn was told.
    std::vector<std::pair<Side, int>> shotCells_;
    QStringList toSay_;
    bool speechPending_ = false;
    bool dealtBefore_ = false;
};

}  // namespace shtormal::ui
