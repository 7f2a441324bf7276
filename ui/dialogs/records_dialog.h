#pragma once

#include <QDialog>
#include <filesystem>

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
    // The folder that holds "Rec.qrx" (the current one unless set).
    void setRecordsFolder(const std::filesystem::path& folder) { recordsFolder_ = folder; }

protected:
    // Each showing reads the file afresh.
    void showEvent(QShowEvent* event) override;

private:
    MessageBoxes& boxes_;
    QPushButton* ok_;
    QTableWidget* list_;
    std::filesystem::path recordsFolder_{"."};
};

}  // namespace shtormal::ui
