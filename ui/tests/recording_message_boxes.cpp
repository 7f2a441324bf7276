#include "recording_message_boxes.h"

namespace shtormal::testing {

int RecordingMessageBoxes::Show(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
    boxes_.push_back({owner, text, caption, flags});
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    switch (flags & win::MB_TYPEMASK) {
        case win::MB_YESNO:
        case win::MB_YESNOCANCEL: return win::IDYES;
        case win::MB_ABORTRETRYIGNORE: return win::IDABORT;
        case win::MB_RETRYCANCEL: return win::IDRETRY;
        default: return win::IDOK;
    }
}

std::vector<QString> RecordingMessageBoxes::Texts() const {
    std::vector<QString> texts;
    for (const Box& box : boxes_) texts.push_back(box.text);
    return texts;
}

}  // namespace shtormal::testing
