/*
 * Loads and shows the records table as the dialog initialises. OnInitDialog first clears the rows,
 * columns, style and palette, then loads the file and sets the grid and colour by which rows the
 * view reports as shown.
 */
#include "dialogs/records_dlg.h"

#include "dialogs/dialog_templates.h"
#include "dialogs/records_boxes.h"
#include "dialogs/records_list.h"
#include "records/records_view.h"

namespace shtormal {

namespace {

const QColor MAGENTA(255, 0, 255);

}  // namespace

CRecordsDlg::CRecordsDlg(win::MessageBoxes& boxes, QWidget* parent)
    : CDialog(RecordsTemplate(), parent), recordsList(Controls().Get<win::ListView>(IDC_RECORDS_LIST)), boxes_(boxes) {}

bool CRecordsDlg::OnInitDialog() {
    recordsList->setRowCount(0);
    recordsList->setColumnCount(0);
    recordsList->SetExtendedStyle(0);
    recordsList->setPalette(QPalette());
    InsertRecordsColumns(*recordsList);

    RecordsView view;
    // recordsFolder is read at this point, so set it before the dialog initialises.
    view.recordsFolder = recordsFolder;
    RecordsBoxes ui(boxes_);
    view.Load(ui);
    ShowRecordsRows(*recordsList, view.Table());
    if (view.AnyRowShown()) recordsList->SetExtendedStyle(win::LVS_EX_GRIDLINES | win::LVS_EX_FULLROWSELECT);
    if (view.AllRowsShown()) recordsList->SetTextColor(MAGENTA);
    return true;
}

}  // namespace shtormal
