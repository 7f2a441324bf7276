#pragma once

#include <QMessageBox>

#include "platform/message_boxes.h"

namespace shtormal::win {

// Message boxes on screen, as QMessageBox.  Boxes without a Cancel button
// (yes/no, abort/retry/ignore) cannot be closed by Esc or the close box,
// as on the platform; an OK box answers Esc with OK.
class QtMessageBoxes : public MessageBoxes {
public:
    int Show(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;

    // The box Show would put up, not yet shown; answer its exec() result
    // with Answer.  Exposed so that a test can look at it.
    static QMessageBox* MakeBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags);
    static int Answer(const QMessageBox& box);
};

}  // namespace shtormal::win
