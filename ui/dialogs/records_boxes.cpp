#include "dialogs/records_boxes.h"

#include <QString>

#include "app/logging.h"
#include "dialogs/new_record_dialog.h"
#include "language/game_texts.h"
#include "records/new_record.h"

namespace shtormal::ui {

void RecordsBoxes::ShowWarning(const std::string& text) { boxes_.warn(translatedGameText(text)); }

void RecordsBoxes::LogWarning(const std::string& text) { qCWarning(lcFiles).noquote() << QString::fromStdString(text); }

void RecordsBoxes::RunNewRecordDialog(NewRecordTable& newRecord) {
    if (newRecordDialog_)
        newRecordDialog_->exec(newRecord);
    else
        newRecord.InsertAndSave(*this);
}

}  // namespace shtormal::ui
