// The WAVE reader the sound checks rely on: it must find the fields behind
// other chunks and refuse files a player would choke on.
#include <gtest/gtest.h>

#include "resources/tests/wav_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the least significant byte first, the order in which ParseWav reads: 16 is stored as 16,
// 0, 0, 0.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// Takes exactly four characters and no terminator, which is why "fmt " carries its space.
void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(id[i]));
}

// The format is mono, so a block is one sample: 22050 Hz at 16 bits gives 2 bytes a block and
// 44100 bytes a second.
void PutFormat(Bytes& b, std::uint16_t tag, std::uint32_t rate, std::uint16_t bits) {
    PutId(b, "fmt ");
    Put32(b, 16);
    Put16(b, tag);
    Put16(b, 1);
    Put32(b, rate);
    Put32(b, rate * bits / 8);
    Put16(b, bits / 8);
    Put16(b, bits);
}

// The declared size is written as given, so a test can claim more bytes than follow. No pad byte
// is added, so an odd number of samples suits only the last chunk.
void PutData(Bytes& b, const Bytes& samples, std::uint32_t declared) {
    PutId(b, "data");
    Put32(b, declared);
    b.insert(b.end(), samples.begin(), samples.end());
}

// The size field counts what follows it, the four letters of "WAVE" and the chunks, but not the
// first eight bytes of the file.
Bytes Riff(const Bytes& chunks) {
    Bytes b;
    PutId(b, "RIFF");
    Put32(b, std::uint32_t(chunks.size() + 4));
    PutId(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// The LIST body starts at offset 20 and its pad is at 23, so "fmt " is found only if the walk goes
// on at 24.
TEST(WavFile, ReadsFieldsPastAnOddSizedChunk) {
    Bytes chunks;
    PutId(chunks, "LIST");
    Put32(chunks, 3);
    chunks.insert(chunks.end(), {'a', 'b', 'c', 0});  // three bytes and the pad
    PutFormat(chunks, 1, 16000, 8);
    PutData(chunks, Bytes{128, 255, 0, 192}, 4);
    std::string error;
    const auto w = ParseWav(Riff(chunks), &error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->formatTag, 1);
    EXPECT_EQ(w->sampleRate, 16000u);
    EXPECT_EQ(w->bitsPerSample, 8);
    EXPECT_EQ(w->data, (Bytes{128, 255, 0, 192}));
    EXPECT_DOUBLE_EQ(w->DurationSeconds(), 4.0 / 16000);
    // The codes 255 and 0 are the two at full scale. Only 0 reaches a magnitude of exactly 1, as
    // 255 scales to 127 / 128.
    EXPECT_EQ(w->FullScaleSamples(), 2u);
    EXPECT_DOUBLE_EQ(w->Peak(), 1.0);
}

TEST(WavFile, MeasuresSixteenBitSamples) {
    Bytes chunks;
    PutFormat(chunks, 1, 22050, 16);
    Bytes samples;
    Put16(samples, 0);
    // Stored as 0xC000, which reads back as -16384, or minus half of full scale.
    Put16(samples, std::uint16_t(-16384));
    Put16(samples, 16384);
    Put16(samples, 0x7fff);
    PutData(chunks, samples, 8);
    std::string error;
    const auto w = ParseWav(Riff(chunks), &error);
    ASSERT_TRUE(w) << error;
    EXPECT_DOUBLE_EQ(w->DurationSeconds(), 4.0 / 22050);
    EXPECT_EQ(w->FullScaleSamples(), 1u);
    // The largest sample is 32767 / 32768, just short of 1, hence the tolerance.
    EXPECT_NEAR(w->Peak(), 1.0, 1e-4);
}

// The description also becomes the test's name, so it has to be unique and, apart from spaces,
// made of letters, digits or underscores.
struct BrokenCase {
    const char* what;
    Bytes file;
};

std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.what; }

Bytes NotRiff() {
    Bytes b = Riff({});
    b[0] = 'X';
    return b;
}
// Refused as soon as the data chunk is met, since no format came before it, and not by the check
// after the walk.
Bytes NoFormat() {
    Bytes chunks;
    PutData(chunks, Bytes{128}, 1);
    return Riff(chunks);
}
// The walk itself succeeds here; the check for data after it refuses the file.
Bytes NoData() {
    Bytes chunks;
    PutFormat(chunks, 1, 16000, 8);
    return Riff(chunks);
}
// Declares 1000 bytes where only 2 follow.
Bytes DataPastTheEnd() {
    Bytes chunks;
    PutFormat(chunks, 1, 16000, 8);
    PutData(chunks, Bytes{128, 128}, 1000);
    return Riff(chunks);
}
// Four bytes hold just the tag and the channel count, both 1, of the 16 that the parser requires.
Bytes ShortFormat() {
    Bytes chunks;
    PutId(chunks, "fmt ");
    Put32(chunks, 4);
    Put32(chunks, 0x00010001);
    PutData(chunks, Bytes{128}, 1);
    return Riff(chunks);
}

class BrokenWav : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWav, IsRefused) {
    std::string error;
    EXPECT_FALSE(ParseWav(GetParam().file, &error)) << GetParam().what;
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenWav,
                         ::testing::Values(BrokenCase{"not RIFF", NotRiff()}, BrokenCase{"no format chunk", NoFormat()},
                                           BrokenCase{"no data chunk", NoData()},
                                           BrokenCase{"data past the end", DataPastTheEnd()},
                                           BrokenCase{"short format chunk", ShortFormat()}),
                         [](const auto& info) {
                             // GoogleTest does not allow spaces in a test name, so "no data chunk"
                             // becomes "no_data_chunk".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
