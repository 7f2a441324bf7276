// The records file reader and the new-record steps on any Rec.qrx: first
// byte the game's result, the rest the file (no rest: no file).  Beside the
// table stand the player's own files named like the game's; they stay.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "records/new_record.h"
#include "records/record_format.h"
#include "records/records_file.h"
#include "records/records_front_end.h"
#include "records/records_view.h"

namespace {

using namespace shtormal;

class QuietFrontEnd : public RecordsFrontEnd {
public:
    void ShowWarning(const std::string&) override { ++warnings; }
    void LogWarning(const std::string&) override {}
    int warnings = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shtormal::fuzz;
    if (size == 0) return 0;
    ClearScratchFolder();
    const std::filesystem::path& folder = ScratchFolder();
    const std::filesystem::path file = folder / RECORDS_FILE_NAME;
    const std::string before(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (size > 1) WriteFileBytes(file, before);
    PutLookAlikes(folder, RECORDS_FILE_NAME);
    // A won game scores its misses plus 10, and there are at most 80 misses.
    const int gameResult = 10 + data[0] % 81;

    QuietFrontEnd ui;
    Qualification qualification = QualifyRecord(gameResult, "Иван", ui, folder);
    const bool ran = qualification.record.has_value();
    NewRecordTable table;
    if (ran) table = InsertAndSave(std::move(*qualification.record), ui);

    // Nothing but the table is left, and it is the old file or a whole one.
    if (NamesBesideLookAlikes(folder, RECORDS_FILE_NAME) != std::vector<std::string>{RECORDS_FILE_NAME})
        Fail("the folder holds other files");
    CheckLookAlikes(folder, RECORDS_FILE_NAME);
    const std::string after = ReadFileBytes(file);
    if (after != before && after.size() != static_cast<std::size_t>(RECORDS_TEXT_LENGTH)) Fail("a torn table");
    if (ran) {
        if (table.Table().RowCount() != RECORD_COUNT) Fail("the new-record dialog lacks rows");
        // The rewritten table reads back whole, the new entry in its row.
        QuietFrontEnd again;
        std::vector<std::string> records;
        if (!ReadTestedRecords(RecordsReader::Qualification, again, records, folder) || again.warnings != 0)
            Fail("the rewritten table does not read back");
        if (RecordResult(records[static_cast<std::size_t>(table.NewRecordPosition())]) != gameResult)
            Fail("the new entry is not where it was put");
    }

    RecordsView view;
    view.recordsFolder = folder;
    QuietFrontEnd viewUi;
    view.Load(viewUi);
    if (view.Table().RowCount() > RECORD_COUNT) Fail("the view shows more than nine rows");
    CheckLookAlikes(folder, RECORDS_FILE_NAME);
    return 0;
}
