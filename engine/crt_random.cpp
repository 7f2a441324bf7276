/*
 * Supplies the wall-clock seconds that StartPlacement truncates to a 32-bit seed.
 */
#include "engine/crt_random.h"

#include <ctime>

namespace shtormal {

std::int64_t SystemClock::Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace shtormal
