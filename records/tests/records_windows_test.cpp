// What only Windows has: a table held open by another program.
#include <windows.h>

#include <gtest/gtest.h>

#include "records/new_record.h"
#include "records/records_messages.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::ReadBytes;
using test::RecordingFrontEnd;

using RecordsOnWindows = test::InTempDir;

// Another program (an editor, a backup tool) holds the table open for
// reading and writing: the new table cannot take its name, and the win
// gets the failure message with the table's bytes as they were, never a
// table written over in place that a cut power could tear.
TEST_F(RecordsOnWindows, ATableHeldOpenByAnotherProgramKeepsItsBytes) {
    const std::string old = test::TableBeforeIvanWins();
    test::WriteBytes(RECORDS_FILE_NAME, old);
    const HANDLE held = ::CreateFileW(L"Rec.qrx", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RecordingFrontEnd ui;
    std::int32_t stored[RECORD_COUNT] = {};
    NewRecordTable table;
    test::CheckNewRecord(25, stored, "Иван", table, ui);
    ::CloseHandle(held);
    EXPECT_EQ(ui.Boxes(), std::vector<std::string>{records_text::IO_ERROR});
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), old);
    EXPECT_EQ(test::FolderEntries("."), std::vector<std::string>{RECORDS_FILE_NAME});
}

}  // namespace
}  // namespace shtormal
