#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "engine/game.h"
#include "engine/testing/game_facts.h"
#include "engine/testing/recording_view.h"

namespace shtormal {
namespace {

using testing::FleetCells;
using testing::GameSnapshot;

// A view whose window goes on handling events while it holds the game: while
// a sound file plays, while the question is open, while the records take a
// won game and while the welcome dialog is open, the player acts on the game
// once more.
class ImpatientView : public testing::RecordingView {
public:
    using RecordingView::RecordingView;
    std::function<void()> meanwhile;

    void PlaySound(Cue cue) override {
        RecordingView::PlaySound(cue);
        if (CueFileName(cue)) actMeanwhile();
    }
    bool AskToContinue() override {
        actMeanwhile();
        return RecordingView::AskToContinue();
    }
    void GameWon(int result) override {
        RecordingView::GameWon(result);
        actMeanwhile();
    }
    void RunWelcome() override { actMeanwhile(); }

private:
    // Once for each hold: what the player does is not itself held up again.
    void actMeanwhile() {
        if (!meanwhile || acting_) return;
        acting_ = true;
        meanwhile();
        acting_ = false;
    }
    bool acting_ = false;
};

// One run of a game to its end, won or lost, answered No; the player acts
// once more in the given way whenever the view holds the game.
struct PlayedGame {
    std::ostringstream out;
    ImpatientView view{out};
    testing::TracedRandom random{out};
    SteppingClock clock{1700000000};
    Game game{view, random, clock};

    PlayedGame(bool win, const std::function<void(Game&)>& meanwhile) {
        if (meanwhile) view.meanwhile = [this, meanwhile] { meanwhile(game); };
        game.WindowOpened();
        game.PressStart();
        for (int cell : FleetCells(game, Side::Computer, win)) {
            if (game.Over()) break;
            game.ShootAt(cell);
        }
    }
};

struct MeanwhileCase {
    const char* name;
    std::function<void(Game&)> act;
};

void PrintTo(const MeanwhileCase& c, std::ostream* out) { *out << c.name; }

class ActionMeanwhile : public ::testing::TestWithParam<MeanwhileCase> {};

// The same game played by a patient player and by one who acts while the
// game holds an action: every line it shows, plays and asks is the same,
// and so is everything it knows at the end.  A win is counted and offered to
// the records once.
TEST_P(ActionMeanwhile, ChangesNothingOfAWonOrALostGame) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        const PlayedGame patient(win, nullptr);
        const PlayedGame impatient(win, GetParam().act);
        ASSERT_TRUE(patient.game.Over());
        EXPECT_EQ(impatient.out.str(), patient.out.str());
        EXPECT_TRUE(GameSnapshot(impatient.game) == GameSnapshot(patient.game));
        EXPECT_EQ(testing::PlayerWins(impatient.game), win ? 1 : 0);
        EXPECT_EQ(testing::ComputerWins(impatient.game), win ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Game, ActionMeanwhile,
                         ::testing::Values(MeanwhileCase{"ShotAtEveryCell",
                                                         [](Game& g) {
                                                             for (int cell = 0; cell < 100; ++cell) g.ShootAt(cell);
                                                         }},
                                           MeanwhileCase{"ClickOutside", [](Game& g) { g.ClickOutside(); }},
                                           MeanwhileCase{"Start", [](Game& g) { g.PressStart(); }},
                                           MeanwhileCase{"NewGame", [](Game& g) { g.NewGame(); }}),
                         [](const ::testing::TestParamInfo<MeanwhileCase>& info) {
                             return std::string(info.param.name);
                         });

// Once the action that held it is over, the game takes the next one.
TEST(Game, TakesTheNextActionOnceTheLastIsOver) {
    PlayedGame run(true, [](Game& g) { g.PressStart(); });
    ASSERT_TRUE(run.game.Over());
    run.game.PressStart();
    EXPECT_FALSE(run.game.Over()) << "a new game is dealt";
}

}  // namespace
}  // namespace shtormal
