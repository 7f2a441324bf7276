/*
 * Reads a records table and shows it in a modal dialog that can be run more than once. The table
 * is loaded into a RecordsView before the dialog opens, and showView turns that view into list
 * rows, styling and a spoken description.
 */
#include "ui/dialogs/records_dialog.h"

#include <QPushButton>
#include <QTableWidget>

#include "records/records_view.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/records_boxes.h"
#include "ui/dialogs/records_layout.h"
#include "ui/dialogs/records_list.h"
#include "ui/language/game_texts.h"

namespace shtormal::ui {

namespace {

const QColor MAGENTA(255, 0, 255);

}  // namespace

RecordsDialog::RecordsDialog(QWidget* parent) : QDialog(parent) {
    const DialogUnits du = setUpDialog(*this, translatedGameText(records_layout::RECORDS_VIEW_CAPTION), 8, 206, 141);

    // Centred across the dialog: 78 + 50 / 2 = 103, half of its 206 units.
    ok_ = makeOkButton(*this, du.rect(78, 120, 50, 14));
    // The headers are not buttons here.
    list_ = makeRecordsList(this, false);
    list_->setGeometry(du.rect(13, 7, 178, 107));
}

void RecordsDialog::showView(const RecordsView& view) {
    // Grid, selection and text colour may still be set from an earlier showing, and a table that
    // shows fewer rows would otherwise keep them.
    list_->setShowGrid(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectItems);
    list_->setPalette(QPalette());
    insertRecordsColumns(*list_);
    showRecordsRows(*list_, view.Table());
    if (view.AnyRowShown()) {
        list_->setShowGrid(true);
        selectWholeRows(*list_);
    }
    if (view.AllRowsShown()) {
        QPalette magenta = list_->palette();
        magenta.setColor(QPalette::Text, MAGENTA);
        list_->setPalette(magenta);
    }
    // The view is kept between showings; each one starts on OK.  A screen
    // reader tells the dialog's description as it opens: the first row.
    ok_->setFocus(Qt::OtherFocusReason);
    // With no row shown the description is cleared, or a screen reader would still find the one
    // from an earlier showing.
    const QString first = view.AnyRowShown() ? rowInWords(*list_, 0) : QString();
    setAccessibleDescription(first.isEmpty() ? QString() : list_->accessibleName() + QStringLiteral(": ") + first);
}

int RecordsDialog::exec(const RecordsView& view) {
    showView(view);
    return QDialog::exec();
}

int runRecordsView(RecordsDialog& dialog, MessageBoxes& boxes, const std::filesystem::path& recordsFolder) {
    RecordsView view;
    view.recordsFolder = recordsFolder;
    RecordsBoxes ui(boxes);
    view.Load(ui);
    return dialog.exec(view);
}

}  // namespace shtormal::ui
