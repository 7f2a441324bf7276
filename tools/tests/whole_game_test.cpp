#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "tools/tests/run_process.h"

namespace shtormal::testing {
namespace {

const std::string GOOD_LUCK_LINE = "message  ЖЕЛАЕМ  УДАЧИ ! ";
const std::string VICTORY_LINE = "message ПОБЕДА!";
const std::string DEFEAT_LINE = "message Увы, друг мой, Вы проиграли сражение !";

// A player who fires at every cell of the computer's grid once, in an
// order of its own.
std::string PlayerInput(unsigned seed) {
    std::vector<int> cells(100);
    for (int i = 0; i < 100; ++i) cells[i] = i;
    std::shuffle(cells.begin(), cells.end(), std::mt19937(seed));
    std::string input = "start\n";
    for (int c : cells) input += std::to_string(c / 10) + " " + std::to_string(c % 10) + "\n";
    return input;
}

std::string DumpLine(const std::vector<std::string>& lines, const std::string& name) {
    for (const auto& line : lines)
        if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
    return {};
}

class WholeGameTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(WholeGameTest, GameEndsAndTheMarksAgreeWithTheState) {
    const unsigned seed = GetParam();
    const ProcessResult r =
        RunProcess(TRACE_TOOL, {"--seed", std::to_string(1600000000u + seed * 104729u)}, PlayerInput(seed));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);

    const std::string playerFleet = DumpLine(lines, "playerFleet");
    const std::string computerFleet = DumpLine(lines, "computerFleet");
    ASSERT_EQ(playerFleet.size(), 100u);
    ASSERT_EQ(computerFleet.size(), 100u);

    int endings = 0;
    bool ended = false;
    bool afterClick = false;   // the next mark is the player's own shot
    bool turnOpening = false;  // the next mark on the player's grid opens a turn
    std::set<int> playerCellsHit;
    std::map<std::string, std::string> marks = {{"player", std::string(100, '.')}, {"computer", std::string(100, '.')}};
    for (const auto& line : lines) {
        if (line.rfind(VICTORY_LINE, 0) == 0 || line == DEFEAT_LINE) {
            ++endings;
            ended = true;
        }
        if (line == GOOD_LUCK_LINE) {
            ASSERT_FALSE(ended) << "a click was taken after the end of the game";
            afterClick = true;
        }
        std::istringstream words(line);
        std::string kind, grid;
        int cell = -1;
        if (!(words >> kind >> grid >> cell) || (kind != "hit" && kind != "miss")) continue;
        ASSERT_TRUE(cell >= 0 && cell < 100) << line;
        const std::string& fleet = grid == "player" ? playerFleet : computerFleet;
        const int mark = (cell % 10) * 10 + cell / 10;
        if (kind == "hit") {
            ASSERT_NE(fleet[cell], '0') << line << ": a hit on water";
            marks[grid][mark] = 'x';
        } else {
            ASSERT_EQ(fleet[cell], '0') << line << ": a miss on a ship";
            marks[grid][mark] = 'o';
        }
        if (afterClick) {
            turnOpening = grid == "computer" && kind == "miss";  // a miss hands the move over
            afterClick = false;
        } else if (grid == "player") {
            // Only a turn's first shot may return to a cell hit before: the
            // anchor of a ship whose hunt the last turn broke off.
            if (kind == "hit" && !playerCellsHit.insert(cell).second) {
                EXPECT_TRUE(turnOpening && fleet[cell] >= '2') << line << ": fired twice at a ship cell";
            }
            turnOpening = false;
        }
    }
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(DumpLine(lines, "playerMarks"), marks["player"]);
    EXPECT_EQ(DumpLine(lines, "computerMarks"), marks["computer"]);

    // The winner has hit every cell of the loser's fleet.
    const bool won =
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.rfind(VICTORY_LINE, 0) == 0; });
    const std::string& loserFleet = won ? computerFleet : playerFleet;
    const std::string& loserMarks = won ? marks["computer"] : marks["player"];
    for (int c = 0; c < 100; ++c) {
        if (loserFleet[c] == '0') continue;
        EXPECT_EQ(loserMarks[(c % 10) * 10 + c / 10], 'x') << "cell " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameTest, ::testing::Range(0u, 60u));

}  // namespace
}  // namespace shtormal::testing
