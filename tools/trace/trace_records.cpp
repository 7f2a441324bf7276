/*
 * Prints what the records dialogs would show, one line per event, while the records code does the
 * real work and calls back into this object for rows and warnings.
 */
#include "tools/trace/trace_records.h"

#include "records/records_view.h"

namespace shtormal::trace {

void TraceRecords::CheckNewRecord(int gameResult) {
    Qualification qualification = QualifyRecord(gameResult, playerName_, *this, CURRENT_FOLDER, tableName_);
    if (!qualification.record) return;
    out_ << "new-record-dialog " << qualification.record->position << '\n';
    // The dialog line is printed first, both because the record is moved away here and so that it
    // precedes the rows and boxes of the rewrite.
    InsertAndSave(std::move(*qualification.record), *this);
}

void TraceRecords::ShowRecordsView() {
    out_ << "records-view\n";
    RecordsView view;
    view.tableName = tableName_;
    view.Load(*this);
}

void TraceRecords::ShowWarning(const std::string& text) {
    out_ << "box ";
    for (char c : text) {
        if (c == '\n')
            out_ << "\\n";
        else
            out_ << c;
    }
    out_ << '\n';
}

void TraceRecords::LogWarning(const std::string& text) { err_ << "shtormal-trace: warning: " << text << '\n'; }

void TraceRecords::OnRowShown(const RowCells& cells) {
    out_ << "row " << cells[0] << '|' << cells[1] << '|' << cells[2] << '\n';
}

}  // namespace shtormal::trace
