#include "ui/window/board_cursor.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace shtormal::ui {

bool BoardCursor::move(int key) {
    switch (key) {
        case Qt::Key_Left: column_ = std::max(column_ - 1, 0); return true;
        case Qt::Key_Right: column_ = std::min(column_ + 1, COLUMNS - 1); return true;
        case Qt::Key_Up: row_ = std::max(row_ - 1, 0); return true;
        case Qt::Key_Down: row_ = std::min(row_ + 1, ROWS - 1); return true;
        case Qt::Key_Home: column_ = 0; return true;
        case Qt::Key_End: column_ = COLUMNS - 1; return true;
        default: return false;
    }
}

void drawCursor(QPainter& p, const QRect& cell) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // A stroked QRect covers one pixel more than its size: the line runs
    // two pixels inside the cell's one-pixel outline on every side.
    p.drawRect(cell.adjusted(2, 2, -3, -3));
    p.restore();
}

}  // namespace shtormal::ui
