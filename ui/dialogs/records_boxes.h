#pragma once

#include "records/records_front_end.h"
#include "ui/dialogs/message_boxes.h"

namespace shtormal::ui {

// The records table's messages on the screen, as warnings.
class RecordsBoxes : public RecordsFrontEnd {
public:
    explicit RecordsBoxes(MessageBoxes& boxes) : boxes_(boxes) {}

    void ShowWarning(const std::string& text) override;
    // To the program's log.
    void LogWarning(const std::string& text) override;

private:
    MessageBoxes& boxes_;
};

}  // namespace shtormal::ui
