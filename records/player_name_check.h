#pragma once

#include <string>

// Whether a name can be the player's name: at most 16 characters, every one
// of them in code page 1251, no control character, none of the four the
// records table cannot carry.
namespace shtormal {

enum class NameProblem {
    None,
    TooLong,            // more than 16 characters
    NotInCodePage,      // a character code page 1251 cannot hold
    ControlCharacter,   // a control character (it would break the name list's lines)
    ReservedCharacter,  // one of the four the records table cannot carry
};

struct NameCheck {
    NameProblem problem = NameProblem::None;
    char32_t character = 0;  // the offending character (NotInCodePage, ReservedCharacter)
    std::string message;     // UTF-8, for a message box; empty when the name is fine
    bool Ok() const { return problem == NameProblem::None; }
};

// The refusal of a text longer than 16 characters.
inline constexpr const char* NAME_TOO_LONG_MESSAGE = "Введите не более 16 символов.";

NameCheck CheckPlayerName(const std::string& utf8Name);

}  // namespace shtormal
