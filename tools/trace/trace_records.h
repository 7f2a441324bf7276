#pragma once

#include <ostream>
#include <string>

#include "records/new_record.h"
#include "records/records_front_end.h"

// The records table in a trace: the qualification, the new-record dialog and
// the records view run for real against the level's table ("Rec.qrx" for
// the normal level) in the current directory, and what their dialogs would
// show is printed.
namespace shtormal::trace {

class TraceRecords final : public RecordsFrontEnd {
public:
    TraceRecords(std::ostream& out, std::ostream& err, std::string playerName, std::string tableName)
        : out_(out), err_(err), playerName_(std::move(playerName)), tableName_(std::move(tableName)) {}

    // A won game's result against the table; a record prints
    // "new-record-dialog P", then the rewrite's rows and boxes.
    void CheckNewRecord(int gameResult);
    // The menu command "Таблица рекордов".
    void ShowRecordsView();

    // "box TEXT", a line break inside it printed as \n.
    void ShowWarning(const std::string& text) override;
    // "row A|B|C".
    void OnRowShown(const RowCells& cells) override;
    // "shtormal-trace: warning: TEXT" on standard error; the trace is unchanged.
    void LogWarning(const std::string& text) override;

private:
    std::ostream& out_;
    std::ostream& err_;
    std::string playerName_;
    std::string tableName_;
};

}  // namespace shtormal::trace
