/*
 * Fills a buffer from the system's preferred random generator, stopping at the first failed chunk.
 */
#include <windows.h>
// After <windows.h>, whose types it uses.
#include <bcrypt.h>

#include <algorithm>

#include "network/random_bytes.h"

namespace shtormal::network {

bool SystemRandomBytes::Fill(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The cap keeps the count within ULONG: 2,500,000 bytes go as 1,048,576 twice, then
        // 402,848.
        const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data() + done, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return false;
        done += chunk;
    }
    return true;
}

}  // namespace shtormal::network
