// The sounds through the WAVE decoder that Qt's sound effect player uses:
// it must take every one of them and see the format and length we made.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QWaveDecoder>

#include "resources/tests/test_files.h"

namespace {

struct DecodeCase {
    const char* path;
    int sampleRate;
    QAudioFormat::SampleFormat sampleFormat;
    int shortestMs;
    int longestMs;
};

std::ostream& operator<<(std::ostream& os, const DecodeCase& c) { return os << c.path; }

// WAVE stores 8-bit samples unsigned and 16-bit ones signed, hence UInt8 for the first two sounds
// and Int16 for the rest.
const DecodeCase SOUNDS[] = {
    {":/sounds/startup.wav", 16000, QAudioFormat::UInt8, 2100, 2500},
    {":/sounds/ship-lost.wav", 22050, QAudioFormat::UInt8, 1900, 2300},
    {":/sounds/default.wav", 22050, QAudioFormat::Int16, 300, 1500},
    {SHTORMAL_GAME_DIR "/Aplodism.wav", 22050, QAudioFormat::Int16, 1000, 2990},
    {SHTORMAL_GAME_DIR "/Sha.wav", 22050, QAudioFormat::Int16, 1000, 2990},
    {SHTORMAL_GAME_DIR "/POBEDA.wav", 22050, QAudioFormat::Int16, 1000, 2990},
    {SHTORMAL_GAME_DIR "/NICHYA.wav", 22050, QAudioFormat::Int16, 1000, 2990},
};

class QtDecoder : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(QtDecoder, ReadsTheSound) {
    const DecodeCase& c = GetParam();
    QByteArray bytes = ReadAll(QString::fromUtf8(c.path));
    ASSERT_FALSE(bytes.isEmpty()) << "cannot read " << c.path;
    // The buffer works on bytes through a pointer and the decoder reads from the buffer, so they
    // are declared in this order and destroyed in the reverse one.
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QWaveDecoder decoder(&buffer);
    bool failed = false;
    // Connected before open, since the header may be parsed, and an error reported, inside that
    // call.
    QObject::connect(&decoder, &QWaveDecoder::parsingError, [&] { failed = true; });
    ASSERT_TRUE(decoder.open(QIODevice::ReadOnly));
    ASSERT_FALSE(failed);
    // No event loop runs in this test, so the format must already be known when open returns.
    const QAudioFormat format = decoder.audioFormat();
    ASSERT_TRUE(format.isValid());
    EXPECT_EQ(format.channelCount(), 1);
    EXPECT_EQ(format.sampleRate(), c.sampleRate);
    EXPECT_EQ(format.sampleFormat(), c.sampleFormat);
    EXPECT_GE(decoder.duration(), c.shortestMs);
    EXPECT_LE(decoder.duration(), c.longestMs);
    // the decoder hands out every sample of the data chunk
    EXPECT_EQ(decoder.readAll().size(), decoder.size());
    // Without this an empty data chunk would pass the comparison above as 0 equal to 0.
    EXPECT_GT(decoder.size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, QtDecoder, ::testing::ValuesIn(SOUNDS),
                         [](const auto& info) { return NameFromPath(info.param.path); });

}  // namespace
