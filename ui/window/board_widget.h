#pragma once

#include <QPixmap>
#include <QWidget>

#include "engine/game_state.h"
#include "engine/game_view.h"
#include "grid_layout.h"

namespace shtormal::ui {

// The game window's client area: the background picture until the first
// game, then the two grids.  The board is painted from the game state at
// every paint; the game's drawing operations only say which cells need it,
// and a paint before any wait (a sound, a box) puts them on screen.
class BoardWidget : public QWidget {
    Q_OBJECT

public:
    BoardWidget(const GameState& state, QSize clientSize, QWidget* parent = nullptr);

    const GridLayout& gridLayout() const { return layout_; }

    void setSplash(const QPixmap& picture) { splash_ = picture; }
    void releaseSplash() { splash_ = QPixmap(); }
    bool hasSplash() const { return !splash_.isNull(); }

    // layoutGrids from the client size; both grids are repainted.
    void drawEmptyGrids();
    // One cell of a grid is repainted.
    void cellChanged(Side grid, int cell);

signals:
    void leftButtonPressed(QPoint clientPoint);
    // The first paint has been done: what waits for the window to show can go.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutGrids();
    // Where a cell of a grid lies in the client area.
    QRect cellArea(Side grid, int cell) const;

    const GameState& state_;
    GridLayout layout_;
    QPixmap splash_;
    bool painted_ = false;
};

}  // namespace shtormal::ui
