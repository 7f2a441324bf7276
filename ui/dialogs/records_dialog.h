#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace shtormal::ui {

class MessageBoxes;

// The records view from the menu: the nine rows of the records file in
// file order, on grid lines in magenta.  Only reads the file (a missing or
// damaged one is replaced by the default table).
class RecordsDialog : public QDialog {
    Q_OBJECT

public:
    explicit RecordsDialog(MessageBoxes& boxes, QWidget* parent = nullptr);

    QTableWidget* recordsList() const { return list_; }
    QPushButton* okButton() const { return ok_; }

protected:
    // Each showing reads the file afresh.
    void showEvent(QShowEvent* event) override;

private:
    MessageBoxes& boxes_;
    QPushButton* ok_;
    QTableWidget* list_;
};

}  // namespace shtormal::ui
