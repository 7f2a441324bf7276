#include "records_view.h"

#include <string>
#include <vector>

#include "record_format.h"
#include "records_file.h"
#include "records_front_end.h"
#include "records_messages.h"
#include "text_mid.h"

namespace shtormal {

void RecordsView::OnInitDialog(RecordsFrontEnd& ui) {
    table_.Clear();
    gridLines_ = false;
    magentaText_ = false;
    try {
        std::vector<std::string> records;
        if (!ReadTestedRecords(RecordsReader::RecordsView, ui, records, recordsFolder)) return;
        for (int i = 0; i < RECORD_COUNT; ++i) {
            const std::string& record = records[static_cast<std::size_t>(i)];
            gridLines_ = true;
            // The name column leaves out the name field's last character,
            // which is always a space.
            table_.InsertRow({Mid(record, 0, 2), Mid(record, 3, 16), Mid(record, 21, 2)});
            ui.OnRowShown(table_.Utf8Row(i));
        }
        magentaText_ = true;
    } catch (...) {
        ui.AfxMessageBox(records_text::VIEW_ERROR);
    }
}

}  // namespace shtormal
