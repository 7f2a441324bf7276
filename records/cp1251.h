#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows Cyrillic (code page 1251) <-> Unicode.  The game's files hold
// code page 1251 bytes; the window, the engine and the trace speak UTF-8.
// Every one of the 256 bytes has a Unicode character (the one unassigned
// byte, 0x98, stands for U+0098 as Windows maps it), so reading never fails;
// a character the code page cannot hold is reported, never replaced.
namespace shtormal {

char32_t Cp1251ToUnicode(unsigned char byte);
// The byte of a character, or nothing when code page 1251 has no such character.
std::optional<unsigned char> UnicodeToCp1251(char32_t c);

// Code page 1251 bytes -> UTF-8.  Never fails.
std::string Cp1251ToUtf8(std::string_view bytes);

struct Cp1251Conversion {
    bool ok = false;
    std::string bytes;         // the code page 1251 text when ok
    std::size_t badIndex = 0;  // when not ok: index of the bad character (in characters)
    char32_t badChar = 0;      // when not ok: the character, U+FFFD for malformed UTF-8
};
// UTF-8 -> code page 1251.  Reports the first character that cannot be
// converted (or the first malformed UTF-8 sequence).
Cp1251Conversion Utf8ToCp1251(std::string_view utf8);

// The UTF-8 characters of a text, one code point each; malformed sequences
// come back as U+FFFD.  Used to count and name characters.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(char32_t c);

// Letter case of code page 1251 text, Cyrillic letters included, the way the
// profile files and the name list compare names.
unsigned char Cp1251ToLower(unsigned char byte);
bool Cp1251EqualNoCase(std::string_view a, std::string_view b);
bool Cp1251StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace shtormal
