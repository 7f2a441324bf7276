#pragma once

#include <filesystem>

#include "records_table.h"

// CRecordsDlg without the widget: the records view's steps on a plain table.
namespace shtormal {

class RecordsFrontEnd;

class RecordsView {
public:
    // The view's start: open with defaults, length test and reset, then the
    // nine rows in file order.  Any input or output error shows "Error" and
    // keeps the rows filled so far.  The view always opens.
    void OnInitDialog(RecordsFrontEnd& ui);

    const RecordsTable& Table() const { return table_; }
    // Grid lines and full-row selection are set once the first row is in.
    bool GridLines() const { return gridLines_; }
    // The text turns magenta only after all nine rows.
    bool MagentaText() const { return magentaText_; }

    // The folder that holds "Rec.qrx".
    std::filesystem::path recordsFolder{"."};

private:
    RecordsTable table_;
    bool gridLines_ = false;
    bool magentaText_ = false;
};

}  // namespace shtormal
