/*
 * Stands in for message boxes in tests: nothing is shown and no call blocks. Each call is added to
 * boxes_ in order, and questions take their answers from the queue answers_.
 */
#include "ui/tests/recording_message_boxes.h"

#include <QGuiApplication>

namespace shtormal::testing {

void RecordingMessageBoxes::inform(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
    // The last field tells a notice (false) from a question (true).
    boxes_.push_back({owner, text, QGuiApplication::applicationDisplayName(), icon, false});
}

bool RecordingMessageBoxes::askYesNo(QWidget* owner, const QString& text, const QString& caption,
                                     QMessageBox::Icon icon) {
    boxes_.push_back({owner, text, caption, icon, true});
    // With no answer queued a question is answered yes; queued ones are used up first in, first
    // out.
    if (answers_.empty()) return true;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

std::vector<QString> RecordingMessageBoxes::texts() const {
    std::vector<QString> texts;
    for (const Box& box : boxes_) texts.push_back(box.text);
    return texts;
}

}  // namespace shtormal::testing
