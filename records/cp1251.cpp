/*
 * Converts in both directions through single Unicode code points: bytes go through ToUnicode and
 * EncodeUtf8, and UTF-8 goes through DecodeUtf8 and UnicodeToCp1251. HIGH_HALF serves both
 * directions, so a change to it changes both alike. Letter case is worked out in Unicode once for
 * all 256 bytes and kept in a table, which the comparisons then read byte by byte.
 */
#include "records/cp1251.h"

#include <algorithm>
#include <array>

namespace shtormal {
namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr char16_t HIGH_HALF[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Byte 0xE0 gives 0x0410 + 0x20 = U+0430.
constexpr char32_t ToUnicode(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xC0) return HIGH_HALF[b - 0x80];
    return 0x0410 + (b - 0xC0);
}

// The Cyrillic capitals lie in two blocks with different distances to their small letters: U+0401
// goes to U+0451, but U+0410 to U+0430. U+0490 follows neither rule. Other characters come back
// unchanged.
constexpr char32_t UnicodeLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c == 0x0490) return 0x0491;
    return c;
}

struct Tables {
    std::array<unsigned char, 256> lower{};
};

Tables BuildTables() {
    Tables t;
    for (int b = 0; b < 256; ++b) {
        // Byte 0xA8 is U+0401, its small letter is U+0451, and that is byte 0xB8. A byte whose
        // small letter had no place in the code page would stand for itself.
        auto back = UnicodeToCp1251(UnicodeLower(ToUnicode(static_cast<unsigned char>(b))));
        t.lower[static_cast<std::size_t>(b)] = back ? *back : static_cast<unsigned char>(b);
    }
    return t;
}

const Tables& GetTables() {
    // Built at the first call, so the table is ready even when another static's initializer
    // compares names.
    static const Tables tables = BuildTables();
    return tables;
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) { return ToUnicode(byte); }

std::optional<unsigned char> UnicodeToCp1251(char32_t c) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    // U+20AC is found at index 8 and gives byte 0x88. U+0080 is not in the table and gives
    // nothing, although byte 0x80 exists.
    for (int i = 0; i < 64; ++i) {
        if (HIGH_HALF[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// U+0416 becomes 0xD0 0x96: the upper bits, 0x10, go into the first byte and the low six, 0x16,
// into the second. The value is not checked, so callers must pass a valid code point.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    // Two bytes fit a Cyrillic letter; characters such as U+20AC need three, and the string then
    // grows as needed.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) out += EncodeUtf8(ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes. Anything below it is an overlong form:
        // 0xC0 0x80 decodes to 0, under 0x80, and is rejected below.
        char32_t min = 0;
        if (b0 < 0x80) {
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07, min = 0x10000;
        } else {
            // A continuation byte without a lead, or 0xF8 and above, costs one U+FFFD and one
            // byte.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        bool good = true;
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= s.size() || (static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) {
                good = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        }
        if (!good) {  // truncated sequence: drop what was read of it
            out += U'\uFFFD';
            // j counts the lead and the good continuation bytes, not the one that broke the
            // sequence, so 0xD0 0x41 gives U+FFFD and then "A".
            i += j;
            continue;
        }
        // Overlong forms, values past Unicode's end and surrogates are complete sequences, so each
        // is skipped whole and counts as one character.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += U'\uFFFD';
            i += j;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

Cp1251Conversion Utf8ToCp1251(std::string_view utf8) {
    Cp1251Conversion result;
    // U+FFFD itself cannot be held either, so a malformed sequence is
    // reported the same way as a character outside the code page.
    const std::u32string chars = DecodeUtf8(utf8);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        auto b = UnicodeToCp1251(chars[i]);
        if (!b) {
            result.badIndex = i;
            result.badChar = chars[i];
            // No partial text is handed out with a failure.
            result.bytes.clear();
            return result;
        }
        result.bytes += static_cast<char>(*b);
    }
    result.ok = true;
    return result;
}

unsigned char Cp1251ToLower(unsigned char byte) { return GetTables().lower[byte]; }

bool Cp1251EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return Cp1251StartsWithNoCase(a, b);
}

// An empty prefix matches any text.
bool Cp1251StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Cp1251ToLower(static_cast<unsigned char>(text[i])) != Cp1251ToLower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}  // namespace shtormal
