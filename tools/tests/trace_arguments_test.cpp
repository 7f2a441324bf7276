/*
 * Checks how the trace tool takes its command line and its standard input, from malformed
 * arguments to closed streams and endless input, and what a few accepted runs print. A refusal
 * means exit status 2, a message on standard error and an empty standard output, which shows that
 * good lines ahead of a bad one were not played. Cases that need special redirections go through a
 * shell. Tests of accepted runs often compare two traces made with the same seed, so that a
 * difference comes from the one argument or input line that was changed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/tests/run_process.h"
#include "tools/tests/trace_records_folder.h"

namespace shtormal::testing {
namespace {

// One refused call. The name becomes the end of the test's name, so it has to be unique among the
// cases and made of letters and digits.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string mentions;  // part of the message on standard error
};

// GoogleTest finds this through the namespace of BadCase, so it has to stay beside the struct.
// Without it a parameter would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class TraceRefusesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(TraceRefusesTest, ExitsWithStatusTwoAndOneLineNamingTheProblem) {
    const BadCase& c = GetParam();
    const ProcessResult r = RunProcess(TRACE_TOOL, c.args, c.input);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    // The first line break is also the last character. An empty message would pass this too, as
    // find gives npos and size() - 1 wraps round to the same value; the search for c.mentions
    // above rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.out, "") << "nothing runs";
}

// The first and last cells of a fleet that keeps the rules: each ship down
// its own column, every other column; the one-cell ships below.
const std::string OWN_FLEET = "0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46 88 88";

INSTANTIATE_TEST_SUITE_P(
    Cases, TraceRefusesTest,
    ::testing::Values(
        BadCase{"NoArguments", {}, "", "usage"}, BadCase{"SeedWithoutValue", {"--seed"}, "", "--seed"},
        BadCase{"NegativeSeed", {"--seed", "-1"}, "", "--seed"},
        BadCase{"SeedNotANumber", {"--seed", "12x"}, "", "--seed"},
        BadCase{"SeedBeyond32Bits", {"--seed", "4294967296"}, "", "--seed"},
        BadCase{"AnswerNeitherYesNorNo", {"--seed", "1", "--answers", "yes,maybe"}, "", "--answers"},
        BadCase{"UnknownArgument", {"--seed", "1", "--colour"}, "", "--colour"},
        BadCase{"CellOffTheGrid", {"--seed", "1"}, "start\n10 3\n", "line 2"},
        BadCase{"CellWithOneNumber", {"--seed", "1"}, "start\n3\n", "line 2"},
        BadCase{"TrailingSpace", {"--seed", "1"}, "# fine\n\nstart \n", "line 3"},
        BadCase{"RecordsViewWithoutFolder", {"--seed", "1"}, "records-view\n", "records-view"},
        // Shown quoted, on one line, whatever they hold.
        BadCase{"ArgumentWithALineBreak", {"--seed", "1", "--bad\nx"}, "", "\"--bad\\nx\""},
        BadCase{"NameWithALineBreak", {"--seed", "1", "--name", "Ann\nrow 1"}, "", "\"Ann\\nrow 1\""},
        BadCase{"NameWithAnEscape", {"--seed", "1", "--name", "Ann\x1B"}, "", "\"Ann\\x1B\""},
        BadCase{"LineWithAnEscape", {"--seed", "1"}, "start\n\x1B[2J\n", "line 2: not an input line: \"\\x1B[2J\""},
        BadCase{"LevelWithoutValue", {"--seed", "1", "--level"}, "", "--level needs easy, normal or strong"},
        BadCase{"LevelNotKnown", {"--seed", "1", "--level", "hard"}, "", "--level needs easy, normal or strong"},
        BadCase{"PlaceBeforeAnyDeal",
                {"--seed", "1"},
                "place " + OWN_FLEET + "\nstart\n",
                "line 1: place needs a start or new line before it"},
        BadCase{"PlaceWithNineShips",
                {"--seed", "1"},
                "start\nplace 0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46\n",
                "line 2: place: needs 20 cell codes"},
        BadCase{"PlaceWithAWord",
                {"--seed", "1"},
                "start\nplace 0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46 a 88\n",
                "line 2: place: not a cell code: \"a\""},
        BadCase{"PlaceOffTheBoard",
                {"--seed", "1"},
                "start\nplace 0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46 88 100\n",
                "not a cell code: \"100\""},
        BadCase{"PlaceAcrossTwoColumns",
                {"--seed", "1"},
                "start\nplace 0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46 89 90\n",
                "line 2: place: ship 10, 89 to 90, lies in neither one column nor one row"},
        BadCase{"PlaceInTheWrongOrder",
                {"--seed", "1"},
                "start\nplace 20 22 0 3 40 42 60 61 64 65 80 81 6 6 28 28 46 46 88 88\n",
                "line 2: place: ship 1 has 3 cells where the fleet's order (4, 3, 3, 2, 2, 2, 1, 1, 1, 1) wants 4"},
        BadCase{"PlaceTouchingAtACorner",
                {"--seed", "1"},
                "start\nplace 0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46 73 73\n",
                "line 2: place: ship 10 touches ship 5 at a corner"},
        BadCase{"PlaceTouchingAtASide",
                {"--seed", "1"},
                "start\nplace 0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46 74 74\n",
                "line 2: place: ship 10 touches ship 5 at a side"},
        BadCase{"PlaceOverlapping",
                {"--seed", "1"},
                "start\nplace 0 3 20 22 40 42 60 61 64 65 80 81 6 6 28 28 46 46 65 65\n",
                "line 2: place: ship 10 shares a cell with ship 5"},
        BadCase{"ABadPlaceAfterMoves", {"--seed", "1"}, "start\n0 0\n0 1\nplace 0 3\n", "line 4: place"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the tool through the shell, for redirections the test harness does
// not make itself.
ProcessResult RunInShell(const std::string& redirectedCall, const std::string& input = "") {
    // The shell takes the argument after the script as $0, so the tool's path needs no quoting of
    // its own. With exec the tool replaces the shell, and the exit status is the tool's. The text
    // of redirectedCall is read as shell code, so callers quote their arguments.
    return RunProcess("/bin/sh", {"-c", "exec \"$0\" " + redirectedCall, TRACE_TOOL}, input);
}

TEST(TraceTool, AnOutputThatCannotBeWrittenFailsTheRun) {
    // Writes to /dev/full fail with ENOSPC, as on a full disk.
    const ProcessResult r = RunInShell("--seed 7 >/dev/full", "start\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// A standard stream the caller closed, or an input that cannot be read: the
// run is refused in one line before anything runs, and nothing is written
// where a closed stream's number would lead (the first file the tool opened
// would take it: the records table).
using ClosedStandardStream = TraceRecordsFolder;

TEST_F(ClosedStandardStream, AClosedOrUnreadableStreamIsRefusedInOneLineAndTouchesNoFile) {
    struct Case {
        const char* name;
        const char* redirection;
        std::string mentions;
    };
    // With both streams closed, the input is the one reported. In the last case descriptor 0 is
    // open, but for writing, so the fault shows when the tool reads and the message is a different
    // one.
    const Case cases[] = {
        {"input", "<&-", "standard input is closed"},
        {"output", ">&-", "standard output is closed"},
        {"input and output", "<&- >&-", "standard input is closed"},
        {"input open for writing alone", "0>/dev/null", "cannot read the input"},
    };
    std::string call;
    // The single quotes keep each argument one word, provided it holds no single quote itself. The
    // space at the end matters too: without it the digit of "0>" or "2>&-" would join the last
    // argument instead of naming a descriptor.
    for (const std::string& arg : VictoryArgs(dir, "Иван")) call += "'" + arg + "' ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = RunInShell(call + c.redirection, Golden("victory.in"));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        // The folder is shared by all the cases and must still be empty after each, so the run
        // that does write a table comes after the loop.
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << "no file is touched";
    }
    // Without its error output it still plays, and says nothing.
    const ProcessResult quiet = RunInShell(call + "2>&-", Golden("victory.in"));
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
    // The win was recorded, and the table has its exact size, so no text meant for the closed
    // stream was added to it.
    EXPECT_EQ(RecordsFile().size(), 216u);
}

TEST(TraceTool, AFolderAsInputIsRefused) {
    // The shell can open a folder for reading; it is the read that fails, so the tool has to find
    // this out for itself.
    const ProcessResult r = RunInShell("--seed 7 </");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("folder"), std::string::npos) << r.err;
}

// Standard input with a line that never ends, or with no end at all, is
// refused once it passes bounds far beyond any session, before it fills the
// memory: one line naming the problem, exit 2, nothing played.
TEST(TraceTool, AnEndlessInputIsRefusedWithinBounds) {
    struct Case {
        const char* name;
        std::string script;
        std::string mentions;
    };
    // /dev/zero gives bytes without a line feed, so the bound on one line applies. The second case
    // sends valid comment lines, so the total is what stops it; a pipeline's exit status is that
    // of its last command, here the tool, and yes ends once nobody reads its output.
    const Case cases[] = {
        {"no line end", "exec \"$0\" --seed 1 </dev/zero", "line 1: longer than 4096 bytes"},
        {"endless lines", "yes '# a comment' | \"$0\" --seed 1", "the input is longer than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessOptions options;
        // Shorter than the default minute; a tool that went on reading would be killed and
        // reported through timedOut.
        options.timeout = std::chrono::seconds(30);
        const ProcessResult r = RunProcess("/bin/sh", {"-c", c.script, TRACE_TOOL}, "", options);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // Just within the bounds, a session runs.
    const ProcessResult within = RunProcess(TRACE_TOOL, {"--seed", "1"}, "#" + std::string(4095, 'x') + "\nstart\n");
    // The comment line is 4096 bytes, '#' and 4095 more, so the limit itself is allowed and the
    // line feed is not counted.
    EXPECT_EQ(within.exitCode, 0) << within.err;
}

TEST(TraceTool, ABadLineAnywhereStopsTheRunBeforeItStarts) {
    // The first three lines are valid and would leave a trace if lines were played as they are
    // read.
    const ProcessResult r = RunProcess(TRACE_TOOL, {"--seed", "7"}, "start\n0 0\n0 1\nbogus\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
}

TEST(TraceTool, StartsWithTheStartupSoundAndDumpsTheState) {
    const ProcessResult r = RunProcess(TRACE_TOOL, {"--seed", "7"}, "# nothing but comments\n\n");
    EXPECT_EQ(r.exitCode, 0);
    // The part before the first line break, so the sound has to come ahead of everything else in
    // the trace.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "wave 167");
    EXPECT_NE(r.out.find("\nstate playerSunk=0 "), std::string::npos);
    EXPECT_NE(r.out.find("started=0"), std::string::npos);
}

TEST(TraceTool, ClickBeforeTheFirstStartDoesNothing) {
    const ProcessResult r = RunProcess(TRACE_TOOL, {"--seed", "7"}, "3 3\noutside\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("message"), std::string::npos);
    EXPECT_EQ(r.out.find("start-button"), std::string::npos);
}

TEST(TraceTool, StartIsRefusedWhileTheButtonIsOff) {
    const ProcessResult r = RunProcess(TRACE_TOOL, {"--seed", "7"}, "start\n0 0\nstart\n");
    EXPECT_EQ(r.exitCode, 0);
    // The refused press is the last input line, so its one line stands directly before the final
    // dump.
    EXPECT_NE(r.out.find("start-disabled\nstate "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("seed 8"), std::string::npos) << "a refused press does not read the clock";
}

// The dump's line that starts with this name.
std::string DumpLine(const std::string& out, const std::string& name) {
    // The line break in front ties the name to the start of a line, which also means the first
    // line of the output is never found. The space behind it keeps "computerFleet" from matching
    // "computerFleetCells". A name that is absent gives an empty string.
    const std::size_t at = out.find("\n" + name + " ");
    return at == std::string::npos ? "" : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

TEST(TraceTool, PlaceAfterADealPutsThePlayersFleetAndNothingElse) {
    const ProcessResult dealt = RunProcess(TRACE_TOOL, {"--seed", "7"}, "start\n");
    const ProcessResult placed = RunProcess(TRACE_TOOL, {"--seed", "7"}, "start\nplace " + OWN_FLEET + "\n");
    ASSERT_EQ(placed.exitCode, 0) << placed.err;
    // One digit for each of the 100 cells, in the order of the cell codes, giving the length of
    // the ship there or 0. The text starts 4444001 because cells 0 to 3 hold the four-cell ship
    // and cell 6 a one-cell ship.
    EXPECT_EQ(DumpLine(placed.out, "playerFleet"),
              "playerFleet "
              "4444001000000000000033300000100000000000333000100000000000002200220000000000000022000000100000000000");
    EXPECT_EQ(DumpLine(placed.out, "computerFleet"), DumpLine(dealt.out, "computerFleet"));
    EXPECT_EQ(DumpLine(placed.out, "computerFleetCells"), DumpLine(dealt.out, "computerFleetCells"));
    EXPECT_EQ(placed.out.substr(0, dealt.out.find("\nstate ")), dealt.out.substr(0, dealt.out.find("\nstate ")))
        << "the deal's lines come first, unchanged";
    EXPECT_NE(placed.out.find("\nempty "), std::string::npos);
}

TEST(TraceTool, PlaceAfterTheFirstShotIsRefusedInTheTrace) {
    const ProcessResult shot = RunProcess(TRACE_TOOL, {"--seed", "7"}, "start\n0 0\n");
    const ProcessResult refused = RunProcess(TRACE_TOOL, {"--seed", "7"}, "start\n0 0\nplace " + OWN_FLEET + "\n");
    // A well-formed fleet that comes too late is an event in the game and not a bad input line, so
    // the run still succeeds.
    EXPECT_EQ(refused.exitCode, 0) << refused.err;
    const std::size_t dump = shot.out.find("\nstate ");
    // The first part keeps the line break before "state" and the last part begins with that same
    // break, so the inserted text becomes a line of its own.
    EXPECT_EQ(refused.out, shot.out.substr(0, dump + 1) + "placement-closed" + shot.out.substr(dump))
        << "one line, and the game as it was";
}

TEST(TraceTool, TheNormalLevelIsTheDefault) {
    const std::string input = "start\n0 0\n5 5\n9 9\n3 7\n";
    const ProcessResult plain = RunProcess(TRACE_TOOL, {"--seed", "424242"}, input);
    const ProcessResult normal = RunProcess(TRACE_TOOL, {"--seed", "424242", "--level", "normal"}, input);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(normal.out, plain.out);
    for (const char* level : {"easy", "strong"}) {
        const ProcessResult other = RunProcess(TRACE_TOOL, {"--seed", "424242", "--level", level}, input);
        EXPECT_EQ(other.exitCode, 0) << other.err;
        // The level changes the play after the deal, so the whole traces differ while the player's
        // fleet below is the same. The difference is checked for this seed and these four cells.
        EXPECT_NE(other.out, plain.out) << level << " fires elsewhere";
        EXPECT_EQ(DumpLine(other.out, "playerFleet"), DumpLine(plain.out, "playerFleet")) << "the same deal";
    }
}

}  // namespace
}  // namespace shtormal::testing
