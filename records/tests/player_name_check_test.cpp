/*
 * Runs CheckPlayerName over a table of names, from accepted ones to those that are too long, fall
 * outside code page 1251 or hold a character the records table cannot keep. One loop compares the
 * problem, the offending character and the message for the player.
 */
#include "records/player_name_check.h"

#include <gtest/gtest.h>

namespace shtormal {
namespace {

TEST(PlayerNameCheck, Cases) {
    struct Case {
        const char* name;
        NameProblem problem;
        char32_t character;
        // A null message is not compared word for word; the last check in the loop still requires
        // some text for a refused name.
        const char* message;
    };
    // The limit counts characters, not bytes: 16 Cyrillic letters and blanks pass and 17 are
    // refused. An invalid UTF-8 byte such as \xFF is reported as U+FFFD.
    const Case cases[] = {
        {"Иван", NameProblem::None, 0, ""},
        {"", NameProblem::None, 0, ""},
        {"Шестнадцать букв", NameProblem::None, 0, ""},
        {"100% Ёжик №1", NameProblem::None, 0, ""},
        {"Семнадцать знаков", NameProblem::TooLong, 0, "Введите не более 16 символов."},
        {"Jörg", NameProblem::NotInCodePage, U'ö', "Символ «ö» нельзя использовать в имени игрока."},
        {"a\xFF", NameProblem::NotInCodePage, U'\uFFFD', "Символ с кодом U+FFFD нельзя использовать в имени игрока."},
        {"a\tb", NameProblem::ControlCharacter, U'\t', "Символ с кодом U+0009 нельзя использовать в имени игрока."},
        {"Ann\nrow 1", NameProblem::ControlCharacter, U'\n', nullptr},
        {"a\x7F", NameProblem::ControlCharacter, U'\x7F', nullptr},
        // The one control character that code page 1251 holds (byte 0x98).
        {"a\u0098", NameProblem::ControlCharacter, U'\u0098', nullptr},
        {"Tom&Jerry", NameProblem::ReservedCharacter, U'&',
         "Символ «&» нельзя использовать в имени игрока.\nТаблица рекордов не может его сохранить."},
        {"А,Б", NameProblem::ReservedCharacter, U',', nullptr},
        {"C++", NameProblem::ReservedCharacter, U'+', nullptr},
        {"<3", NameProblem::ReservedCharacter, U'<', nullptr},
        // A bad character is named even in a name that is also too long.
        {"Очень длинное имя, слишком", NameProblem::ReservedCharacter, U',', nullptr},
    };
    for (const Case& c : cases) {
        const NameCheck check = CheckPlayerName(c.name);
        EXPECT_EQ(check.problem, c.problem) << c.name;
        EXPECT_EQ(check.Ok(), c.problem == NameProblem::None) << c.name;
        // A name that is only too long has no single offending character, so none is compared.
        if (c.problem != NameProblem::None && c.problem != NameProblem::TooLong) {
            EXPECT_EQ(static_cast<std::uint32_t>(check.character), static_cast<std::uint32_t>(c.character)) << c.name;
        }
        if (c.message) {
            EXPECT_EQ(check.message, c.message) << c.name;
        }
        EXPECT_EQ(check.message.empty(), check.Ok()) << c.name;
    }
}

}  // namespace
}  // namespace shtormal
