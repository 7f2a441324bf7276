#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "records/new_record.h"
#include "records/records_front_end.h"
#include "records/tests/child_process.h"

namespace shtormal::test {

// Records every call the way the trace tool prints it.
class RecordingFrontEnd : public RecordsFrontEnd {
public:
    void ShowWarning(const std::string& text) override { log.push_back("box " + text); }
    // The new-record dialog of a qualified record, as the trace tool prints
    // it: its line, then the rewrite's rows and boxes.
    virtual NewRecordTable RunNewRecordDialog(PendingRecord record) {
        log.push_back("new-record-dialog " + std::to_string(record.position));
        entry = record.entry;
        return InsertAndSave(std::move(record), *this);
    }
    void OnRowShown(const RowCells& c) override { log.push_back("row " + c[0] + "|" + c[1] + "|" + c[2]); }
    void LogWarning(const std::string& text) override { log.push_back("warning " + text); }
    std::vector<std::string> Boxes() const;

    std::vector<std::string> log;
    // The entry of the last new-record dialog.
    std::string entry;
};

// The end of a won game as the window runs it: the qualification into
// storedResults, then for a record the new-record dialog, whose table goes
// into table.
void CheckNewRecord(int gameResult, std::int32_t (&storedResults)[RECORD_COUNT], const std::string& playerName,
                    NewRecordTable& table, RecordingFrontEnd& ui,
                    const std::filesystem::path& recordsFolder = CURRENT_FOLDER);

// A fresh folder that is the current directory for the test's life.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path dir;

private:
    std::filesystem::path saved_;
};

std::string ReadBytes(const std::filesystem::path& p);
void WriteBytes(const std::filesystem::path& p, const std::string& bytes);
std::string Cp(const std::string& utf8);  // UTF-8 -> code page 1251, must convert
// One value of an INI file read, and one written, as the name list does.
std::string ReadProfileValue(std::string_view section, std::string_view key, std::string_view defaultValue,
                             const std::filesystem::path& file);
bool WriteProfileValue(std::string_view section, std::string_view key, std::string_view value,
                       const std::filesystem::path& file);

// The nine unscrambled records of a table with the given names and results.
std::string TableText(const std::vector<std::pair<std::string, int>>& rows);
// The file bytes of that table.
std::string TableFile(const std::vector<std::pair<std::string, int>>& rows);
// A table of default names with these nine results.
std::string ResultsFile(const std::vector<int>& results);
std::string DefaultFile();
// The two ends of the win most safety tests make: a table with room for a
// result of 25, and the same table after Иван has won with 25.
std::string TableBeforeIvanWins();
std::string TableAfterIvanWinsWith25();

// Runs body in a child process, as an ordinary user when the tests run as the
// administrator (who would pass every permission check), and gives its exit
// status.  The body reports a failure by returning non-zero.
int RunUnprivileged(const std::function<int()>& body);
// Makes folders inside the current one, each entered in turn, until the
// current folder's full path is longer than the system takes in one name.
void EnterDeeperThanThePathLimit();
// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
// Lets an unprivileged child into the folder.
void OpenToEveryone(const std::filesystem::path& p);

}  // namespace shtormal::test
