#include "records/records_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "records/new_record.h"
#include "records/records_messages.h"
#include "records/records_view.h"
#include "records/tests/test_support.h"

namespace shtormal {

// A level in a test's name and messages; found by GoogleTest beside Level.
inline void PrintTo(Level level, std::ostream* os) { *os << LevelName(level); }

namespace {

using test::ReadBytes;
using test::RecordingFrontEnd;
using test::WriteBytes;

class LevelTableTest : public test::InTempDir, public ::testing::WithParamInterface<Level> {
protected:
    std::string Table() const { return RecordsFileName(GetParam()); }
};

// A won game at a level goes into that level's table only; a folder that
// held none gets that one table, made and rewritten.
TEST_P(LevelTableTest, AWonGameGoesIntoItsLevelsTable) {
    RecordingFrontEnd ui;
    Qualification found = QualifyRecord(25, "Иван", ui, CURRENT_FOLDER, Table());
    ASSERT_TRUE(found.record);
    EXPECT_EQ(found.record->tableName, Table());
    ui.RunNewRecordDialog(std::move(*found.record));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(ReadBytes(Table()), test::TableFile({{"Иван", 25},
                                                   {"Безымянный", 99},
                                                   {"Безымянный", 99},
                                                   {"Безымянный", 99},
                                                   {"Безымянный", 99},
                                                   {"Безымянный", 99},
                                                   {"Безымянный", 99},
                                                   {"Безымянный", 99},
                                                   {"Безымянный", 99}}));
    EXPECT_EQ(test::FolderEntries("."), std::vector<std::string>{Table()});
}

// A damaged table of one level is reset as Rec.qrx always was, and the
// other levels' tables stay as they are; a missing one is made anew.
TEST_P(LevelTableTest, ADamagedOrMissingTableIsResetAloneAndTheOthersStay) {
    const std::string good = test::TableBeforeIvanWins();
    for (Level other : LEVELS)
        if (other != GetParam()) WriteBytes(RecordsFileName(other), good);
    for (const std::string& damaged : {test::DefaultFile().substr(0, 215), std::string()}) {
        if (damaged.empty())
            std::filesystem::remove(Table());
        else
            WriteBytes(Table(), damaged);
        RecordsView view;
        view.tableName = Table();
        RecordingFrontEnd ui;
        view.Load(ui);
        EXPECT_EQ(ui.Boxes(),
                  damaged.empty() ? std::vector<std::string>{} : std::vector<std::string>{records_text::DAMAGED});
        EXPECT_TRUE(view.AllRowsShown());
        EXPECT_EQ(ReadBytes(Table()), test::DefaultFile());
        for (Level other : LEVELS)
            if (other != GetParam()) {
                EXPECT_EQ(ReadBytes(RecordsFileName(other)), good) << LevelName(other);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTableTest, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(LevelName(info.param)); });

TEST(RecordsFileName, TheNormalLevelKeepsRecQrx) {
    EXPECT_STREQ(RecordsFileName(Level::Normal), "Rec.qrx");
    EXPECT_STREQ(RecordsFileName(Level::Easy), "Rec-easy.qrx");
    EXPECT_STREQ(RecordsFileName(Level::Strong), "Rec-strong.qrx");
}

}  // namespace
}  // namespace shtormal
