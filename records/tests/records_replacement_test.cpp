// The table and the name list are replaced as a whole, by a new file put in
// the old one's place, never by writing over the old file: a kill at any
// moment leaves one of the two whole.  Another name of the old file shows
// which happened: it keeps the old bytes only if a new file took the place.
#include <gtest/gtest.h>

#include "records/cp1251.h"
#include "records/name_list.h"
#include "records/new_record.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::Cp;
using test::ReadBytes;
using test::WriteBytes;

class Replacement : public test::InTempDir {};

TEST_F(Replacement, AWinPutsANewTableInTheOldOnesPlace) {
    const std::string old = test::ResultsFile({20, 30, 30, 40, 99, 99, 99, 99, 99});
    WriteBytes(RECORDS_FILE_NAME, old);
    std::filesystem::create_hard_link(RECORDS_FILE_NAME, "old-table");
    test::RecordingFrontEnd ui;
    std::int32_t stored[RECORD_COUNT] = {};
    NewRecordTable table;
    CheckNewRecord(25, stored, "Иван", table, ui, CURRENT_FOLDER);
    EXPECT_TRUE(ui.Boxes().empty()) << ui.Boxes().front();
    EXPECT_NE(ReadBytes(RECORDS_FILE_NAME), old);
    EXPECT_EQ(ReadBytes("old-table"), old);
}

TEST_F(Replacement, ANewNamePutsANewListInTheOldOnesPlace) {
    const std::string old = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
    WriteBytes("Names.ini", old);
    std::filesystem::create_hard_link("Names.ini", "old-list");
    const SettledName settled = SettleAndStorePlayerName("Вера", "Names.ini");
    EXPECT_EQ(settled.storage, NameStorage::Stored);
    EXPECT_EQ(ReadBytes("Names.ini"), Cp("[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Вера\r\nПосл=Вера\r\n"));
    EXPECT_EQ(ReadBytes("old-list"), old);
}

}  // namespace
}  // namespace shtormal
