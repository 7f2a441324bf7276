#include "records/files/file_replace.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "records/files/file_faults.h"
#include "records/files/folder_lock.h"
#include "records/files/tests/files_test_support.h"

namespace shtormal {
namespace {

// The ways a new file can reach its name, as file systems allow them.
struct FileSystemKind {
    const char* name;
    // Holds only what the file system lacks; Plan() below adds the failing call and its error for
    // each run.
    file_faults::Plan features;
};
void PrintTo(const FileSystemKind& kind, std::ostream* os) { *os << kind.name; }
const FileSystemKind KINDS[] = {
    {"Full", {}},
    {"NoUnnamedFiles", {0, 0, false, true, false, false}},
    {"NoHardLinks", {0, 0, false, false, true, false}},
    {"FatLike", {0, 0, false, true, true, false}},
    {"FatLikeOnAnOldSystem", {0, 0, false, true, true, true}},
};

class ReplaceTest : public test::FilesTest, public ::testing::WithParamInterface<FileSystemKind> {
protected:
    void TearDown() override {
        // Comes before the base's clean-up, and also serves a test that an ASSERT ended early: its
        // plan would otherwise go on into the next test.
        file_faults::Clear();
        FilesTest::TearDown();
    }
    FileLocation Locate(const std::string& name) {
        auto at = LocateFile(dir / name);
        EXPECT_TRUE(at);
        return std::move(*at);
    }
    file_faults::Plan Plan(std::int64_t failAt, int error, bool kill = false) const {
        // Calls are numbered from 1, so a failAt of 0 fails none and leaves only the missing
        // features in force.
        file_faults::Plan plan = GetParam().features;
        plan.failAt = failAt;
        plan.error = error;
        plan.kill = kill;
        return plan;
    }
    ReplaceOutcome Replace(const std::string& bytes, ReplaceHow how) {
        // Located before the plan is set, so that only the calls of ReplaceFile itself are counted
        // and restricted.
        const FileLocation at = Locate("Rec.qrx");
        file_faults::Set(Plan(0, 0));
        const ReplaceOutcome outcome = ReplaceFile(at, bytes, FilePermissions::ForNewFile(), how);
        file_faults::Clear();
        return outcome;
    }
};

TEST_P(ReplaceTest, ANewFileIsMadeAndNothingElseIsLeft) {
    const ReplaceOutcome made = Replace("new", ReplaceHow::OnlyIfMissing);
    EXPECT_EQ(made.result, ReplaceOutcome::Result::Replaced) << made.error;
    EXPECT_EQ(Read(dir / "Rec.qrx"), "new");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"Rec.qrx"});
}

TEST_P(ReplaceTest, CreationNeverTakesThePlaceOfAFile) {
    Write(dir / "Rec.qrx", "another game's table");
    const ReplaceOutcome made = Replace("new", ReplaceHow::OnlyIfMissing);
    EXPECT_FALSE(made.Landed());
    // Every route must agree on this error: linkat and the rename that refuses to replace report
    // it themselves, while the look before a plain rename sets it by hand. Removing the temporary
    // afterwards keeps errno.
    EXPECT_EQ(made.error, EEXIST);
    EXPECT_EQ(Read(dir / "Rec.qrx"), "another game's table");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"Rec.qrx"});
}

TEST_P(ReplaceTest, AReplacementKeepsALinkAndWritesItsTarget) {
    Write(dir / "real.qrx", "old");
    ::chmod((dir / "real.qrx").c_str(), 0640);
    std::filesystem::create_symlink("real.qrx", dir / "Rec.qrx");
    const ReplaceOutcome done = Replace("new", ReplaceHow::OverExisting);
    EXPECT_TRUE(done.Landed());
    // The rename happens under the name real.qrx in its folder. A rename onto Rec.qrx itself would
    // put a plain file in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Rec.qrx"));
    EXPECT_EQ(Read(dir / "real.qrx"), "new");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"Rec.qrx", "real.qrx"}));
}

// Every call of a replacement and of a creation failed in turn, with a
// read or write error and a full disk: the file is the old one exactly when
// the outcome says nothing landed, and no temporary stays.
TEST_P(ReplaceTest, EveryFailedCallLeavesTheOldFileOrReportsTheNewOne) {
    for (const ReplaceHow how : {ReplaceHow::OverExisting, ReplaceHow::OnlyIfMissing}) {
        // Neither error counts as a missing feature, so a failed open, link or rename ends the
        // replacement instead of sending it on to the next route.
        for (const int error : {EIO, ENOSPC}) {
            bool sawFailure = false, sawLanding = false;
            // Has no bound of its own: if a full run makes 9 calls, n = 10 meets no fault and is
            // the last round.
            for (std::int64_t n = 1;; ++n) {
                std::filesystem::remove(dir / "Rec.qrx");
                if (how == ReplaceHow::OverExisting) Write(dir / "Rec.qrx", "old");
                const FileLocation at = Locate("Rec.qrx");
                file_faults::Set(Plan(n, error));
                const ReplaceOutcome outcome = ReplaceFile(at, "new", FilePermissions::ForNewFile(), how);
                // Read before the checks, as locating and cleaning up go through counted calls
                // too.
                const std::int64_t calls = file_faults::CallsCounted();
                file_faults::Clear();
                // A failed sync of the folder still counts as landed, since the rename is done by
                // then and the file is the new one.
                const std::string expected = outcome.Landed() ? "new" : how == ReplaceHow::OverExisting ? "old" : "";
                ASSERT_EQ(Read(dir / "Rec.qrx"), expected) << "call " << n << " of " << calls;
                if (how == ReplaceHow::OnlyIfMissing && !outcome.Landed()) {
                    // An empty string is what Read gives for a missing file and for an empty one,
                    // so only this tells them apart.
                    ASSERT_FALSE(std::filesystem::exists(dir / "Rec.qrx")) << "call " << n;
                }
                // A failed clean-up may leave one temporary of the game's,
                // which the next replacement removes.
                RemoveLeftTemporaries(Locate("Rec.qrx"));
                const bool fileThere = outcome.Landed() || how == ReplaceHow::OverExisting;
                ASSERT_EQ(Entries(dir), fileThere ? std::vector<std::string>{"Rec.qrx"} : std::vector<std::string>{})
                    << "call " << n;
                if (!outcome.Landed()) {
                    // The injected error must come through the clean-up that follows it, whose own
                    // calls could change errno.
                    ASSERT_EQ(outcome.error, error) << "call " << n;
                }
                sawFailure = sawFailure || !outcome.Landed();
                // Wants the not-durable result itself: a plain success in the last round would
                // prove nothing about the folder's sync.
                sawLanding = sawLanding || outcome.result == ReplaceOutcome::Result::ReplacedNotDurable;
                if (n > calls) {
                    EXPECT_EQ(outcome.result, ReplaceOutcome::Result::Replaced);
                    break;
                }
            }
            EXPECT_TRUE(sawFailure);
            EXPECT_TRUE(sawLanding) << "the folder's sync after the rename fails at some call";
        }
    }
}

// Killed at every call: the old file or the new one, whole, and at most one
// temporary of the game's own, which the next replacement removes.
TEST_P(ReplaceTest, AKillAtEveryCallLeavesTheOldOrTheNewFile) {
    for (std::int64_t n = 1;; ++n) {
        Write(dir / "Rec.qrx", "old");
        // The kill strikes a child, so the test lives on to look at what is left on disk.
        const pid_t child = ::fork();
        if (child == 0) {
            const FileLocation at = Locate("Rec.qrx");
            // Set after the fork, in the child's own memory: the parent's calls below run without
            // a plan.
            file_faults::Set(Plan(n, 0, true));
            ReplaceFile(at, "new", FilePermissions::ForNewFile(), ReplaceHow::OverExisting);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string now = Read(dir / "Rec.qrx");
        ASSERT_TRUE(now == "old" || now == "new") << "call " << n;
        std::vector<std::string> names = Entries(dir);
        ASSERT_LE(names.size(), 2u) << "call " << n;
        if (names.size() == 2) {
            // The names come sorted and a dot sorts before R, so the temporary is the first of the
            // two.
            ASSERT_EQ(names[0].rfind(std::string(TEMPORARY_PREFIX) + "Rec.qrx-", 0), 0u) << names[0];
            RemoveLeftTemporaries(Locate("Rec.qrx"));
            ASSERT_EQ(Entries(dir), std::vector<std::string>{"Rec.qrx"});
        }
        // A killed child does not exit normally. A normal exit means that n lay past the last call
        // and the replacement ran to its end.
        if (WIFEXITED(status)) {
            EXPECT_EQ(now, "new");
            break;
        }
        // Stops the sweep should no child ever reach its end.
        ASSERT_LT(n, 100);
    }
}

// Each TEST_P runs once for each of the five kinds, with the kind's name at the end of the test's
// name.
INSTANTIATE_TEST_SUITE_P(FileSystems, ReplaceTest, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.name); });

using TemporaryTest = test::FilesTest;

// Only a file the game can tell it made is taken for its temporary: the
// player's own files that look like one stay.
TEST_F(TemporaryTest, LookAlikeFilesSurvive) {
    // The first four lack the prefix; then come eight letters instead of six, an underscore among
    // the six, and the start that belongs to another file.
    const std::vector<std::string> players = {".Rec.qrx.backup",
                                              ".Rec.qrx.saved1",
                                              ".Rec.qrx.Ab12Cd",
                                              ".Names.ini.backup",
                                              ".shtormal-temporary-Rec.qrx-toolong1",
                                              ".shtormal-temporary-Rec.qrx-ab_12c",
                                              ".shtormal-temporary-Names.ini-Ab12Cd"};
    for (const std::string& name : players) Write(dir / name, "the player's");
    // A name of the game's but a second name for another file: not one it made.
    Write(dir / "kept", "kept");
    // Passes the name check, but has two names and is not the same inode as Rec.qrx, so it is
    // spared.
    std::filesystem::create_hard_link(dir / "kept", dir / ".shtormal-temporary-Rec.qrx-Hl1nk2");
    // The clean-up looks at the link itself, not at kept, and a link is no regular file. The
    // folder below is spared for the same reason.
    std::filesystem::create_symlink("kept", dir / ".shtormal-temporary-Rec.qrx-5ymL1n");
    ::mkdir((dir / ".shtormal-temporary-Rec.qrx-F0ld3r").c_str(), 0700);
    // Six letters, a regular file, one name, this user's: the only entry here that meets every
    // condition and goes.
    Write(dir / ".shtormal-temporary-Rec.qrx-Le4ft0", "left by a killed game");
    Write(dir / "Rec.qrx", "old");
    const auto at = LocateFile(dir / "Rec.qrx");
    ASSERT_TRUE(at);
    ASSERT_TRUE(ReplaceFile(*at, "new", FilePermissions::ForNewFile(), ReplaceHow::OverExisting).Landed());
    std::vector<std::string> expected = players;
    for (const char* name : {"kept", ".shtormal-temporary-Rec.qrx-Hl1nk2", ".shtormal-temporary-Rec.qrx-5ymL1n",
                             ".shtormal-temporary-Rec.qrx-F0ld3r", "Rec.qrx"})
        expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir), expected);
    for (const std::string& name : players) EXPECT_EQ(Read(dir / name), "the player's") << name;
}

// The clean-up held at each of its calls in turn while another user's file
// is renamed onto the name of a temporary a killed game left: that file is
// never removed, whatever call the clean-up was at, and the clean-up leaves
// nothing of its own.
TEST_F(TemporaryTest, AFileRenamedOntoALeftTemporaryDuringTheCleanUpStays) {
    const std::string temporary = std::string(TEMPORARY_PREFIX) + "Rec.qrx-St4le0";
    ASSERT_EQ(::mkdir((dir / "elsewhere").c_str(), 0700), 0);
    bool sawSwap = false;
    for (std::int64_t n = 1;; ++n) {
        Write(dir / "Rec.qrx", "table");
        Write(dir / temporary, "left by a killed game");
        Write(dir / "theirs", "another user's");
        // Another user's as the game tells it: another owner where the tests
        // may give it one, else a second name.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown((dir / "theirs").c_str(), 65534, 65534), 0);
        } else {
            ASSERT_EQ(::link((dir / "theirs").c_str(), (dir / "elsewhere" / "theirs").c_str()), 0);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            const auto at = LocateFile(dir / "Rec.qrx");
            file_faults::Plan plan;
            plan.failAt = n;
            plan.pause = true;
            file_faults::Set(plan);
            RemoveLeftTemporaries(*at);
            ::_exit(file_faults::CallsCounted() < n ? 3 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        const bool held = WIFSTOPPED(status);
        if (held) {
            ASSERT_EQ(::rename((dir / "theirs").c_str(), (dir / temporary).c_str()), 0) << "call " << n;
            ::kill(child, SIGCONT);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            sawSwap = true;
            EXPECT_EQ(Read(dir / temporary), "another user's") << "held at call " << n;
            EXPECT_EQ(Entries(dir), (std::vector<std::string>{temporary, "Rec.qrx", "elsewhere"}))
                << "held at call " << n;
        }
        ASSERT_TRUE(WIFEXITED(status)) << "call " << n;
        std::filesystem::remove(dir / temporary);
        std::filesystem::remove(dir / "theirs");
        std::filesystem::remove(dir / "elsewhere" / "theirs");
        if (WEXITSTATUS(status) == 3) {
            EXPECT_FALSE(held);
            break;
        }
        ASSERT_LT(n, 100);
    }
    EXPECT_TRUE(sawSwap);
}

// Killed at each call of a clean-up that has a left temporary to remove:
// what the killed clean-up left, the next one removes, and nothing else.
TEST_F(TemporaryTest, ACleanUpKilledAtAnyCallLeavesWhatTheNextOneRemoves) {
    const std::string temporary = std::string(TEMPORARY_PREFIX) + "Rec.qrx-St4le0";
    for (std::int64_t n = 1;; ++n) {
        Write(dir / "Rec.qrx", "table");
        Write(dir / temporary, "left by a killed game");
        Write(dir / ".shtormal-removal-Rec.qrx-backup", "the player's");
        const pid_t child = ::fork();
        if (child == 0) {
            const auto at = LocateFile(dir / "Rec.qrx");
            file_faults::Plan plan;
            plan.failAt = n;
            plan.kill = true;
            file_faults::Set(plan);
            RemoveLeftTemporaries(*at);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const auto at = LocateFile(dir / "Rec.qrx");
        RemoveLeftTemporaries(*at);
        ASSERT_EQ(Entries(dir), (std::vector<std::string>{".shtormal-removal-Rec.qrx-backup", "Rec.qrx"}))
            << "killed at call " << n;
        EXPECT_EQ(Read(dir / ".shtormal-removal-Rec.qrx-backup"), "the player's");
        if (WIFEXITED(status)) break;
        ASSERT_LT(n, 100);
    }
}

}  // namespace
}  // namespace shtormal
