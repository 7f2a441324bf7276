#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "platform/message_boxes.h"

class QWidget;

namespace shtormal::testing {

// Message boxes answered at once: each box is recorded, and answered with
// the next queued answer, or with the box's first button when none is left.
class RecordingMessageBoxes : public win::MessageBoxes {
public:
    struct Box {
        QWidget* owner;
        QString text;
        QString caption;
        unsigned flags;
        // The widget that had the keyboard focus when the box came up.
        QWidget* focusBefore;
    };

    int Show(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;

    void QueueAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<Box>& Boxes() const { return boxes_; }
    std::vector<QString> Texts() const;
    void Clear() { boxes_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<Box> boxes_;
};

}  // namespace shtormal::testing
