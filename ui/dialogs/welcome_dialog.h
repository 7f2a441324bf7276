#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>

class QComboBox;
class QPushButton;
class QLabel;

namespace shtormal::ui {

class MessageBoxes;

// The welcome dialog of the first Start of a run: the stored names in a
// sorted combo box with the last player preselected.  OK takes the name
// typed or picked when the records and the name list can hold it; Esc
// leaves the player's name as preselected.  The close box does nothing.
class WelcomeDialog : public QDialog {
    Q_OBJECT

public:
    explicit WelcomeDialog(MessageBoxes& boxes, QWidget* parent = nullptr);

    // The name list's file: Names.ini beside the executable unless set.
    const std::filesystem::path& namesFile() const { return namesFile_; }
    void setNamesFile(const std::filesystem::path& file) { namesFile_ = file; }

    const QString& playerName() const { return playerName_; }
    void setPlayerName(const QString& name) { playerName_ = name; }

    QComboBox* nameCombo() const { return nameCombo_; }
    QLabel* prompt() const { return prompt_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

protected:
    // Each showing reads the name list afresh.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MessageBoxes& boxes_;
    std::filesystem::path namesFile_;
    QString playerName_;
    QPushButton* ok_;
    QLabel* prompt_;
    QComboBox* nameCombo_;
};

}  // namespace shtormal::ui
