#pragma once

#include <string>

#include "records_table.h"
#include "warning_sink.h"

// What the records table needs from the window: message boxes, the
// new-record dialog and the log.  The Qt window implements it with widgets, the trace
// tool by printing lines, the tests by recording calls.  Texts are UTF-8.
namespace shtormal {

class NewRecordTable;

class RecordsFrontEnd : public WarningSink {
public:
    virtual ~RecordsFrontEnd() = default;

    // A modal box with an OK button and the warning icon, captioned with
    // the application's name.
    virtual void ShowWarning(const std::string& text) = 0;

    // Runs the new-record dialog modally.  As it opens it calls
    // newRecord.InsertAndSave(*this), which reads, rebuilds and rewrites the
    // table; afterwards newRecord.Table() holds the rows to show and
    // newRecord.NewRecordPosition() the row to select.  Returns when the
    // player has closed the dialog.
    virtual void RunNewRecordDialog(NewRecordTable& newRecord) = 0;

    // A row has just been put into the list of a starting dialog (the
    // new-record dialog or the records view), in the order the steps go, so
    // boxes and rows can be told in their true order.  Nothing by default.
    virtual void OnRowShown(const RowCells& utf8Cells) { (void)utf8Cells; }
};

}  // namespace shtormal
