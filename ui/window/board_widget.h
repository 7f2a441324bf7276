#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>

#include "board_cursor.h"
#include "engine/game_state.h"
#include "engine/game_view.h"
#include "grid_layout.h"

namespace shtormal::ui {

class BoardAnnouncer;

// The game window's client area: the background picture until the first
// game, then the two grids.  The board is painted from the game state at
// every paint; the game's drawing operations only say which cells need it,
// and a paint before any wait (a sound, a box) puts them on screen.  Once
// it shows the grids the board takes the keyboard focus (the window says
// when): a cell cursor on the computer's grid, moved with the arrows, Home
// and End, fires with Space or Enter.
class BoardWidget : public QWidget {
    Q_OBJECT

public:
    BoardWidget(const GameState& state, QSize clientSize, QWidget* parent = nullptr);
    ~BoardWidget() override;

    const GameState& gameState() const { return state_; }
    const GridLayout& gridLayout() const { return layout_; }
    const BoardCursor& cursor() const { return cursor_; }
    // The cursor is drawn while the board has the focus and the keyboard has
    // been used on it.
    bool cursorVisible() const;
    // Where a cell of a grid lies in the client area.
    QRect cellArea(Side grid, int cell) const;

    void setSplash(const QPixmap& picture) { splash_ = picture; }
    void releaseSplash() { splash_ = QPixmap(); }
    bool hasSplash() const { return !splash_.isNull(); }

    // layoutGrids from the client size; both grids are repainted.
    void drawEmptyGrids();
    // One cell of a grid is repainted.
    void cellChanged(Side grid, int cell);

signals:
    void leftButtonPressed(QPoint clientPoint);
    // Space or Enter: a shot at the cursor's cell of the computer's grid.
    void cellChosen(int cell);
    // The first paint has been done: what waits for the window to show can go.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void layoutGrids();
    void updateCursorCell();

    const GameState& state_;
    GridLayout layout_;
    BoardCursor cursor_;
    std::unique_ptr<BoardAnnouncer> announcer_;
    QPixmap splash_;
    bool painted_ = false;
};

}  // namespace shtormal::ui
