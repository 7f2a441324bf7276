#pragma once

#include <functional>

class QPaintEvent;
class QWidget;

namespace shtormal::ui {

// Whether a paint event repaints the dialog itself (shown, uncovered, asked
// to repaint) rather than only the background under one of its controls
// that redraws itself: the dialogs that take the focus back at every
// repaint must not do so when only a control is redrawn.
bool repaintsDialogItself(const QWidget& dialog, const QPaintEvent& event);

// Runs act once the event loop is back after a repaint of the dialog itself
// (repaints before it has run share one run): painting only paints, and
// what a repaint brings back (the focus, a selection) follows it.
void afterEachRepaint(QWidget& dialog, std::function<void()> act);

}  // namespace shtormal::ui
