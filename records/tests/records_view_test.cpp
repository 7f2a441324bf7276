/*
 * Runs RecordsView::Load against each state the records file can be in: absent, good, one byte
 * short, impossible to open, and open but unreadable. Each test prepares that state in its own
 * temporary folder, loads once, and compares the front end's log, where rows and message boxes
 * stand in the order they were shown. The file's bytes or the row count then show what the load
 * left behind.
 */
#include "records/records_view.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "records/record_format.h"
#include "records/records_file.h"
#include "records/records_messages.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::ReadBytes;
using test::RecordingFrontEnd;

class RecordsViewTest : public test::InTempDir {};

// The name is padded to 16 characters, one fewer than the 17 bytes the file holds, because the
// view drops the field's last byte.
std::vector<std::string> DefaultRows() {
    std::vector<std::string> rows;
    for (int n = 1; n <= 9; ++n) rows.push_back("row " + std::to_string(n) + " |Безымянный      |99");
    return rows;
}

TEST_F(RecordsViewTest, FirstRunCreatesTheFileAndShowsTheDefaults) {
    RecordsView view;
    RecordingFrontEnd ui;
    view.Load(ui);
    EXPECT_EQ(ui.log, DefaultRows());
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), test::DefaultFile());
    EXPECT_TRUE(view.AnyRowShown());
    EXPECT_TRUE(view.AllRowsShown());
    ASSERT_EQ(view.Table().RowCount(), 9);
    EXPECT_EQ(view.Table().Utf8Row(0), (RowCells{"1 ", "Безымянный      ", "99"}));
}

TEST_F(RecordsViewTest, ShowsTheNameWithoutTheFieldsLastSpaceAndAnyResult) {
    // The first name has exactly 16 characters, so it fills the shown width and would lose a
    // letter if the view cut any more.
    std::string text = test::TableText({{"Шестнадцать букв", 12},
                                        {"Ann", 30},
                                        {"B", 40},
                                        {"C", 50},
                                        {"D", 60},
                                        {"E", 70},
                                        {"F", 80},
                                        {"G", 90},
                                        {"H", 99}});
    // Each row takes 24 bytes and its result starts at byte 21 (3 for the number, 17 for the name,
    // 1 space), so this hits the result of row 2. It must happen before scrambling, while the
    // offsets still refer to plain text.
    text.replace(24 + 21, 2, "ab");  // not digits: shown as they are
    test::WriteBytes(RECORDS_FILE_NAME, ScrambleRecord(text));
    RecordsView view;
    RecordingFrontEnd ui;
    view.Load(ui);
    ASSERT_EQ(ui.log.size(), 9u);
    EXPECT_EQ(ui.log[0], "row 1 |Шестнадцать букв|12");
    EXPECT_EQ(ui.log[1], "row 2 |Ann             |ab");
    EXPECT_EQ(ui.log[8], "row 9 |H               |99");
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), ScrambleRecord(text));
}

TEST_F(RecordsViewTest, DamagedFileIsReplacedByTheDefaults) {
    // A whole table is 9 rows of 24 bytes, 216 in all; 215 is the nearest size that is too short.
    test::WriteBytes(RECORDS_FILE_NAME, test::DefaultFile().substr(0, 215));
    RecordsView view;
    RecordingFrontEnd ui;
    view.Load(ui);
    std::vector<std::string> expected{std::string("box ") + records_text::DAMAGED};
    for (const auto& row : DefaultRows()) expected.push_back(row);
    EXPECT_EQ(ui.log, expected);
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), test::DefaultFile());
}

TEST_F(RecordsViewTest, OpenFailureShowsHeadingsOnly) {
    // A folder under the file's name makes the open fail whatever the user's rights, even for
    // root.
    std::filesystem::create_directory(RECORDS_FILE_NAME);
    RecordsView view;
    RecordingFrontEnd ui;
    view.Load(ui);
    EXPECT_EQ(ui.log, std::vector<std::string>{std::string("box ") + records_text::OPEN_FAILED});
    EXPECT_EQ(view.Table().RowCount(), 0);
    EXPECT_FALSE(view.AnyRowShown());
    EXPECT_FALSE(view.AllRowsShown());
}

#ifndef _WIN32
TEST_F(RecordsViewTest, InputOutputErrorShowsError) {
    // This file can be opened, but reading it at offset 0 fails because nothing is mapped there.
    // That reaches the error path after a successful open, which a missing or locked file cannot
    // do.
    const int probe = ::open("/proc/self/mem", O_RDWR);
    if (probe < 0) GTEST_SKIP() << "no file here that fails to read";
    ::close(probe);
    std::filesystem::create_symlink("/proc/self/mem", RECORDS_FILE_NAME);
    RecordsView view;
    RecordingFrontEnd ui;
    view.Load(ui);
    EXPECT_EQ(ui.log, std::vector<std::string>{"box Error"});
    EXPECT_EQ(view.Table().RowCount(), 0);
}
#endif

}  // namespace
}  // namespace shtormal
