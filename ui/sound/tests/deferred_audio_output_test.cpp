#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>

#include "sound/deferred_audio_output.h"

namespace shtormal {
namespace {

QByteArray Chime() {
    QFile f(":/sounds/default.wav");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DeferredAudioOutput, LoadsTheModuleOnlyWhenReleased) {
    DeferredAudioOutput audio(AUDIO_MODULE);
    audio.PlayAsync(Chime());
    EXPECT_FALSE(audio.Loaded()) << "a sound that starts waits for the window";
    audio.Release();
    EXPECT_TRUE(audio.Loaded());
}

TEST(DeferredAudioOutput, SoundToTheEndLoadsAtOnce) {
    DeferredAudioOutput audio(AUDIO_MODULE);
    const bool played = audio.PlaySync(Chime());
    EXPECT_TRUE(audio.Loaded());
    EXPECT_EQ(played, !QMediaDevices::defaultAudioOutput().isNull());
}

TEST(DeferredAudioOutput, MissingModulePlaysNothing) {
    DeferredAudioOutput audio("/nonexistent/shtormal-audio");
    audio.Release();
    audio.PlayAsync(Chime());
    EXPECT_FALSE(audio.Loaded());
    EXPECT_FALSE(audio.PlaySync(Chime())) << "reported, so the game can say so";
}

}  // namespace
}  // namespace shtormal
