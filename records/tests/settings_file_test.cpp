// The settings file through the file library: every call of a write failed
// or killed in turn leaves the old file or the new one, whole, and the next
// start finds nothing else of the game's beside it.
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>

#include <gtest/gtest.h>

#include "records/files/file_faults.h"
#include "records/files/folder_lock.h"
#include "records/settings_file.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::ReadBytes;
using test::WriteBytes;

struct FileSystemKind {
    const char* name;
    file_faults::Plan features;
};
void PrintTo(const FileSystemKind& kind, std::ostream* os) { *os << kind.name; }

struct Fault {
    const char* name;
    int error;
    bool kill;
};
#ifdef _WIN32
constexpr Fault FAULTS[] = {{"EIO", EIO, false}, {"ENOSPC", ENOSPC, false}, {"EACCES", EACCES, false}};
#else
constexpr Fault FAULTS[] = {
    {"EIO", EIO, false}, {"ENOSPC", ENOSPC, false}, {"EACCES", EACCES, false}, {"kill", 0, true}};
#endif

const std::vector<ProfileWrite> SOUND_OFF_AT_37_21 = {
    {"sound", "on", "false"}, {"window", "x", "37"}, {"window", "y", "21"}};

class SettingsFaults : public test::InTempDir, public ::testing::WithParamInterface<FileSystemKind> {
protected:
    void TearDown() override {
        file_faults::Clear();
        InTempDir::TearDown();
    }
    // A write under a plan that fails or kills at call n: whether it was
    // told kept, and whether it died; calls counted.
    struct Run {
        bool kept = false;
        bool killed = false;
        std::int64_t calls = 0;
    };
    Run WriteUnder(const Fault& fault, std::int64_t n) {
        file_faults::Plan plan = GetParam().features;
        plan.failAt = n;
        plan.error = fault.error;
        plan.kill = fault.kill;
        Run run;
        if (!fault.kill) {
            file_faults::Set(plan);
            run.kept = WriteSettingsFile(SETTINGS_FILE_NAME, SOUND_OFF_AT_37_21).Kept();
            run.calls = file_faults::CallsCounted();
            file_faults::Clear();
            return run;
        }
#ifndef _WIN32
        const pid_t child = ::fork();
        if (child == 0) {
            file_faults::Set(plan);
            const bool kept = WriteSettingsFile(SETTINGS_FILE_NAME, SOUND_OFF_AT_37_21).Kept();
            ::_exit(kept ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        run.killed = WIFSIGNALED(status);
        run.kept = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.calls = run.killed ? n : n - 1;
#endif
        return run;
    }
};

TEST_P(SettingsFaults, AWriteFailedOrKilledAtAnyCallLeavesTheOldFileOrTheNewOne) {
    const std::string old = "; the player's own note\n[sound]\non=true\n";
    const std::string written = "; the player's own note\n[sound]\non=false\n\n[window]\nx=37\ny=21\n";
    const std::string fresh = "[sound]\non=false\n\n[window]\nx=37\ny=21\n";
    for (const bool there : {true, false}) {
        for (const Fault& fault : FAULTS) {
            SCOPED_TRACE(std::string(there ? "a file, " : "no file yet, ") + fault.name);
            bool sawFailure = false;
            for (std::int64_t n = 1;; ++n) {
                std::filesystem::remove(SETTINGS_FILE_NAME);
                if (there) WriteBytes(SETTINGS_FILE_NAME, old);
                const Run run = WriteUnder(fault, n);
                const bool exists = std::filesystem::exists(SETTINGS_FILE_NAME);
                const std::string now = exists ? ReadBytes(SETTINGS_FILE_NAME) : "";
                const std::string& before = there ? old : std::string();
                const std::string& after = there ? written : fresh;
                if (run.killed) {
                    ASSERT_TRUE(now == before || now == after) << "killed at call " << n << ": " << now;
                } else if (run.kept) {
                    ASSERT_EQ(now, after) << "kept at call " << n;
                } else {
                    ASSERT_EQ(now, before) << "failed at call " << n;
                    ASSERT_EQ(exists, there) << "failed at call " << n;
                }
                sawFailure = sawFailure || (!run.kept && !run.killed);
                // The next start reads the settings and removes whatever
                // the write left of its own.
                const SettingsFileRead next = ReadSettingsFile(SETTINGS_FILE_NAME);
                ASSERT_EQ(next.state, exists ? SettingsFileState::Read : SettingsFileState::Missing) << "call " << n;
                ASSERT_EQ(test::FolderEntries("."),
                          exists ? std::vector<std::string>{SETTINGS_FILE_NAME} : std::vector<std::string>{})
                    << "call " << n;
                if (!fault.kill && n > run.calls) {
                    EXPECT_TRUE(run.kept);
                    break;
                }
                if (fault.kill && !run.killed) break;
                ASSERT_LT(n, 200);
            }
            if (!fault.kill) {
                EXPECT_TRUE(sawFailure);
            }
        }
    }
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(FileSystems, SettingsFaults, ::testing::Values(FileSystemKind{"NamedTemporaries", {}}),
                         [](const auto& info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(FileSystems, SettingsFaults,
                         ::testing::Values(FileSystemKind{"UnnamedFiles", {}},
                                           FileSystemKind{"NamedTemporaries", {0, 0, false, true, false, false}},
                                           FileSystemKind{"FatLike", {0, 0, false, true, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

using SettingsFile = test::InTempDir;

// Another game that holds the folder (a name list's write, a win) keeps a
// settings write waiting no longer than a win waits for the table; the file
// stays as it was.
TEST_F(SettingsFile, AWriteGivesUpOnAFolderThatStaysLocked) {
    WriteBytes(SETTINGS_FILE_NAME, "[sound]\non=true\n");
    FolderLock other;
    ASSERT_TRUE(other.Acquire(SETTINGS_FILE_NAME, LockKind::Exclusive, std::chrono::milliseconds(0)));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WriteSettingsFile(SETTINGS_FILE_NAME, SOUND_OFF_AT_37_21).Kept());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "it waited as if for ever";
    EXPECT_EQ(ReadBytes(SETTINGS_FILE_NAME), "[sound]\non=true\n");
    // The settings are still read meanwhile.
    EXPECT_EQ(ReadSettingsFile(SETTINGS_FILE_NAME).settings.Get("sound", "on", ""), "true");
    other.Release();
    EXPECT_TRUE(WriteSettingsFile(SETTINGS_FILE_NAME, SOUND_OFF_AT_37_21).Kept());
}

// Only what the writes name changes; every other line stays byte for byte,
// CR LF line ends and the player's comments included.
TEST_F(SettingsFile, AWriteKeepsEveryOtherLine) {
    const std::string mine =
        "# my settings\r\n[window]\r\n; where I like it\r\nx = 5\r\ny=6\r\n\r\n[other]\r\nkey=1\r\n";
    WriteBytes(SETTINGS_FILE_NAME, mine);
    ASSERT_TRUE(WriteSettingsFile(SETTINGS_FILE_NAME, SOUND_OFF_AT_37_21).Kept());
    EXPECT_EQ(ReadBytes(SETTINGS_FILE_NAME),
              "# my settings\r\n[window]\r\n; where I like it\r\nx =37\r\ny=21\r\n\r\n[other]\r\nkey=1\r\n\n[sound]\n"
              "on=false\n");
}

}  // namespace
}  // namespace shtormal
