#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "engine/game.h"
#include "ui/window/board_cursor.h"
#include "ui/window/board_painter.h"
#include "ui/window/grid_layout.h"

namespace shtormal::ui {

class BoardAnnouncer;
class OwnGridReview;

// The game window's client area: the background picture until the first
// game, then the two grids.  The board keeps what each cell was last told
// to show and paints from that; a paint before any wait (a sound, a box)
// puts the changes on screen, and each changed cell is told to assistive
// technology as it changes.  Once
// it shows the grids the board takes the keyboard focus (the window says
// when): a cell cursor on the computer's grid, moved with the arrows, Home
// and End, fires with Space or Enter.
class BoardWidget : public QWidget {
    Q_OBJECT

public:
    BoardWidget(const Game& game, QSize clientSize, QWidget* parent = nullptr);
    ~BoardWidget() override;

    // The grids are on screen once the game has started.
    bool showsGrids() const { return game_.Started(); }
    // What a cell of a grid shows, as last told.
    CellShows shown(Side grid, int cell) const { return shown_.at(grid, cell); }
    const board::ShownCells& shownCells() const { return shown_; }
    // What the board tells assistive technology.
    BoardAnnouncer& announcer() const { return *announcer_; }
    // The keyboard's stop on the player's own grid, after the board itself.
    OwnGridReview* ownGrid() const { return ownGrid_; }
    const GridLayout& gridLayout() const { return layout_; }
    const BoardCursor& cursor() const { return cursor_; }
    // The cursor is drawn while the board has the focus and the keyboard has
    // been used on it.
    bool cursorVisible() const;
    // Where a cell of a grid lies in the client area.
    QRect cellArea(Side grid, int cell) const;

    // The background picture, scaled to the board's picture area for the
    // screen's pixels once, here; splashRatioChanged asks for it again.
    void setSplash(const QImage& picture);
    void releaseSplash();
    bool hasSplash() const { return !splash_.isNull(); }

    // Both grids empty, laid out from the client size.
    void drawEmptyGrids();
    // A cell of a grid shows this now.
    void cellChanged(Side grid, int cell, CellShows shows);

signals:
    void leftButtonPressed(QPoint clientPoint);
    // Space or Enter: a shot at the cursor's cell of the computer's grid.
    void cellChosen(int cell);
    // The first paint has been done: what waits for the window to show can go.
    void firstPainted();
    // The window moved to a screen of another pixel ratio while the
    // background picture shows: it is to be given again.
    void splashRatioChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void layoutGrids();
    // Where the background picture goes: the client area less the buttons'
    // strip.
    QRect splashArea() const;
    void updateCursorCell();

    const Game& game_;
    board::ShownCells shown_;
    GridLayout layout_;
    BoardCursor cursor_;
    std::unique_ptr<BoardAnnouncer> announcer_;
    OwnGridReview* ownGrid_ = nullptr;
    // The background picture as scaled for the screen.
    QPixmap splash_;
    bool watchingScreen_ = false;
    bool painted_ = false;
};

}  // namespace shtormal::ui
