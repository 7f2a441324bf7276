/*
 * Reads a RIFF WAVE file held in memory and measures its samples. ParseWav walks the chunks once,
 * copies the format fields and the raw sample bytes into a WavFile, and gives up at the first
 * fault with a reason. Peak and Rms then take scaled samples from ForEachSample, while
 * FullScaleSamples compares the stored codes themselves. ParseWav accepts any sample width, but
 * only 8 and 16 bits are measured; for others these three give 0.
 */
#include "resources/tests/wav_file.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Least significant byte first. There is no bounds check here: the caller must know that four
// bytes exist from at on.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

// The length is tested first, so a file that is too short gives false instead of a read past its
// end.
bool IdAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* id) {
    return b.size() >= at + 4 && b[at] == id[0] && b[at + 1] == id[1] && b[at + 2] == id[2] && b[at + 3] == id[3];
}

// Each sample as a signed value scaled to [-1, 1).
template <typename F>
void ForEachSample(const WavFile& w, F f) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
    if (w.bitsPerSample == 8) {
        for (std::uint8_t s : w.data) f((int(s) - 128) / 128.0);
    } else if (w.bitsPerSample == 16) {
        // An odd last byte is half a sample and is left out.
        for (std::size_t i = 0; i + 1 < w.data.size(); i += 2) f(std::int16_t(Le16(w.data, i)) / 32768.0);
    }
}

}  // namespace

double WavFile::DurationSeconds() const { return byteRate == 0 ? 0.0 : double(data.size()) / byteRate; }

double WavFile::Peak() const {
    double peak = 0;
    ForEachSample(*this, [&](double s) { peak = std::max(peak, std::abs(s)); });
    return peak;
}

double WavFile::Rms() const {
    double sum = 0;
    std::size_t n = 0;
    ForEachSample(*this, [&](double s) {
        sum += s * s;
        ++n;
    });
    return n == 0 ? 0.0 : std::sqrt(sum / n);
}

std::size_t WavFile::FullScaleSamples() const {
    std::size_t n = 0;
    if (bitsPerSample == 8) {
        for (std::uint8_t s : data) n += (s == 0 || s == 255) ? 1 : 0;
    } else if (bitsPerSample == 16) {
        for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
            const std::int16_t s = std::int16_t(Le16(data, i));
            n += (s == INT16_MIN || s == INT16_MAX) ? 1 : 0;
        }
    }
    return n;
}

std::optional<WavFile> ParseWav(const std::vector<std::uint8_t>& b, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<WavFile> {
        *error = why;
        return std::nullopt;
    };
    // The match at offset 8 also proves that there are 12 bytes, which the read of the size field
    // below needs.
    if (!IdAt(b, 0, "RIFF") || !IdAt(b, 8, "WAVE")) return fail("not a RIFF WAVE file");
    WavFile w;
    w.riffSize = Le32(b, 4);
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > b.size() - body) return fail("a chunk runs past the end of the file");
        if (IdAt(b, at, "fmt ")) {
            if (size < 16) return fail("format chunk too short");
            w.formatTag = Le16(b, body);
            w.channels = Le16(b, body + 2);
            w.sampleRate = Le32(b, body + 4);
            w.byteRate = Le32(b, body + 8);
            w.blockAlign = Le16(b, body + 12);
            w.bitsPerSample = Le16(b, body + 14);
            haveFormat = true;
        } else if (IdAt(b, at, "data")) {
            if (!haveFormat) return fail("data chunk before the format chunk");
            w.data.assign(b.begin() + body, b.begin() + body + size);
            haveData = true;
        }
        // Chunks start at even offsets: one of 3 bytes with its body at 20 is followed by the next
        // at 24. If the last pad byte is absent, at ends up past the end and the loop stops.
        at = body + size + (size & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    return w;
}
