#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>

#include "board_cursor.h"
#include "engine/game_state.h"
#include "engine/grid_layout.h"

namespace shtormal {

class BoardAnnouncer;

// The game window's client area: the background picture until the first
// game, then the two grids.  The board is painted from the game state at
// every paint; the game's drawing operations only say which cells need it,
// and a paint before any wait (a sound, a box) puts them on screen.  The
// board takes the keyboard focus: a cell cursor on the computer's grid,
// moved with the arrows, Home and End, fires with Space or Enter.
class BoardWidget : public QWidget {
    Q_OBJECT

public:
    BoardWidget(const GameState& state, QSize clientSize, QWidget* parent = nullptr);
    ~BoardWidget() override;

    const GameState& State() const { return state_; }
    const GridLayout& Layout() const { return layout_; }
    const BoardCursor& Cursor() const { return cursor_; }
    // The cursor is drawn while the board has the focus and the keyboard has
    // been used on it.
    bool CursorVisible() const;
    // Where a cell of the grid at (gridLeft, gridTop) lies in the client area.
    QRect CellArea(int gridLeft, int gridTop, int cell) const;

    void SetSplash(const QPixmap& picture) { splash_ = picture; }
    void ReleaseSplash() { splash_ = QPixmap(); }
    bool HasSplash() const { return !splash_.isNull(); }

    // LayoutGrids from the client size; both grids are repainted.
    void DrawEmptyGrids();
    // One cell of a grid is repainted.
    void DrawShipCell(int gridLeft, int gridTop, int cell) { CellChanged(CellArea(gridLeft, gridTop, cell)); }
    void DrawHitMark(int gridLeft, int gridTop, int cell) { CellChanged(CellArea(gridLeft, gridTop, cell)); }
    void DrawMissMark(int gridLeft, int gridTop, int cell) { CellChanged(CellArea(gridLeft, gridTop, cell)); }

signals:
    void leftButtonPressed(QPoint clientPoint);
    // Space or Enter: a shot at the cursor's cell of the computer's grid.
    void cellChosen(int column, int row);
    // The first paint has been done: what waits for the window to show can go.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LayoutGrids();
    void CellChanged(const QRect& area);
    void UpdateCursorCell();

    const GameState& state_;
    GridLayout layout_;
    BoardCursor cursor_;
    std::unique_ptr<BoardAnnouncer> announcer_;
    QPixmap splash_;
    bool painted_ = false;
};

}  // namespace shtormal
