#pragma once

#include <cstdint>
#include <span>

// Where the secrets of network play come from: the salts of the fleet's
// commitments and the value that decides who moves first.  They must be
// unpredictable to the friend, so they come from the system's own random
// source, never from the game's dealing generator.
namespace shtormal::network {

class RandomBytes {
public:
    virtual ~RandomBytes() = default;
    // Fills the bytes; false when the source could not give them.
    virtual bool Fill(std::span<std::uint8_t> bytes) = 0;
};

// The system's source: getrandom (or /dev/urandom) on Linux,
// BCryptGenRandom on Windows.
class SystemRandomBytes final : public RandomBytes {
public:
    bool Fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace shtormal::network
