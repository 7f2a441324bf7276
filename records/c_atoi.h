#pragma once

#include <string_view>

namespace shtormal {

// atoi as the game's files rely on it: optional leading blanks (space, tab,
// LF, VT, FF, CR), an optional sign, then decimal digits up to the first
// other character; 0 when there are no digits.  Out-of-range values stop at
// INT_MAX / INT_MIN instead of being undefined.
int CAtoi(std::string_view text);

}  // namespace shtormal
