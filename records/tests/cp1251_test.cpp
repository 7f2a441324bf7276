/*
 * Tests the conversion between code page 1251 and UTF-8 and the comparisons that ignore letter
 * case. The single bytes are checked twice, by a round trip through both converters and against
 * iconv. Text that the code page cannot hold must be refused with the place and the value of the
 * offending character.
 */
#include "records/cp1251.h"

#include <iconv.h>

#include <gtest/gtest.h>

namespace shtormal {
namespace {

// The round trip includes 0x98, which the iconv comparison has to leave out.
TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Cp1251ToUtf8(byte);
        const Cp1251Conversion back = Utf8ToCp1251(utf8);
        ASSERT_TRUE(back.ok) << "byte " << b;
        EXPECT_EQ(back.bytes, byte) << "byte " << b;
    }
}

TEST(Cp1251, AgreesWithTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // unassigned; the system refuses it
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* inp = in;
        char* outp = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1)) << b;
        // iconv moves outp past what it wrote, so out to outp is exactly the UTF-8 form of the
        // byte.
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, in[0])), std::string(out, outp)) << "byte " << b;
    }
    iconv_close(cd);
}

TEST(Cp1251, RussianTextConverts) {
    const Cp1251Conversion c = Utf8ToCp1251("Безымянный Ёж ё №");
    ASSERT_TRUE(c.ok);
    // Ё (A8), ё (B8) and № (B9) lie outside the C0 to FF run that holds the other Russian letters.
    EXPECT_EQ(c.bytes, "\xC1\xE5\xE7\xFB\xEC\xFF\xED\xED\xFB\xE9 \xA8\xE6 \xB8 \xB9");
}

struct Unholdable {
    const char* name;
    const char* utf8;
    // Counted in characters, not bytes: four Cyrillic letters take eight bytes in UTF-8, yet the
    // character after them has index 4.
    std::size_t index;
    char32_t character;
};

void PrintTo(const Unholdable& c, std::ostream* os) { *os << c.name << ", character " << c.index; }

class Cp1251Unholdable : public ::testing::TestWithParam<Unholdable> {};

TEST_P(Cp1251Unholdable, IsReportedNotReplaced) {
    const Cp1251Conversion c = Utf8ToCp1251(GetParam().utf8);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.bytes.empty());
    EXPECT_EQ(c.badIndex, GetParam().index);
    EXPECT_EQ(static_cast<std::uint32_t>(c.badChar), static_cast<std::uint32_t>(GetParam().character));
}

// Malformed UTF-8 is reported as U+FFFD at the place where it starts, the same value that a
// genuine U+FFFD in the text gives.
INSTANTIATE_TEST_SUITE_P(
    Characters, Cp1251Unholdable,
    ::testing::Values(Unholdable{"LatinUmlaut", "Jörg", 1, U'ö'},
                      Unholdable{"ChineseAfterCyrillic", "Иван中", 4, U'中'},
                      Unholdable{"EmojiBeyondTheBasicPlane", "a\xF0\x9F\x98\x80", 1, U'\U0001F600'},
                      Unholdable{"NotUtf8", "ab\xFF", 2, U'\uFFFD'}, Unholdable{"CutSequence", "\xD0", 0, U'\uFFFD'},
                      Unholdable{"OverlongSequence", "\xC0\xAF", 0, U'\uFFFD'},
                      Unholdable{"ReplacementCharacterItself", "\xEF\xBF\xBD", 0, U'\uFFFD'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251, LetterCaseIncludesCyrillic) {
    struct Pair {
        const char* upper;
        const char* lower;
    };
    // No single offset joins the two cases: А to а is C0 to E0, Ё to ё is A8 to B8, and Ў to ў is
    // A1 to A2.
    for (const Pair& p : {Pair{"A", "a"}, Pair{"Z", "z"}, Pair{"Я", "я"}, Pair{"А", "а"}, Pair{"Ё", "ё"},
                          Pair{"Ґ", "ґ"}, Pair{"Ў", "ў"}, Pair{"Ђ", "ђ"}, Pair{"Џ", "џ"}, Pair{"Ї", "ї"}}) {
        const std::string u = Utf8ToCp1251(p.upper).bytes, l = Utf8ToCp1251(p.lower).bytes;
        EXPECT_EQ(Cp1251ToLower(static_cast<unsigned char>(u[0])), static_cast<unsigned char>(l[0])) << p.upper;
        EXPECT_EQ(Cp1251ToLower(static_cast<unsigned char>(l[0])), static_cast<unsigned char>(l[0])) << p.lower;
    }
    // Non-letters keep their byte.
    for (int b : {0x31, 0x5B, 0x40, 0xB9, 0x98}) EXPECT_EQ(Cp1251ToLower(static_cast<unsigned char>(b)), b);
    EXPECT_TRUE(Cp1251EqualNoCase(Utf8ToCp1251("ИМЕНА").bytes, Utf8ToCp1251("имена").bytes));
    EXPECT_FALSE(Cp1251EqualNoCase(Utf8ToCp1251("Имена").bytes, Utf8ToCp1251("Имен").bytes));
    EXPECT_TRUE(Cp1251StartsWithNoCase(Utf8ToCp1251("anna").bytes, "Ann"));
}

}  // namespace
}  // namespace shtormal
