/*
 * Tests that the sound module is loaded at the right moment and that failures are reported once.
 * Each test makes its own DeferredAudioOutput, which starts out holding sounds back, and drives it
 * through playAsync, playSync and release(). The expected outcome depends on whether the machine
 * has an audio device. The log tests catch Qt's warnings in a static list that outlives the
 * capture, so they clear it before they begin.
 */
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QStringList>
#include <optional>

#include "ui/sound/deferred_audio_output.h"

namespace shtormal {
namespace {

// Gives empty bytes if the resource does not open. release() would then find no waiting sound and
// return nullopt.
QByteArray chime() {
    QFile f(":/sounds/default.wav");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the real output makes of a sound here: played where the machine has
// an audio device, and no output where it has none.
PlayOutcome outcomeOnThisMachine() {
    return QMediaDevices::defaultAudioOutput().isNull() ? PlayOutcome::NoOutput : PlayOutcome::Played;
}

TEST(DeferredAudioOutput, LoadsTheModuleOnlyWhenReleased) {
    DeferredAudioOutput audio(AUDIO_MODULE);
    EXPECT_EQ(audio.playAsync(chime()), PlayOutcome::Played) << "waiting counts as started";
    EXPECT_FALSE(audio.loaded()) << "a sound that starts waits for the window";
    EXPECT_EQ(audio.release(), std::optional<PlayOutcome>(outcomeOnThisMachine())) << "the waiting sound's outcome";
    EXPECT_TRUE(audio.loaded());
}

// nullopt sets "nothing waited" apart from a sound that waited and failed. The module is loaded
// either way.
TEST(DeferredAudioOutput, ReleasedWithNoSoundWaitingItHasNothingToTell) {
    DeferredAudioOutput audio(AUDIO_MODULE);
    EXPECT_EQ(audio.release(), std::nullopt);
    EXPECT_TRUE(audio.loaded());
}

// No release() comes first: playSync ends the holding back itself, since it cannot return a true
// outcome without the output.
TEST(DeferredAudioOutput, SoundToTheEndLoadsAtOnce) {
    DeferredAudioOutput audio(AUDIO_MODULE);
    const PlayOutcome played = audio.playSync(chime());
    EXPECT_TRUE(audio.loaded());
    EXPECT_EQ(played, outcomeOnThisMachine());
}

// The warnings written to the log while it lives, as "category: text".
class LogCapture {
public:
    // Qt hands back the handler it replaces, which the destructor puts back, so later tests log as
    // before.
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::note); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    // Static because Qt takes a plain function as its handler, with no object to reach a member
    // through.
    static QStringList& warnings() {
        static QStringList noted;
        return noted;
    }

private:
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg) warnings().append(QString::fromUtf8(context.category) + QStringLiteral(": ") + text);
    }
    QtMessageHandler previous_;
};

TEST(DeferredAudioOutput, MissingModulePlaysNothingAndSaysSoInTheLog) {
    LogCapture::warnings().clear();
    LogCapture log;
    DeferredAudioOutput audio(std::filesystem::path("/nonexistent/shtormal-audio"));
    // Still held back, so the module's path has not been tried yet and the sound counts as
    // started.
    EXPECT_EQ(audio.playAsync(chime()), PlayOutcome::Played);
    EXPECT_EQ(audio.release(), std::optional<PlayOutcome>(PlayOutcome::NoOutput)) << "the waiting sound finds none";
    EXPECT_EQ(audio.playAsync(chime()), PlayOutcome::NoOutput);
    EXPECT_FALSE(audio.loaded());
    EXPECT_EQ(audio.playSync(chime()), PlayOutcome::NoOutput) << "reported, so the game can say so";
    // release() and the two plays after it each ask for the output, but the first failure is
    // remembered and the load is not tried again.
    ASSERT_EQ(LogCapture::warnings().size(), 1) << "one try, one warning";
    EXPECT_TRUE(LogCapture::warnings()[0].startsWith(QStringLiteral("shtormal.sound: The audio module")))
        << LogCapture::warnings()[0].toStdString();
    EXPECT_TRUE(LogCapture::warnings()[0].contains(QStringLiteral("/nonexistent/shtormal-audio")));
}

// A machine without sound stays so for the run: the log says it once, not
// at every sound.
TEST(DeferredAudioOutput, AMachineWithoutAnAudioDeviceIsToldInTheLogOnce) {
    if (!QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "this machine has an audio device";
    LogCapture::warnings().clear();
    LogCapture log;
    DeferredAudioOutput audio(AUDIO_MODULE);
    audio.release();
    // Six sounds in three rounds, and still one warning. The filter leaves other warnings out of
    // the count.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playSync(chime()), PlayOutcome::NoOutput);
        EXPECT_EQ(audio.playAsync(chime()), PlayOutcome::NoOutput);
    }
    ASSERT_EQ(LogCapture::warnings().filter(QStringLiteral("shtormal.sound: No audio output device")).size(), 1)
        << LogCapture::warnings().join(u'\n').toStdString();
}

}  // namespace
}  // namespace shtormal
