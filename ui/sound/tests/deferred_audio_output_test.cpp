/*
 * Checks when DeferredAudioOutput loads its module and what happens when it cannot. The first two
 * tests load the module at AUDIO_MODULE; the last uses a path that does not exist and reads the
 * warnings through LogCapture, which replaces Qt's process-wide message handler while it lives.
 */
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QStringList>

#include "ui/sound/deferred_audio_output.h"

namespace shtormal {
namespace {

QByteArray chime() {
    QFile f(":/sounds/default.wav");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DeferredAudioOutput, LoadsTheModuleOnlyWhenReleased) {
    DeferredAudioOutput audio(AUDIO_MODULE);
    audio.playAsync(chime());
    EXPECT_FALSE(audio.loaded()) << "a sound that starts waits for the window";
    audio.release();
    EXPECT_TRUE(audio.loaded());
}

TEST(DeferredAudioOutput, SoundToTheEndLoadsAtOnce) {
    DeferredAudioOutput audio(AUDIO_MODULE);
    const bool played = audio.playSync(chime());
    EXPECT_TRUE(audio.loaded());
    // Whether the chime can be heard depends on the machine, so the expected value is taken from
    // its default output device.
    EXPECT_EQ(played, !QMediaDevices::defaultAudioOutput().isNull());
}

// The warnings written to the log while it lives, as "category: text".
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::note); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    // Qt's handler is a plain function with no object behind it, so the list is static. It
    // outlives each capture, which is why the test clears it first.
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
    DeferredAudioOutput audio(QStringLiteral("/nonexistent/shtormal-audio"));
    audio.release();
    audio.playAsync(chime());
    EXPECT_FALSE(audio.loaded());
    EXPECT_FALSE(audio.playSync(chime())) << "reported, so the game can say so";
    // release, playAsync and playSync all ask for the output, but loadTried_ lets only the first
    // of them try the module.
    ASSERT_EQ(LogCapture::warnings().size(), 1) << "one try, one warning";
    EXPECT_TRUE(LogCapture::warnings()[0].startsWith(QStringLiteral("shtormal.sound: The audio module")))
        << LogCapture::warnings()[0].toStdString();
    EXPECT_TRUE(LogCapture::warnings()[0].contains(QStringLiteral("/nonexistent/shtormal-audio")));
}

}  // namespace
}  // namespace shtormal
