#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "records/new_record.h"
#include "records/records_file.h"
#include "records/records_messages.h"
#include "records/records_view.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::ReadBytes;
using test::RecordingFrontEnd;
using test::WriteBytes;

const std::string OLD_TABLE = test::TableBeforeIvanWins();

// The end of a won game, in the current folder.
void Win(const std::string& name, int gameResult, RecordingFrontEnd& ui) {
    std::int32_t stored[RECORD_COUNT] = {};
    NewRecordTable table;
    CheckNewRecord(gameResult, stored, name, table, ui);
}

class RecordsSafety : public test::InTempDir {};

TEST_F(RecordsSafety, CreatingNeverEmptiesAFileThatExists) {
    WriteBytes(RECORDS_FILE_NAME, OLD_TABLE);
    RecordsFile file;
    EXPECT_FALSE(file.Open(RecordsOpenMode::Create));
    file.Close();
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), OLD_TABLE);
}

// A full disk while the defaults are written leaves no table at all, so the
// next run does not find a damaged one.
TEST_F(RecordsSafety, AFullDiskWhileCreatingLeavesNoFile) {
    const int status = test::RunInChild(
        [] {
            RecordsView view;
            RecordingFrontEnd ui;
            view.Load(ui);
            return ui.Boxes() == std::vector<std::string>{records_text::VIEW_ERROR} ? 0 : 1;
        },
        std::chrono::seconds(10), 100);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::FolderEntries(dir), std::vector<std::string>{});
}

// A full disk during the new-record rewrite reports the error and keeps the
// old table byte for byte.
TEST_F(RecordsSafety, AFullDiskWhileRewritingKeepsTheOldTable) {
    WriteBytes(RECORDS_FILE_NAME, OLD_TABLE);
    const int status = test::RunInChild(
        [] {
            RecordingFrontEnd ui;
            Win("Иван", 25, ui);
            return ui.Boxes() == std::vector<std::string>{records_text::IO_ERROR} ? 0 : 1;
        },
        std::chrono::seconds(10), 100);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), OLD_TABLE);
    EXPECT_EQ(test::FolderEntries(dir), std::vector<std::string>{RECORDS_FILE_NAME});
}

TEST_F(RecordsSafety, TheRewriteLeavesNothingElseInTheFolder) {
    WriteBytes(RECORDS_FILE_NAME, OLD_TABLE);
    // What a writer killed before its rename left behind.
    WriteBytes(".shtormal-temporary-Rec.qrx-k1LL3d", "partial");
    WriteBytes("notes.txt", "the player's own file");
    RecordingFrontEnd ui;
    Win("Иван", 25, ui);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), test::TableAfterIvanWinsWith25());
    EXPECT_EQ(test::FolderEntries(dir), (std::vector<std::string>{RECORDS_FILE_NAME, "notes.txt"}));
}

TEST_F(RecordsSafety, ALinkIsFollowedAndTheFileKeepsItsPermissions) {
    std::filesystem::create_directory("real");
    WriteBytes("real/table", OLD_TABLE);
    ::chmod("real/table", 0640);
    std::filesystem::create_symlink("real/table", RECORDS_FILE_NAME);
    RecordingFrontEnd ui;
    Win("Иван", 25, ui);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(RECORDS_FILE_NAME));
    EXPECT_NE(ReadBytes("real/table"), OLD_TABLE);
    EXPECT_EQ(ReadBytes("real/table").size(), 216u);
    struct stat st {};
    ASSERT_EQ(::stat("real/table", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(test::FolderEntries("real"), std::vector<std::string>{"table"});
}

// Another game that wins while this one is between its qualification and
// its rewrite finds the table in use; neither entry is lost unseen.
class SecondGameDuringTheDialog : public RecordingFrontEnd {
public:
    NewRecordTable RunNewRecordDialog(PendingRecord record) override {
        otherStatus = test::RunInChild([] {
            RecordingFrontEnd ui;
            Win("Пётр", 21, ui);
            return ui.Boxes() == std::vector<std::string>{records_text::OPEN_FAILED_SHORT} && ui.log.size() == 1 ? 0
                                                                                                                 : 1;
        });
        return RecordingFrontEnd::RunNewRecordDialog(std::move(record));
    }
    int otherStatus = -1;
};

TEST_F(RecordsSafety, TheTableIsHeldFromTheQualificationToTheRewrite) {
    WriteBytes(RECORDS_FILE_NAME, OLD_TABLE);
    SecondGameDuringTheDialog ui;
    Win("Иван", 25, ui);
    EXPECT_EQ(ui.otherStatus, 0) << "the other game did not find the table in use";
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), test::TableAfterIvanWinsWith25());
    // The lock is let go once the table is rewritten.
    RecordsFile after;
    EXPECT_TRUE(after.Open(RecordsOpenMode::Existing));
}

}  // namespace
}  // namespace shtormal
