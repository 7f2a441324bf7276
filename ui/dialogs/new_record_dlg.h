#pragma once

#include "platform/dialog.h"
#include "platform/list_view.h"
#include "platform/message_boxes.h"

namespace shtormal {

class NewRecordTable;

// The congratulation after a won game that made a record: the new table,
// already written back to the records file, with the new entry selected.
class CNewRecordDlg : public win::CDialog {
    Q_OBJECT

public:
    explicit CNewRecordDlg(win::MessageBoxes& boxes, QWidget* parent = nullptr);

    // Runs the dialog on the table steps that CheckNewRecord has prepared
    // (entry and position set).
    int DoModal(NewRecordTable& steps);
    using CDialog::DoModal;

    // The steps of the next or current showing.
    void SetSteps(NewRecordTable& steps) { steps_ = &steps; }

    win::ListView* recordsList;  // control 1014

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    win::MessageBoxes& boxes_;
    NewRecordTable* steps_ = nullptr;
};

}  // namespace shtormal
