#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace shtormal::ui {

// The about box: the game's title in a large extra bold font, the version,
// what the game is, its maintainer (MAINTAINERS) and the ship picture.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QLabel* version() const { return version_; }
    QLabel* description() const { return description_; }
    QLabel* copyright() const { return copyright_; }
    QLabel* picture() const { return picture_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* title_;
    QLabel* version_;
    QLabel* description_;
    QLabel* copyright_;
    QLabel* picture_;
    QPushButton* ok_;
};

}  // namespace shtormal::ui
