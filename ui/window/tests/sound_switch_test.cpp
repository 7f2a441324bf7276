#include <QAction>
#include <QTest>
#include <QTextEdit>

#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

// The «Звук» item of the «Файл» menu: on, every cue as before; off, none.
class SoundSwitchTest : public GameWindowTest {
protected:
    // A game the computer wins, then No to the question: a ship-lost sound,
    // Sha.wav and NICHYA.wav are due.
    void loseAGameAndStop() {
        show();
        pressStart("Иван");
        audio.played.clear();
        boxes.clear();
        boxes.queueAnswer(false);
        loseTheGame();
        ASSERT_EQ(ComputerWins(game()), 1);
    }
};

TEST_F(SoundSwitchTest, TheMenuItemTurnsTheSoundOffAndOn) {
    ASSERT_TRUE(dlg->soundAction()->isChecked());
    dlg->soundAction()->trigger();
    EXPECT_FALSE(dlg->soundSwitch().isOn());
    dlg->soundAction()->trigger();
    EXPECT_TRUE(dlg->soundSwitch().isOn());
    // Set from outside (the kept setting), the item follows.
    dlg->soundSwitch().setOn(false);
    EXPECT_FALSE(dlg->soundAction()->isChecked());
}

TEST_F(SoundSwitchTest, OffNoCueSoundsAndNoBoxIsShown) {
    audio.played.clear();
    dlg->soundAction()->trigger();
    for (Cue cue : {Cue::Startup, Cue::ShipLost, Cue::Victory, Cue::Defeat, Cue::RunWon, Cue::RunNotWon})
        dlg->controller().PlaySound(cue);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(boxes.boxes().empty());
}

// An output that cannot play the game's sounds shows «Error sound!» after
// each file sound of a lost game, as it always has; a machine without any
// audio output shows none, and after the first sound nothing more is tried;
// with the sound off, the game goes the same way without either, and nothing
// is played (so nothing holds the game).
TEST_F(SoundSwitchTest, WithAFailingOutputOffShowsNoErrorSoundAndTheGameGoesTheSameWay) {
    struct Case {
        const char* name;
        PlayOutcome outcome;
        bool soundOn;
        std::vector<QString> played;
        std::vector<QString> boxTexts;
    };
    const Case cases[] = {
        {"an output that plays nothing, on",
         PlayOutcome::NotPlayed,
         true,
         {"async ship-lost", "sync Sha.wav", "sync NICHYA.wav"},
         {"Error sound!", "Хотите продолжить?", "Error sound!"}},
        {"no audio output, on", PlayOutcome::NoOutput, true, {"async ship-lost"}, {"Хотите продолжить?"}},
        {"an output that plays nothing, off", PlayOutcome::NotPlayed, false, {}, {"Хотите продолжить?"}},
        {"no audio output, off", PlayOutcome::NoOutput, false, {}, {"Хотите продолжить?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        audio.outcome = c.outcome;
        dlg->soundSwitch().setOn(c.soundOn);
        loseAGameAndStop();
        // The sinkings' sounds count once.
        std::vector<QString> played;
        for (const QString& sound : audio.played)
            if (sound != "async ship-lost" || played.empty()) played.push_back(sound);
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(boxes.texts(), c.boxTexts);
        EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 0  :  1 ");
        EXPECT_TRUE(game().Over());
    }
}

TEST_F(SoundSwitchTest, AWindowMadeWithTheSoundOffPlaysNoStartupSound) {
    dlg.reset();
    audio.played.clear();
    dlg = std::make_unique<ui::GameWindow>(boxes, audio, clock, Sound::Off);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_FALSE(dlg->soundAction()->isChecked());
}

TEST_F(SoundSwitchTest, OffWithAWorkingOutputNothingPlaysAndTurnedOnAgainTheCuesComeBack) {
    dlg->soundSwitch().setOn(false);
    loseAGameAndStop();
    EXPECT_TRUE(audio.played.empty());
    dlg->soundSwitch().setOn(true);
    dlg->controller().PlaySound(Cue::Victory);
    EXPECT_EQ(audio.played, std::vector<QString>{"sync Aplodism.wav"});
}

}  // namespace
}  // namespace shtormal::testing
