/*
 * Pins down the 24-character table record and its scrambling. MakeDefaultRecord builds the plain
 * text, ScrambleRecord turns it into file bytes and back, and RecordAt, RecordResult and
 * RecordSafeName work on its columns. Expected values are written out by hand, so a changed key,
 * column or width fails here.
 */
#include "records/record_format.h"

#include <gtest/gtest.h>

#include "records/tests/test_support.h"

namespace shtormal {
namespace {

// NUL, LF, CR and 0x1A are the bytes that a text-mode line read may stop at or change.
bool IsSpecial(unsigned char b) { return b == 0x00 || b == 0x0A || b == 0x0D || b == 0x1A; }

TEST(RecordFormat, DefaultRecordsAreByteExact) {
    // "Безымянный" in code page 1251, written out by hand.
    const std::string name = "\xC1\xE5\xE7\xFB\xEC\xFF\xED\xED\xFB\xE9";
    for (int n = 1; n <= 9; ++n) {
        // Digit, two spaces, ten letters, eight spaces, result and line end: 1 + 2 + 10 + 8 + 2 +
        // 1 = 24.
        const std::string expected = std::to_string(n) + "  " + name + std::string(8, ' ') + "99\n";
        EXPECT_EQ(MakeDefaultRecord(n), expected);
        EXPECT_EQ(MakeDefaultRecord(n).size(), 24u);
    }
}

TEST(RecordFormat, KeyKeepsEveryTableCharacterHarmless) {
    EXPECT_GE(RECORD_KEY, 0x21);
    EXPECT_LE(RECORD_KEY, 0x7E);
    std::string table;
    for (int n = 1; n <= 9; ++n) table += MakeDefaultRecord(n);
    // The default records contain no '0', so the digits are added here.
    table += "0123456789 \n";
    for (char c : ScrambleRecord(table)) EXPECT_FALSE(IsSpecial(static_cast<unsigned char>(c))) << int(c);
    // The scrambled line end is an ordinary printable character.
    const char lineEnd = ScrambleRecord("\n")[0];
    EXPECT_TRUE(lineEnd > 0x20 && lineEnd < 0x7F);
}

TEST(RecordFormat, ReservedCharactersAreExactlyTheFourThatTurnSpecial) {
    std::string reserved;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (IsSpecial(static_cast<unsigned char>(ScrambleRecord(std::string(1, c))[0]))) reserved += c;
        EXPECT_EQ(IsReservedRecordChar(c), IsSpecial(static_cast<unsigned char>(ScrambleRecord(std::string(1, c))[0])))
            << b;
    }
    // With the key 0x26, '&' becomes 0x00, '+' 0x0D, ',' 0x0A and '<' 0x1A; the loop collects them
    // in byte order.
    EXPECT_EQ(reserved, "&+,<");
}

TEST(RecordFormat, ScrambleIsItsOwnInverse) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_NE(ScrambleRecord(all), all);
    EXPECT_EQ(ScrambleRecord(ScrambleRecord(all)), all);
    EXPECT_EQ(ScrambleRecord("").size(), 0u);
}

TEST(RecordFormat, RecordAtTakesTheRowsCharacters) {
    // TableFile gives scrambled bytes and RecordAt returns plain text. Row 1 starts at byte 24, so
    // a 30-byte text holds six characters of it.
    const std::string text = test::TableFile(
        {{"A", 11}, {"B", 22}, {"C", 33}, {"D", 44}, {"E", 55}, {"F", 66}, {"G", 77}, {"H", 88}, {"I", 99}});
    EXPECT_EQ(RecordAt(text, 0), "1  A                 11\n");
    EXPECT_EQ(RecordAt(text, 8), "9  I                 99\n");
    EXPECT_EQ(RecordAt(text.substr(0, 30), 1), "2  B  ");  // a short text gives what there is
    EXPECT_EQ(RecordAt(text.substr(0, 24), 1), "");
}

TEST(RecordFormat, RecordResultIsAtoiOfColumns21And22) {
    struct Case {
        const char* field;
        int result;
    };
    for (const Case& c :
         {Case{"10", 10}, Case{"99", 99}, Case{"09", 9}, Case{" 9", 9}, Case{"9 ", 9}, Case{"-9", -9}, Case{"ab", 0}}) {
        // 3 + 17 + 1 characters put the field at index 21.
        const std::string record = std::string("1  ") + std::string(17, 'x') + " " + c.field + "\n";
        EXPECT_EQ(RecordResult(record), c.result) << c.field;
    }
}

TEST(RecordFormat, RecordSafeNameKeepsTheRecordWhole) {
    EXPECT_EQ(RecordSafeName("Ann"), "Ann");
    EXPECT_EQ(RecordSafeName("100%"), "100%");
    EXPECT_EQ(RecordSafeName("A&B,C+D<E"), "A_B_C_D_E");
    // A name starts at index 3, so 16 characters still leave two spaces before the result at 21.
    EXPECT_EQ(RecordSafeName(std::string(20, 'z')), std::string(16, 'z'));
}

}  // namespace
}  // namespace shtormal
