#include "dialogs/records_list.h"

#include "records/records_messages.h"

namespace shtormal {

void InsertRecordsColumns(win::ListView& list) {
    for (int column = 0; column < 3; ++column) {
        const QString title = QString::fromUtf8(records_text::COLUMN_TITLES[column]);
        list.InsertColumn(column, title, list.GetStringWidth(title) + records_text::COLUMN_EXTRA_WIDTH[column],
                          records_text::COLUMN_CENTRED[column] ? win::LVCFMT_CENTER : win::LVCFMT_LEFT);
    }
}

void ShowRecordsRows(win::ListView& list, const RecordsTable& table) {
    for (int row = 0; row < table.RowCount(); ++row) {
        const RowCells cells = table.Utf8Row(row);
        list.InsertItem(row, QString::fromStdString(cells[0]));
        list.SetItemText(row, 1, QString::fromStdString(cells[1]));
        list.SetItemText(row, 2, QString::fromStdString(cells[2]));
    }
}

}  // namespace shtormal
