#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace shtormal {
class NewRecordTable;
}

namespace shtormal::ui {

class MessageBoxes;

// The congratulation after a won game that made a record: the new table,
// already written back to the records file, with the new entry selected.
class NewRecordDialog : public QDialog {
    Q_OBJECT

public:
    explicit NewRecordDialog(MessageBoxes& boxes, QWidget* parent = nullptr);

    // Runs the dialog on the new record that CheckNewRecord has prepared
    // (entry and position set).
    int exec(NewRecordTable& newRecord);
    using QDialog::exec;

    // The new record of the next or current showing.
    void setNewRecord(NewRecordTable& newRecord) { newRecord_ = &newRecord; }

    QTableWidget* recordsList() const { return list_; }
    QLabel* congratulation() const { return congratulation_; }
    QLabel* note() const { return note_; }
    QPushButton* okButton() const { return ok_; }

protected:
    // Each showing reads, rebuilds and writes back the table.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    MessageBoxes& boxes_;
    NewRecordTable* newRecord_ = nullptr;
    QPushButton* ok_;
    QLabel* congratulation_;
    QLabel* note_;
    QTableWidget* list_;
};

}  // namespace shtormal::ui
