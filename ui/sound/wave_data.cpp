/*
 * Turns the bytes of a PCM WAVE file into a WaveData and back, and shortens a sound to its first
 * seconds. parseWave walks the chunks, takes the format from "fmt " and returns at the first
 * "data" chunk; whatever it cannot accept gives an empty WaveData, so callers check isValid().
 * firstSeconds and waveFile work on that result and rely on its channel count and bit depth making
 * whole-byte frames.
 */
#include "ui/sound/wave_data.h"

#include <QtEndian>

namespace shtormal {
namespace {

// The caller must have checked that the bytes are there. The pointer needs no alignment, which
// matters because chunks start at any even offset.
quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }

// Beyond these no sound of the game's kind is made; a header that claims
// more is damaged.
constexpr int MAX_CHANNELS = 8;
constexpr quint32 MAX_SAMPLE_RATE = 384000;

// Writes the low byte first whatever the machine's own order.
void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
void appendU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

}  // namespace

WaveData parseWave(const QByteArray& file) {
    WaveData wave;
    // "RIFF", a four-byte size and "WAVE" make 12 bytes. The size field is not looked at; the
    // length of the file itself sets the bounds below.
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return {};
    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= file.size()) {
        const char* chunk = file.constData() + pos;
        const quint32 size = U32(chunk + 4);
        const qsizetype body = pos + 8;
        const qsizetype available = file.size() - body;
        if (QByteArray(chunk, 4) == "fmt ") {
            // Both the claimed and the present length must cover the 16 bytes read below. A longer
            // format chunk is fine, its extra bytes are skipped.
            if (size < 16 || available < 16) return {};
            const char* f = chunk + 8;
            if (U16(f) != 1) return {};  // PCM only
            const int channels = U16(f + 2);
            const quint32 rate = U32(f + 4);
            const int blockAlign = U16(f + 12);
            const int bits = U16(f + 14);
            // A format that cannot be played is a broken sound, never a
            // frame of 0 bytes to divide by.
            if (channels < 1 || channels > MAX_CHANNELS || rate < 1 || rate > MAX_SAMPLE_RATE) return {};
            // The block size must be that of one frame: 16-bit stereo needs 2 * 16 / 8 = 4.
            if ((bits != 8 && bits != 16) || blockAlign != channels * bits / 8) return {};
            wave.channels = channels;
            wave.sampleRate = static_cast<int>(rate);
            wave.bitsPerSample = bits;
            haveFormat = true;
        } else if (QByteArray(chunk, 4) == "data") {
            // Without a format the frame size below would be unknown, so the format chunk has to
            // come first.
            if (!haveFormat) return {};
            // A data chunk longer than the file is a damaged file.
            if (static_cast<qsizetype>(size) > available) return {};
            wave.samples = file.mid(body, static_cast<qsizetype>(size));
            const int frame = wave.channels * wave.bitsPerSample / 8;
            // Drops a partial frame at the end: 1002 bytes of 16-bit stereo become 1000.
            wave.samples.truncate(wave.samples.size() - wave.samples.size() % frame);
            return wave.isValid() ? wave : WaveData{};
        }
        // A chunk of 3 bytes moves pos on by 8 + 3 + 1 = 12.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return {};
}

WaveData firstSeconds(WaveData wave, int seconds) {
    if (!wave.isValid()) return wave;
    const qsizetype frame = wave.channels * wave.bitsPerSample / 8;
    // Widened before the multiplication, so that where qsizetype has 64 bits a long span does not
    // overflow int.
    const qsizetype frames = static_cast<qsizetype>(wave.sampleRate) * seconds;
    // Cuts between frames, so the channels stay in step. A sound no longer than asked for is
    // returned whole.
    if (wave.samples.size() / frame > frames) wave.samples.truncate(frames * frame);
    return wave;
}

QByteArray waveFile(const WaveData& wave) {
    const auto frame = static_cast<quint16>(wave.channels * wave.bitsPerSample / 8);
    const auto data = static_cast<quint32>(wave.samples.size());
    QByteArray file;
    file.reserve(44 + wave.samples.size() + 1);
    file.append("RIFF");
    // The 36 bytes are "WAVE" (4), the format chunk (8 + 16) and the data chunk's header (8). The
    // pad byte counts here but not in the data chunk's own size.
    appendU32(file, 36 + data + (data & 1));
    file.append("WAVEfmt ");
    appendU32(file, 16);
    appendU16(file, 1);  // PCM
    appendU16(file, static_cast<quint16>(wave.channels));
    appendU32(file, static_cast<quint32>(wave.sampleRate));
    // Bytes per second: 44100 Hz in 16-bit stereo gives 44100 * 4 = 176400.
    appendU32(file, static_cast<quint32>(wave.sampleRate) * frame);
    appendU16(file, frame);
    appendU16(file, static_cast<quint16>(wave.bitsPerSample));
    file.append("data");
    appendU32(file, data);
    file.append(wave.samples);
    if (data & 1) file.append('\0');
    return file;
}

}  // namespace shtormal
