#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "sound/sound_file.h"
#include "sound/wave_data.h"
#include "window_fixture.h"

namespace shtormal::testing {
namespace {

class SoundCuesTest : public GameWindowTest {};

TEST_F(SoundCuesTest, MissingFileSoundsTheDefaultSound) {
    QFile::remove("Sha.wav");
    audio.played.clear();
    dlg->playFileSound("Sha.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(SoundCuesTest, FileThatIsNoSoundSoundsTheDefaultSound) {
    QFile f("NICHYA.wav");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a sound at all");
    f.close();
    audio.played.clear();
    dlg->playFileSound("NICHYA.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
}

// A sound file far larger than any sound is refused unread, said so, and
// the default sound plays in its place; a FIFO in its place is no sound
// and does not hold the game.
TEST_F(SoundCuesTest, AHugeFileIsRefusedWithAMessageAndAFifoIsNoSound) {
    QFile::remove("Sha.wav");
    { QFile("Sha.wav").open(QIODevice::WriteOnly); }
    ASSERT_EQ(::truncate("Sha.wav", SOUND_FILE_LIMIT + 1), 0);
    audio.played.clear();
    dlg->playFileSound("Sha.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_TRUE(boxes.texts()[0].contains("Sha.wav"));

    QFile::remove("POBEDA.wav");
    ASSERT_EQ(::mkfifo("POBEDA.wav", 0644), 0);
    boxes.clear();
    audio.played.clear();
    dlg->playFileSound("POBEDA.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync default"});
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(SoundCuesTest, SoundFilesComeFromTheFirstOfTheWindowsFoldersThatHoldsThem) {
    // Told apart by their content: each copy holds another of the four sounds.
    ASSERT_TRUE(QDir().mkpath("player") && QDir().mkpath("installed"));
    ASSERT_TRUE(QFile::copy("Aplodism.wav", "player/Sha.wav"));
    ASSERT_TRUE(QFile::copy("POBEDA.wav", "installed/Sha.wav"));
    ASSERT_TRUE(QFile::copy("NICHYA.wav", "installed/POBEDA.wav"));
    dlg->setSoundFolders({folder.filePath("player"), folder.filePath("installed")});
    audio.played.clear();
    dlg->playFileSound("Sha.wav");
    dlg->playFileSound("POBEDA.wav");
    dlg->playFileSound("NICHYA.wav");
    EXPECT_EQ(audio.played, (std::vector<QString>{"sync Aplodism.wav", "sync NICHYA.wav", "sync default"}))
        << "the current folder is not looked at";
}

TEST_F(SoundCuesTest, NoOutputShowsErrorSoundAfterEachFileSound) {
    audio.outputWorks = false;
    dlg->playFileSound("Aplodism.wav");
    dlg->playFileSound("POBEDA.wav");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Error sound!");
    EXPECT_EQ(boxes.boxes()[0].owner, dlg.get());
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_FALSE(boxes.boxes()[0].question);
    dlg->PlaySound(Cue::ShipLost);
    EXPECT_EQ(boxes.boxes().size(), 2u) << "resource sounds fail silently";
}

TEST_F(SoundCuesTest, UnknownResourceSaysNotResource) {
    dlg->playResourceSound(":/sounds/none.wav");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Not Resource");
}

struct WaveCase {
    const char* name;
    QByteArray file;
    bool valid;
};

QByteArray wave(int format, int channels, int rate, int bits, QByteArray samples, bool extraChunk = false) {
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray fmt = le16(format) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
                     le16(channels * bits / 8) + le16(bits);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(16) + fmt;
    if (extraChunk) body += QByteArray("LIST") + le32(3) + QByteArray("abc") + QByteArray(1, '\0');
    body += QByteArray("data") + le32(samples.size()) + samples;
    return "RIFF" + le32(body.size()) + body;
}

// The format chunk's block size (bytes 32 and 33 of a plain file) set to n.
QByteArray withBlockAlign(QByteArray file, quint16 n) {
    file[32] = static_cast<char>(n & 0xFF);
    file[33] = static_cast<char>(n >> 8);
    return file;
}

TEST(ParseWave, ReadsPcmAndRefusesTheRest) {
    const QByteArray tone(1600, '\x80');
    // 45 bytes whose format chunk says 0 channels.
    const QByteArray noChannels = QByteArray::fromHex(
        "52494646250000005741564566"
        "6d7420100000000100000040"
        "1f0000401f00000100080064617461010000"
        "0080");
    const WaveCase cases[] = {
        {"8-bit mono", wave(1, 1, 16000, 8, tone), true},
        {"16-bit stereo after another chunk", wave(1, 2, 22050, 16, tone, true), true},
        {"not PCM", wave(3, 1, 16000, 32, tone), false},
        {"24-bit", wave(1, 1, 16000, 24, tone), false},
        {"no samples", wave(1, 1, 16000, 8, QByteArray()), false},
        {"not RIFF", QByteArray("RIFX") + wave(1, 1, 16000, 8, tone).mid(4), false},
        {"cut in the header", wave(1, 1, 16000, 8, tone).left(30), false},
        {"0 channels", noChannels, false},
        {"0 channels, any block size", withBlockAlign(wave(1, 0, 16000, 8, tone), 1), false},
        {"9 channels", wave(1, 9, 16000, 8, tone), false},
        {"0 bits", wave(1, 1, 16000, 0, tone), false},
        {"7 bits", withBlockAlign(wave(1, 1, 16000, 7, tone), 1), false},
        {"block size of stereo in mono", withBlockAlign(wave(1, 1, 16000, 16, tone), 4), false},
        {"block size 0", withBlockAlign(wave(1, 2, 16000, 16, tone), 0), false},
        {"sample rate 0", wave(1, 1, 0, 8, tone), false},
    };
    for (const WaveCase& c : cases) EXPECT_EQ(parseWave(c.file).isValid(), c.valid) << c.name;
    EXPECT_DOUBLE_EQ(parseWave(wave(1, 1, 16000, 8, tone)).seconds(), 0.1);
    // A data chunk that claims more than the file holds is a damaged file.
    QByteArray cut = wave(1, 1, 8000, 16, QByteArray(1000, '\x01'));
    cut.chop(101);
    EXPECT_FALSE(parseWave(cut).isValid());
}

}  // namespace
}  // namespace shtormal::testing
