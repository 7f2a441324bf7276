/*
 * Checks that a records file opened by one RecordsFile stays closed to others until it is let go,
 * first between two handles in one process, then between two processes. Both tests compare the
 * file's bytes with the table written at the start, so a refused open must also leave the contents
 * alone. In the second test two pipes fix the order: a forked child reports its open, the parent
 * makes its refused attempts, then one byte lets the child exit.
 */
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

class RecordsLock : public test::InTempDir {};

TEST_F(RecordsLock, ASecondHandleCannotOpenNorEmptyTheFile) {
    const std::string table = test::ResultsFile({20, 30, 30, 40, 99, 99, 99, 99, 99});
    test::WriteBytes(RECORDS_FILE_NAME, table);
    RecordsFile first;
    ASSERT_TRUE(first.Open(RecordsOpenMode::Existing));
    RecordsFile second;
    EXPECT_FALSE(second.Open(RecordsOpenMode::Existing));
    // Create is tried as well, since an open that truncated first would empty the table even
    // though it reports failure.
    EXPECT_FALSE(second.Open(RecordsOpenMode::Create));
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), table);
    first.Close();
    EXPECT_TRUE(second.Open(RecordsOpenMode::Existing));
}

// Another running game holds the file open: this one shows its callers'
// open-failure messages and changes nothing; once the other lets go, it works.
TEST_F(RecordsLock, AnotherRunningGameHoldsTheFile) {
    const std::string table = test::ResultsFile({20, 30, 30, 40, 99, 99, 99, 99, 99});
    test::WriteBytes(RECORDS_FILE_NAME, table);
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    // The child leaves through _exit, so it never returns into the test runner and its TearDown
    // cannot delete the folder the parent still uses.
    if (other == 0) {
        RecordsFile file;
        const char ok = file.Open(RecordsOpenMode::Existing) ? 'y' : 'n';
        if (::write(held[1], &ok, 1) != 1) ::_exit(1);
        char c;
        ::_exit(::read(release[0], &c, 1) == 1 ? 0 : 1);
    }
    char ok = 0;
    ASSERT_EQ(::read(held[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    std::int32_t storedResults[RECORD_COUNT] = {};
    const int gameResult = 25;
    NewRecordTable dlg;
    RecordingFrontEnd ui;
    CheckNewRecord(gameResult, storedResults, "Иван", dlg, ui);
    EXPECT_EQ(ui.log, std::vector<std::string>{std::string("box ") + records_text::OPEN_FAILED_SHORT});

    RecordingFrontEnd viewUi;
    RecordsView view;
    view.Load(viewUi);
    EXPECT_EQ(viewUi.log, std::vector<std::string>{std::string("box ") + records_text::OPEN_FAILED});
    EXPECT_EQ(view.Table().RowCount(), 0);
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), table);

    ASSERT_EQ(::write(release[1], "x", 1), 1);
    // The child never calls Close: its exit frees the file, so the parent must wait for that
    // before trying again.
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    RecordingFrontEnd after;
    CheckNewRecord(gameResult, storedResults, "Иван", dlg, after);
    EXPECT_TRUE(after.Boxes().empty());
    // 25 goes after 20 and before the first 30, which is position 1 counted from zero.
    EXPECT_EQ(dlg.NewRecordPosition(), 1);
    EXPECT_NE(ReadBytes(RECORDS_FILE_NAME), table);
    for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
}

}  // namespace
}  // namespace shtormal
