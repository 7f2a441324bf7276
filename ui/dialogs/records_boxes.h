#pragma once

#include "dialogs/message_boxes.h"
#include "records/records_front_end.h"

namespace shtormal::ui {

class NewRecordDialog;

// The records table's way to the screen: its messages as warnings, and the
// new-record dialog.
class RecordsBoxes : public RecordsFrontEnd {
public:
    explicit RecordsBoxes(MessageBoxes& boxes, NewRecordDialog* newRecordDialog = nullptr)
        : boxes_(boxes), newRecordDialog_(newRecordDialog) {}

    void ShowWarning(const std::string& text) override;
    // Runs the new-record dialog given at construction; without one, the
    // table is rebuilt and saved without a dialog.
    void RunNewRecordDialog(NewRecordTable& newRecord) override;
    // To the program's log.
    void LogWarning(const std::string& text) override;

private:
    MessageBoxes& boxes_;
    NewRecordDialog* newRecordDialog_;
};

}  // namespace shtormal::ui
