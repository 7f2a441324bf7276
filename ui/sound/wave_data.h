#pragma once

#include <QByteArray>

namespace shtormal {

// The sound of a RIFF WAVE file with uncompressed PCM samples.
struct WaveData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
    QByteArray samples;

    bool isValid() const { return channels > 0 && sampleRate > 0 && !samples.isEmpty(); }
    double seconds() const {
        return isValid() ? double(samples.size()) / (double(channels) * sampleRate * (bitsPerSample / 8)) : 0.0;
    }
};

// Reads the "fmt " and "data" chunks; anything else (another encoding,
// 24-bit samples, no channel, a block size that does not match the format,
// a data chunk longer than the file, a damaged header) gives an invalid
// result.
WaveData parseWave(const QByteArray& file);

// The first seconds of a sound, to the last whole frame; a shorter sound
// stays as it is.
WaveData firstSeconds(WaveData wave, int seconds);
// The sound as a RIFF WAVE file of its own: the "fmt " and "data" chunks.
QByteArray waveFile(const WaveData& wave);

}  // namespace shtormal
