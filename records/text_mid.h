#pragma once

#include <string>
#include <string_view>

namespace shtormal {

// CString::Mid: up to count characters from first; fewer, or none, when the
// text is shorter.
inline std::string Mid(std::string_view text, std::size_t first, std::size_t count) {
    if (first >= text.size()) return {};
    return std::string(text.substr(first, count));
}

}  // namespace shtormal
