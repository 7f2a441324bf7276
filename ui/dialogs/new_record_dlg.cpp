#include "dialogs/new_record_dlg.h"

#include "dialogs/dialog_templates.h"
#include "dialogs/records_boxes.h"
#include "dialogs/records_list.h"
#include "records/new_record.h"

namespace shtormal {

CNewRecordDlg::CNewRecordDlg(win::MessageBoxes& boxes, QWidget* parent)
    : CDialog(NewRecordTemplate(), parent),
      recordsList(Controls().Get<win::ListView>(IDC_RECORDS_LIST)),
      boxes_(boxes) {}

int CNewRecordDlg::DoModal(NewRecordTable& steps) {
    steps_ = &steps;
    return CDialog::DoModal();
}

bool CNewRecordDlg::OnInitDialog() {
    recordsList->setRowCount(0);
    recordsList->setColumnCount(0);
    InsertRecordsColumns(*recordsList);
    recordsList->SetExtendedStyle(win::LVS_EX_FULLROWSELECT);
    if (steps_) {
        // Reads the table, builds the new one and writes it back.
        RecordsBoxes ui(boxes_);
        steps_->InsertAndSave(ui);
        ShowRecordsRows(*recordsList, steps_->Table());
    }
    return true;
}

void CNewRecordDlg::paintEvent(QPaintEvent* event) {
    CDialog::paintEvent(event);
    if (!IsDialogPaint(*event)) return;
    // Every repaint shows the new entry focused and selected, and gives the
    // list the keyboard focus.
    if (steps_) {
        const int row = steps_->NewRecordPosition();
        recordsList->SetItemState(row, win::LVIS_FOCUSED, win::LVIS_FOCUSED);
        recordsList->SetItemState(row, win::LVIS_SELECTED, win::LVIS_SELECTED);
    }
    recordsList->setFocus(Qt::OtherFocusReason);
}

}  // namespace shtormal
