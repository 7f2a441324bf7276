#pragma once

#include <QDialog>
#include <filesystem>

class QPushButton;
class QTableWidget;

namespace shtormal {
class RecordsView;
}

namespace shtormal::ui {

// The records view from the menu: the rows the records file gave, in file
// order, on grid lines in magenta once all nine are in.
class RecordsDialog : public QDialog {
    Q_OBJECT

public:
    explicit RecordsDialog(QWidget* parent = nullptr);

    // The rows of the next or current showing, as the file gave them; each
    // showing starts on OK.
    void showView(const RecordsView& view);
    // Runs the dialog on these rows.
    int exec(const RecordsView& view);
    using QDialog::exec;

    QTableWidget* recordsList() const { return list_; }
    QPushButton* okButton() const { return ok_; }

private:
    QPushButton* ok_;
    QTableWidget* list_;
};

class MessageBoxes;

// The menu command "Таблица рекордов": reads the table in recordsFolder,
// telling its problems in boxes before the view shows, then runs the dialog
// on the rows read.
int runRecordsView(RecordsDialog& dialog, MessageBoxes& boxes, const std::filesystem::path& recordsFolder);

}  // namespace shtormal::ui
