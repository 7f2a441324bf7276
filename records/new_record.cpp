#include "records/new_record.h"

#include "records/cp1251.h"
#include "records/record_format.h"
#include "records/records_file.h"
#include "records/records_front_end.h"
#include "records/records_messages.h"
#include "records/substring.h"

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

NewRecordTable InsertAndSave(PendingRecord record, RecordsFrontEnd& ui) {
    NewRecordTable shown;
    shown.position_ = record.position;
    RecordsTable& table = shown.table_;
    FolderLock& lock = record.lock;
    // Others may have the table again once this rewrite is over, whatever
    // the player then does with the dialog.
    struct LetGo {
        FolderLock& lock;
        ~LetGo() { lock.Release(); }
    } letGo{lock};
    // Nor does another game wait for this one while a box waits for the
    // player: the lock goes first.
    auto tell = [&](const char* text) {
        lock.Release();
        ui.ShowWarning(text);
    };
    const std::filesystem::path& folder = record.recordsFolder;
    const std::string& tableName = record.tableName;
    try {
        RecordsFile file(folder, &lock, nullptr, tableName);
        if ((!lock.Held() && !lock.Acquire(folder / tableName, LockKind::Exclusive, RECORDS_LOCK_PATIENCE)) ||
            !file.Open(RecordsOpenMode::Existing)) {
            file.CloseFile();
            tell(records_text::OPEN_FAILED);
            return shown;
        }
        const RecordsRead read = ReadRecordsText(file);
        std::string held;
        for (int i = 0; i < RECORD_COUNT; ++i) {
            const std::string stored = RecordAt(read.text, i);
            if (!read.ok) {
                file.CloseFile();
                tell(records_text::READ_FAILED);
                return shown;
            }
            std::string row;
            if (i < record.position) {
                row = stored;
            } else if (i == record.position) {
                row = std::to_string(i + 1) + "  " + record.entry;
                held = stored;
            } else {
                row = std::to_string(i + 1) + "  " + SubstringOrEmpty(held, 3, 20);
                held = stored;
            }
            table.InsertRow({SubstringOrEmpty(row, 0, 2), SubstringOrEmpty(row, 2, 19), SubstringOrEmpty(row, 21, 2)});
            ui.OnRowShown(table.Utf8Row(i));
        }
        file.CloseFile();

        std::vector<std::string> records;
        for (int r = 0; r < table.RowCount(); ++r) {
            const RowCells& cells = table.Cp1251Row(r);
            records.push_back(cells[0] + cells[1] + cells[2] + "\n");
        }
        if (!WriteRecords(records, folder, &lock, &ui, tableName)) tell(records_text::OPEN_FAILED);
    } catch (const RecordsFileError&) {
        tell(records_text::IO_ERROR);
    }
    return shown;
}

Qualification QualifyRecord(int gameResult, const std::string& playerName, RecordsFrontEnd& ui,
                            const std::filesystem::path& recordsFolder, const std::string& tableName) {
    Qualification found;
    // One lock from this reading to the end of the rewrite: another game
    // that wins meanwhile finds the table in use instead of losing this
    // entry or having its own lost.
    FolderLock lock;
    if (!lock.Acquire(recordsFolder / tableName, LockKind::Exclusive, RECORDS_LOCK_PATIENCE)) {
        ui.ShowWarning(records_text::OPEN_FAILED_SHORT);
        return found;
    }
    std::vector<std::string> records;
    try {
        if (!ReadTestedRecords(RecordsReader::Qualification, ui, records, recordsFolder, &lock, tableName))
            return found;
    } catch (const RecordsFileError&) {
        lock.Release();
        ui.ShowWarning(records_text::IO_ERROR);
        return found;
    }
    for (int i = 0; i < RECORD_COUNT; ++i)
        found.storedResults[static_cast<std::size_t>(i)] = RecordResult(records[static_cast<std::size_t>(i)]);

    std::string name = NameForRecord(playerName);
    while (name.size() < static_cast<std::size_t>(NAME_FIELD_LENGTH)) name += ' ';

    for (int n = 0; n < RECORD_COUNT; ++n) {
        if (gameResult < found.storedResults[static_cast<std::size_t>(n)]) {
            found.record =
                PendingRecord{name + " " + std::to_string(gameResult), n, recordsFolder, std::move(lock), tableName};
            return found;
        }
    }
    return found;
}

}  // namespace shtormal
