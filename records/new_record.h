#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "records/files/folder_lock.h"
#include "records/record_format.h"
#include "records/records_file.h"
#include "records/records_table.h"

// A new record at the end of a won game, in three steps that hand values on:
// the qualification finds the entry's row and keeps the table's folder
// locked, the rewrite builds and saves the new table under that lock and
// lets it go, and the new-record dialog shows the table it is given.
namespace shtormal {

class RecordsFrontEnd;

// A won game's entry on its way into the table.
struct PendingRecord {
    // The filled-up name (17 characters), a space and the result, in code
    // page 1251.
    std::string entry;
    // The row 0..8 it goes to.
    int position = 0;
    // The folder that holds "Rec.qrx".
    std::filesystem::path recordsFolder{CURRENT_FOLDER};
    // Held from the qualification's reading of the table to the end of the
    // rewrite, so that no other game changes the table in between.  A
    // record made without one has the rewrite take the lock itself.
    FolderLock lock;
    // The table's file in that folder: the level's (see records_tables.h).
    std::string tableName = RECORDS_FILE_NAME;
};

// What the qualification found: the results stored in the table, and the
// pending record when the game's result beats one of them.
struct Qualification {
    std::array<std::int32_t, RECORD_COUNT> storedResults{};
    std::optional<PendingRecord> record;
};

// The new-record dialog's table: the nine rows and the new entry's row.
class NewRecordTable {
public:
    const RecordsTable& Table() const { return table_; }
    int NewRecordPosition() const { return position_; }

private:
    friend NewRecordTable InsertAndSave(PendingRecord record, RecordsFrontEnd& ui);
    RecordsTable table_;
    int position_ = 0;
};

// The qualification of a won game: takes the lock of the table's folder,
// reads and tests the table, and when gameResult beats a stored result
// gives the pending record that holds the lock.  Shows its messages.
// playerName is UTF-8; characters the table cannot carry are replaced and a
// name longer than 16 characters is cut (see RecordSafeName).  tableName is
// the table's file in the folder: the level's (see records_tables.h).
Qualification QualifyRecord(int gameResult, const std::string& playerName, RecordsFrontEnd& ui,
                            const std::filesystem::path& recordsFolder = CURRENT_FOLDER,
                            const std::string& tableName = RECORDS_FILE_NAME);

// The rewrite: opens the existing table, reads it, builds the nine rows (the
// new entry at its position, the older rows below it moved down and
// renumbered, the old last row dropped) and writes them back, all under the
// record's lock, which is let go on return.  Shows its messages and tells
// each row as it goes in; the table holds whatever rows were built.
NewRecordTable InsertAndSave(PendingRecord record, RecordsFrontEnd& ui);

}  // namespace shtormal
