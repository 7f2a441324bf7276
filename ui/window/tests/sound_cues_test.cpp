#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextEdit>

#include "ui/sound/sound_file.h"
#include "ui/sound/wave_data.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

class SoundCuesTest : public GameWindowTest {};

// The log's warnings while it lives.
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::note); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QStringList& warnings() {
        static QStringList list;
        return list;
    }

private:
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg) warnings() << QString::fromUtf8(context.category) + QStringLiteral(": ") + text;
    }
    QtMessageHandler previous_;
};

struct LongSoundCase {
    const char* name;
    int rate;
    double seconds;
    double heard;
};

// A sound file of the right kind and size may still last for hours (8-bit
// mono at 8 kHz fills 32 MB in 70 minutes, at 100 Hz in 93 hours): the cue
// holds the game for its first ten seconds and no more, and the log says so.
TEST_F(SoundCuesTest, ASoundFileLongerThanTenSecondsIsCutThereAndNoted) {
    const LongSoundCase cases[] = {
        {"9.5 seconds", 8000, 9.5, 9.5},
        {"11 seconds", 8000, 11, 10},
        {"70 minutes at 8 kHz", 8000, 4190, 10},
        {"93 hours at 100 Hz", 100, 93 * 3600, 10},
    };
    for (const LongSoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        WaveData sound;
        sound.channels = 1;
        sound.sampleRate = c.rate;
        sound.bitsPerSample = 8;
        sound.samples = QByteArray(static_cast<qsizetype>(c.rate * c.seconds), '\x80');
        const QByteArray file = waveFile(sound);
        ASSERT_LE(file.size(), SOUND_FILE_LIMIT);
        QFile out("Aplodism.wav");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(file), file.size());
        out.close();
        audio.played.clear();
        LogCapture::warnings().clear();
        LogCapture log;
        dlg->sounds().playFile("Aplodism.wav");
        ASSERT_EQ(audio.played.size(), 1u);
        const WaveData heard = parseWave(audio.lastHeard);
        ASSERT_TRUE(heard.isValid());
        EXPECT_DOUBLE_EQ(heard.seconds(), c.heard);
        EXPECT_EQ(heard.sampleRate, c.rate);
        EXPECT_TRUE(boxes.texts().empty()) << "the player is not told";
        if (c.heard == c.seconds) {
            EXPECT_TRUE(LogCapture::warnings().isEmpty()) << LogCapture::warnings().join('\n').toStdString();
        } else {
            ASSERT_EQ(LogCapture::warnings().size(), 1);
            EXPECT_EQ(LogCapture::warnings()[0],
                      QString("shtormal.sound: The sound file Aplodism.wav lasts %1 seconds; only its first 10 "
                              "are played")
                          .arg(qRound(c.seconds)));
        }
    }
}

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
    ASSERT_TRUE(QFile::copy("Aplodism.wav", "player/Sha.wav"));
    ASSERT_TRUE(QFile::copy("POBEDA.wav", "installed/Sha.wav"));
    ASSERT_TRUE(QFile::copy("NICHYA.wav", "installed/POBEDA.wav"));
    dlg->setSoundFolders({folder.filePath("player").toStdString(), folder.filePath("installed").toStdString()});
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

// Unlike a missing file, which falls back to the default sound without a box, an unknown resource
// is told to the player.
TEST_F(SoundCuesTest, UnknownResourceSaysNotResource) {
    dlg->sounds().playResource(":/sounds/none.wav");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Not Resource");
}

}  // namespace
}  // namespace shtormal::testing
