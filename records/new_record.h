#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "record_format.h"
#include "records/files/folder_lock.h"
#include "records_file.h"
#include "records_table.h"

// A new record at the end of a won game: the qualification against the
// stored results and the new-record dialog's steps on a plain table.
namespace shtormal {

class RecordsFrontEnd;

// The new-record dialog without the widget.  Built once and kept by the main
// window; CheckNewRecord sets the entry and the position before each run.
class NewRecordTable {
public:
    // The dialog's start: open existing, read, build the nine rows (new entry
    // at its position, older rows below it moved down and renumbered, the old
    // last row dropped), rewrite the file from the rows, all under one lock.
    // Shows the messages; the dialog opens whatever happens.
    void InsertAndSave(RecordsFrontEnd& ui);

    const RecordsTable& Table() const { return table_; }
    int NewRecordPosition() const { return newRecordPosition; }

    // Set by CheckNewRecord: the filled-up name (17 characters), a space and
    // the result, in code page 1251; and the row 0..8 it goes to.
    std::string newRecordEntry;
    int newRecordPosition = 0;
    // The folder that holds "Rec.qrx"; set by CheckNewRecord.
    std::filesystem::path recordsFolder{CURRENT_FOLDER};
    // The folder's lock that CheckNewRecord holds from its reading of the
    // table to the end of this rewrite, so that no other game changes the
    // table in between; nothing when the dialog runs on its own and takes
    // the lock itself.  Let go of once the table is rewritten.
    FolderLock* heldLock = nullptr;

private:
    RecordsTable table_;
};

// The qualification of a won game: takes the lock of the table's folder,
// reads and tests the table into recordResults, and when gameResult beats a
// stored result sets the entry and position of newRecord and runs it
// through ui.RunNewRecordDialog.
// playerName is UTF-8; characters the table cannot carry are replaced and a
// name longer than 16 characters is cut (see RecordSafeName).  "Rec.qrx" is
// the one in recordsFolder.
void CheckNewRecord(int gameResult, std::int32_t (&recordResults)[RECORD_COUNT], const std::string& playerName,
                    NewRecordTable& newRecord, RecordsFrontEnd& ui,
                    const std::filesystem::path& recordsFolder = CURRENT_FOLDER);

}  // namespace shtormal
