#pragma once

class QPainter;
class QRect;

// The keyboard's cell cursor on the computer's grid: where Space or Enter
// fires, and whether it is drawn.  It is drawn only once the keyboard has
// been used on the board, so that mouse play shows the grids alone.
namespace shtormal::ui {

class BoardCursor {
public:
    static constexpr int COLUMNS = 10;
    static constexpr int ROWS = 10;

    int column() const { return column_; }
    int row() const { return row_; }
    // The cell code of the cursor's cell: column * 10 + row.
    int cell() const { return column_ * 10 + row_; }

    // Moves for an arrow key, Home or End (keys are Qt::Key values); the
    // cursor stops at the grid's edges.  False for any other key.
    bool move(int key);

    bool shown() const { return shown_; }
    void show() { shown_ = true; }
    void hide() { shown_ = false; }

private:
    int column_ = 0;
    int row_ = 0;
    bool shown_ = false;
};

// A thin dashed rectangle just inside the cell's outline, over its marks.
void drawCursor(QPainter& p, const QRect& cell);

}  // namespace shtormal::ui
