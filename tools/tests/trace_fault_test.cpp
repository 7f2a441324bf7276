#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tools/tests/run_process.h"
#include "tools/tests/syscall_kill.h"
#include "tools/tests/table_bytes.h"
#include "tools/tests/trace_records_folder.h"

// The trace tool as a real process against a real records folder: killed at
// any moment, racing another one, or given something that is not a table.
namespace shtormal::testing {
namespace {

const char* OPEN_FAILED_BOX = "box Не удается открыть файл таблицы рекордов!";

// Nine old records, results 20 to 60; a won game of the golden trace (15)
// goes on top of them.
std::vector<std::pair<std::string, int>> OldRows() {
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < 9; ++i) rows.emplace_back("Old" + std::to_string(i + 1), 20 + 5 * i);
    return rows;
}

std::vector<std::pair<std::string, int>> WithOnTop(std::vector<std::pair<std::string, int>> top) {
    for (const auto& row : OldRows()) top.push_back(row);
    top.resize(9);
    return top;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class TraceFaults : public TraceRecordsFolder {
protected:
    void WriteTable(const std::string& bytes) const { std::ofstream(Table(), std::ios::binary) << bytes; }

    // A traced run reads its input from a file in dir and keeps its table
    // in a folder of its own beside it, so that the folder holds nothing
    // but what the run leaves.
    std::string InputFile(const std::string& text) const {
        const std::string input = (dir / "input").string();
        std::ofstream(input) << text;
        return input;
    }
    std::filesystem::path RecordsFolder() const {
        const std::filesystem::path records = dir / "records";
        std::filesystem::create_directory(records);
        return records;
    }
};

// Killed at each step that changes a file in turn, from the first to the
// last, a won game leaves the old table or the new one and nothing else.
TEST_F(TraceFaults, AKillAtEveryFileChangeLeavesTheOldOrTheNewTable) {
    const std::string oldTable = Scrambled(OldRows());
    const std::string newTable = Scrambled(WithOnTop({{IVAN, 15}}));
    const std::string input = InputFile(Golden("victory.in"));
    const std::filesystem::path records = RecordsFolder();
    const std::vector<std::string> args = VictoryArgs(records, "Иван");
    int newSeen = 0, leftovers = 0;
    for (int n = 0;; ++n) {
        std::ofstream(records / "Rec.qrx", std::ios::binary | std::ios::trunc) << oldTable;
        const SyscallKillResult r = RunKilledAtFileChange(TRACE_TOOL, args, input, n);
        if (!r.ran) GTEST_SKIP() << "the trace tool cannot be traced here";
        const std::string table = ReadFile((records / "Rec.qrx").string());
        ASSERT_TRUE(table == oldTable || table == newTable)
            << "killed at change " << n << ": " << table.size() << " bytes";
        // A kill in the moment between naming the new table and renaming it
        // leaves that one temporary, which the next game removes.
        const std::vector<std::string> names = FolderNames(records);
        ASSERT_TRUE(
            names == std::vector<std::string>{"Rec.qrx"} ||
            (names.size() == 2 && names[0].rfind(".shtormal-temporary-Rec.qrx-", 0) == 0 && names[0].size() == 34))
            << "killed at change " << n << ": " << ::testing::PrintToString(names);
        if (names.size() == 2) {
            ++leftovers;
            ASSERT_EQ(
                RunProcess(TRACE_TOOL, {"--seed", "1", "--records-dir", records.string()}, "records-view\n").exitCode,
                0);
            ASSERT_EQ(FolderNames(records), std::vector<std::string>{"Rec.qrx"}) << "killed at change " << n;
        }
        if (table == newTable) ++newSeen;
        if (!r.killed) break;
        ASSERT_LT(n, 2000) << "more file changes than a game can make";
    }
    EXPECT_GT(newSeen, 0);
    EXPECT_LE(leftovers, 1) << "only one moment leaves a temporary";
}

// Each file change of a won game failed in turn, with EIO and with ENOSPC,
// while the game goes on: it tells of a table that was not written and of
// none that was; a failure after the new table landed goes to standard
// error as a warning and never to a box.
TEST_F(TraceFaults, AFailedFileChangeIsToldExactlyWhenTheTableWasNotWritten) {
    const std::string oldTable = Scrambled(OldRows());
    const std::string newTable = Scrambled(WithOnTop({{IVAN, 15}}));
    const std::string input = InputFile(Golden("victory.in"));
    const std::filesystem::path records = RecordsFolder();
    const std::vector<std::string> args = VictoryArgs(records, "Иван");
    const std::string folder = std::filesystem::canonical(records).string();
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(error == EIO ? "EIO" : "ENOSPC");
        bool sawBox = false, sawWarning = false;
        for (int n = 0;; ++n) {
            std::ofstream(records / "Rec.qrx", std::ios::binary | std::ios::trunc) << oldTable;
            const SyscallFailResult r = RunFailingFileChange(TRACE_TOOL, args, input, folder, n, error);
            if (!r.ran) GTEST_SKIP() << "the trace tool cannot be traced here";
            const std::string table = ReadFile((records / "Rec.qrx").string());
            std::vector<std::string> boxes;
            for (const std::string& line : SplitLines(r.out))
                if (line.rfind("box ", 0) == 0) boxes.push_back(line);
            const bool warned = r.err.find("shtormal-trace: warning: ") != std::string::npos;
            ASSERT_EQ(r.exitCode, 0) << "failed at change " << n << ": " << r.err;
            if (!boxes.empty()) {
                ASSERT_EQ(table, oldTable) << boxes.front() << " at change " << n;
                ASSERT_FALSE(warned) << r.err;
                sawBox = true;
            } else {
                ASSERT_EQ(table, newTable) << "no box at change " << n;
                sawWarning = sawWarning || warned;
            }
            // A temporary whose removal failed is the next game's to remove.
            for (const std::string& name : FolderNames(records))
                ASSERT_TRUE(name == "Rec.qrx" || name.rfind(".shtormal-temporary-Rec.qrx-", 0) == 0)
                    << "failed at change " << n << ": " << name;
            if (FolderNames(records).size() > 1) {
                ASSERT_EQ(RunProcess(TRACE_TOOL, {"--seed", "1", "--records-dir", records.string()}, "records-view\n")
                              .exitCode,
                          0);
                ASSERT_EQ(FolderNames(records), std::vector<std::string>{"Rec.qrx"}) << "failed at change " << n;
            }
            if (!r.failed) break;
            ASSERT_LT(n, 2000) << "more file changes than a game can make";
        }
        EXPECT_TRUE(sawBox);
        EXPECT_TRUE(sawWarning) << "the folder's sync after the rename fails at some change";
    }
}

// A rewrite of the table is on disk before it counts as done: the new file
// is synced before it is renamed over the old one, and the folder after.
TEST_F(TraceFaults, TheNewTableIsSyncedThenRenamedThenTheFolderSynced) {
#if defined(__x86_64__)
    const std::string input = InputFile(Golden("victory.in"));
    const std::filesystem::path records = RecordsFolder();
    std::ofstream(records / "Rec.qrx", std::ios::binary) << Scrambled(OldRows());
    const SyscallKillResult r = RunKilledAtFileChange(TRACE_TOOL, VictoryArgs(records, "Иван"), input, -1);
    if (!r.ran) GTEST_SKIP() << "the trace tool cannot be traced here";
    const std::vector<long>& calls = r.calls;
    const auto isRename = [](long c) { return c == SYS_rename || c == SYS_renameat || c == SYS_renameat2; };
    const auto rename = std::find_if(calls.begin(), calls.end(), isRename);
    ASSERT_NE(rename, calls.end()) << "the table was not replaced";
    ASSERT_NE(std::find(calls.begin(), rename, SYS_fsync), rename) << "the new table was not synced first";
    EXPECT_NE(std::find(rename + 1, calls.end(), SYS_fsync), calls.end()) << "the folder was not synced after";
    EXPECT_EQ(std::find_if(rename + 1, calls.end(), isRename), calls.end()) << "one rename for one rewrite";
#else
    GTEST_SKIP() << "system calls are followed on x86-64 only";
#endif
}

// Killed at each step of writing the first, default table, the game leaves
// no table or a whole one.
TEST_F(TraceFaults, AKillWhileCreatingLeavesNoTableOrAWholeOne) {
    const std::string input = InputFile("records-view\n");
    const std::filesystem::path records = RecordsFolder();
    for (int n = 0;; ++n) {
        std::filesystem::remove(records / "Rec.qrx");
        const SyscallKillResult r =
            RunKilledAtFileChange(TRACE_TOOL, {"--seed", "1", "--records-dir", records.string()}, input, n);
        if (!r.ran) GTEST_SKIP() << "the trace tool cannot be traced here";
        if (std::filesystem::exists(records / "Rec.qrx")) {
            ASSERT_EQ(std::filesystem::file_size(records / "Rec.qrx"), 216u) << "killed at change " << n;
        }
        for (const std::string& name : FolderNames(records))
            ASSERT_TRUE(name == "Rec.qrx" || name.rfind(".shtormal-temporary-Rec.qrx-", 0) == 0)
                << "killed at change " << n;
        if (!r.killed) break;
        ASSERT_LT(n, 2000) << "more file changes than a game can make";
    }
}

// Two games won at the same moment: both entries are in the table, or one
// game said the table is in use and the table holds the other's entry; the
// old records are never lost.
TEST_F(TraceFaults, TwoGamesWinningTogetherLoseNothing) {
    const std::string bothIvanFirst = Scrambled(WithOnTop({{IVAN, 15}, {PETR, 15}}));
    const std::string bothPetrFirst = Scrambled(WithOnTop({{PETR, 15}, {IVAN, 15}}));
    const std::string onlyIvan = Scrambled(WithOnTop({{IVAN, 15}}));
    const std::string onlyPetr = Scrambled(WithOnTop({{PETR, 15}}));
    for (int round = 0; round < 8; ++round) {
        WriteTable(Scrambled(OldRows()));
        ProcessResult ivan, petr;
        const pid_t other = ::fork();
        if (other == 0) {
            const ProcessResult r = Victory("Пётр");
            const bool refused = r.out.find(OPEN_FAILED_BOX) != std::string::npos;
            ::_exit(r.exitCode != 0 ? 3 : refused ? 1 : 0);
        }
        ivan = Victory("Иван");
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "round " << round;
        ASSERT_EQ(ivan.exitCode, 0);
        const bool petrRefused = WEXITSTATUS(status) == 1;
        const bool ivanRefused = ivan.out.find(OPEN_FAILED_BOX) != std::string::npos;
        ASSERT_FALSE(ivanRefused && petrRefused) << "round " << round;
        const std::string table = RecordsFile();
        if (ivanRefused) {
            EXPECT_EQ(table, onlyPetr) << "round " << round;
        } else if (petrRefused) {
            EXPECT_EQ(table, onlyIvan) << "round " << round;
        } else {
            EXPECT_TRUE(table == bothIvanFirst || table == bothPetrFirst) << "round " << round;
        }
        EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"Rec.qrx"});
    }
}

struct SpecialTable {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* box;  // what the game says
};

void PrintTo(const SpecialTable& c, std::ostream* os) { *os << c.what; }

class SpecialTableFile : public TraceFaults, public ::testing::WithParamInterface<SpecialTable> {};

// Whatever stands under the table's name, the game neither hangs nor
// crashes nor reads without end.
TEST_P(SpecialTableFile, NeitherHangsNorCrashes) {
    ProcessOptions options;
    options.timeout = std::chrono::seconds(20);
    for (const bool won : {false, true}) {
        std::filesystem::remove_all(Table());
        GetParam().make(Table());
        const ProcessResult r =
            won ? Victory("Иван", options)
                : RunProcess(TRACE_TOOL, {"--seed", "1", "--records-dir", dir.string()}, "records-view\n", options);
        ASSERT_FALSE(r.timedOut) << (won ? "won game" : "records view");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("box ") + GetParam().box), std::string::npos) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialTableFile,
    ::testing::Values(SpecialTable{"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                                   "Не удается открыть файл таблицы рекордов"},
                      SpecialTable{"LinkToDevZero",
                                   [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
                                   "Не удается открыть файл таблицы рекордов"},
                      SpecialTable{"Folder", [](const auto& p) { std::filesystem::create_directory(p); },
                                   "Не удается открыть файл таблицы рекордов"},
                      // Five gigabytes that read as zeros: a damaged table, reset.
                      SpecialTable{"HugeFile",
                                   [](const auto& p) {
                                       { std::ofstream(p) << ""; }
                                       ASSERT_EQ(::truncate(p.c_str(), 5ll << 30), 0);
                                   },
                                   "Повреждена таблица рекордов"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace shtormal::testing
