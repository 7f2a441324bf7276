#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace shtormal {
class NewRecordTable;
}

namespace shtormal::ui {

// The congratulation after a won game that made a record: the new table,
// already written back to the records file, with the new entry selected.
class NewRecordDialog : public QDialog {
    Q_OBJECT

public:
    explicit NewRecordDialog(QWidget* parent = nullptr);

    // The table of the next or current showing, as the rewrite built it,
    // with its new entry selected.
    void showTable(const NewRecordTable& table);
    // Runs the dialog on this table.
    int exec(const NewRecordTable& table);
    using QDialog::exec;

    QTableWidget* recordsList() const { return list_; }
    QLabel* congratulation() const { return congratulation_; }
    QLabel* note() const { return note_; }
    QPushButton* okButton() const { return ok_; }

private:
    // The new entry's row, or -1 before a table is shown.
    int newRecordRow_ = -1;
    QPushButton* ok_;
    QLabel* congratulation_;
    QLabel* note_;
    QTableWidget* list_;
};

}  // namespace shtormal::ui
