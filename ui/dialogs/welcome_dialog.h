#pragma once

#include <QDialog>
#include <QString>

#include "records/name_list.h"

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

    // The stored names for the next or current showing, the last player
    // preselected; a problem with the list is told once the dialog is on
    // the screen, over it.
    void showList(const WelcomeList& list);

    const QString& playerName() const { return playerName_; }
    void setPlayerName(const QString& name) { playerName_ = name; }

    QComboBox* nameCombo() const { return nameCombo_; }
    QLabel* prompt() const { return prompt_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

protected:
    // Each showing fills the list it was last given.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillList(const WelcomeList& list);

    MessageBoxes& boxes_;
    QString playerName_;
    WelcomeList list_;
    QPushButton* ok_;
    QLabel* prompt_;
    QComboBox* nameCombo_;
};

}  // namespace shtormal::ui
