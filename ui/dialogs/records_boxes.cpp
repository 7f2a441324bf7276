#include "dialogs/records_boxes.h"

#include <QString>

#include "dialogs/new_record_dlg.h"
#include "records/new_record.h"

namespace shtormal {

void RecordsBoxes::ShowWarning(const std::string& text) {
    boxes_.AfxMessageBox(QString::fromStdString(text), win::MB_OK);
}

void RecordsBoxes::RunNewRecordDialog(NewRecordTable& dialog) {
    if (newRecordDlg_)
        newRecordDlg_->DoModal(dialog);
    else
        dialog.InsertAndSave(*this);
}

}  // namespace shtormal
