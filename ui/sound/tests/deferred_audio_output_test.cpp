#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>

#include "sound/deferred_audio_output.h"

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
    EXPECT_EQ(played, !QMediaDevices::defaultAudioOutput().isNull());
}

TEST(DeferredAudioOutput, MissingModulePlaysNothing) {
    DeferredAudioOutput audio("/nonexistent/shtormal-audio");
    audio.release();
    audio.playAsync(chime());
    EXPECT_FALSE(audio.loaded());
    EXPECT_FALSE(audio.playSync(chime())) << "reported, so the game can say so";
}

}  // namespace
}  // namespace shtormal
