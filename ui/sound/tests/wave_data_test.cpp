/*
 * Tests the WAVE reader, the cut to the first seconds and the writer. The helper wave() builds
 * files byte by byte, apart from the writer under test, so the reader is checked against an
 * independent source. Damaged or unsupported headers come from odd arguments to wave(), from
 * withBlockAlign() or from cutting the bytes. The last test then sends a cut sound through the
 * writer and back through the reader.
 */
#include "ui/sound/wave_data.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace shtormal {
namespace {

struct WaveCase {
    const char* name;
    QByteArray file;
    bool valid;
};

// Computes block size and byte rate from the arguments, so a strange format is still consistent
// with itself. le32 and le16 copy integers as they lie in memory, which gives the file's byte
// order on a little-endian machine.
QByteArray wave(int format, int channels, int rate, int bits, QByteArray samples, bool extraChunk = false) {
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray fmt = le16(format) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
                     le16(channels * bits / 8) + le16(bits);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(16) + fmt;
    // Three bytes and a pad byte: a reader that steps by the bare size would land one byte early
    // and miss the data chunk.
    if (extraChunk) body += QByteArray("LIST") + le32(3) + QByteArray("abc") + QByteArray(1, '\0');
    body += QByteArray("data") + le32(samples.size()) + samples;
    return "RIFF" + le32(body.size()) + body;
}

// The format chunk's block size (bytes 32 and 33 of a plain file) set to n.
QByteArray withBlockAlign(QByteArray file, quint16 n) {
    // The offset is 12 bytes of RIFF header, 8 of chunk header and 12 into the format, low byte
    // first.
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
    // With 24 bits or 9 channels the block size agrees with the rest, so the bit depth or channel
    // count alone must cause the refusal. A 16-bit mono frame has 2 bytes, so a block size of 4 is
    // refused. The header cut at 30 bytes leaves 10 of the format's 16.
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
    // 1600 one-byte frames at 16000 a second last 0.1 s.
    EXPECT_DOUBLE_EQ(parseWave(wave(1, 1, 16000, 8, tone)).seconds(), 0.1);
    // A data chunk that claims more than the file holds is a damaged file.
    QByteArray cut = wave(1, 1, 8000, 16, QByteArray(1000, '\x01'));
    // Leaves 899 bytes of samples where the header still claims 1000.
    cut.chop(101);
    EXPECT_FALSE(parseWave(cut).isValid());
}

struct CutCase {
    const char* name;
    int channels, rate, bits;
    double seconds;  // the sound's length
    double kept;     // what its first ten seconds keep
};

// A sound cut to its first seconds, written as a file of its own and read
// back: the same format, the first samples, to the last whole frame.
TEST(FirstSeconds, KeepsTheFirstWholeFramesAndAFileOfThemReadsBack) {
    const CutCase cases[] = {
        {"12 s, 8-bit mono", 1, 8000, 8, 12.0, 10.0},
        {"10.5 s, 16-bit stereo", 2, 44100, 16, 10.5, 10.0},
        {"3 s stays whole", 1, 22050, 16, 3.0, 3.0},
        {"an odd number of bytes", 1, 11025, 8, 2.0 + 1.0 / 11025, 2.0 + 1.0 / 11025},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int frame = c.channels * c.bits / 8;
        // The 0.5 rounds to the nearest frame, because a length such as 2 + 1/11025 s need not
        // multiply back to exactly 22051 frames.
        QByteArray samples(static_cast<qsizetype>(c.seconds * c.rate + 0.5) * frame, '\0');
        // A pattern that repeats only after 251 bytes, so samples shifted by a byte or a frame
        // would not compare equal.
        for (qsizetype i = 0; i < samples.size(); ++i) samples[i] = static_cast<char>(i * 7 % 251);
        const WaveData sound = parseWave(wave(1, c.channels, c.rate, c.bits, samples));
        ASSERT_TRUE(sound.isValid());
        // The 12 s case goes from 96000 bytes to 80000, and the 10.5 s one from 463050 frames to
        // 441000.
        const WaveData cut = firstSeconds(sound, 10);
        EXPECT_DOUBLE_EQ(cut.seconds(), c.kept);
        EXPECT_EQ(cut.samples, samples.left(cut.samples.size()));
        const WaveData read = parseWave(waveFile(cut));
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(read.channels, c.channels);
        EXPECT_EQ(read.sampleRate, c.rate);
        EXPECT_EQ(read.bitsPerSample, c.bits);
        EXPECT_EQ(read.samples, cut.samples);
        // The odd case has 22051 bytes of samples, so its file is 44 + 22051 + 1 = 22096 bytes
        // long.
        EXPECT_EQ(waveFile(cut).size() % 2, 0) << "chunks are padded to even sizes";
    }
}

}  // namespace
}  // namespace shtormal
