#pragma once

#include <cstdint>
#include <span>

#include "network/random_bytes.h"

// Random bytes that are the same in every run, for the tests and the fuzz
// target: SHA-256 of a seed and a counter.  Never for a real game, whose
// secrets must come from the system.
namespace shtormal::network::testing {

class SeededRandomBytes final : public RandomBytes {
public:
    explicit SeededRandomBytes(std::uint32_t seed) : seed_(seed) {}
    bool Fill(std::span<std::uint8_t> bytes) override;

private:
    std::uint32_t seed_;
    std::uint64_t counter_ = 0;
};

}  // namespace shtormal::network::testing
