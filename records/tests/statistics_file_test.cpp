/*
 * Checks how won and lost games become running tallies, how the tallies become text, and how that
 * text lives in a file in the game's folder. The first part works in memory: games are counted
 * into a Tally, and a sample is written as text and parsed back, whole or damaged in one place.
 * The second part counts games through StatisticsFile in a temporary folder, then compares the
 * bytes on disk with the text the expected tallies give. Warnings go to a Log that keeps them, so
 * a test can see what was told and how often.
 */
#include "records/statistics_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The log, line by line.
class Log final : public WarningSink {
public:
    // Keeps warnings in the order they come, so that the size of lines shows a repeated warning
    // and its back is the newest one.
    void LogWarning(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// One game to count; the lost games here carry a result of 0, which must reach neither the best
// nor the total.
struct Game {
    bool won;
    int result;
};

// The name becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores. A Tally in braces reads as played, won, best, total, run,
// longest.
struct TallyCase {
    const char* name;
    std::vector<Game> games;
    Tally expected;
};

// GoogleTest finds this by the argument's type and shows the case by name instead of dumping its
// bytes.
void PrintTo(const TallyCase& c, std::ostream* os) { *os << c.name; }

class TallyTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(TallyTest, CountsEachGame) {
    Tally t;
    for (const Game& g : GetParam().games) t.Count(g.won, g.result);
    // Whole tallies are compared, so a field that changed by mistake fails the case as surely as
    // one that failed to change.
    EXPECT_EQ(t, GetParam().expected);
}

// In the broken run the five wins total 40+30+50+20+45 = 185 with 20 as the best; the loss ends a
// run of 3, and the two wins after it leave run 2 and longest 3. In the last case 5 is counted as
// 10 and 120 as 99, hence best 10 and total 109.
INSTANTIATE_TEST_SUITE_P(
    Cases, TallyTest,
    ::testing::Values(TallyCase{"NoGames", {}, {}}, TallyCase{"OneLoss", {{false, 0}}, {1, 0, 0, 0, 0, 0}},
                      TallyCase{"OneWin", {{true, 34}}, {1, 1, 34, 34, 1, 1}},
                      // Three wins, a loss, two wins: the run starts again,
                      // the longest stays.
                      TallyCase{"ARunBrokenByALoss",
                                {{true, 40}, {true, 30}, {true, 50}, {false, 0}, {true, 20}, {true, 45}},
                                {6, 5, 20, 185, 2, 3}},
                      TallyCase{"AResultBeyondTheTableIsTakenIntoIt", {{true, 5}, {true, 120}}, {2, 2, 10, 109, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tally, TheMeanIsTheWonGamesResultsOverTheirNumber) {
    Tally t;
    // With no game won there is nothing to divide by, and the mean is plainly 0.
    EXPECT_EQ(t.MeanResult(), 0.0);
    t.Count(true, 30);
    t.Count(false, 0);
    t.Count(true, 45);
    // (30 + 45) / 2 = 37.5: the loss is not in the divisor, or the mean would be 25.
    EXPECT_DOUBLE_EQ(t.MeanResult(), 37.5);
}

// Numbers that games could really give, since the parser refuses others: seven wins at Normal with
// best 34 can total 320. Strong is left unset to show that a level without games still gets its
// line. The damage cases search this text for exact pieces, so a number changed here must be
// changed there too.
Statistics Sample() {
    Statistics s;
    s.At(Level::Easy) = {3, 2, 31, 74, 0, 2};
    s.At(Level::Normal) = {12, 7, 34, 320, 3, 4};
    s.network = {1, 1, 55, 55, 1, 1};
    return s;
}

TEST(StatisticsText, IsTheFileLineByLineAndReadsBack) {
    const std::string text = StatisticsText(Sample());
    EXPECT_EQ(text,
              "shtormal statistics 1\n"
              "easy played=3 won=2 best=31 total=74 run=0 longest=2\n"
              "normal played=12 won=7 best=34 total=320 run=3 longest=4\n"
              "strong played=0 won=0 best=0 total=0 run=0 longest=0\n"
              "network played=1 won=1 best=55 total=55 run=1 longest=1\n");
    std::string problem;
    // A refused text gives nullopt, which equals no Statistics, and the parser's reason is then
    // printed.
    EXPECT_EQ(ParseStatistics(text, problem), Sample()) << problem;
}

// The piece in mentions need only occur somewhere in the parser's message, so the rest of the
// wording is free to change.
struct DamageCase {
    const char* name;
    std::string from, to;  // the sample's text with from replaced by to
    std::string mentions;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStatisticsTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStatisticsTest, IsRefusedWithWhatIsWrong) {
    const DamageCase& c = GetParam();
    std::string text = StatisticsText(Sample());
    // Only the first match is replaced, so from must occur first in the line the case is about.
    // The check below stops a case whose piece is no longer in the text; replace would throw at
    // npos.
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    std::string problem;
    EXPECT_EQ(ParseStatistics(text, problem), std::nullopt);
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
}

// Each case breaks one rule. The impossible numbers go by the normal line's 7 wins: 6 games played
// are too few, 700 is more than 7 wins of at most 99 can total (693), and a run of 5 exceeds the
// longest of 4. The extra line is an empty one put before network, and "longest=1" loses the
// newline that ends the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStatisticsTest,
    ::testing::Values(DamageCase{"CutShort", "longest=1\n", "longest=1", "whole line"},
                      DamageCase{"AnotherFirstLine", "statistics 1", "statistics 2", "first line"},
                      DamageCase{"ALineMissing", "strong played=0 won=0 best=0 total=0 run=0 longest=0\n", "",
                                 "4 lines, not 5"},
                      DamageCase{"ALineTooMany", "network", "\nnetwork", "6 lines"},
                      DamageCase{"LevelsSwapped", "easy", "hard", "the line of easy is missing"},
                      DamageCase{"NotANumber", "played=12", "played=1x", "normal: played is not a number"},
                      DamageCase{"ANegativeNumber", "won=7", "won=-7", "normal: won is not a number"},
                      DamageCase{"ThirteenDigits", "total=320", "total=1000000000000", "total is not a number"},
                      DamageCase{"AFieldMissing", " run=3", "", "no run"},
                      DamageCase{"AFieldTooMany", "longest=4", "longest=4 lost=5", "more than its fields"},
                      DamageCase{"MoreWonThanPlayed", "played=12", "played=6", "no games can give"},
                      DamageCase{"AWinWithoutABest", "best=34", "best=0", "no games can give"},
                      DamageCase{"ABestBelowTen", "best=34", "best=9", "no games can give"},
                      DamageCase{"ATotalBeyondEveryWin", "total=320", "total=700", "no games can give"},
                      DamageCase{"ARunLongerThanTheLongest", "run=3", "run=5", "no games can give"},
                      DamageCase{"ACarriageReturn", "longest=4\n", "longest=4\r\n", "normal: longest is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

class StatisticsFileTest : public test::InTempDir {
protected:
    Log log;
    // Declared after log because members are made in order and destroyed in reverse: the log is
    // there for as long as the file object that warns through it.
    StatisticsFile file{".", log};
};

TEST_F(StatisticsFileTest, AMissingFileCountsFromZeroAndTheLogHearsOnce) {
    EXPECT_EQ(file.Load(), Statistics{});
    // The second load finds the file still missing but must not warn again.
    EXPECT_EQ(file.Load(), Statistics{});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("No statistics file"), std::string::npos) << log.lines[0];
    ASSERT_TRUE(file.CountGame(Level::Strong, true, 42));
    Statistics expected;
    expected.At(Level::Strong) = {1, 1, 42, 42, 1, 1};
    EXPECT_EQ(ReadBytes(STATISTICS_FILE_NAME), StatisticsText(expected));
    // Read back through the same object, which must now take the counts from the new file without
    // another warning.
    EXPECT_EQ(file.Load(), expected);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(test::FolderEntries("."), std::vector<std::string>{STATISTICS_FILE_NAME}) << "nothing else left behind";
}

TEST_F(StatisticsFileTest, EachLevelAndTheNetworkGamesCountApart) {
    ASSERT_TRUE(file.CountGame(Level::Easy, true, 30));
    ASSERT_TRUE(file.CountGame(Level::Normal, false, 0));
    ASSERT_TRUE(file.CountNetworkGame(true, 25));
    // A second game running at the same time counts into the same file.
    Log otherLog;
    StatisticsFile other(".", otherLog);
    ASSERT_TRUE(other.CountGame(Level::Easy, true, 20));
    // This object last wrote before the other one's win of 20, so it must read the file afresh
    // before counting. Counting on from its own older numbers would lose that win and give Easy 2
    // played and 1 won, not 3 and 2.
    ASSERT_TRUE(file.CountGame(Level::Easy, false, 0));
    const Statistics s = file.Load();
    // Wins of 30 and 20, then a loss: total 50, best 20, the run back at 0 and the longest still
    // 2, though two objects did the counting.
    EXPECT_EQ(s.At(Level::Easy), (Tally{3, 2, 20, 50, 0, 2}));
    EXPECT_EQ(s.At(Level::Normal), (Tally{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.At(Level::Strong), Tally{});
    EXPECT_EQ(s.network, (Tally{1, 1, 25, 25, 1, 1}));
}

struct FileDamage {
    const char* name;
    std::string bytes;
};

void PrintTo(const FileDamage& c, std::ostream* os) { *os << c.name; }

class DamagedStatisticsFileTest : public test::InTempDir, public ::testing::WithParamInterface<FileDamage> {};

// The game's own file, damaged: counted from zero, told once, and the next
// game replaces it.
TEST_P(DamagedStatisticsFileTest, StartsAgainFromZeroAndIsReplaced) {
    WriteBytes(STATISTICS_FILE_NAME, GetParam().bytes);
    Log log;
    StatisticsFile file(".", log);
    EXPECT_EQ(file.Load(), Statistics{});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is damaged"), std::string::npos) << log.lines[0];
    EXPECT_EQ(ReadBytes(STATISTICS_FILE_NAME), GetParam().bytes) << "reading changes nothing";
    ASSERT_TRUE(file.CountGame(Level::Normal, true, 50));
    Statistics expected;
    expected.At(Level::Normal) = {1, 1, 50, 50, 1, 1};
    // The one win stands alone: nothing is salvaged from the damaged bytes, not even lines that
    // could be read.
    EXPECT_EQ(ReadBytes(STATISTICS_FILE_NAME), StatisticsText(expected));
    EXPECT_EQ(log.lines.size(), 1u) << "once";
}

// An empty file, or one that opens with the game's own first line, counts as damaged and may be
// replaced. The last case has every line and field in place and fails only on its numbers, 2 games
// won of 1 played.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStatisticsFileTest,
                         ::testing::Values(FileDamage{"Empty", ""}, FileDamage{"HeaderOnly", "shtormal statistics 1\n"},
                                           FileDamage{"CutInALine", "shtormal statistics 1\neasy played=3 won"},
                                           FileDamage{"ImpossibleNumbers",
                                                      "shtormal statistics 1\n"
                                                      "easy played=1 won=2 best=10 total=20 run=0 longest=0\n"
                                                      "normal played=0 won=0 best=0 total=0 run=0 longest=0\n"
                                                      "strong played=0 won=0 best=0 total=0 run=0 longest=0\n"
                                                      "network played=0 won=0 best=0 total=0 run=0 longest=0\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Something under the file's name that the game did not make is never
// written: the run counts from zero, keeps nothing, and the log says why,
// once.
TEST_F(StatisticsFileTest, AFileThatIsNotTheGamesIsLeftAlone) {
    // The first line is not the game's, which is what sets these notes apart from a damaged file
    // that may be replaced.
    const std::string notes = "My statistics of the season\n12 wins, 3 losses\n";
    WriteBytes(STATISTICS_FILE_NAME, notes);
    EXPECT_EQ(file.Load(), Statistics{});
    EXPECT_FALSE(file.CountGame(Level::Normal, true, 30));
    EXPECT_EQ(ReadBytes(STATISTICS_FILE_NAME), notes);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is not the game's statistics"), std::string::npos) << log.lines[0];
}

TEST_F(StatisticsFileTest, AFileTooLargeToBeTheGamesIsLeftAlone) {
    // The right first line, and 22 bytes over the limit with it: size must be judged before
    // content, or this would pass for a damaged file and be replaced.
    const std::string large = "shtormal statistics 1\n" + std::string(STATISTICS_FILE_LIMIT, 'x');
    WriteBytes(STATISTICS_FILE_NAME, large);
    EXPECT_EQ(file.Load(), Statistics{});
    EXPECT_FALSE(file.CountGame(Level::Normal, true, 30));
    EXPECT_EQ(ReadBytes(STATISTICS_FILE_NAME), large);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("too large"), std::string::npos) << log.lines[0];
}

TEST_F(StatisticsFileTest, AFolderUnderItsNameIsLeftAlone) {
    std::filesystem::create_directory(STATISTICS_FILE_NAME);
    EXPECT_EQ(file.Load(), Statistics{});
    EXPECT_FALSE(file.CountGame(Level::Normal, true, 30));
    EXPECT_TRUE(std::filesystem::is_directory(STATISTICS_FILE_NAME));
    // Nothing may be put inside the folder either, such as a temporary file left from the refused
    // write.
    EXPECT_TRUE(std::filesystem::is_empty(STATISTICS_FILE_NAME));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(StatisticsFileTest, AReadOnlyFileIsReadButNotWritten) {
    // Makes the file through the game itself, so the load below has one real win to find.
    ASSERT_TRUE(file.CountGame(Level::Easy, true, 30));
    const std::string before = ReadBytes(STATISTICS_FILE_NAME);
    namespace fs = std::filesystem;
    // Takes the write right from everyone, as the refusal has to come from the file's own
    // permissions while its folder can still be written.
    fs::permissions(STATISTICS_FILE_NAME, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(file.Load().At(Level::Easy).won, 1);
    EXPECT_FALSE(file.CountGame(Level::Easy, true, 20));
    EXPECT_EQ(ReadBytes(STATISTICS_FILE_NAME), before);
    ASSERT_FALSE(log.lines.empty());
    // Looks at the newest line only, as earlier calls may have logged something of their own.
    EXPECT_NE(log.lines.back().find("read-only"), std::string::npos) << log.lines.back();
    // Gives the owner the write right back, as some systems refuse to delete a read-only file when
    // the folder is cleared.
    fs::permissions(STATISTICS_FILE_NAME, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace shtormal
