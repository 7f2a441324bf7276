/*
 * Plays sound files, cues and resources through the window's sounds and checks what reaches the
 * recording audio and the message boxes. The tests plant, spoil or remove files in the current
 * folder first, then compare the record, where an entry tells the way of playing and the sound.
 * Records are cleared before the step under test, so that earlier sounds and boxes do not count.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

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
    // Closed before playing, so that the text is really in the file when it is read.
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
    // Lengthens the empty file to one byte over the limit, the smallest size to be refused,
    // without writing that much data.
    ASSERT_EQ(::truncate("Sha.wav", SOUND_FILE_LIMIT + 1), 0);
    audio.played.clear();
    dlg->sounds().playFile("Sha.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_TRUE(boxes.texts()[0].contains("Sha.wav"));

    QFile::remove("POBEDA.wav");
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // here.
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
    // The recorded name tells the content, not the path. Sha.wav is in both folders, and hearing
    // Aplodism.wav proves that the first one won; POBEDA.wav is only in the second and sounds as
    // NICHYA.wav.
    ASSERT_TRUE(QFile::copy("Aplodism.wav", "player/Sha.wav"));
    ASSERT_TRUE(QFile::copy("POBEDA.wav", "installed/Sha.wav"));
    ASSERT_TRUE(QFile::copy("NICHYA.wav", "installed/POBEDA.wav"));
    dlg->setSoundFolders({folder.filePath("player"), folder.filePath("installed")});
    audio.played.clear();
    dlg->sounds().playFile("Sha.wav");
    dlg->sounds().playFile("POBEDA.wav");
    // In neither folder, though the current one has it, so the default sound is due.
    dlg->sounds().playFile("NICHYA.wav");
    EXPECT_EQ(audio.played, (std::vector<QString>{"sync Aplodism.wav", "sync NICHYA.wav", "sync default"}))
        << "the current folder is not looked at";
}

TEST_F(SoundCuesTest, NoOutputShowsErrorSoundAfterEachFileSound) {
    audio.outputWorks = false;
    dlg->sounds().playFile("Aplodism.wav");
    dlg->sounds().playFile("POBEDA.wav");
    // One box for each file that failed, not one for both.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Error sound!");
    EXPECT_EQ(boxes.boxes()[0].owner, dlg.get());
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_FALSE(boxes.boxes()[0].question);
    dlg->sounds().play(Cue::ShipLost);
    EXPECT_EQ(boxes.boxes().size(), 2u) << "resource sounds fail silently";
}

// Unlike a missing file, which falls back to the default sound without a box, an unknown resource
// is told to the player.
TEST_F(SoundCuesTest, UnknownResourceSaysNotResource) {
    dlg->sounds().playResource(":/sounds/none.wav");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Not Resource");
}

}  // namespace
}  // namespace shtormal::testing
