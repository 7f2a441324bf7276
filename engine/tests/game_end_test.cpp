/*
 * Checks the end of a game: the wording of the result, the order of text, sounds and question, the
 * score, and what a yes, a no or a new game leads to. GameEndTest deals a real game and the tests
 * then set the sunk counts by hand, since ten sunk ships end it. The order of events is read from
 * the recorded lines.
 */
#include <gtest/gtest.h>

#include "engine/game_end.h"
#include "engine/start.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

using testing::EngineFixture;

// The word form follows the last digit, except that 11 to 14 take the form for many: 21 takes the
// singular, 11 does not.
TEST(VictoryText, FormAgreesWithTheNumberOfMoves) {
    const std::string many = "  ходов !", one = "  ход !", few = "  хода !";
    // misses 0..30: moves 10..40
    const std::string expected[] = {
        many, many, many, many, many, many, many, many, many, many,  // 10..19
        many, one,  few,  few,  few,  many, many, many, many, many,  // 20..29
        many, one,  few,  few,  few,  many, many, many, many, many,  // 30..39
        many,                                                        // 40
    };
    // The table is indexed by misses, the text by moves: 11 misses give 21 moves and expected[11],
    // the singular.
    for (int misses = 0; misses <= 30; ++misses) {
        const int n = misses + 10;
        EXPECT_EQ(VictoryText(n), "ПОБЕДА!         Вы затратили на партию  -  " + std::to_string(n) + expected[misses])
            << n;
    }
}

// A window that also notes the score whenever the message line changes.
class ScoreWatchingWindow : public testing::TestWindow {
public:
    using TestWindow::TestWindow;
    // The computer's wins at each message, noted before the message is passed on; this shows
    // whether the score was raised before the text.
    std::vector<int> computerWinsAtUpdate;
    int welcomes = 0;
    void ShowMessage(const std::string& text) override {
        computerWinsAtUpdate.push_back(state.computerWins);
        TestWindow::ShowMessage(text);
    }
    void RunWelcome() override { ++welcomes; }
};

class GameEndTest : public ::testing::Test {
protected:
    // Declared before the window, which keeps a reference to it.
    std::ostringstream out;
    ScoreWatchingWindow window{out, 1700000000};
    GameState& s = window.state;

    void SetUp() override {
        window.Open();
        window.PressStart();
        out.str("");
        // The placement hint has already added an entry of 0, which would otherwise be the front
        // one in the defeat test.
        window.computerWinsAtUpdate.clear();
    }

    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        // Ship outlines depend on the random placement, so they are dropped to leave lines that
        // can be compared exactly.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("ship ", 0) != 0) lines.push_back(line);
        out.str("");
        return lines;
    }
};

TEST_F(GameEndTest, NoSideHasWonChangesNothing) {
    // One short of the ten that end a game, on both sides.
    s.playerSunk = 9;
    s.computerSunk = 9;
    const GameState before = s;
    CheckGameEnd(window.engine);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(0, std::memcmp(&before, &s, sizeof s));
}

TEST_F(GameEndTest, VictoryShowsTheResultThenSoundRecordsResetAndQuestion) {
    s.playerSunk = 10;
    // The result is ten plus the misses: 10 + 27 = 37.
    s.missCount = 27;
    s.computerShotCount = 40;
    s.hits4 = 4;
    CheckGameEnd(window.engine);
    // No answers are queued, so the question gets a no, which brings the closing sound and the
    // score.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"message ПОБЕДА!         Вы затратили на партию  -  37  ходов !",
                                        "sound Aplodism.wav", "records 37", "start-button on", "question", "answer no",
                                        "update-window", "sound POBEDA.wav", "message Счет партий: 1  :  0 "}));
    EXPECT_EQ(s.gameResult, 37);
    EXPECT_EQ(s.gameOver, 1);
    EXPECT_EQ(s.playerWins, 1);
    EXPECT_EQ(s.playerSunk, 0);
    EXPECT_EQ(s.missCount, 0);
    EXPECT_EQ(s.computerShotCount, 0);
    EXPECT_EQ(s.hits4, 0);
}

TEST_F(GameEndTest, DefeatCountsTheWinBeforeShowingTheText) {
    s.computerSunk = 10;
    CheckGameEnd(window.engine);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"message Увы, друг мой, Вы проиграли сражение !", "sound Sha.wav",
                                                 "start-button on", "question", "answer no", "update-window",
                                                 "sound NICHYA.wav", "message Счет партий: 0  :  1 "}));
    ASSERT_FALSE(window.computerWinsAtUpdate.empty());
    // A win counted after the text would leave 0 here.
    EXPECT_EQ(window.computerWinsAtUpdate.front(), 1);
}

TEST_F(GameEndTest, DecliningPlaysTheSoundOfTheScore) {
    struct Case {
        int playerWins, computerWins;
        const char* sound;
    };
    // The ending game is the computer's win, so the score compared is one more for it.
    for (const Case& c :
         {Case{2, 1, "sound NICHYA.wav"}, Case{3, 1, "sound POBEDA.wav"}, Case{1, 1, "sound NICHYA.wav"}}) {
        // With the computer's new win the scores are 2 : 2, 3 : 2 and 1 : 2, so only the second
        // has the player ahead and plays POBEDA.wav.
        s.playerWins = c.playerWins;
        s.computerWins = c.computerWins;
        s.computerSunk = 10;
        CheckGameEnd(window.engine);
        const auto lines = Lines();
        // The score message is the last line, so the sound is the one before it.
        EXPECT_EQ(lines[lines.size() - 2], c.sound) << c.playerWins << " : " << c.computerWins + 1;
    }
}

TEST_F(GameEndTest, YesDealsTheNextGameAndLeavesTheScoreLine) {
    window.answers = {true};
    s.playerSunk = 10;
    CheckGameEnd(window.engine);
    const auto lines = Lines();
    EXPECT_EQ(lines.back(), "message Счет партий: 1  :  0 ");
    // The new deal's hint comes before the grids and the score after them, so the score is the
    // text that stays.
    EXPECT_EQ(lines[lines.size() - 2], "grids");
    EXPECT_EQ(window.MessageText(), "Счет партий: 1  :  0 ");
    EXPECT_EQ(s.gameOver, 0);
    // The first pass was the deal in SetUp.
    EXPECT_EQ(s.placementPass, 2);
    EXPECT_TRUE(window.StartEnabled());
    EXPECT_EQ(window.welcomes, 1) << "the welcome dialog belongs to the first Start only";
}

TEST_F(GameEndTest, AfterNoClicksDoNothingUntilStart) {
    s.computerSunk = 10;
    CheckGameEnd(window.engine);
    // Discards the lines of the ending, so that only the clicks can add any.
    Lines();
    window.ClickCell(4, 4);
    window.ClickOutside();
    EXPECT_TRUE(Lines().empty());
    window.PressStart();
    // SetUp used the first seed, and the clock gives one more at the next Start.
    EXPECT_EQ(Lines().front(), "seed 1700000001");
    EXPECT_EQ(window.welcomes, 1);
    EXPECT_EQ(s.gameOver, 0);
}

TEST_F(GameEndTest, NewGameMidGameKeepsTheScoreAndDealsAgain) {
    s.playerWins = 2;
    s.computerWins = 3;
    // Hit or miss, a shot turns the Start button off, which is the state the new game must undo.
    window.ClickCell(0, 0);
    ASSERT_FALSE(window.StartEnabled());
    Lines();
    window.NewGame();
    const auto lines = Lines();
    EXPECT_EQ(lines.front(), "start-button on");
    EXPECT_EQ(lines[1], "seed 1700000001");
    EXPECT_EQ(s.playerWins, 2);
    EXPECT_EQ(s.computerWins, 3);
    EXPECT_EQ(s.playerShotCount, 0);
    // A search from position 0 that returns 0 means the text begins with this word: the placement
    // hint is the last message, with no score after it.
    EXPECT_EQ(window.MessageText().rfind("Выберите", 0), 0u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(MarkAt(s.computerMarks, i), 0);
        EXPECT_EQ(MarkAt(s.playerMarks, i), 0);
    }
}

// A new game asked for before any Start must take the path of a first press, welcome included.
TEST(NewGame, BeforeTheFirstStartRunsTheWelcome) {
    std::ostringstream out;
    ScoreWatchingWindow window(out, 5);
    window.Open();
    window.NewGame();
    EXPECT_EQ(window.welcomes, 1);
    EXPECT_EQ(window.state.started, 1);
}

}  // namespace
}  // namespace shtormal
