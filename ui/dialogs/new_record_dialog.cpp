#include "ui/dialogs/new_record_dialog.h"

#include <QLabel>
#include <QTableWidget>

#include "records/new_record.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/dialog_paint.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/records_layout.h"
#include "ui/dialogs/records_list.h"
#include "ui/language/game_texts.h"

namespace shtormal::ui {

NewRecordDialog::NewRecordDialog(QWidget* parent) : QDialog(parent) {
    const DialogUnits du = setUpDialog(*this, translatedGameText(records_layout::NEW_RECORD_CAPTION), 8, 196, 178);

    ok_ = makeOkButton(*this, du.rect(68, 151, 50, 14));
    congratulation_ = makeText(*this, translatedGameText(records_layout::NEW_RECORD_CONGRATULATION),
                               du.rect(34, 10, 117, 8), Qt::AlignHCenter);
    note_ =
        makeText(*this, translatedGameText(records_layout::NEW_RECORD_NOTE), du.rect(15, 23, 155, 8), Qt::AlignHCenter);
    // Orca reads a dialog's lines of three words or more as it opens: the
    // short congratulation is told with the note under it, once.
    const QString told = congratulation_->text() + QLatin1Char(' ') + note_->text();
    congratulation_->setAccessibleName(told);
    note_->setAccessibleName(told);
    list_ = makeRecordsList(this, true);
    list_->setGeometry(du.rect(7, 39, 182, 102));
    // Every repaint shows the new entry current and selected, and gives the
    // list the keyboard focus.
    afterEachRepaint(*this, [this] {
        selectRow(*list_, newRecordRow_);
        list_->setFocus(Qt::OtherFocusReason);
    });
}

void NewRecordDialog::showTable(const NewRecordTable& table) {
    insertRecordsColumns(*list_);
    selectWholeRows(*list_);
    showRecordsRows(*list_, table.Table());
    newRecordRow_ = table.NewRecordPosition();
    // The list takes the focus: its description is the player's new row.
    list_->setAccessibleDescription(rowInWords(*list_, newRecordRow_));
    // The dialog comes up as every repaint leaves it.
    selectRow(*list_, newRecordRow_);
    list_->setFocus(Qt::OtherFocusReason);
}

int NewRecordDialog::exec(const NewRecordTable& table) {
    showTable(table);
    return QDialog::exec();
}

}  // namespace shtormal::ui
