#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A RIFF WAVE file as the game's sound player sees it: the fields of its
// format chunk and the bytes of its data chunk.
struct WavFile {
    std::uint32_t riffSize = 0;   // the size field of the RIFF header
    std::uint16_t formatTag = 0;  // 1 for uncompressed PCM
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::uint8_t> data;  // the samples, exactly as stored

    double DurationSeconds() const;
    // The largest deviation from silence, as a fraction of full scale.
    double Peak() const;
    double Rms() const;
    // Samples at the lowest or highest code, the trace of clipping.
    std::size_t FullScaleSamples() const;
};

// Parses a whole file.  On failure returns nothing and says why in *error.
// Chunks other than "fmt " and "data" are skipped, with their pad byte.
std::optional<WavFile> ParseWav(const std::vector<std::uint8_t>& bytes, std::string* error);
