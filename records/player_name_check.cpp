/*
 * Judges a name by its characters first and its length last: the decoded text is walked until one
 * character fails, which ends the check with a message showing that character, and a name is
 * measured once all its characters have passed.
 */
#include "records/player_name_check.h"

#include <cstdio>

#include "records/cp1251.h"
#include "records/record_format.h"

namespace shtormal {
namespace {

// A character with no visible shape is given by its code, so a tab reads as U+0009.
std::string Describe(char32_t c) {
    if (c < 0x20 || c == 0x7F || c == 0xFFFD || (c >= 0x80 && c < 0xA0)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return std::string("с кодом ") + code;
    }
    return "«" + EncodeUtf8(c) + "»";
}

}  // namespace

NameCheck CheckPlayerName(const std::string& utf8Name) {
    NameCheck check;
    const std::u32string chars = DecodeUtf8(utf8Name);
    for (char32_t c : chars) {
        const auto byte = UnicodeToCp1251(c);
        // This test stays first, since the last branch dereferences byte.
        if (!byte || c == 0xFFFD) {
            check.problem = NameProblem::NotInCodePage;
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            check.problem = NameProblem::ControlCharacter;
        } else if (IsReservedRecordChar(static_cast<char>(*byte))) {
            check.problem = NameProblem::ReservedCharacter;
        } else {
            continue;
        }
        check.character = c;
        check.message = "Символ " + Describe(c) + " нельзя использовать в имени игрока.";
        if (check.problem == NameProblem::ReservedCharacter)
            check.message += "\nТаблица рекордов не может его сохранить.";
        return check;
    }
    // Counts decoded characters, not bytes: sixteen Cyrillic letters pass, though they take 32
    // bytes in UTF-8.
    if (chars.size() > static_cast<std::size_t>(MAX_PLAYER_NAME_LENGTH)) {
        check.problem = NameProblem::TooLong;
        check.message = NAME_TOO_LONG_MESSAGE;
    }
    return check;
}

}  // namespace shtormal
