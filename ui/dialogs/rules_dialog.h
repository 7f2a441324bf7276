#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace shtormal::ui {

// «Справка → Правила игры» (F1): the rules of the game in short and the keys
// it is played with.  Built afresh at each use, as the about box is.
class RulesDialog : public QDialog {
    Q_OBJECT

public:
    explicit RulesDialog(QWidget* parent = nullptr);

    QLabel* rules() const { return rules_; }
    QLabel* keys() const { return keys_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* rules_;
    QLabel* keys_;
    QPushButton* ok_;
};

}  // namespace shtormal::ui
