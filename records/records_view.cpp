/*
 * Fills the view's table from the tested, unscrambled records, cutting each into three cells by
 * fixed columns and announcing each row once it is in.
 */
#include "records/records_view.h"

#include <string>
#include <vector>

#include "records/record_format.h"
#include "records/records_file.h"
#include "records/records_front_end.h"
#include "records/records_messages.h"
#include "records/substring.h"

namespace shtormal {

void RecordsView::Load(RecordsFrontEnd& ui) {
    table_.Clear();
    anyRowShown_ = false;
    allRowsShown_ = false;
    try {
        std::vector<std::string> records;
        // On false the reader has already shown its warning, so the table just stays empty; on
        // true there are exactly nine records, which the indexing below relies on.
        if (!ReadTestedRecords(RecordsReader::RecordsView, ui, records, recordsFolder, nullptr, tableName)) return;
        for (int i = 0; i < RECORD_COUNT; ++i) {
            const std::string& record = records[static_cast<std::size_t>(i)];
            anyRowShown_ = true;
            // The name column leaves out the name field's last character,
            // which is always a space.
            table_.InsertRow(
                {SubstringOrEmpty(record, 0, 2), SubstringOrEmpty(record, 3, 16), SubstringOrEmpty(record, 21, 2)});
            ui.OnRowShown(table_.Utf8Row(i));
        }
        allRowsShown_ = true;
    } catch (...) {
        // Rows already inserted stay, and allRowsShown_ is still false.
        ui.ShowWarning(records_text::VIEW_ERROR);
    }
}

}  // namespace shtormal
