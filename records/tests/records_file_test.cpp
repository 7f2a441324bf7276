/*
 * Checks how the table file is opened, read, judged, reset and written, using real files in a
 * temporary folder. Most tests put chosen bytes or permissions in place, call ReadTestedRecords
 * for one or both readers, then compare three things: the returned records, the boxes shown and
 * the bytes left on disk. The lower steps, OpenRecords, ReadRecordsText and WriteRecords, are also
 * tested alone. A last test ties together the wordings of the messages that the two readers show.
 */
#include "records/records_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <optional>

#include <gtest/gtest.h>

#include "records/record_format.h"
#include "records/records_messages.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::DefaultFile;
using test::ReadBytes;
using test::RecordingFrontEnd;
using test::WriteBytes;
using namespace std::string_literals;

// A default table whose fourth record has this result field.
std::string WithResultField(const std::string& field) {
    // The field is put into the plain text and the whole is scrambled afterwards. Three records of
    // 24 bytes plus column 21 give offset 93. The field must be exactly two characters, or the
    // file would no longer be 216 bytes and would fail for its length instead.
    std::string text;
    for (int n = 1; n <= 9; ++n) text += MakeDefaultRecord(n);
    text.replace(3 * 24 + 21, 2, field);
    return ScrambleRecord(text);
}

// One starting state of the file and what each reader makes of it. The two flags differ where only
// the result is bad, because the qualification tests results and the records view does not.
struct DamageCase {
    const char* what;
    std::optional<std::string> file;  // nothing: no file
    bool qualificationResets;         // damage message and the default table
    bool viewResets;
};

// gtest finds this overload by argument lookup and prints the label alone, not the raw bytes of
// the file.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.what)); }

std::vector<DamageCase> DamageCases() {
    const std::string good = DefaultFile();
    // The stray bytes go straight into the scrambled file, and its length stays 216, so these
    // cases are caught by content and not by size.
    std::string withLf = good;
    withLf[50] = '\n';
    std::string withEof = good;
    withEof[100] = '\x1A';
    std::string withNul = good;
    withNul[100] = '\0';
    // A missing file is not damage: the default table is made without a box. A single LF or CR LF
    // after byte 216 is accepted, since the line read stops there and still yields 216 characters.
    // For the qualification the lowest good result is 10, so "09", " 9" and "9 ", which all read
    // as 9, reset the table, as do -9 and "ab", which reads as 0.
    return {
        {"missing", std::nullopt, false, false},
        {"empty", std::string(), true, true},
        {"215 bytes", good.substr(0, 215), true, true},
        {"217 bytes", good + "x", true, true},
        {"216 bytes and LF", good + "\n", false, false},
        {"216 bytes and CR LF", good + "\r\n", false, false},
        {"LF inside", withLf, true, true},
        {"0x1A inside", withEof, true, true},
        {"0x00 inside", withNul, true, true},
        {"0x1A first", "\x1A" + good.substr(1), true, true},
        {"result 10", WithResultField("10"), false, false},
        {"result 09", WithResultField("09"), true, false},
        {"result ' 9'", WithResultField(" 9"), true, false},
        {"result '9 '", WithResultField("9 "), true, false},
        {"result -9", WithResultField("-9"), true, false},
        {"result ab", WithResultField("ab"), true, false},
    };
}

class RecordsDamage : public test::InTempDir, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RecordsDamage, QualificationAndViewRecoverAsTheyShould) {
    for (RecordsReader reader : {RecordsReader::Qualification, RecordsReader::RecordsView}) {
        const DamageCase& c = GetParam();
        // Each reader starts from the same state; otherwise the second one would find the table
        // that the first had just reset or made.
        std::filesystem::remove(RECORDS_FILE_NAME);
        if (c.file) WriteBytes(RECORDS_FILE_NAME, *c.file);
        const bool resets = reader == RecordsReader::Qualification ? c.qualificationResets : c.viewResets;

        RecordingFrontEnd ui;
        std::vector<std::string> records;
        // Damage still ends in success: after the reset the caller gets nine usable records.
        ASSERT_TRUE(ReadTestedRecords(reader, ui, records));
        ASSERT_EQ(records.size(), 9u);
        if (resets) {
            EXPECT_EQ(ui.Boxes(), std::vector<std::string>{records_text::DAMAGED});
            EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), DefaultFile());
            EXPECT_EQ(records[0], MakeDefaultRecord(1));
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
            // A good file must stay byte for byte as it was, with any line end after the table.
            EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), c.file ? *c.file : DefaultFile());
            // Cutting at 216 drops that trailing line end, and scrambling a second time restores
            // the plain text.
            const std::string text = ScrambleRecord(ReadBytes(RECORDS_FILE_NAME).substr(0, 216));
            for (int i = 0; i < 9; ++i) EXPECT_EQ(records[i], text.substr(24 * i, 24));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RecordsDamage, ::testing::ValuesIn(DamageCases()), [](const auto& info) {
    std::string name;
    // gtest accepts no spaces or punctuation in these names, and they must be unique. "result '9
    // '" becomes result__9__ and "result -9" becomes result__9, so a new label must still differ
    // after the replacement. The cast keeps isalnum from getting a negative value.
    for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

class RecordsFileTest : public test::InTempDir {};

TEST_F(RecordsFileTest, DefaultFileIs216HarmlessBytes) {
    RecordsFile file;
    // The folder has no table yet, so this call has to make it.
    ASSERT_TRUE(OpenRecords(file));
    file.Close();
    const std::string bytes = ReadBytes(RECORDS_FILE_NAME);
    ASSERT_EQ(bytes.size(), 216u);
    EXPECT_EQ(bytes, DefaultFile());
    for (char c : bytes) EXPECT_TRUE(c != 0x00 && c != 0x0A && c != 0x0D && c != 0x1A);
    // Spelled out, so a change of key or layout cannot slip through: the
    // first record scrambled with '&'.
    EXPECT_EQ(bytes.substr(0, 24),
              "\x17\x06\x06\xE7\xC3\xC1\xDD\xCA\xD9\xCB\xCB\xDD\xCF\x06\x06\x06\x06\x06\x06\x06\x06\x1F\x1F\x2C");
}

// The expected texts equal the raw bytes, so ReadRecordsText does not unscramble. The line end is
// dropped, a lone CR is kept, a NUL cuts the text, and 0x1A counts as the end of the file. Only a
// read that finds nothing before the end fails; an empty line is a success.
TEST_F(RecordsFileTest, TextModeRulesOfALineRead) {
    struct Case {
        std::string bytes;
        bool ok;
        std::string text;
    };
    // The literals are split after \x1A because the hex escape would otherwise take in the letters
    // that follow. The s suffix keeps the NUL inside the string instead of ending it there.
    const Case cases[] = {
        {""s, false, ""},
        {"\x1A"
         "abc"s,
         false, ""},
        {"\n"s, true, ""},
        {"ab\r\ncd"s, true, "ab"},
        {"ab\rcd"s, true, "ab\rcd"},
        {"ab\r"s, true, "ab\r"},
        {"a\0b\ncd"s, true, "a"},
        {"abc\x1A"
         "def\n"s,
         true, "abc"},
        {"abc"s, true, "abc"},
    };
    for (const Case& c : cases) {
        WriteBytes(RECORDS_FILE_NAME, c.bytes);
        RecordsFile file;
        ASSERT_TRUE(file.Open(RecordsOpenMode::Existing));
        const RecordsRead r = ReadRecordsText(file);
        EXPECT_EQ(r.ok, c.ok) << testing::PrintToString(c.bytes);
        EXPECT_EQ(r.text, c.text) << testing::PrintToString(c.bytes);
    }
}

TEST_F(RecordsFileTest, ExistingModeNeverCreates) {
    RecordsFile file;
    EXPECT_FALSE(file.Open(RecordsOpenMode::Existing));
    EXPECT_FALSE(std::filesystem::exists(RECORDS_FILE_NAME));
    // WriteRecords rewrites a table that exists and must not bring one into being.
    EXPECT_FALSE(WriteRecords(std::vector<std::string>(9, MakeDefaultRecord(1))));
    EXPECT_FALSE(std::filesystem::exists(RECORDS_FILE_NAME));
}

TEST_F(RecordsFileTest, WriteRecordsLeavesExactly216Bytes) {
    // Longer than a table, so bytes left over from the old content would show.
    WriteBytes(RECORDS_FILE_NAME, std::string(300, 'x'));
    std::vector<std::string> records;
    for (int n = 1; n <= 9; ++n) records.push_back(MakeDefaultRecord(n));
    ASSERT_TRUE(WriteRecords(records));
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), DefaultFile());
}

TEST_F(RecordsFileTest, ReadOnlyFileIsNotOpenedAndStaysAsItWas) {
    // Damaged on purpose: a reader that got past the open would show the damage box or reset the
    // file. The folder itself stays writable, so replacing the file by a rename could succeed on
    // POSIX; the file's own permissions have to be respected.
    const std::string damaged = DefaultFile().substr(0, 100);
    WriteBytes(RECORDS_FILE_NAME, damaged);
    // Read-only for everyone (on Windows: the read-only attribute).
    std::filesystem::permissions(RECORDS_FILE_NAME, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
    for (RecordsReader reader : {RecordsReader::Qualification, RecordsReader::RecordsView}) {
        RecordingFrontEnd ui;
        std::vector<std::string> records;
        EXPECT_FALSE(ReadTestedRecords(reader, ui, records));
        EXPECT_EQ(ui.Boxes(),
                  std::vector<std::string>{reader == RecordsReader::Qualification ? records_text::OPEN_FAILED_SHORT
                                                                                  : records_text::OPEN_FAILED});
    }
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), damaged);
}

TEST_F(RecordsFileTest, AFolderInPlaceOfTheFileCannotBeOpened) {
    // An empty folder can be deleted by std::filesystem::remove, so a reset that removes whatever
    // has the name would lose it.
    std::filesystem::create_directory(RECORDS_FILE_NAME);
    RecordingFrontEnd ui;
    std::vector<std::string> records;
    EXPECT_FALSE(ReadTestedRecords(RecordsReader::Qualification, ui, records));
    EXPECT_EQ(ui.Boxes(), std::vector<std::string>{records_text::OPEN_FAILED_SHORT});
    EXPECT_TRUE(std::filesystem::is_directory(RECORDS_FILE_NAME));
}

#ifndef _WIN32
TEST_F(RecordsFileTest, FolderThatRefusesNewFiles) {
    test::OpenToEveryone(dir);
    // Mode 0555 lets anyone enter the folder but create nothing in it. Root is not bound by such
    // modes, so the check runs unprivileged.
    std::filesystem::create_directory("ro");
    ::chmod("ro", 0555);
    // Each failed step has its own exit code, so the status tells which one went wrong; 4 means
    // that a file appeared after all.
    const int status = test::RunUnprivileged([] {
        if (::chdir("ro") != 0) return 1;
        RecordingFrontEnd ui;
        std::vector<std::string> records;
        if (ReadTestedRecords(RecordsReader::RecordsView, ui, records)) return 2;
        if (ui.Boxes() != std::vector<std::string>{records_text::OPEN_FAILED}) return 3;
        return std::filesystem::exists(RECORDS_FILE_NAME) ? 4 : 0;
    });
    EXPECT_EQ(status, 0);
}

// Nothing can be reset, so the player is not told it will be: only that the
// table cannot be opened.
TEST_F(RecordsFileTest, DamagedFileThatCannotBeRemovedIsGivenUpOnce) {
    test::OpenToEveryone(dir);
    std::filesystem::create_directory("ro");
    // One byte short, and writable by mode 0666 below, so the file itself can be opened. It is the
    // folder that refuses the removal.
    const std::string damaged = DefaultFile().substr(0, 215);
    WriteBytes("ro/Rec.qrx", damaged);
    ::chmod("ro/Rec.qrx", 0666);
    ::chmod("ro", 0555);
    const int status = test::RunUnprivileged([] {
        if (::chdir("ro") != 0) return 1;
        RecordingFrontEnd ui;
        std::vector<std::string> records;
        if (ReadTestedRecords(RecordsReader::Qualification, ui, records)) return 2;
        // Exactly one box: neither a damage message before it nor a second try after it.
        const std::vector<std::string> expected{records_text::OPEN_FAILED_SHORT};
        return ui.Boxes() == expected ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes("ro/Rec.qrx"), damaged);
}
#endif

}  // namespace
}  // namespace shtormal

namespace shtormal {
namespace {

// The end of a won game has its own wording: a one-line open failure and
// "Возможно" where the dialogs say "Возможна".
TEST(RecordsMessages, CallersDifferByTheirOneWord) {
    std::string qualification = records_text::READ_FAILED_QUALIFICATION;
    const std::size_t at = qualification.find("Возможно ");
    // Stops here if the word is gone, since replace would throw on npos.
    ASSERT_NE(at, std::string::npos);
    qualification.replace(at, std::string("Возможно").size(), "Возможна");
    EXPECT_EQ(qualification, records_text::READ_FAILED);
    // The short message is the long one up to its first full stop, with "!" in place of the rest.
    EXPECT_EQ(std::string(records_text::OPEN_FAILED).substr(0, std::string(records_text::OPEN_FAILED).find('.')) + "!",
              records_text::OPEN_FAILED_SHORT);
    // From the first line break on, the open and read failures share the same advice, so an edit
    // to one must be made to both.
    EXPECT_EQ(std::string(records_text::OPEN_FAILED).substr(std::string(records_text::OPEN_FAILED).find('\n')),
              std::string(records_text::READ_FAILED).substr(std::string(records_text::READ_FAILED).find('\n')));
}

}  // namespace
}  // namespace shtormal
