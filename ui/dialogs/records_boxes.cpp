#include "dialogs/records_boxes.h"

#include <QString>

#include "dialogs/new_record_dialog.h"
#include "records/new_record.h"

namespace shtormal::ui {

void RecordsBoxes::AfxMessageBox(const std::string& text) { boxes_.warn(QString::fromStdString(text)); }

void RecordsBoxes::RunNewRecordDialog(shtormal::NewRecordDialog& steps) {
    if (newRecordDialog_)
        newRecordDialog_->exec(steps);
    else
        steps.OnInitDialog(*this);
}

}  // namespace shtormal::ui
