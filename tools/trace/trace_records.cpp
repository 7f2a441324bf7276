#include "trace_records.h"

#include "records/records_view.h"

namespace shtormal::trace {

void TraceRecords::CheckNewRecord(GameState& state) {
    shtormal::CheckNewRecord(state, playerName_, newRecordDlg_, *this);
}

void TraceRecords::ShowRecordsView() {
    out_ << "records-view\n";
    RecordsView view;
    view.OnInitDialog(*this);
}

void TraceRecords::AfxMessageBox(const std::string& text) {
    out_ << "box ";
    for (char c : text) {
        if (c == '\n')
            out_ << "\\n";
        else
            out_ << c;
    }
    out_ << '\n';
}

void TraceRecords::RunNewRecordDialog(NewRecordDialog& dialog) {
    out_ << "new-record-dialog " << dialog.NewRecordPosition() << '\n';
    dialog.OnInitDialog(*this);
}

void TraceRecords::OnRowShown(const RowCells& cells) {
    out_ << "row " << cells[0] << '|' << cells[1] << '|' << cells[2] << '\n';
}

}  // namespace shtormal::trace
