#pragma once

#include <filesystem>
#include <string>

#include "records/records_file.h"
#include "records/records_table.h"

// The records view without the widget: its steps on a plain table.
namespace shtormal {

class RecordsFrontEnd;

class RecordsView {
public:
    // The view's start: open with defaults, length test and reset, then the
    // nine rows in file order.  Any input or output error shows "Error" and
    // keeps the rows filled so far.  The view always opens.
    void Load(RecordsFrontEnd& ui);

    const RecordsTable& Table() const { return table_; }
    // The first row has gone in: the window draws grid lines and selects
    // whole rows from here on.
    bool AnyRowShown() const { return anyRowShown_; }
    // All nine rows are in: only then does the window give the rows the
    // records view's own text colour.
    bool AllRowsShown() const { return allRowsShown_; }

    // The folder that holds "Rec.qrx", and the table's file in it: the
    // level's (see records_tables.h).
    std::filesystem::path recordsFolder{CURRENT_FOLDER};
    std::string tableName = RECORDS_FILE_NAME;

private:
    RecordsTable table_;
    bool anyRowShown_ = false;
    bool allRowsShown_ = false;
};

}  // namespace shtormal
