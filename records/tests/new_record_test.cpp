/*
 * Tests how a won game enters the nine-row records table: where the result belongs, how the name
 * fits a fixed-width record, and what a damaged, missing or unreadable file leads to.
 * CheckNewRecord runs the whole path from reading the file to the rewritten table, while
 * InsertAndSave is also called directly to reach its own failures. RecordingFrontEnd logs boxes,
 * dialogs and rows in order, so the sequence shown to the player is checked along with the file's
 * bytes.
 */
#include "records/new_record.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "records/cp1251.h"
#include "records/record_format.h"
#include "records/records_file.h"
#include "records/records_messages.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::ReadBytes;
using test::RecordingFrontEnd;
using Rows = std::vector<std::pair<std::string, int>>;

Rows Unnamed(const std::vector<int>& results) {
    Rows rows;
    for (int r : results) rows.emplace_back("Безымянный", r);
    return rows;
}

// Pads a name to the 17-character field of a record. The length is counted after decoding, since a
// Cyrillic letter takes two bytes in UTF-8: "Иван" has 8 bytes but 4 characters and gets 13
// spaces.
std::string FieldOf(const std::string& name) {
    std::string field = name;
    while (DecodeUtf8(field).size() < 17) field += ' ';
    return field;
}

// The position counts from zero, so 8 is the ninth row. The rows after the game stay empty when
// there is no record, because the file must then equal its old bytes.
struct QualificationCase {
    const char* what;
    Rows stored;
    int gameResult;
    int position;  // -1: no new record
    Rows after;
};

void PrintTo(const QualificationCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.what)); }

class Qualification : public test::InTempDir, public ::testing::WithParamInterface<QualificationCase> {};

TEST_P(Qualification, FindsThePlaceAndRewritesTheTable) {
    const QualificationCase& c = GetParam();
    const std::string before = test::TableFile(c.stored);
    test::WriteBytes(RECORDS_FILE_NAME, before);
    std::int32_t storedResults[RECORD_COUNT] = {};
    const int gameResult = c.gameResult;
    NewRecordTable dlg;
    RecordingFrontEnd ui;
    CheckNewRecord(gameResult, storedResults, "Иван", dlg, ui);

    // The caller gets the results as they were before the insertion, even when the new result
    // enters the table.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(storedResults[i], c.stored[i].second);
    EXPECT_TRUE(ui.Boxes().empty());
    if (c.position < 0) {
        EXPECT_TRUE(ui.log.empty());
        EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), before);
        return;
    }
    ASSERT_FALSE(ui.log.empty());
    EXPECT_EQ(ui.log[0], "new-record-dialog " + std::to_string(c.position));
    EXPECT_EQ(ui.entry, test::Cp(FieldOf("Иван")) + " " + std::to_string(c.gameResult));
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), test::TableFile(c.after));
    // The dialog's rows: number and space, the name field between spaces, result.
    ASSERT_EQ(ui.log.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(ui.log[i + 1], "row " + std::to_string(i + 1) + " | " + FieldOf(c.after[i].first) + " |" +
                                     std::to_string(c.after[i].second));
    }
}

// A lower result is better, and a new one goes below its equals: 30 passes 20, 30 and 30 and lands
// at index 3 before 40, while the last row drops out. In a table of nine tens, a further 10 beats
// no row, so there is no record.
INSTANTIATE_TEST_SUITE_P(
    Tables, Qualification,
    ::testing::Values(
        QualificationCase{"DefaultTable", Unnamed({99, 99, 99, 99, 99, 99, 99, 99, 99}), 45, 0,
                          [] {
                              Rows r = Unnamed({99, 99, 99, 99, 99, 99, 99, 99});
                              r.insert(r.begin(), {"Иван", 45});
                              return r;
                          }()},
        QualificationCase{
            "EqualResultStaysAbove",
            Rows{{"A", 20}, {"B", 30}, {"C", 30}, {"D", 40}, {"E", 99}, {"F", 99}, {"G", 99}, {"H", 99}, {"I", 99}}, 30,
            3,
            Rows{{"A", 20}, {"B", 30}, {"C", 30}, {"Иван", 30}, {"D", 40}, {"E", 99}, {"F", 99}, {"G", 99}, {"H", 99}}},
        QualificationCase{"AllEqualNoRecord", Unnamed({10, 10, 10, 10, 10, 10, 10, 10, 10}), 10, -1, {}},
        QualificationCase{
            "OnlyTheNinth",
            Rows{{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}, {"F", 60}, {"G", 70}, {"H", 80}, {"I", 99}}, 90,
            8,
            Rows{
                {"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}, {"F", 60}, {"G", 70}, {"H", 80}, {"Иван", 90}}}),
    [](const auto& info) { return std::string(info.param.what); });

class NewRecordTest : public test::InTempDir {
protected:
    // Wins with result 45 on the default table and gives row 1's record.
    std::string WinAs(const std::string& name) {
        std::int32_t storedResults[RECORD_COUNT] = {};
        const int gameResult = 45;
        NewRecordTable dlg;
        RecordingFrontEnd ui;
        CheckNewRecord(gameResult, storedResults, name, dlg, ui);
        EXPECT_TRUE(ui.Boxes().empty());
        const std::string file = ReadBytes(RECORDS_FILE_NAME);
        // Nine records of 24 bytes each: the number, two spaces, 17 characters of name, a space,
        // two digits and the line end.
        EXPECT_EQ(file.size(), 216u);
        return RecordAt(file, 0);
    }
};

TEST_F(NewRecordTest, NamesInTheRecord) {
    struct Case {
        const char* name;
        std::string record;  // code page 1251
    };
    // The name field takes 17 characters in each record. Percent signs must come out unchanged
    // rather than act as a format, and the long name is cut to 16 characters, which leaves one
    // blank in the field.
    const Case cases[] = {
        {"Ann", "1  Ann" + std::string(14, ' ') + " 45\n"},
        {"100%d%s", "1  100%d%s" + std::string(10, ' ') + " 45\n"},
        {"Шестнадцать букв", "1  " + test::Cp("Шестнадцать букв") + "  45\n"},
        // Characters the table cannot carry, a name the code page cannot
        // hold and an unchecked long name keep the record at 24 characters.
        {"A&B,C+D<E", "1  A_B_C_D_E" + std::string(8, ' ') + " 45\n"},
        {"Jörg", "1  J_rg" + std::string(13, ' ') + " 45\n"},
        {"Двадцать один символ", "1  " + test::Cp("Двадцать один си") + "  45\n"},
        {"", "1  " + std::string(17, ' ') + " 45\n"},
    };
    for (const Case& c : cases) {
        // Without the removal, the 45 from the previous case would still hold row 1, and the next
        // 45 would go below it as an equal.
        std::filesystem::remove(RECORDS_FILE_NAME);
        EXPECT_EQ(WinAs(c.name), c.record) << c.name;
        // The rewritten table reads back without damage.
        RecordingFrontEnd ui;
        std::vector<std::string> records;
        EXPECT_TRUE(ReadTestedRecords(RecordsReader::Qualification, ui, records));
        EXPECT_TRUE(ui.Boxes().empty()) << c.name;
    }
}

TEST_F(NewRecordTest, DamagedTableIsResetThenTheRecordGoesIn) {
    // One byte beyond the 216 of a full table counts as damage. The box has to come before the
    // dialog, and the place is then sought in the default table.
    test::WriteBytes(RECORDS_FILE_NAME, test::DefaultFile() + "x");
    std::int32_t storedResults[RECORD_COUNT] = {};
    const int gameResult = 45;
    NewRecordTable dlg;
    RecordingFrontEnd ui;
    CheckNewRecord(gameResult, storedResults, "Иван", dlg, ui);
    ASSERT_GE(ui.log.size(), 2u);
    EXPECT_EQ(ui.log[0], std::string("box ") + records_text::DAMAGED);
    EXPECT_EQ(ui.log[1], "new-record-dialog 0");
    Rows after = Unnamed({99, 99, 99, 99, 99, 99, 99, 99});
    after.insert(after.begin(), {"Иван", 45});
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), test::TableFile(after));
}

TEST_F(NewRecordTest, DialogWithoutTheFileShowsHeadingsOnly) {
    PendingRecord record;
    record.entry = test::Cp(FieldOf("Иван")) + " 45";
    RecordingFrontEnd ui;
    const NewRecordTable dlg = InsertAndSave(std::move(record), ui);
    EXPECT_EQ(ui.log, std::vector<std::string>{std::string("box ") + records_text::OPEN_FAILED});
    EXPECT_EQ(dlg.Table().RowCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(RECORDS_FILE_NAME));
}

TEST_F(NewRecordTest, DialogReadFailureLeavesTheFile) {
    // An empty file can be opened but yields no records, so the message differs from the one for a
    // missing file.
    test::WriteBytes(RECORDS_FILE_NAME, "");
    PendingRecord record;
    record.entry = test::Cp(FieldOf("Иван")) + " 45";
    RecordingFrontEnd ui;
    const NewRecordTable dlg = InsertAndSave(std::move(record), ui);
    EXPECT_EQ(ui.log, std::vector<std::string>{std::string("box ") + records_text::READ_FAILED});
    EXPECT_EQ(dlg.Table().RowCount(), 0);
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), "");
}

#ifndef _WIN32
TEST_F(NewRecordTest, InputOutputErrorIsReportedAndNothingIsWritten) {
    // On Linux, reading this file from offset 0 fails with an input/output error, because nothing
    // is mapped at address 0. The probe skips the test where the file cannot be opened.
    const int probe = ::open("/proc/self/mem", O_RDWR);
    if (probe < 0) GTEST_SKIP() << "no file here that fails to read";
    ::close(probe);
    // A file whose reading fails with an input or output error.
    std::filesystem::create_symlink("/proc/self/mem", RECORDS_FILE_NAME);
    std::int32_t storedResults[RECORD_COUNT] = {};
    const int gameResult = 45;
    NewRecordTable dlg;
    RecordingFrontEnd ui;
    CheckNewRecord(gameResult, storedResults, "Иван", dlg, ui);
    EXPECT_EQ(ui.log, std::vector<std::string>{std::string("box ") + records_text::IO_ERROR});
}
#endif

}  // namespace
}  // namespace shtormal
