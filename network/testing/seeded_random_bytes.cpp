/*
 * Makes a repeatable stream of bytes by hashing the seed with a counter that grows for every
 * block.
 */
#include "network/testing/seeded_random_bytes.h"

#include <algorithm>

#include "network/sha256.h"

namespace shtormal::network::testing {

bool SeededRandomBytes::Fill(std::span<std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        std::uint8_t input[12];
        // Shifts fix the byte order, lowest first, so every machine hashes the same input.
        for (int i = 0; i < 4; ++i) input[i] = static_cast<std::uint8_t>(seed_ >> (8 * i));
        for (int i = 0; i < 8; ++i) input[4 + i] = static_cast<std::uint8_t>(counter_ >> (8 * i));
        ++counter_;
        const Digest d = Sha256().Add(input, sizeof input).Finish();
        // A request for 40 bytes uses 32 of one digest and 8 of the next; the other 24 are
        // dropped.
        const std::size_t n = std::min(d.size(), bytes.size() - at);
        std::copy_n(d.begin(), n, bytes.begin() + static_cast<std::ptrdiff_t>(at));
        at += n;
    }
    return true;
}

}  // namespace shtormal::network::testing
