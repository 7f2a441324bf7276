#include "wave_data.h"

#include <QtEndian>

namespace shtormal {
namespace {

quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }

}  // namespace

WaveData parseWave(const QByteArray& file) {
    WaveData wave;
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return {};
    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= file.size()) {
        const char* chunk = file.constData() + pos;
        const quint32 size = U32(chunk + 4);
        const qsizetype body = pos + 8;
        const qsizetype available = file.size() - body;
        if (QByteArray(chunk, 4) == "fmt ") {
            if (size < 16 || available < 16) return {};
            const char* f = chunk + 8;
            if (U16(f) != 1) return {};  // PCM only
            wave.channels = U16(f + 2);
            wave.sampleRate = static_cast<int>(U32(f + 4));
            wave.bitsPerSample = U16(f + 14);
            if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) return {};
            haveFormat = true;
        } else if (QByteArray(chunk, 4) == "data") {
            if (!haveFormat) return {};
            // A data chunk longer than the file holds is played as far as it goes.
            wave.samples = file.mid(body, qMin<qsizetype>(size, available));
            const int frame = wave.channels * wave.bitsPerSample / 8;
            wave.samples.truncate(wave.samples.size() - wave.samples.size() % frame);
            return wave.isValid() ? wave : WaveData{};
        }
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return {};
}

}  // namespace shtormal
