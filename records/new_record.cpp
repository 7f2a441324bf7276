#include "new_record.h"

#include "cp1251.h"
#include "record_format.h"
#include "records_file.h"
#include "records_front_end.h"
#include "records_messages.h"
#include "substring.h"

namespace shtormal {
namespace {

// The player's name in code page 1251 as a record can carry it.  A character
// the code page has no byte for cannot come from the welcome dialog (it
// checks names), but a name can also reach here unchecked, so it is replaced
// rather than allowed to break the table.
std::string NameForRecord(const std::string& utf8Name) {
    std::string bytes;
    for (char32_t c : DecodeUtf8(utf8Name)) {
        auto b = UnicodeToCp1251(c);
        bytes += b ? static_cast<char>(*b) : RESERVED_CHAR_SUBSTITUTE;
    }
    return RecordSafeName(bytes);
}

}  // namespace

void NewRecordTable::InsertAndSave(RecordsFrontEnd& ui) {
    table_.Clear();
    FolderLock own;
    FolderLock* lock = heldLock != nullptr ? heldLock : &own;
    // Others may have the table again once this rewrite is over, whatever
    // the player then does with the dialog.
    struct LetGo {
        FolderLock& lock;
        ~LetGo() { lock.Release(); }
    } letGo{*lock};
    try {
        RecordsFile file(recordsFolder, lock);
        if ((!lock->Held() &&
             !lock->Acquire(recordsFolder / RECORDS_FILE_NAME, LockKind::Exclusive, RECORDS_LOCK_PATIENCE)) ||
            !file.Open(RecordsOpenMode::Existing)) {
            ui.ShowWarning(records_text::OPEN_FAILED);
            return;
        }
        const RecordsRead read = ReadRecordsText(file);
        std::string held;
        for (int i = 0; i < RECORD_COUNT; ++i) {
            const std::string record = RecordAt(read.text, i);
            if (!read.ok) {
                ui.ShowWarning(records_text::READ_FAILED);
                return;
            }
            std::string row;
            if (i < newRecordPosition) {
                row = record;
            } else if (i == newRecordPosition) {
                row = std::to_string(i + 1) + "  " + newRecordEntry;
                held = record;
            } else {
                row = std::to_string(i + 1) + "  " + SubstringOrEmpty(held, 3, 20);
                held = record;
            }
            table_.InsertRow({SubstringOrEmpty(row, 0, 2), SubstringOrEmpty(row, 2, 19), SubstringOrEmpty(row, 21, 2)});
            ui.OnRowShown(table_.Utf8Row(i));
        }
        file.CloseFile();

        std::vector<std::string> records;
        for (int r = 0; r < table_.RowCount(); ++r) {
            const RowCells& cells = table_.Cp1251Row(r);
            records.push_back(cells[0] + cells[1] + cells[2] + "\n");
        }
        if (!WriteRecords(records, recordsFolder, lock, &ui)) ui.ShowWarning(records_text::OPEN_FAILED);
    } catch (const RecordsFileError&) {
        ui.ShowWarning(records_text::IO_ERROR);
    }
}

void CheckNewRecord(int gameResult, std::int32_t (&recordResults)[RECORD_COUNT], const std::string& playerName,
                    NewRecordTable& newRecord, RecordsFrontEnd& ui, const std::filesystem::path& recordsFolder) {
    newRecord.recordsFolder = recordsFolder;
    // One lock from this reading to the end of the dialog's rewrite: another
    // game that wins meanwhile finds the table in use instead of losing this
    // entry or having its own lost.
    FolderLock lock;
    if (!lock.Acquire(recordsFolder / RECORDS_FILE_NAME, LockKind::Exclusive, RECORDS_LOCK_PATIENCE)) {
        ui.ShowWarning(records_text::OPEN_FAILED_SHORT);
        return;
    }
    std::vector<std::string> records;
    try {
        if (!ReadTestedRecords(RecordsReader::Qualification, ui, records, recordsFolder, &lock)) return;
    } catch (const RecordsFileError&) {
        ui.ShowWarning(records_text::IO_ERROR);
        return;
    }
    for (int i = 0; i < RECORD_COUNT; ++i) recordResults[i] = RecordResult(records[static_cast<std::size_t>(i)]);

    std::string name = NameForRecord(playerName);
    while (name.size() < static_cast<std::size_t>(NAME_FIELD_LENGTH)) name += ' ';

    for (int n = 0; n < RECORD_COUNT; ++n) {
        if (gameResult < recordResults[n]) {
            newRecord.newRecordPosition = n;
            newRecord.newRecordEntry = name + " " + std::to_string(gameResult);
            newRecord.heldLock = &lock;
            ui.RunNewRecordDialog(newRecord);
            newRecord.heldLock = nullptr;
            return;
        }
    }
}

}  // namespace shtormal
