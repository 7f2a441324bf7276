/*
 * Runs the trace tool as a child process and compares the records tables it leaves in a folder,
 * byte for byte, with tables built apart from the tool's own code. A test puts the folder into the
 * state it needs, runs the tool, then checks exit status, trace lines and files. A run can itself
 * create a missing table, so a check that a table is absent has to come before any view that would
 * make it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/tests/run_process.h"
#include "tools/tests/table_bytes.h"
#include "tools/tests/trace_records_folder.h"

namespace shtormal::testing {
namespace {

// The table with these rows on top and the default rows below them.
std::string ScrambledOverDefaults(std::vector<std::pair<std::string, int>> top) {
    while (top.size() < 9) top.emplace_back(UNNAMED, 99);
    // One winner on top leaves eight default rows, and an empty list gives nine. A list that
    // already has nine rows or more goes through uncut.
    return Scrambled(top);
}

class RecordsTrace : public TraceRecordsFolder {};

TEST_F(RecordsTrace, WonGameFromAnEmptyFolderWritesTheWinnerFirst) {
    const ProcessResult r = Victory("Иван");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The golden victory with the new-record dialog after "records 15".
    std::vector<std::string> expected = SplitLines(Golden("victory.out"));
    const auto at = std::find(expected.begin(), expected.end(), "records 15");
    // The insertion at at + 1 needs a real element, so a golden trace without that line has to
    // stop the test here.
    ASSERT_NE(at, expected.end());
    // The dialog sets a space before the name and pads it wider than the records view further
    // down, so the two kinds of row cannot share one text.
    std::vector<std::string> dialog = {"new-record-dialog 0", "row 1 | Иван              |15"};
    for (int n = 2; n <= 9; ++n) dialog.push_back("row " + std::to_string(n) + " | Безымянный        |99");
    expected.insert(at + 1, dialog.begin(), dialog.end());
    EXPECT_EQ(SplitLines(r.out), expected);

    const std::string file = RecordsFile();
    // Nine rows of 24 bytes: the digit, two spaces, 17 for the name, a space, a two-digit result
    // and LF.
    EXPECT_EQ(file.size(), 216u);
    EXPECT_EQ(file, ScrambledOverDefaults({{IVAN, 15}}));

    // The same result again goes below the older one.
    ASSERT_EQ(Victory("Иван").exitCode, 0);
    // Two entries leave room for seven default rows: the table stays at nine and its last row has
    // dropped out.
    EXPECT_EQ(RecordsFile(), ScrambledOverDefaults({{IVAN, 15}, {IVAN, 15}}));

    // The records view shows the table as it is now.
    const ProcessResult view = RunProcess(TRACE_TOOL, {"--seed", "1", "--records-dir", dir.string()}, "records-view\n");
    ASSERT_EQ(view.exitCode, 0) << view.err;
    std::vector<std::string> viewLines = {"wave 167", "records-view", "row 1 |Иван            |15",
                                          "row 2 |Иван            |15"};
    for (int n = 3; n <= 9; ++n) viewLines.push_back("row " + std::to_string(n) + " |Безымянный      |99");
    const std::vector<std::string> got = SplitLines(view.out);
    // The trace goes on after the rows, so the beginning alone is compared; this keeps the end of
    // that range inside got.
    ASSERT_GE(got.size(), viewLines.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(viewLines.size())), viewLines);
}

// A won game at the easy level goes into the easy level's table beside
// Rec.qrx, which stays the normal level's; each level's view shows its own.
TEST_F(RecordsTrace, EachLevelKeepsItsOwnTable) {
    std::vector<std::string> args = SplitWords(Golden("easy-level.args"));
    for (const std::string& a :
         {std::string("--records-dir"), dir.string(), std::string("--name"), std::string("Иван")})
        args.push_back(a);
    const ProcessResult won = RunProcess(TRACE_TOOL, args, Golden("easy-level.in"));
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_NE(won.out.find("records 15\nnew-record-dialog 0\n"), std::string::npos) << won.out;
    EXPECT_EQ(ReadFile((dir / "Rec-easy.qrx").string()), ScrambledOverDefaults({{IVAN, 15}}));
    // This must be checked before the views below, because viewing the normal level creates its
    // table.
    EXPECT_FALSE(std::filesystem::exists(Table())) << "the normal level's table is not touched";

    const auto view = [this](const char* level) {
        return RunProcess(TRACE_TOOL, {"--seed", "1", "--level", level, "--records-dir", dir.string()},
                          "records-view\n");
    };
    EXPECT_NE(view("easy").out.find("row 1 |Иван            |15"), std::string::npos);
    for (const char* level : {"normal", "strong"}) {
        const ProcessResult r = view(level);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("row 1 |Безымянный      |99"), std::string::npos) << level;
    }
    EXPECT_EQ(ReadFile(Table().string()), ScrambledOverDefaults({})) << "each view makes its level's default table";
    EXPECT_EQ(ReadFile((dir / "Rec-strong.qrx").string()), ScrambledOverDefaults({}));
    EXPECT_EQ(ReadFile((dir / "Rec-easy.qrx").string()), ScrambledOverDefaults({{IVAN, 15}}));
}

TEST_F(RecordsTrace, DamagedTableIsReportedAndReplaced) {
    // One byte short of a whole table, and no row text either: 'x' XORed with '&' is '^'. The
    // temporary stream closes at the end of this statement, so the bytes are in the file before
    // the tool starts.
    std::ofstream(dir / "Rec.qrx", std::ios::binary) << std::string(215, 'x');
    const ProcessResult r = RunProcess(TRACE_TOOL, {"--seed", "1", "--records-dir", dir.string()}, "records-view\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "records-view");
    // The box text holds a line break, which the trace shows as a backslash and an n, so that a
    // box stays on one line.
    EXPECT_EQ(lines[2], "box Повреждена таблица рекордов.\\nОна будет обнулена!");
    EXPECT_EQ(lines[3], "row 1 |Безымянный      |99");
    EXPECT_EQ(RecordsFile().size(), 216u);
}

// A run refused for its input changes no file, even when the bad line comes
// after a won game.
TEST_F(RecordsTrace, ABadLineAfterAWinLeavesTheTable) {
    // The golden victory scores 15, which would go above both 20 and 30, so a write after the win
    // would change these bytes.
    const std::string table = ScrambledOverDefaults({{IVAN, 20}, {IVAN, 30}});
    std::ofstream(dir / "Rec.qrx", std::ios::binary) << table;
    std::vector<std::string> args = SplitWords(Golden("victory.args"));
    for (const char* a : {"--records-dir", dir.c_str()}) args.push_back(a);
    const ProcessResult r = RunProcess(TRACE_TOOL, args, Golden("victory.in") + "bogus\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(RecordsFile(), table);
}

TEST_F(RecordsTrace, WithoutTheOptionNoFileIsTouched) {
    // The tool runs with dir as its working directory, so a table written under a relative name
    // would show up there.
    const ProcessResult r =
        RunProcess(TRACE_TOOL, SplitWords(Golden("victory.args")), Golden("victory.in"), dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, Golden("victory.out"));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(RecordsTraceArguments, RefusesWhatTheTableCannotTake) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The first name has 17 characters, one more than is accepted. The second has a letter that
    // code page 1251, used for names in the table, lacks.
    const Case cases[] = {
        {{"--seed", "1", "--name", "Семнадцать знаков"}, "--name"},
        {{"--seed", "1", "--name", "Jörg"}, "--name"},
        {{"--seed", "1", "--name"}, "--name"},
        {{"--seed", "1", "--records-dir"}, "--records-dir"},
        {{"--seed", "1", "--records-dir", "/nonexistent/shtormal"}, "--records-dir"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunProcess(TRACE_TOOL, c.args, "");
        EXPECT_EQ(r.exitCode, 2) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // The longest name accepted: 16 characters, though 31 bytes in UTF-8, so the limit counts
    // characters and not bytes.
    EXPECT_EQ(RunProcess(TRACE_TOOL, {"--seed", "1", "--name", "Шестнадцать букв"}, "").exitCode, 0);
}

}  // namespace
}  // namespace shtormal::testing
