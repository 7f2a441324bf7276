#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

// Input as the window system hands it to the program: queued, and handled
// by whatever event loop runs next, as a player's clicks and keys are.
namespace shtormal::testing {

// A left click, or two for a double click, on a widget at this point of it.
void queueClick(QWidget& widget, QPoint at, int clicks = 1);
// A key pressed and released, for the window that has the focus when it is
// handled.
void queueKey(Qt::Key key);

}  // namespace shtormal::testing
