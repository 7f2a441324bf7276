#pragma once

#include <QFont>
#include <QLabel>

#include "platform/dialog.h"

namespace shtormal {

// The about box: the game's title in a large bold font, the version, two
// lines about the game and the ship picture.  Built afresh at each use.
class CAboutDlg : public win::CDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* aboutTitle;  // control 1012
    QFont aboutFont;

protected:
    bool OnInitDialog() override;
};

}  // namespace shtormal
