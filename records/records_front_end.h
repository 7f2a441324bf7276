#pragma once

#include <string>

#include "records/records_table.h"
#include "records/warning_sink.h"

// What the records table tells the window while it reads and writes: its
// message boxes, the rows as they go in, and the log.  The Qt window shows
// the boxes, the trace tool prints lines, the tests record calls.  Texts are
// UTF-8.
namespace shtormal {

class RecordsFrontEnd : public WarningSink {
public:
    virtual ~RecordsFrontEnd() = default;

    // A modal box with an OK button and the warning icon, captioned with
    // the application's name.
    virtual void ShowWarning(const std::string& text) = 0;

    // A row has just been put into the table of the new-record dialog or the
    // records view, in the order the steps go, so that boxes and rows can be
    // told in their true order.  Nothing by default.
    virtual void OnRowShown(const RowCells& utf8Cells) { (void)utf8Cells; }
};

}  // namespace shtormal
