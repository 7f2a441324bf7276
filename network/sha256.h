#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// SHA-256 (FIPS 180-4), the game's own: the Windows build has no crypto
// library to lean on, and the commitments of network play need nothing else.
namespace shtormal::network {

using Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    Sha256& Add(std::span<const std::uint8_t> bytes);
    Sha256& Add(const void* bytes, std::size_t size);
    // The digest of everything added; the hasher is spent afterwards.
    Digest Finish();

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t totalBytes_ = 0;
};

inline Digest Sha256Of(std::span<const std::uint8_t> bytes) { return Sha256().Add(bytes).Finish(); }

}  // namespace shtormal::network
