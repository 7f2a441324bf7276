/*
 * Tests the list of player names kept in an ini file: what the welcome window gets from it, and
 * what a Start press writes back. The table tests put a file in place, make one call and compare
 * the outcome, for Start down to the bytes on disk. File texts are written here as UTF-8 and
 * turned into code page 1251 on their way to the disk, so a failing case can be read as text.
 */
#include "records/name_list.h"

#include <functional>

#include <gtest/gtest.h>

#include "records/cp1251.h"
#include "records/profile_file.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::Cp;
using test::ReadBytes;
using test::WriteBytes;

class NameList : public test::InTempDir {
protected:
    std::filesystem::path ini() const { return NamesFilePath(dir); }
    // Replaces the names file with this text; it may use only characters that code page 1251
    // holds.
    void Given(const std::string& utf8) { WriteBytes(ini(), Cp(utf8)); }
    // Reads one key of the names section back through the profile reader, so quotes and blanks are
    // treated as on a normal read.
    std::string Value(const std::string& key) const {
        return Cp1251ToUtf8(test::ReadProfileValue(Cp("Имена"), Cp(key), "", ini()));
    }
    // The first Start with the name as entered.
    std::string Start(const std::string& entered) { return SettleAndStorePlayerName(entered, ini()).name; }
};

TEST_F(NameList, NoFile) {
    const WelcomeList w = ReadWelcomeList(ini());
    EXPECT_TRUE(w.names.empty());
    EXPECT_EQ(w.playerName, "");
    // -1 means that no line of the list is selected.
    EXPECT_EQ(w.selectedIndex, -1);
    EXPECT_EQ(w.entryText, "");
    EXPECT_EQ(Start("Иван"), "Иван");
    // The exact bytes fix the order of the keys and the CR LF line ends, which a read of the
    // values would not notice.
    EXPECT_EQ(ReadBytes(ini()), Cp("[Имена]\r\nКол=1\r\nИмя1=Иван\r\nПосл=Иван\r\n"));
}

TEST_F(NameList, SortedListAndPreselection) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> names;
        std::string playerName;
        // Index in the sorted list of a name that starts with playerName, letter case ignored, or
        // -1 when there is none.
        int selected;
        // The selected line's own spelling, so "Ann" turns into "anna"; without a selection it is
        // playerName as it stands.
        std::string entry;
    };
    const Case cases[] = {
        {"sorted without regard to case, Ё after Е",
         "[Имена]\r\nКол=6\r\nИмя1=борис\r\nИмя2=Алла\r\nИмя3=ёж\r\nИмя4=Жора\r\nИмя5=bob\r\nИмя6=Елена\r\nПосл="
         "Жора\r\n",
         {"bob", "Алла", "борис", "Елена", "ёж", "Жора"},
         "Жора",
         5,
         "Жора"},
        {"no Посл: the last entry read",
         "[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Алла\r\n",
         {"Алла", "Борис"},
         "Алла",
         0,
         "Алла"},
        {"prefix match ignoring case", "[Имена]\r\nКол=1\r\nИмя1=anna\r\nПосл=Ann\r\n", {"anna"}, "Ann", 0, "anna"},
        {"Cyrillic prefix",
         "[Имена]\r\nКол=2\r\nИмя1=ИВАНОВ\r\nИмя2=Пётр\r\nПосл=иван\r\n",
         {"ИВАНОВ", "Пётр"},
         "иван",
         0,
         "ИВАНОВ"},
        {"last player no longer listed",
         "[Имена]\r\nКол=1\r\nИмя1=Борис\r\nПосл=Вера\r\n",
         {"Борис"},
         "Вера",
         -1,
         "Вера"},
        {"count beyond the entries: empty lines", "[Имена]\r\nКол=3\r\nИмя1=Борис\r\n", {"", "", "Борис"}, "", 0, ""},
        {"count missing", "[Имена]\r\nИмя1=Борис\r\nПосл=Борис\r\n", {}, "Борис", -1, "Борис"},
        {"count negative", "[Имена]\r\nКол=-2\r\nИмя1=Борис\r\n", {}, "", -1, ""},
        {"count not a number", "[Имена]\r\nКол=abc\r\nИмя1=Борис\r\n", {}, "", -1, ""},
        {"count with blanks and text after", "[Имена]\r\nКол= 1x\r\nИмя1=Борис\r\n", {"Борис"}, "Борис", 0, "Борис"},
        {"keys in any case, duplicates: the first",
         "[ИМЕНА]\r\nкол=2\r\nимя1=Борис\r\nИМЯ2=Алла\r\nИмя2=Вера\r\nИмя01=Нет\r\n",
         {"Алла", "Борис"},
         "Алла",
         0,
         "Алла"},
        {"garbage lines",
         "\x01\x7F\r\n[Имена]\r\n@@@\r\nКол=1\r\n???\r\nИмя1=Борис\r\n",
         {"Борис"},
         "Борис",
         0,
         "Борис"},
        // The count stands for the last entry present, 1500.
        {"huge count lists what is there",
         "[Имена]\r\nКол=2000000000\r\nИмя1=Борис\r\nИмя1500=Алла\r\n",
         {},
         "Алла",
         MAX_LISTED_NAMES - 1,
         "Алла"},
    };
    for (const Case& c : cases) {
        Given(c.file);
        const WelcomeList w = ReadWelcomeList(ini());
        // This list is too long to spell out, so its size and its last two lines are checked
        // instead. The empty lines sort first, which leaves Алла at MAX_LISTED_NAMES - 1 and Борис
        // after her; entry 1500 is the one line beyond the limit.
        if (std::string(c.what) == "huge count lists what is there") {
            ASSERT_EQ(w.names.size(), static_cast<std::size_t>(MAX_LISTED_NAMES) + 1) << c.what;
            EXPECT_EQ(w.names[MAX_LISTED_NAMES - 1], "Алла");
            EXPECT_EQ(w.names[MAX_LISTED_NAMES], "Борис");
        } else {
            EXPECT_EQ(w.names, c.names) << c.what;
        }
        EXPECT_EQ(w.playerName, c.playerName) << c.what;
        EXPECT_EQ(w.selectedIndex, c.selected) << c.what;
        EXPECT_EQ(w.entryText, c.entry) << c.what;
    }
}

TEST_F(NameList, StartPress) {
    struct Case {
        const char* what;
        std::string before;  // "-" for no file
        std::string entered;
        std::string name;
        std::string after;  // "-" for no file
    };
    // The usual starting file: two entries, with the second one as the last player.
    const std::string two = "[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Алла\r\nПосл=Алла\r\n";
    // A name not found among the counted entries goes to the number after the count: with Кол=5
    // and only Имя1 present it becomes Имя6 and Кол becomes 6. A missing, negative or unreadable
    // count works as 0, so Имя1 is overwritten. Existing keys are rewritten where they stand and
    // new ones go to the end of the section, which is why Имя3 can follow Посл. When the count has
    // already reached the largest int there is no next number, and only Посл is written.
    const Case cases[] = {
        {"empty name plays unnamed, file untouched", two, "", "Безымянный", two},
        {"unnamed typed in", two, "Безымянный", "Безымянный", two},
        {"unnamed, no file", "-", "", "Безымянный", "-"},
        {"already listed: only Посл", two, "Борис", "Борис",
         "[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Алла\r\nПосл=Борис\r\n"},
        {"other letter case is a new name", two, "борис", "борис",
         "[Имена]\r\nКол=3\r\nИмя1=Борис\r\nИмя2=Алла\r\nПосл=борис\r\nИмя3=борис\r\n"},
        {"count missing: entry 1 replaced", "[Имена]\r\nИмя1=Борис\r\n", "Вера", "Вера",
         "[Имена]\r\nИмя1=Вера\r\nКол=1\r\nПосл=Вера\r\n"},
        {"count empty", "[Имена]\r\nКол=\r\nИмя1=Борис\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n"},
        {"count negative", "[Имена]\r\nКол=-3\r\nИмя1=Борис\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n"},
        {"count not a number", "[Имена]\r\nКол=много\r\nИмя1=Борис\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n"},
        {"count beyond the entries", "[Имена]\r\nКол=5\r\nИмя1=Борис\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=6\r\nИмя1=Борис\r\nИмя6=Вера\r\nПосл=Вера\r\n"},
        {"listed beyond the count does not count", "[Имена]\r\nКол=1\r\nИмя1=Борис\r\nИмя2=Вера\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Вера\r\nПосл=Вера\r\n"},
        {"huge count is not walked", "[Имена]\r\nКол=2147483647\r\nИмя7=Вера\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=2147483647\r\nИмя7=Вера\r\nПосл=Вера\r\n"},
        {"name with trailing blank", "-", "Вера ", "Вера ", "[Имена]\r\nКол=1\r\nИмя1=\"Вера \"\r\nПосл=\"Вера \"\r\n"},
        // A count far beyond the entries present stands for the last entry.
        {"count at the end of int, one entry", "[Имена]\r\nКол=2147483647\r\nИмя1=Ivan\r\n", "Пётр", "Пётр",
         "[Имена]\r\nКол=2\r\nИмя1=Ivan\r\nИмя2=Пётр\r\nПосл=Пётр\r\n"},
        {"count beyond the listed ones and the entries", "[Имена]\r\nКол=1500\r\nИмя1=Борис\r\nИмя3=Алла\r\n", "Вера",
         "Вера", "[Имена]\r\nКол=4\r\nИмя1=Борис\r\nИмя3=Алла\r\nИмя4=Вера\r\nПосл=Вера\r\n"},
        {"count of the listed ones is kept", "[Имена]\r\nКол=1000\r\nИмя1=Борис\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=1001\r\nИмя1=Борис\r\nИмя1001=Вера\r\nПосл=Вера\r\n"},
        {"no entry after the end of int", "[Имена]\r\nКол=2147483647\r\nИмя2147483647=Борис\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=2147483647\r\nИмя2147483647=Борис\r\nПосл=Вера\r\n"},
        // Lines as another editor left them.
        {"LF line ends, no last line end", "[Имена]\nКол=1\nИмя1=Борис", "Вера", "Вера",
         "[Имена]\nКол=2\nИмя1=Борис\r\nИмя2=Вера\r\nПосл=Вера\r\n"},
        {"another section after", "[Имена]\r\nКол=1\r\nИмя1=Борис\r\n\r\n[Другое]\r\nа=б\r\n", "Вера", "Вера",
         "[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Вера\r\nПосл=Вера\r\n\r\n[Другое]\r\nа=б\r\n"},
        {"section missing", "[Другое]\r\nа=б", "Вера", "Вера",
         "[Другое]\r\nа=б\r\n[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n"},
    };
    // The Start press's writes made one after the other, and made together
    // in one read and one write of the file, end with the same bytes.
    const std::function<std::string(const std::string&)> ways[] = {
        [this](const std::string& entered) { return Start(entered); },
        [this](const std::string& entered) { return SettleAndStorePlayerName(entered, ini()).name; },
    };
    for (const auto& way : ways) {
        for (const Case& c : cases) {
            // The previous case leaves its result behind, and a case with "-" has to begin without
            // any file.
            std::filesystem::remove(ini());
            if (c.before != "-") Given(c.before);
            EXPECT_EQ(way(c.entered), c.name) << c.what;
            if (c.after == "-") {
                // Playing unnamed must not create the file either.
                EXPECT_FALSE(std::filesystem::exists(ini())) << c.what;
            } else {
                // Line ends count as well: a rewritten Кол line keeps its bare LF, while added
                // lines end in CR LF.
                EXPECT_EQ(Cp1251ToUtf8(ReadBytes(ini())), c.after) << c.what;
            }
        }
    }
}

// The blank survives only because the value is stored in quotes. If it were lost on reading, the
// second Start would not find the name in the list and would add it again, making the count 2.
TEST_F(NameList, ANameWithATrailingBlankIsStoredOnce) {
    Start("Вера ");
    Start("Вера ");
    EXPECT_EQ(Value("Кол"), "1");
    EXPECT_EQ(ReadWelcomeList(ini()).entryText, "Вера ");
}

TEST_F(NameList, UnwritableListStillGivesTheName) {
    Given("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
    // Read-only for everyone (on Windows: the read-only attribute).
    std::filesystem::permissions(ini(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    // A list that cannot be written must not keep the player from starting: the name comes back as
    // entered and the file keeps its old bytes.
    EXPECT_EQ(Start("Вера"), "Вера");
    EXPECT_EQ(Cp1251ToUtf8(ReadBytes(ini())), "[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
}

// Code page 1251 has no ö. The game still gets the full name, but nothing is written, not even a
// version with the letter replaced.
TEST_F(NameList, NameTheCodePageCannotHoldIsNotStored) {
    EXPECT_EQ(Start("Jörg"), "Jörg");
    EXPECT_FALSE(std::filesystem::exists(ini()));
}

}  // namespace
}  // namespace shtormal
