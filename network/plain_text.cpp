/*
 * Decides whether a name or a chat line may stand as plain text. CheckPlainText walks the bytes
 * one code point at a time through DecodeOne, asks IsAllowedCharacter about each, and returns the
 * first problem it meets. Nothing is altered or stored, so every call stands alone.
 */
#include "network/plain_text.h"

#include <cstdint>

namespace shtormal::network {
namespace {

struct Decoded {
    char32_t character;
    std::size_t length;  // 0: not UTF-8
};

// One character of UTF-8 at the start of text: shortest form only, no
// surrogates, nothing above U+10FFFF.
Decoded DecodeOne(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // The first byte is read unconditionally, so text must not be empty; CheckPlainText calls this
    // only while at is below the size.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length;
    char32_t c;
    // The lowest code point that needs this length. The bytes C0 AF give 0x2F, below 0x80, and so
    // fail the range check after the loop.
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {0, 0};
        // Each following byte adds six bits: D0 9F starts as 0x10 and becomes 0x400 | 0x1F =
        // 0x41F.
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

}  // namespace

bool IsAllowedCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;       // C0, DEL, C1 controls
    if (c == 0x2028 || c == 0x2029) return false;                 // line and paragraph separators
    if (c == 0x061C || c == 0x200E || c == 0x200F) return false;  // direction marks
    if (c >= 0x202A && c <= 0x202E) return false;                 // embeddings and overrides
    if (c >= 0x2066 && c <= 0x2069) return false;                 // isolates
    if (c == 0xFEFF) return false;                                // byte-order mark
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;                 // non-characters
    // The mask drops the plane and the lowest bit, so the last two code points of every plane
    // match.
    if ((c & 0xFFFE) == 0xFFFE) return false;                     // U+xFFFE, U+xFFFF
    return true;
}

TextCheck CheckPlainText(std::string_view utf8, TextKind kind) {
    const std::size_t maxCharacters = kind == TextKind::Name ? MAX_NAME_CHARACTERS : MAX_CHAT_CHARACTERS;
    const std::size_t maxBytes = kind == TextKind::Name ? MAX_NAME_BYTES : MAX_CHAT_BYTES;
    if (utf8.empty()) return {TextProblem::Empty};
    // Checked before any decoding, which bounds the work. The character limit needs the full
    // count, so bad UTF-8 or a forbidden character is told ahead of it.
    if (utf8.size() > maxBytes) return {TextProblem::TooLong};
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = DecodeOne(utf8.substr(at));
        if (d.length == 0) return {TextProblem::NotUtf8};
        if (!IsAllowedCharacter(d.character)) return {TextProblem::ForbiddenCharacter, d.character};
        at += d.length;
        ++characters;
    }
    if (characters > maxCharacters) return {TextProblem::TooLong};
    return {};
}

}  // namespace shtormal::network
