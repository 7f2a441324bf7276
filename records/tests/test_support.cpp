/*
 * Shared helpers for the records tests: they give each test a temporary current folder, build
 * table files from plain rows, and read back what the code under test left on disk. Tables are
 * built in steps, from names and results to fixed-width text in code page 1251 and then through
 * ScrambleRecord, so expected files follow the same layout as input files. Since the tests use
 * relative file names, they depend on InTempDir having changed the current folder first.
 */
#include "records/tests/test_support.h"

#ifndef _WIN32
#include <grp.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "records/cp1251.h"
#include "records/profile_file.h"
#include "records/record_format.h"

namespace shtormal::test {

std::vector<std::string> RecordingFrontEnd::Boxes() const {
    std::vector<std::string> boxes;
    // rfind with position 0 matches only at the start of the line: "box Error" gives "Error",
    // while a "row 1 ..." line is passed over.
    for (const auto& line : log)
        if (line.rfind("box ", 0) == 0) boxes.push_back(line.substr(4));
    return boxes;
}

void CheckNewRecord(int gameResult, std::int32_t (&storedResults)[RECORD_COUNT], const std::string& playerName,
                    NewRecordTable& table, RecordingFrontEnd& ui, const std::filesystem::path& recordsFolder) {
    // Joins the two halves of a finished game. The stored results are copied out whether or not
    // the result qualifies, but the table is replaced only when there is a record to hand to the
    // dialog; otherwise the caller's table stays as it was.
    Qualification qualification = QualifyRecord(gameResult, playerName, ui, recordsFolder);
    std::copy(qualification.storedResults.begin(), qualification.storedResults.end(), storedResults);
    if (qualification.record) table = ui.RunNewRecordDialog(std::move(*qualification.record));
}

void InTempDir::SetUp() {
    saved_ = std::filesystem::current_path();
#ifdef _WIN32
    // Windows has no mkdtemp: a random name that nobody else has yet.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir.empty(); ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("shtormal-records-" + std::to_string(random()));
        // create_directory returns false for a folder that already exists, so dir is set only to
        // one made here.
        if (std::filesystem::create_directory(candidate)) dir = candidate;
    }
    ASSERT_FALSE(dir.empty());
#else
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a modifiable
    // string and holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "shtormal-records-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
#endif
    std::filesystem::current_path(dir);
}

void InTempDir::TearDown() {
    // Leave the folder before deleting it, since a process may not be able to remove its own
    // current folder.
    std::filesystem::current_path(saved_);
    // Tests leave folders and files read-only; give them back to the owner
    // so that everything can go.
    std::error_code ec;
    const auto all = std::filesystem::perms::owner_all;
    std::filesystem::permissions(dir, all, std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // A subfolder gets its rights back before the iterator steps into it, or its contents
        // could not be listed. Links are skipped because the change would land on their target,
        // which may lie outside the folder.
        if (!it->is_symlink()) std::filesystem::permissions(it->path(), all, std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(dir, ec);
    // A folder deeper than the path limit needs a tool that walks it.
    if (std::filesystem::exists(dir, ec)) std::system(("rm -rf '" + dir.string() + "'").c_str());
}

std::string ReadProfileValue(std::string_view section, std::string_view key, std::string_view defaultValue,
                             const std::filesystem::path& file) {
    return ProfileSnapshot(file).Get(section, key, defaultValue);
}

bool WriteProfileValue(std::string_view section, std::string_view key, std::string_view value,
                       const std::filesystem::path& file) {
    return WriteProfileStrings({{std::string(section), std::string(key), std::string(value)}}, file);
}

// Binary mode keeps \r\n as it is on every platform. A file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Cp(const std::string& utf8) {
    const Cp1251Conversion c = Utf8ToCp1251(utf8);
    EXPECT_TRUE(c.ok) << utf8;
    return c.bytes;
}

std::string TableText(const std::vector<std::pair<std::string, int>>& rows) {
    std::string text;
    int n = 0;
    for (const auto& [name, result] : rows) {
        // Convert before padding, because resize counts bytes: "Безымянный" is 10 bytes in code
        // page 1251 but 20 in UTF-8, and would be cut at 17. Rows come to 24 bytes only with
        // one-digit numbers and two-digit results.
        std::string field = Cp(name);
        field.resize(17, ' ');
        text += std::to_string(++n) + "  " + field + " " + std::to_string(result) + "\n";
    }
    return text;
}

std::string TableFile(const std::vector<std::pair<std::string, int>>& rows) { return ScrambleRecord(TableText(rows)); }

std::string ResultsFile(const std::vector<int>& results) {
    std::vector<std::pair<std::string, int>> rows;
    for (int r : results) rows.emplace_back("Безымянный", r);
    return TableFile(rows);
}

std::string DefaultFile() { return ResultsFile({99, 99, 99, 99, 99, 99, 99, 99, 99}); }

std::string TableBeforeIvanWins() { return ResultsFile({20, 30, 30, 40, 99, 99, 99, 99, 99}); }

// 25 enters after 20, the rows below move down one, and the last 99 drops out, so there are still
// nine.
std::string TableAfterIvanWinsWith25() {
    return TableFile({{"Безымянный", 20},
                      {"Иван", 25},
                      {"Безымянный", 30},
                      {"Безымянный", 30},
                      {"Безымянный", 40},
                      {"Безымянный", 99},
                      {"Безымянный", 99},
                      {"Безымянный", 99},
                      {"Безымянный", 99}});
}

#ifndef _WIN32
// Runs body in a child and returns its exit code, so body must report through its return value: a
// failed expectation there does not reach the parent. 100 means the rights could not be dropped
// and 200 that the child did not exit normally; body should return neither.
int RunUnprivileged(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0) {
            // The user id goes last, because without root the process may no longer change its
            // groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

void EnterDeeperThanThePathLimit() {
    const std::string step(200, 'd');
    std::size_t depth = std::filesystem::current_path().string().size();
    // Each step uses a short relative name, since a full path beyond PATH_MAX would be refused.
    // With a limit of 4096 and a start of 40 characters, 22 steps of 201 reach 4462. The process
    // stays in the deepest folder until TearDown.
    while (depth <= PATH_MAX + 200) {
        ASSERT_EQ(::mkdir(step.c_str(), 0700), 0);
        ASSERT_EQ(::chdir(step.c_str()), 0);
        depth += step.size() + 1;
    }
}
#endif

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // directory_iterator gives no fixed order, so sorting lets tests compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

void OpenToEveryone(const std::filesystem::path& p) { std::filesystem::permissions(p, std::filesystem::perms::all); }

}  // namespace shtormal::test
