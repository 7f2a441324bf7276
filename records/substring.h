#pragma once

#include <string>
#include <string_view>

namespace shtormal {

// Up to count characters from first; fewer, or none, when the text is
// shorter (where std::string::substr would throw).
inline std::string SubstringOrEmpty(std::string_view text, std::size_t first, std::size_t count) {
    if (first >= text.size()) return {};
    return std::string(text.substr(first, count));
}

}  // namespace shtormal
