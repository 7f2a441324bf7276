#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>

#include "ui/sound/qt_audio_output.h"
#include "ui/sound/wave_data.h"

namespace shtormal {
namespace {

QByteArray resource(const char* name) {
    QFile f(QString(":/sounds/%1.wav").arg(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The real output: with a sound device a file sound holds the caller for
// its whole length; without one it reports at once that there is no output.
TEST(QtAudioOutput, PlaysToTheEndOrReportsThatNothingPlayed) {
    const QByteArray chime = resource("default");
    const double seconds = parseWave(chime).seconds();
    ASSERT_GT(seconds, 0.2);
    QtAudioOutput audio;
    QElapsedTimer clock;
    clock.start();
    const PlayOutcome played = audio.playSync(chime);
    const double took = clock.elapsed() / 1000.0;
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        EXPECT_EQ(played, PlayOutcome::NoOutput);
        EXPECT_LT(took, seconds) << "no device: no waiting";
        EXPECT_EQ(audio.playAsync(chime), PlayOutcome::NoOutput);
    } else {
        EXPECT_EQ(played, PlayOutcome::Played);
        EXPECT_GE(took, seconds * 0.8) << "returned before the sound could have ended";
    }
}

TEST(QtAudioOutput, SomethingThatIsNoSoundIsNotPlayed) {
    QtAudioOutput audio;
    EXPECT_EQ(audio.playSync("RIFF....WAVEnothing"), PlayOutcome::NotPlayed);
    EXPECT_EQ(audio.playAsync("garbage"), PlayOutcome::NotPlayed);  // must neither crash nor block
}

TEST(QtAudioOutput, AsyncSoundIsCutOffByTheNextOne) {
    QtAudioOutput audio;
    audio.playAsync(resource("ship-lost"));
    QElapsedTimer clock;
    clock.start();
    audio.playAsync(resource("startup"));
    EXPECT_LT(clock.elapsed(), 1000) << "starting a sound never waits for the last one";
}

}  // namespace
}  // namespace shtormal

namespace shtormal {
namespace {

// Every sound the game ships must be one its own reader takes, or the game
// would sound the stand-in instead.
TEST(GameSounds, EveryShippedSoundIsReadable) {
    struct Sound {
        QString path;
        int rate, bits;
    };
    const QString game = GAME_DIR;
    const Sound sounds[] = {
        {":/sounds/ship-lost.wav", 22050, 8}, {":/sounds/startup.wav", 16000, 8}, {":/sounds/default.wav", 0, 0},
        {game + "/Aplodism.wav", 0, 0},       {game + "/Sha.wav", 0, 0},          {game + "/POBEDA.wav", 0, 0},
        {game + "/NICHYA.wav", 0, 0},
    };
    for (const Sound& s : sounds) {
        QFile f(s.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.path.toStdString();
        const WaveData wave = parseWave(f.readAll());
        EXPECT_TRUE(wave.isValid()) << s.path.toStdString();
        EXPECT_EQ(wave.channels, 1) << s.path.toStdString();
        if (s.rate) {
            EXPECT_EQ(wave.sampleRate, s.rate) << s.path.toStdString();
            EXPECT_EQ(wave.bitsPerSample, s.bits) << s.path.toStdString();
        }
    }
}

}  // namespace
}  // namespace shtormal
