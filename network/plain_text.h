#pragma once

#include <cstddef>
#include <string_view>

// The two texts a friend sends: the player's name and a chat line.  Both are
// plain text: valid UTF-8 in its shortest form, within their bounds, and
// without the characters that would break a line or change what the text
// around them looks like (controls, line and paragraph separators, the
// direction marks and overrides, the byte-order mark, non-characters).
// Markup is no exception: "<b>" is three characters, shown as typed.
namespace shtormal::network {

enum class TextKind { Name, Chat };

// Characters (code points) and bytes at most.
inline constexpr std::size_t MAX_NAME_CHARACTERS = 16;
inline constexpr std::size_t MAX_NAME_BYTES = 64;
inline constexpr std::size_t MAX_CHAT_CHARACTERS = 200;
inline constexpr std::size_t MAX_CHAT_BYTES = 400;

enum class TextProblem {
    None,
    Empty,
    TooLong,  // more characters or bytes than its kind allows
    NotUtf8,  // a byte sequence that is not UTF-8 in its shortest form
    ForbiddenCharacter,
};

struct TextCheck {
    TextProblem problem = TextProblem::None;
    char32_t character = 0;  // the forbidden character
    bool Ok() const { return problem == TextProblem::None; }
};

TextCheck CheckPlainText(std::string_view utf8, TextKind kind);

// Whether a character may stand in a plain text.
bool IsAllowedCharacter(char32_t c);

}  // namespace shtormal::network
