// Every file call of a won game, of the making of a default table and of a
// name list's write, failed or killed in turn: what the player is told
// agrees with what the file holds, each time.
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>

#include <gtest/gtest.h>

#include "records/cp1251.h"
#include "records/files/file_faults.h"
#include "records/name_list.h"
#include "records/new_record.h"
#include "records/records_messages.h"
#include "records/records_view.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::Cp;
using test::ReadBytes;
using test::RecordingFrontEnd;
using test::WriteBytes;

const std::string OLD_TABLE = test::TableBeforeIvanWins();

std::string IvanAt(const std::vector<int>& results, std::size_t at) {
    std::vector<std::pair<std::string, int>> rows;
    for (const int result : results) rows.emplace_back("Безымянный", result);
    rows.insert(rows.begin() + static_cast<long>(at), {"Иван", 25});
    rows.resize(RECORD_COUNT);
    return test::TableFile(rows);
}

// The ways a new file reaches its name: unnamed until complete; under a
// temporary name, then linked in; or, as on a FAT-like file system, under a
// temporary name and renamed without taking the place of another file.
struct FileSystemKind {
    const char* name;
    file_faults::Plan features;
};
void PrintTo(const FileSystemKind& kind, std::ostream* os) { *os << kind.name; }

// What a failure at one call is: an error from the system, or a kill.
struct Fault {
    const char* name;
    int error;
    bool kill;
};
#ifdef _WIN32
// Under Windows the tests have no fork to die in; the kill of a game is
// checked with real processes (scripts/check-windows.sh).
constexpr Fault FAULTS[] = {{"EIO", EIO, false}, {"ENOSPC", ENOSPC, false}};
#else
constexpr Fault FAULTS[] = {{"EIO", EIO, false}, {"ENOSPC", ENOSPC, false}, {"kill", 0, true}};
#endif

// What one action under a fault left: the boxes shown (none when the
// process was killed) and whether it was killed.
struct Outcome {
    std::vector<std::string> boxes;
    bool killed = false;
    std::int64_t calls = 0;
};

class RecordsFaults : public test::InTempDir, public ::testing::WithParamInterface<FileSystemKind> {
protected:
    void TearDown() override {
        file_faults::Clear();
        InTempDir::TearDown();
    }

    // action under a plan that fails or kills at call n; a kill happens in a
    // child process, so that the test goes on.
    Outcome Under(const Fault& fault, std::int64_t n, const std::function<std::vector<std::string>()>& action) {
        file_faults::Plan plan = GetParam().features;
        plan.failAt = n;
        plan.error = fault.error;
        plan.kill = fault.kill;
        Outcome run;
        if (!fault.kill) {
            file_faults::Set(plan);
            run.boxes = action();
            run.calls = file_faults::CallsCounted();
            file_faults::Clear();
            return run;
        }
#ifdef _WIN32
        ADD_FAILURE() << "no kill under Windows";
        return run;
#else
        // The child tells how many calls it made, so the loop knows its end.
        int pipeEnds[2];
        EXPECT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            file_faults::Set(plan);
            action();
            const std::int64_t calls = file_faults::CallsCounted();
            [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &calls, sizeof calls);
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        std::int64_t calls = 0;
        const bool told = ::read(pipeEnds[0], &calls, sizeof calls) == static_cast<ssize_t>(sizeof calls);
        ::close(pipeEnds[0]);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(run.killed || (told && WIFEXITED(status)));
        run.calls = told ? calls : n;
        return run;
#endif
    }
};

// What the last won game wrote to the log.
std::vector<std::string> logged;

std::vector<std::string> Win() {
    RecordingFrontEnd ui;
    std::int32_t stored[RECORD_COUNT] = {};
    NewRecordTable table;
    CheckNewRecord(25, stored, "Иван", table, ui, CURRENT_FOLDER);
    logged.clear();
    for (const std::string& line : ui.log)
        if (line.rfind("warning ", 0) == 0) logged.push_back(line);
    return ui.Boxes();
}

std::vector<std::string> View() {
    RecordingFrontEnd ui;
    RecordsView view;
    view.Load(ui);
    return ui.Boxes();
}

// After any fault, the next game finds the table it was left and nothing
// else of the game's in the folder.
void ExpectOnlyTheTableLeft(const std::string& table) {
    const std::vector<std::string> boxes = View();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    if (!table.empty()) {
        EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), table);
    }
    EXPECT_EQ(test::FolderEntries("."), std::vector<std::string>{RECORDS_FILE_NAME});
}

// A box about the table is shown exactly when the new record did not land:
// no box, the new table; a box, the old one, whole.
TEST_P(RecordsFaults, AWinIsToldTrulyWhateverCallFails) {
    for (const Fault& fault : FAULTS) {
        SCOPED_TRACE(fault.name);
        bool sawLogged = false;
        for (std::int64_t n = 1;; ++n) {
            WriteBytes(RECORDS_FILE_NAME, OLD_TABLE);
            logged.clear();
            const Outcome run = Under(fault, n, Win);
            const std::string table = ReadBytes(RECORDS_FILE_NAME);
            // A failure after the new table landed is the log's alone.
            if (!logged.empty()) {
                ASSERT_TRUE(run.boxes.empty()) << logged.front();
            }
            sawLogged = sawLogged || !logged.empty();
            if (run.killed) {
                ASSERT_TRUE(table == OLD_TABLE || table == IvanAt({20, 30, 30, 40, 99, 99, 99, 99, 99}, 1))
                    << "killed at call " << n;
            } else if (run.boxes.empty()) {
                ASSERT_EQ(table, IvanAt({20, 30, 30, 40, 99, 99, 99, 99, 99}, 1)) << "no box at call " << n;
            } else {
                ASSERT_EQ(table, OLD_TABLE) << run.boxes.front() << " at call " << n;
            }
            ExpectOnlyTheTableLeft(table);
            if (n > run.calls) {
                EXPECT_TRUE(run.boxes.empty());
                break;
            }
        }
        if (!fault.kill) {
            EXPECT_TRUE(sawLogged) << "a folder's sync after the rename fails at some call";
        }
    }
}

// The default table made by a win in a fresh folder, and by the records
// view: a box, and there is no table or a whole default one; no box, the
// table is there and holds what the player was shown.
TEST_P(RecordsFaults, AFreshTableIsMadeWholeOrNotAtAll) {
    const std::string defaults = test::DefaultFile();
    const std::string won = IvanAt({99, 99, 99, 99, 99, 99, 99, 99, 99}, 0);
    struct Maker {
        const char* name;
        std::vector<std::string> (*action)();
        const std::string& made;
    };
    for (const Maker& maker : {Maker{"a win", Win, won}, Maker{"the records view", View, defaults}}) {
        for (const Fault& fault : FAULTS) {
            SCOPED_TRACE(std::string(maker.name) + ", " + fault.name);
            for (std::int64_t n = 1;; ++n) {
                std::filesystem::remove(RECORDS_FILE_NAME);
                const Outcome run = Under(fault, n, maker.action);
                const bool there = std::filesystem::exists(RECORDS_FILE_NAME);
                const std::string table = there ? ReadBytes(RECORDS_FILE_NAME) : "";
                if (run.killed) {
                    ASSERT_TRUE(!there || table == defaults || table == maker.made) << "killed at call " << n;
                } else if (run.boxes.empty()) {
                    ASSERT_EQ(table, maker.made) << "no box at call " << n;
                } else {
                    ASSERT_TRUE(!there || table == defaults) << run.boxes.front() << " at call " << n;
                }
                ExpectOnlyTheTableLeft(there ? table : defaults);
                if (n > run.calls) {
                    EXPECT_TRUE(run.boxes.empty());
                    break;
                }
            }
        }
    }
}

// A name the list kept is in the file; one it could not keep leaves the old
// file (or none) as it was.  A failure after the new list landed goes to the
// log only.
TEST_P(RecordsFaults, ANameIsReportedStoredExactlyWhenTheListHoldsIt) {
    const std::string old = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
    const std::string withVera = Cp("[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Вера\r\nПосл=Вера\r\n");
    const std::string veraAlone = Cp("[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n");
    for (const bool fresh : {false, true}) {
        for (const Fault& fault : FAULTS) {
            SCOPED_TRACE(std::string(fresh ? "a new list, " : "a list, ") + fault.name);
            const std::string& before = fresh ? std::string() : old;
            const std::string& after = fresh ? veraAlone : withVera;
            bool sawLogged = false;
            for (std::int64_t n = 1;; ++n) {
                std::filesystem::remove("Names.ini");
                if (!fresh) WriteBytes("Names.ini", old);
                logged.clear();
                const Outcome run = Under(fault, n, [] {
                    const SettledName settled = SettleAndStorePlayerName("Вера", "Names.ini");
                    EXPECT_EQ(settled.name, "Вера");
                    if (!settled.logWarning.empty()) logged.push_back(settled.logWarning);
                    // As a box the window would show.
                    if (settled.storage == NameStorage::Stored) return std::vector<std::string>{};
                    return std::vector<std::string>{"not stored"};
                });
                // A failure after the new list landed is the log's alone.
                if (!logged.empty()) {
                    ASSERT_TRUE(run.boxes.empty()) << logged.front();
                }
                sawLogged = sawLogged || !logged.empty();
                const std::string file = std::filesystem::exists("Names.ini") ? ReadBytes("Names.ini") : "";
                if (run.killed) {
                    ASSERT_TRUE(file == before || file == after) << "killed at call " << n;
                } else if (run.boxes.empty()) {
                    ASSERT_EQ(file, after) << "stored at call " << n;
                } else {
                    ASSERT_EQ(file, before) << "not stored at call " << n;
                }
                if (n > run.calls) {
                    EXPECT_TRUE(run.boxes.empty());
                    break;
                }
            }
            if (!fault.kill) {
                EXPECT_TRUE(sawLogged) << "a folder's sync after the rename fails at some call";
            }
        }
    }
}

#ifdef _WIN32
// Windows has neither unnamed files nor the hard links the POSIX side makes:
// one way to a name.
INSTANTIATE_TEST_SUITE_P(FileSystems, RecordsFaults, ::testing::Values(FileSystemKind{"NamedTemporaries", {}}),
                         [](const auto& info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(FileSystems, RecordsFaults,
                         ::testing::Values(FileSystemKind{"UnnamedFiles", {}},
                                           FileSystemKind{"NamedTemporaries", {0, 0, false, true, false, false}},
                                           FileSystemKind{"FatLike", {0, 0, false, true, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace shtormal
