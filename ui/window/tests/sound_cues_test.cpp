#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTextEdit>

#include "ui/sound/sound_file.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

class SoundCuesTest : public GameWindowTest {};

TEST_F(SoundCuesTest, MissingFileSoundsTheDefaultSound) {
    QFile::remove("Sha.wav");
    audio.played.clear();
    dlg->sounds().playFile("Sha.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(SoundCuesTest, FileThatIsNoSoundSoundsTheDefaultSound) {
    QFile f("NICHYA.wav");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a sound at all");
    f.close();
    audio.played.clear();
    dlg->sounds().playFile("NICHYA.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
}

// A sound file far larger than any sound is refused unread, said so, and
// the default sound plays in its place; a FIFO in its place is no sound,
// does not hold the game and is named in a message of its own.
TEST_F(SoundCuesTest, AHugeFileIsRefusedWithAMessageAndAFifoIsNoSound) {
    QFile::remove("Sha.wav");
    { QFile("Sha.wav").open(QIODevice::WriteOnly); }
    ASSERT_EQ(::truncate("Sha.wav", SOUND_FILE_LIMIT + 1), 0);
    audio.played.clear();
    dlg->sounds().playFile("Sha.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_TRUE(boxes.texts()[0].contains("Sha.wav"));

    QFile::remove("POBEDA.wav");
    ASSERT_EQ(::mkfifo("POBEDA.wav", 0644), 0);
    boxes.clear();
    audio.played.clear();
    dlg->sounds().playFile("POBEDA.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], soundFileNotRegularMessage("POBEDA.wav"));
}

TEST_F(SoundCuesTest, SoundFilesComeFromTheFirstOfTheWindowsFoldersThatHoldsThem) {
    // Told apart by their content: each copy holds another of the four sounds.
    ASSERT_TRUE(QDir().mkpath("player") && QDir().mkpath("installed"));
    ASSERT_TRUE(QFile::copy("Aplodism.wav", "player/Sha.wav"));
    ASSERT_TRUE(QFile::copy("POBEDA.wav", "installed/Sha.wav"));
    ASSERT_TRUE(QFile::copy("NICHYA.wav", "installed/POBEDA.wav"));
    dlg->setSoundFolders({folder.filePath("player"), folder.filePath("installed")});
    audio.played.clear();
    dlg->sounds().playFile("Sha.wav");
    dlg->sounds().playFile("POBEDA.wav");
    dlg->sounds().playFile("NICHYA.wav");
    EXPECT_EQ(audio.played, (std::vector<QString>{"sync Aplodism.wav", "sync NICHYA.wav", "sync default"}))
        << "the current folder is not looked at";
}

TEST_F(SoundCuesTest, AnOutputThatPlaysNothingShowsErrorSoundAfterEachFileSound) {
    audio.outcome = PlayOutcome::NotPlayed;
    dlg->sounds().playFile("Aplodism.wav");
    dlg->sounds().playFile("POBEDA.wav");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Error sound!");
    EXPECT_EQ(boxes.boxes()[0].owner, dlg.get());
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_FALSE(boxes.boxes()[0].question);
    dlg->sounds().play(Cue::ShipLost);
    EXPECT_EQ(boxes.boxes().size(), 2u) << "resource sounds fail silently";
    EXPECT_FALSE(dlg->messageLine()->isVisible());
}

// Without any audio output the first cue that finds none, a file's or a
// built-in one, makes the window say so in one line under its message;
// no box is shown, and every later cue is dropped as with the sound off.
TEST_F(SoundCuesTest, WithoutAnAudioOutputTheWindowSaysSoOnceAndTheGamePlaysOnSilently) {
    const QString notice = "Звук недоступен: игра идёт без звука.";
    for (Cue first : {Cue::Victory, Cue::ShipLost}) {
        SCOPED_TRACE(first == Cue::Victory ? "a file's cue" : "a built-in cue");
        audio.outcome = PlayOutcome::Played;
        reopen();
        show();
        audio.played.clear();
        audio.outcome = PlayOutcome::NoOutput;
        dlg->controller().ShowMessage("ПОБЕДА!         Вы затратили на партию  -  12  ходов !");
        dlg->controller().PlaySound(first);
        EXPECT_EQ(audio.played.size(), 1u);
        EXPECT_TRUE(boxes.texts().empty());
        EXPECT_EQ(dlg->messageLine()->toPlainText(),
                  "ПОБЕДА!         Вы затратили на партию  -  12  ходов !\n" + notice);
        EXPECT_TRUE(dlg->sounds().soundSwitch().isOn()) << "the player's switch stays as it was";

        dlg->controller().ShowMessage("Счет партий: 1  :  0 ");
        for (Cue cue : {Cue::RunWon, Cue::ShipLost, Cue::Defeat}) dlg->controller().PlaySound(cue);
        EXPECT_EQ(audio.played.size(), 1u) << "nothing more is tried";
        EXPECT_TRUE(boxes.texts().empty());
        EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 1  :  0 ") << "said once";
    }
}

// The start-up sound waits for the output, which comes up once the window
// shows; when it finds none, the window says so at once, above the picture.
TEST_F(SoundCuesTest, AStartUpSoundThatFindsNoOutputIsToldInTheMessageLine) {
    show();
    ASSERT_FALSE(dlg->messageLine()->isVisible());
    dlg->controller().waitingCueStarted(PlayOutcome::Played);
    EXPECT_FALSE(dlg->messageLine()->isVisible());
    dlg->controller().waitingCueStarted(PlayOutcome::NoOutput);
    EXPECT_TRUE(dlg->messageLine()->isVisible());
    EXPECT_EQ(dlg->messageLine()->toPlainText(), "Звук недоступен: игра идёт без звука.");
    EXPECT_TRUE(boxes.texts().empty());
    audio.played.clear();
    dlg->controller().PlaySound(Cue::Victory);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(SoundCuesTest, UnknownResourceSaysNotResource) {
    dlg->sounds().playResource(":/sounds/none.wav");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Not Resource");
}

}  // namespace
}  // namespace shtormal::testing
