// The WAVE parser on any file: never a crash, and what it accepts can be
// played as it says.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "ui/sound/wave_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shtormal;
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const WaveData wave = parseWave(file);
    if (!wave.isValid()) return 0;
    const int frame = wave.channels * wave.bitsPerSample / 8;
    if (frame <= 0 || wave.samples.size() % frame != 0) fuzz::Fail("samples are not whole frames");
    if (wave.samples.size() > file.size()) fuzz::Fail("more samples than the file holds");
    if (!std::isfinite(wave.seconds()) || wave.seconds() <= 0) fuzz::Fail("a length that cannot be");
    return 0;
}
