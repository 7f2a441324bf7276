/*
 * Checks that an opened records table keeps every other opener out, in the same process or
 * another, and that message boxes appear only once its lock is free. The tests go from two handles
 * in one process, to a forked child that holds the file while this process plays and views, to
 * boxes that try the lock themselves. They work on the table by its relative name, so each writes
 * its own starting table first. The last test runs its actions under a fault plan, which is
 * process-wide state that must be set and cleared around each run.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "records/files/file_faults.h"
#include "records/files/folder_lock.h"
#include "records/new_record.h"
#include "records/record_format.h"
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
    // Create is refused as well, and the bytes compared next show that the attempt did not
    // truncate the table.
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
    // The child reports through "held" that it has tried to open the file, then blocks on
    // "release" until the parent has finished its checks.
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        RecordsFile file;
        const char ok = file.Open(RecordsOpenMode::Existing) ? 'y' : 'n';
        if (::write(held[1], &ok, 1) != 1) ::_exit(1);
        char c;
        ::_exit(::read(release[0], &c, 1) == 1 ? 0 : 1);
    }
    char ok = 0;
    // Blocks until the child has answered, so the checks below cannot run before the file is held.
    ASSERT_EQ(::read(held[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    std::int32_t storedResults[RECORD_COUNT] = {};
    const int gameResult = 25;
    NewRecordTable dlg;
    RecordingFrontEnd ui;
    CheckNewRecord(gameResult, storedResults, "Иван", dlg, ui);
    // The whole log is compared, not only the boxes: a single entry also proves that no new-record
    // dialog was run.
    EXPECT_EQ(ui.log, std::vector<std::string>{std::string("box ") + records_text::OPEN_FAILED_SHORT});

    RecordingFrontEnd viewUi;
    RecordsView view;
    view.Load(viewUi);
    EXPECT_EQ(viewUi.log, std::vector<std::string>{std::string("box ") + records_text::OPEN_FAILED});
    EXPECT_EQ(view.Table().RowCount(), 0);
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), table);

    // One byte ends the child's read. Waiting for its exit then makes sure its hold on the file is
    // gone before the next attempt.
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    RecordingFrontEnd after;
    CheckNewRecord(gameResult, storedResults, "Иван", dlg, after);
    EXPECT_TRUE(after.Boxes().empty());
    // Positions count from zero: 25 goes after 20 and before the first 30, which is row 1.
    EXPECT_EQ(dlg.NewRecordPosition(), 1);
    EXPECT_NE(ReadBytes(RECORDS_FILE_NAME), table);
    for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
}

// A front end whose boxes look, while they are shown, whether another game
// could take the table's lock (from a process of its own, outside any fault
// plan): a box that waits for the player never keeps other games waiting.
class BoxesThatTryTheLock : public RecordingFrontEnd {
public:
    void ShowWarning(const std::string& text) override {
        RecordingFrontEnd::ShowWarning(text);
        const pid_t other = ::fork();
        if (other == 0) {
            // The forked child inherits the parent's fault plan, which could otherwise fail its
            // own lock attempt and look like a held lock.
            file_faults::Clear();
            FolderLock lock;
            ::_exit(lock.Acquire(RECORDS_FILE_NAME, LockKind::Exclusive, std::chrono::milliseconds(0)) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(other, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) heldDuring.push_back(text);
    }
    // Texts of the boxes during which the lock could not be taken; empty means it was free each
    // time.
    std::vector<std::string> heldDuring;
};

// Shares its signature with View so that a Case can point to either.
void Win(RecordingFrontEnd& ui) {
    std::int32_t stored[RECORD_COUNT] = {};
    NewRecordTable table;
    CheckNewRecord(25, stored, "Иван", table, ui);
}

void View(RecordingFrontEnd& ui) {
    RecordsView view;
    view.Load(ui);
}

// Every box of a win and of the records view, on a damaged table and with
// each file call failed in turn: the lock is free while it is shown.
TEST_F(RecordsLock, NoBoxIsShownWhileTheLockIsHeld) {
    struct Case {
        const char* name;
        std::string table;
        void (*action)(RecordingFrontEnd&);
        int error;  // failed at each call in turn; 0: none
    };
    const std::string shortTable = test::DefaultFile().substr(0, 100);
    std::string unreadable = test::TableText({{"Анна", 20},
                                              {"Иван", 30},
                                              {"Пётр", 40},
                                              {"Вера", 50},
                                              {"Борис", 60},
                                              {"Олег", 70},
                                              {"Нина", 80},
                                              {"Юрий", 90},
                                              {"Лев", 99}});
    // Two bytes replace two, so the length stays the same and only the content is damaged, unlike
    // the short table.
    const std::string badResult = ScrambleRecord(unreadable.replace(21, 2, "ab"));
    const Case cases[] = {
        {"a win on a table too short", shortTable, Win, 0},
        {"a win on a table with a damaged result", badResult, Win, 0},
        {"the records view on a table too short", shortTable, View, 0},
        {"a win with a failed call", test::TableBeforeIvanWins(), Win, EIO},
        {"a win on a damaged table with a failed call", shortTable, Win, EIO},
        {"the records view with a failed call", shortTable, View, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool sawBox = false;
        // With an error, round n fails call n, and the first round whose n exceeds the calls made
        // is the last: a run of 5 calls ends at n = 6. Without one, n = 0 gives a single round.
        for (std::int64_t n = c.error == 0 ? 0 : 1;; ++n) {
            // Written anew each round, because the previous action may have reset or rewritten it,
            // and before the plan is set, so that the plan covers the action alone.
            test::WriteBytes(RECORDS_FILE_NAME, c.table);
            BoxesThatTryTheLock ui;
            file_faults::Plan plan;
            plan.failAt = n;
            plan.error = c.error;
            file_faults::Set(plan);
            c.action(ui);
            const std::int64_t calls = file_faults::CallsCounted();
            file_faults::Clear();
            // Gathered over all rounds, since some show no box. Without it the lock check would
            // pass even if no box ever appeared.
            sawBox = sawBox || !ui.Boxes().empty();
            EXPECT_EQ(ui.heldDuring, std::vector<std::string>{}) << "failed at call " << n;
            if (n == 0 || n > calls) break;
        }
        EXPECT_TRUE(sawBox);
    }
}

}  // namespace
}  // namespace shtormal
