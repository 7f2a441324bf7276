// The sounds the game plays, read where the game reads them: the WAVE
// resources from the embedded data, the four named files from the game
// folder.  Each must be a plain PCM file the platform player accepts, in the
// format and length the game expects, and neither silent nor clipped.
#include <gtest/gtest.h>

#include <cmath>

#include "resources/tests/test_files.h"
#include "resources/tests/wav_file.h"

namespace {

struct SoundCase {
    const char* path;
    std::uint32_t sampleRate;
    std::uint16_t bits;
    double shortest;  // seconds
    double longest;
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.path; }

// The two resources have set lengths (within 0.2 s); the others only need
// to be short.
const SoundCase SOUNDS[] = {
    {":/sounds/startup.wav", 16000, 8, 2.3 - 0.2, 2.3 + 0.2},
    {":/sounds/ship-lost.wav", 22050, 8, 2.1 - 0.2, 2.1 + 0.2},
    {":/sounds/default.wav", 22050, 16, 0.3, 1.5},
    {SHTORMAL_GAME_DIR "/Aplodism.wav", 22050, 16, 1.0, 2.99},
    {SHTORMAL_GAME_DIR "/Sha.wav", 22050, 16, 1.0, 2.99},
    {SHTORMAL_GAME_DIR "/POBEDA.wav", 22050, 16, 1.0, 2.99},
    {SHTORMAL_GAME_DIR "/NICHYA.wav", 22050, 16, 1.0, 2.99},
};

class SoundFormat : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFormat, IsShortMonoPcmAtTheExpectedRate) {
    const SoundCase& c = GetParam();
    const QByteArray file = ReadAll(QString::fromUtf8(c.path));
    ASSERT_FALSE(file.isEmpty()) << "cannot read " << c.path;
    std::string error;
    const auto wav = ParseWav(Bytes(file), &error);
    ASSERT_TRUE(wav) << error;

    EXPECT_EQ(wav->formatTag, 1) << "not uncompressed PCM";
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, c.sampleRate);
    EXPECT_EQ(wav->bitsPerSample, c.bits);
    EXPECT_EQ(wav->blockAlign, wav->channels * wav->bitsPerSample / 8);
    EXPECT_EQ(wav->byteRate, wav->sampleRate * wav->blockAlign);
    EXPECT_EQ(wav->riffSize, std::uint32_t(file.size()) - 8) << "RIFF size field";
    EXPECT_GE(wav->DurationSeconds(), c.shortest);
    EXPECT_LE(wav->DurationSeconds(), c.longest);
}

TEST_P(SoundFormat, IsAudibleAndNotClipped) {
    const SoundCase& c = GetParam();
    std::string error;
    const auto wav = ParseWav(Bytes(ReadAll(QString::fromUtf8(c.path))), &error);
    ASSERT_TRUE(wav) << error;
    // loud enough to be heard beside other programs, with headroom left
    EXPECT_GT(wav->Peak(), std::pow(10.0, -4.0 / 20));
    EXPECT_GT(wav->Rms(), std::pow(10.0, -30.0 / 20));
    EXPECT_EQ(wav->FullScaleSamples(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFormat, ::testing::ValuesIn(SOUNDS),
                         [](const auto& info) { return NameFromPath(info.param.path); });

}  // namespace
