#pragma once

#include <QComboBox>
#include <QString>
#include <filesystem>

#include "platform/dialog.h"
#include "platform/message_boxes.h"

namespace shtormal {

// The welcome dialog of the first Start of a run: the stored names in a
// sorted combo box with the last player preselected.  OK takes the name
// typed or picked when the records and the name list can hold it; Esc
// leaves playerName as preselected.  The close box does nothing.
class CWelcomeDlg : public win::CDialog {
    Q_OBJECT

public:
    explicit CWelcomeDlg(win::MessageBoxes& boxes, QWidget* parent = nullptr);

    // Names.ini beside the executable; tests point it elsewhere.
    std::filesystem::path namesFile;

    QComboBox* nameCombo;  // control 1023
    QString playerName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    win::MessageBoxes& boxes_;
};

}  // namespace shtormal
