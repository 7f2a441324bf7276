#pragma once

#include "platform/message_boxes.h"
#include "records/records_front_end.h"

namespace shtormal {

class CNewRecordDlg;

// The records table's way to the window: its messages as the framework's
// message boxes, and the new-record dialog on screen.
class RecordsBoxes : public RecordsFrontEnd {
public:
    explicit RecordsBoxes(win::MessageBoxes& boxes, CNewRecordDlg* newRecordDlg = nullptr)
        : boxes_(boxes), newRecordDlg_(newRecordDlg) {}

    void ShowWarning(const std::string& text) override;
    // Runs the new-record dialog given at construction; without one, the
    // dialog's steps run alone.
    void RunNewRecordDialog(NewRecordTable& dialog) override;

private:
    win::MessageBoxes& boxes_;
    CNewRecordDlg* newRecordDlg_;
};

}  // namespace shtormal
