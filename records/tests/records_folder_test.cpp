#include <gtest/gtest.h>

#include "records/new_record.h"
#include "records/records_file.h"
#include "records/records_view.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::ReadBytes;
using test::RecordingFrontEnd;

// The program may keep its table in a data folder of its own: every step
// works on "Rec.qrx" there and leaves the current directory alone.
class RecordsFolder : public test::InTempDir {};

TEST_F(RecordsFolder, EveryStepUsesTheFolderItIsGiven) {
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directory(data);

    RecordingFrontEnd viewUi;
    RecordsView view;
    view.recordsFolder = data;
    view.Load(viewUi);
    EXPECT_TRUE(viewUi.Boxes().empty());
    EXPECT_EQ(ReadBytes(data / RECORDS_FILE_NAME), test::DefaultFile());

    std::int32_t storedResults[RECORD_COUNT] = {};
    NewRecordTable dlg;
    RecordingFrontEnd ui;
    CheckNewRecord(45, storedResults, "Иван", dlg, ui, data);
    EXPECT_TRUE(ui.Boxes().empty());
    ASSERT_FALSE(ui.log.empty());
    EXPECT_EQ(ui.log[0], "new-record-dialog 0");
    std::vector<std::pair<std::string, int>> after{{"Иван", 45}};
    for (int n = 0; n < 8; ++n) after.emplace_back("Безымянный", 99);
    EXPECT_EQ(ReadBytes(data / RECORDS_FILE_NAME), test::TableFile(after));

    // A damaged table there is reset there.
    test::WriteBytes(data / RECORDS_FILE_NAME, "short");
    RecordingFrontEnd again;
    std::vector<std::string> records;
    EXPECT_TRUE(ReadTestedRecords(RecordsReader::RecordsView, again, records, data));
    EXPECT_EQ(again.Boxes().size(), 1u);
    EXPECT_EQ(ReadBytes(data / RECORDS_FILE_NAME), test::DefaultFile());

    EXPECT_FALSE(std::filesystem::exists(dir / RECORDS_FILE_NAME));
}

}  // namespace
}  // namespace shtormal
