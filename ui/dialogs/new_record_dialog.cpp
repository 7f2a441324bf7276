#include "dialogs/new_record_dialog.h"

#include <QShowEvent>
#include <QTableWidget>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_paint.h"
#include "dialogs/dialog_units.h"
#include "dialogs/records_boxes.h"
#include "dialogs/records_list.h"
#include "language/game_texts.h"
#include "records/new_record.h"
#include "records/records_messages.h"

namespace shtormal::ui {

NewRecordDialog::NewRecordDialog(MessageBoxes& boxes, QWidget* parent) : QDialog(parent), boxes_(boxes) {
    const DialogUnits du = setUpDialog(*this, translatedGameText(records_text::NEW_RECORD_CAPTION), 8, 196, 178);

    ok_ = makeOkButton(*this, du.rect(68, 151, 50, 14));
    congratulation_ = makeText(*this, translatedGameText(records_text::NEW_RECORD_CONGRATULATION),
                               du.rect(34, 10, 117, 8), Qt::AlignHCenter);
    note_ =
        makeText(*this, translatedGameText(records_text::NEW_RECORD_NOTE), du.rect(15, 23, 155, 8), Qt::AlignHCenter);
    list_ = makeRecordsList(this, true);
    list_->setGeometry(du.rect(7, 39, 182, 102));
}

int NewRecordDialog::exec(NewRecordTable& newRecord) {
    newRecord_ = &newRecord;
    return QDialog::exec();
}

void NewRecordDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        insertRecordsColumns(*list_);
        selectWholeRows(*list_);
        if (newRecord_) {
            RecordsBoxes ui(boxes_);
            newRecord_->InsertAndSave(ui);
            showRecordsRows(*list_, newRecord_->Table());
        }
    }
    QDialog::showEvent(event);
}

void NewRecordDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!repaintsDialogItself(*this, *event)) return;
    // Every repaint shows the new entry current and selected, and gives the
    // list the keyboard focus.
    if (newRecord_) selectRow(*list_, newRecord_->NewRecordPosition());
    list_->setFocus(Qt::OtherFocusReason);
}

}  // namespace shtormal::ui
