#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "engine/game_state.h"
#include "engine/grid_layout.h"

namespace shtormal {

// The game window's client area: the background picture until the first
// game, then the two grids.  What the game draws goes onto a canvas of the
// client area's size and is on screen at the next paint; every paint
// redraws the board from the game state.
class BoardWidget : public QWidget {
    Q_OBJECT

public:
    BoardWidget(const GameState& state, QSize clientSize, QWidget* parent = nullptr);

    const GridLayout& Layout() const { return layout_; }
    const QImage& Canvas() const { return canvas_; }

    void SetSplash(const QPixmap& picture) { splash_ = picture; }
    void ReleaseSplash() { splash_ = QPixmap(); }
    bool HasSplash() const { return !splash_.isNull(); }

    // LayoutGrids from the client size, then every cell empty.
    void DrawEmptyGrids();
    void DrawShipCell(int gridLeft, int gridTop, int cell);
    void DrawHitMark(int gridLeft, int gridTop, int cell);
    void DrawMissMark(int gridLeft, int gridTop, int cell);

signals:
    void leftButtonPressed(QPoint clientPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LayoutGrids();
    // Where a cell of the grid at (gridLeft, gridTop) lies in the client area.
    QRect CellArea(int gridLeft, int gridTop, int cell) const;

    const GameState& state_;
    GridLayout layout_;
    QImage canvas_;
    QPixmap splash_;
};

}  // namespace shtormal
