#pragma once

#include <filesystem>

#include "platform/dialog.h"
#include "platform/list_view.h"
#include "platform/message_boxes.h"

namespace shtormal {

// The records view from the menu: the nine rows of the records file in
// file order, on grid lines in magenta.  Only reads the file (a missing or
// damaged one is replaced by the default table).
class CRecordsDlg : public win::CDialog {
    Q_OBJECT

public:
    explicit CRecordsDlg(win::MessageBoxes& boxes, QWidget* parent = nullptr);

    win::ListView* recordsList;  // control 1014
    // The folder that holds "Rec.qrx".
    std::filesystem::path recordsFolder{"."};

protected:
    bool OnInitDialog() override;

private:
    win::MessageBoxes& boxes_;
};

}  // namespace shtormal
