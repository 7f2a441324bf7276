#pragma once

#include <QMessageBox>
#include <QString>
#include <deque>
#include <vector>

#include "ui/dialogs/message_boxes.h"

class QWidget;

namespace shtormal::testing {

// Message boxes answered at once: each box is recorded, and a question is
// answered with the next queued answer, or with Yes when none is left.
class RecordingMessageBoxes : public ui::MessageBoxes {
public:
    struct Box {
        QWidget* owner;
        QString text;
        QString caption;  // a notice's caption is the program's name
        QMessageBox::Icon icon;
        bool question;
    };

    void inform(QWidget* owner, const QString& text, QMessageBox::Icon icon) override;
    bool askYesNo(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon) override;

    void queueAnswer(bool yes) { answers_.push_back(yes); }
    const std::vector<Box>& boxes() const { return boxes_; }
    std::vector<QString> texts() const;
    void clear() { boxes_.clear(); }

private:
    std::deque<bool> answers_;
    std::vector<Box> boxes_;
};

}  // namespace shtormal::testing
