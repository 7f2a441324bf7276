// A friend's name and chat lines: plain UTF-8 within their bounds, without
// the characters that break lines or turn the text around.
#include <gtest/gtest.h>

#include "network/plain_text.h"

namespace shtormal::network {
namespace {

// One row of the table below: a text, the kind it is checked as and the one problem expected. The
// name becomes part of the test's name, so it must be unique and made of letters and digits.
// PrintTo shows it in place of the text, as many of the texts are broken UTF-8 or control
// characters that would garble the output. The text is a std::string so that it can hold a zero
// byte.
struct TextCase {
    const char* name;
    std::string text;
    TextKind kind;
    TextProblem problem;
    friend void PrintTo(const TextCase& t, std::ostream* os) { *os << t.name; }
};

class PlainText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlainText, IsCheckedForItsProblem) {
    EXPECT_EQ(CheckPlainText(GetParam().text, GetParam().kind).problem, GetParam().problem);
}

// Names are tried at 16 and 17 characters and chat at 200 and 201, to pin each limit from both
// sides. Characters are counted, not bytes: 16 emoji of four bytes each make 64 bytes and still
// fit. The zero byte case gives its length of 3, or the string would stop after "a". The last
// group breaks UTF-8 itself: overlong forms, a surrogate, a value past U+10FFFF, a sequence cut
// short and a continuation byte with no lead.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlainText,
    ::testing::Values(TextCase{"CyrillicName", "Пётр", TextKind::Name, TextProblem::None},
                      TextCase{"SixteenLetters", "Абвгдеёжзийклмно", TextKind::Name, TextProblem::None},
                      TextCase{"SeventeenLetters", "Абвгдеёжзийклмноп", TextKind::Name, TextProblem::TooLong},
                      TextCase{"SixteenEmoji", "🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂",
                               TextKind::Name, TextProblem::None},
                      TextCase{"SeventeenEmoji", "🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂",
                               TextKind::Name, TextProblem::TooLong},
                      TextCase{"Markup", "<b>Пётр</b>", TextKind::Name, TextProblem::None},
                      TextCase{"EmptyName", "", TextKind::Name, TextProblem::Empty},
                      TextCase{"EmptyChat", "", TextKind::Chat, TextProblem::Empty},
                      TextCase{"ChatOf200Letters", std::string(200, 'a'), TextKind::Chat, TextProblem::None},
                      TextCase{"ChatOf201Letters", std::string(201, 'a'), TextKind::Chat, TextProblem::TooLong},
                      TextCase{"ChatOf200CyrillicLetters",
                               [] {
                                   std::string s;
                                   // Each letter takes two bytes, so the line is 400 bytes long
                                   // and passes only because the limit of 200 is on letters.
                                   for (int i = 0; i < 200; ++i) s += "ж";
                                   return s;
                               }(),
                               TextKind::Chat, TextProblem::None},
                      TextCase{"Tab", "a\tb", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"LineFeed", "a\nb", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"Nul", std::string("a\0b", 3), TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"Delete", "a\x7F", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"C1Control", "a\u0085", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"LineSeparator", "a\u2028b", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"RightToLeftOverride", "a\u202Eb", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"RightToLeftIsolate", "a\u2067b", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"RightToLeftMark", "a\u200Fb", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"ByteOrderMark", "\uFEFFa", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"NonCharacter", "a\uFFFF", TextKind::Chat, TextProblem::ForbiddenCharacter},
                      TextCase{"Cp1251Bytes", "\xCF\xE5\xF2\xF0", TextKind::Name, TextProblem::NotUtf8},
                      TextCase{"OverlongSlash", "\xC0\xAF", TextKind::Chat, TextProblem::NotUtf8},
                      TextCase{"OverlongThreeBytes", "\xE0\x80\xAF", TextKind::Chat, TextProblem::NotUtf8},
                      TextCase{"Surrogate", "\xED\xA0\x80", TextKind::Chat, TextProblem::NotUtf8},
                      TextCase{"BeyondUnicode", "\xF4\x90\x80\x80", TextKind::Chat, TextProblem::NotUtf8},
                      TextCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", TextKind::Chat, TextProblem::NotUtf8},
                      TextCase{"CutSequence", "a\xD0", TextKind::Chat, TextProblem::NotUtf8},
                      TextCase{"LoneContinuation", "\x80", TextKind::Chat, TextProblem::NotUtf8}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(PlainText, NamesTheForbiddenCharacter) {
    // Besides the kind of problem, the check names the character at fault. It stands in the middle
    // here, after two allowed letters, so reporting simply the first character of the text would
    // fail.
    EXPECT_EQ(CheckPlainText("ab\u202Ecd", TextKind::Chat).character, U'\u202E');
}

}  // namespace
}  // namespace shtormal::network
