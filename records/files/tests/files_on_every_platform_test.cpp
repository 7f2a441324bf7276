// The file library's promises that hold on every platform, checked with the
// same cases on Linux and, under Wine, on Windows (scripts/check-windows.sh):
// bytes kept exactly, no file taken or left behind, the lock's exclusion,
// special files refused, the size limit, folders with Russian names.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// The library's ReplaceFile, not the macro for Windows' ReplaceFileW.
#undef ReplaceFile

#include <cstdlib>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "records/files/executable_folder.h"
#include "records/files/file.h"
#include "records/files/file_faults.h"
#include "records/files/file_location.h"
#include "records/files/file_replace.h"
#include "records/files/folder_lock.h"
#include "records/files/tests/files_test_support.h"

namespace shtormal {
namespace {

using namespace std::chrono_literals;

// Cases that replace files under the folder's lock, as games do. The clean-up inside ReplaceFile
// takes away any temporary of the same file, so without the lock it could remove one that another
// game is still writing.
class EveryPlatform : public test::FilesTest {
protected:
    // Static, so that a thread's start function, which has no fixture at hand, can call it too.
    static ReplaceOutcome::Result Replace(const std::filesystem::path& file, const std::string& bytes, ReplaceHow how) {
        FolderLock lock;
        // A lock not granted also comes back as Failed. With no patience the lock is given up as
        // soon as it is found taken.
        if (!lock.Acquire(file, LockKind::Exclusive, 0ms)) return ReplaceOutcome::Result::Failed;
        // Takes the location from the lock rather than locating again, so the file is replaced in
        // the very folder that is locked.
        return ReplaceFile(lock.Location(), bytes, FilePermissions::ForNewFile(), how).result;
    }
    // Every byte value, the line ends and the end-of-file byte of text mode
    // among them.
    static std::string AllBytes() {
        // The hex escape ends at z, which is no hex digit. With the 256 bytes of the loop the
        // string is 264 bytes long.
        std::string bytes = "x\r\ny\x1az\n\r";
        // The counter is an int because a char could not reach 256 and the loop would not end.
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
        return bytes;
    }
};

TEST_F(EveryPlatform, AReplacementKeepsEveryByteAndLeavesNothingBeside) {
    const std::filesystem::path file = dir / "table.bin";
    ASSERT_EQ(Replace(file, AllBytes(), ReplaceHow::OnlyIfMissing), ReplaceOutcome::Result::Replaced);
    EXPECT_EQ(Read(file), AllBytes());
    // Shorter than the 264 bytes before it: writing over the old file in place without cutting it
    // would leave 258 of them behind.
    ASSERT_EQ(Replace(file, "second", ReplaceHow::OverExisting), ReplaceOutcome::Result::Replaced);
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"table.bin"});

    OpenedFile opened = OpenRegularFile(file, FileAccess::Read);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    EXPECT_EQ(opened.size, 6u);
    EXPECT_TRUE(opened.permissions.AnyoneMayWrite());
    EXPECT_TRUE(opened.writable);
}

TEST_F(EveryPlatform, ACreationNeverTakesThePlaceOfAFile) {
    const std::filesystem::path file = dir / "table.bin";
    Write(file, "the player's");
    FolderLock lock;
    // Locks by hand instead of through Replace, which gives back only the result and drops the
    // error checked below.
    ASSERT_TRUE(lock.Acquire(file, LockKind::Exclusive, 0ms));
    const ReplaceOutcome made =
        ReplaceFile(lock.Location(), "new", FilePermissions::ForNewFile(), ReplaceHow::OnlyIfMissing);
    EXPECT_EQ(made.result, ReplaceOutcome::Result::Failed);
    // The error is an errno value on Windows as well, so callers can tell a name already taken
    // from other failures in one way.
    EXPECT_EQ(made.error, EEXIST);
    // On Windows the held lock shows as an entry in the folder, so it has to go before the entries
    // are compared.
    lock.Release();
    EXPECT_EQ(Read(file), "the player's");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"table.bin"});
}

TEST_F(EveryPlatform, OnlyTheGamesOwnTemporariesAreRemoved) {
    const std::filesystem::path file = dir / "table.bin";
    const std::string start = std::string(TEMPORARY_PREFIX) + "table.bin-";
    // What a killed game left, and what only looks like it.
    const std::vector<std::string> lookAlikes = {start + "abc12", start + "abc1234", start + "abc12-",
                                                 ".table.bin.abc123", "table.bin.backup"};
    Write(dir / (start + "abc123"), "left by a kill");
    for (const std::string& name : lookAlikes) Write(dir / name, "the player's");
    ASSERT_EQ(Replace(file, "new", ReplaceHow::OnlyIfMissing), ReplaceOutcome::Result::Replaced);
    std::vector<std::string> expected = lookAlikes;
    expected.push_back("table.bin");
    // Entries gives the names in order, so the expected ones are sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir), expected);
    for (const std::string& name : lookAlikes) EXPECT_EQ(Read(dir / name), "the player's") << name;
}

TEST_F(EveryPlatform, WritersExcludeEveryoneAndReadersShare) {
    // One lock is held while another is asked for; granted tells whether both may stand at once.
    struct Case {
        LockKind held, asked;
        bool granted;
    };
    const Case cases[] = {{LockKind::Exclusive, LockKind::Exclusive, false},
                          {LockKind::Exclusive, LockKind::Shared, false},
                          {LockKind::Shared, LockKind::Exclusive, false},
                          {LockKind::Shared, LockKind::Shared, true}};
    // Never created: the lock is on the folder, so a file that does not exist yet can be locked,
    // and the folder must be empty at the end.
    const std::filesystem::path file = dir / "table.bin";
    for (const Case& c : cases) {
        // New locks for each case: both are let go at the end of the round, or the next
        // first.Acquire would find the folder taken.
        FolderLock first, second;
        // On Linux flock goes with the opened folder and not with the process, so two locks in one
        // process shut each other out as two games would.
        ASSERT_TRUE(first.Acquire(file, c.held, 0ms));
        EXPECT_EQ(second.Acquire(file, c.asked, 0ms), c.granted)
            << static_cast<int>(c.held) << " then " << static_cast<int>(c.asked);
    }
    // Nothing of a lock is left once it is let go.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(EveryPlatform, AWaitingGameWaitsItsPatienceThenGivesUp) {
    const std::filesystem::path file = dir / "table.bin";
    FolderLock first, second;
    ASSERT_TRUE(first.Acquire(file, LockKind::Exclusive, 0ms));
    // Taken before Acquire works out its own deadline, so the time measured cannot come out
    // shorter than the patience.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Acquire(file, LockKind::Exclusive, 200ms));
    // Only the lower bound is checked; how much longer it takes depends on how busy the machine
    // is.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    first.Release();
    // A lock that gave up can be asked again.
    EXPECT_TRUE(second.Acquire(file, LockKind::Exclusive, 0ms));
}

TEST_F(EveryPlatform, TheLockOutlivesTheReplacementAndMovesWithItsOwner) {
    const std::filesystem::path file = dir / "table.bin";
    FolderLock lock;
    ASSERT_TRUE(lock.Acquire(file, LockKind::Exclusive, 0ms));
    ASSERT_EQ(ReplaceFile(lock.Location(), "one", FilePermissions::ForNewFile(), ReplaceHow::OnlyIfMissing).result,
              ReplaceOutcome::Result::Replaced);
    // The first replacement put a new file under the name. A lock on the file itself would have
    // stayed with the old one; the folder remains the same through both.
    ASSERT_EQ(ReplaceFile(lock.Location(), "two", FilePermissions::ForNewFile(), ReplaceHow::OverExisting).result,
              ReplaceOutcome::Result::Replaced);
    // The lock passes to moved, and the emptied object must not let it go. The refusal below shows
    // that it is still held, the grant after Release that moved was its one owner.
    FolderLock moved = std::move(lock);
    FolderLock other;
    EXPECT_FALSE(other.Acquire(file, LockKind::Shared, 0ms));
    moved.Release();
    EXPECT_TRUE(other.Acquire(file, LockKind::Shared, 0ms));
    other.Release();
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"table.bin"});
    EXPECT_EQ(Read(file), "two");
}

#ifdef _WIN32
// The test seam holds a game at its rename, the lock held and the new file
// written under its temporary name; meanwhile no other game gets the lock,
// and once let go the first one finishes the replacement.
TEST_F(EveryPlatform, AGameHeldAtItsRenameKeepsTheLockUntilItGoesOn) {
    const std::filesystem::path file = dir / "table.bin";
    Write(file, "old");
    // An empty plan fails nothing and only counts the calls.
    file_faults::Set({});
    // A trial run over an existing file, the same case as the run in the thread, so the rename has
    // the same number in both. If 12 calls are counted, it is call 11.
    ASSERT_EQ(Replace(file, "counted", ReplaceHow::OverExisting), ReplaceOutcome::Result::Replaced);
    // The last call is the folder's sync, the one before it the rename.
    const std::int64_t rename = file_faults::CallsCounted() - 1;
    file_faults::Plan plan;
    plan.failAt = rename;
    // The thread stops itself at that call instead of failing it, and goes on when it is resumed.
    plan.pause = true;
    // The count has to begin again here: left over from the trial run it would already be past the
    // rename, and the wait below would end at once.
    file_faults::Set(plan);
    // CreateThread hands over a single pointer, so this carries the path in and the result out.
    // The result is read only after the thread has ended.
    struct Run {
        std::filesystem::path file;
        ReplaceOutcome::Result result = ReplaceOutcome::Result::Failed;
    } run{file};
    const HANDLE thread = ::CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* r = static_cast<Run*>(p);
            r->result = Replace(r->file, "new", ReplaceHow::OverExisting);
            return 0;
        },
        &run, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Held once it has counted the rename (and a thread suspended by itself
    // has a suspend count of one).
    for (int i = 0; i < 1000 && file_faults::CallsCounted() < rename; ++i) ::Sleep(5);
    ::Sleep(50);
    // A wait of zero only asks: a timeout means that the thread has not ended, so it is being
    // held.
    EXPECT_EQ(::WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    FolderLock other;
    EXPECT_FALSE(other.Acquire(file, LockKind::Shared, 100ms));
    // The new bytes are still under the temporary name, so a reader sees the trial run's content
    // whole.
    EXPECT_EQ(Read(file), "counted");
    EXPECT_EQ(Entries(dir).size(), 3u) << "the table, the lock and the new file's temporary";
    // ResumeThread gives the suspend count from before the call: 1 means that the thread was
    // suspended once and now runs.
    EXPECT_EQ(::ResumeThread(thread), 1u);
    EXPECT_EQ(::WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    ::CloseHandle(thread);
    file_faults::Clear();
    EXPECT_EQ(run.result, ReplaceOutcome::Result::Replaced);
    EXPECT_EQ(Read(file), "new");
    // The thread's lock ended with its call of Replace, so no patience is needed any more.
    EXPECT_TRUE(other.Acquire(file, LockKind::Shared, 0ms));
    other.Release();
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"table.bin"});
}
#endif

TEST_F(EveryPlatform, ALockTouchesNoFileOfThePlayers) {
    // Names a lock might want for itself, among the player's files.
    const std::vector<std::pair<std::string, std::string>> files = {
        {".shtormal-lock", "the player's"}, {".shtormal-lock.txt", ""}, {"table.bin", "the table"}};
    for (const auto& [name, bytes] : files) Write(dir / name, bytes);
    for (const LockKind kind : {LockKind::Exclusive, LockKind::Shared}) {
        FolderLock lock;
        // The answer is not checked, since the files must stay as they are whether or not the lock
        // is granted.
        lock.Acquire(dir / "table.bin", kind, 0ms);
        lock.Release();
    }
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
        EXPECT_EQ(Read(dir / name), bytes) << name;
    }
    // The files are listed above in sorted order, so the names need no sorting to match Entries.
    EXPECT_EQ(Entries(dir), names);
}

TEST_F(EveryPlatform, OnlyARegularFileIsOpened) {
    std::filesystem::create_directory(dir / "folder");
    Write(dir / "file", "x");
    EXPECT_EQ(OpenRegularFile(dir / "folder", FileAccess::Read).outcome, OpenOutcome::NotRegular);
    EXPECT_EQ(OpenRegularFile(dir / "missing", FileAccess::Read).outcome, OpenOutcome::Missing);
    // The plain file opens even for writing, which shows that the refusals come from the kind of
    // file and not from the folder it is in.
    EXPECT_EQ(OpenRegularFile(dir / "file", FileAccess::ReadWrite).outcome, OpenOutcome::Opened);
#ifdef _WIN32
    // The devices every folder holds, whatever their case or extension.
    for (const char* device : {"NUL", "con.txt", "Com1", "aux "})
        EXPECT_EQ(OpenRegularFile(dir / device, FileAccess::Read).outcome, OpenOutcome::NotRegular) << device;
#else
    // A device that reads as empty at once: opened like a file, it would pass for an empty table.
    EXPECT_EQ(OpenRegularFile("/dev/null", FileAccess::Read).outcome, OpenOutcome::NotRegular);
#endif
}

#ifdef _WIN32
TEST_F(EveryPlatform, APipeIsRefusedWithoutConnectingToIt) {
    // The random number keeps runs at the same time from meeting on one pipe name.
    const std::wstring pipe = L"\\\\.\\pipe\\shtormal-" + std::to_wstring(std::random_device()());
    // Allows a single instance. Had the library connected to it, even for a moment, the client
    // below would find no free instance.
    const HANDLE server = ::CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 512, 512, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // Any refusal will do, as the point is only that the pipe is not opened.
    EXPECT_NE(OpenRegularFile(std::filesystem::path(pipe), FileAccess::Read).outcome, OpenOutcome::Opened);
    // The pipe's one instance is still free for a real client.
    const HANDLE client = ::CreateFileW(pipe.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(client, INVALID_HANDLE_VALUE) << ::GetLastError();
    if (client != INVALID_HANDLE_VALUE) ::CloseHandle(client);
    ::CloseHandle(server);
}
#endif

TEST_F(EveryPlatform, AFileOverTheLimitIsRefusedUnread) {
    Write(dir / "file", std::string(100, 'x'));
    // The limit itself is still allowed: 100 bytes are refused at 99 and read at 100.
    for (const auto& [limit, outcome] : {std::pair{99u, ReadOutcome::TooLarge}, std::pair{100u, ReadOutcome::Read}}) {
        // Opened anew for each limit, so that no round depends on where the one before left the
        // file.
        OpenedFile opened = OpenRegularFile(dir / "file", FileAccess::Read);
        ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
        // Starts filled to show that a refusal empties it: the size must be 0 and not the 3 of the
        // old content.
        std::string bytes = "old";
        EXPECT_EQ(ReadAtMost(opened.file, limit, bytes), outcome) << limit;
        EXPECT_EQ(bytes.size(), outcome == ReadOutcome::Read ? 100u : 0u) << limit;
    }
}

TEST_F(EveryPlatform, FoldersWithRussianNamesWork) {
    // Cyrillic letters and a space in the folder's name; the file's own name stays ASCII, so the
    // folder part alone is on trial.
    const std::filesystem::path folder = dir / std::filesystem::path(u8"Папка Ивана");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::filesystem::path file = folder / "Rec.qrx";
    ASSERT_EQ(Replace(file, AllBytes(), ReplaceHow::OnlyIfMissing), ReplaceOutcome::Result::Replaced);
    EXPECT_EQ(Read(file), AllBytes());
    const std::optional<FileLocation> at = LocateFile(file);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->name, "Rec.qrx");
    EXPECT_EQ(PresenceOf(*at), Presence::Present);
    EXPECT_TRUE(RemoveFile(*at));
    // Asks through the location found before the removal, which stays usable because it holds the
    // folder and not the file.
    EXPECT_EQ(PresenceOf(*at), Presence::Missing);
    // Neither the temporary nor anything of the lock may be left in such a folder either.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(EveryPlatform, TheExecutableFolderHoldsThisProgram) {
    const std::filesystem::path folder = ExecutableFolder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    bool found = false;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        found = found || e.path().stem() == "shtormal_files_tests";
    EXPECT_TRUE(found) << folder;

    // Exactly the folder the system ran this program from, looked up from
    // another current folder.
#ifdef _WIN32
    // As the C run-time library was told at the start (the path is plain
    // ASCII here).
    ASSERT_NE(_pgmptr, nullptr);
    const std::filesystem::path exe(_pgmptr);
#else
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
    ASSERT_GT(n, 0);
    const std::filesystem::path exe(std::string(self, static_cast<std::size_t>(n)));
#endif
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    EXPECT_EQ(ExecutableFolder(), exe.parent_path());
    std::filesystem::current_path(saved);
    EXPECT_EQ(folder, exe.parent_path());
}

#ifdef _WIN32
// An empty lock file that is read-only is one a game left: it is taken, and
// gone once the lock is let go of, as every lock file is.
TEST_F(EveryPlatform, AnEmptyReadOnlyLockFileIsTakenForOneAGameLeft) {
    const std::filesystem::path lockFile = dir / ".shtormal-lock";
    Write(lockFile, "");
    ASSERT_NE(::SetFileAttributesW(lockFile.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0);
    FolderLock lock, other;
    ASSERT_TRUE(lock.Acquire(dir / "table.bin", LockKind::Exclusive, 200ms));
    EXPECT_FALSE(other.Acquire(dir / "table.bin", LockKind::Shared, 0ms)) << "the lock keeps other games out";
    lock.Release();
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// A read-only file of the lock's name with bytes in it is the player's: the
// lock fails and the file keeps its bytes and its attributes.
TEST_F(EveryPlatform, AReadOnlyLockFileWithBytesIsLeftAsItIs) {
    const std::filesystem::path lockFile = dir / ".shtormal-lock";
    Write(lockFile, "the player's");
    constexpr DWORD attributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    ASSERT_NE(::SetFileAttributesW(lockFile.c_str(), attributes), 0);
    FolderLock lock;
    EXPECT_FALSE(lock.Acquire(dir / "table.bin", LockKind::Exclusive, 200ms));
    EXPECT_EQ(::GetFileAttributesW(lockFile.c_str()) & (attributes | FILE_ATTRIBUTE_DIRECTORY), attributes);
    EXPECT_EQ(Read(lockFile), "the player's");
    // Writable again, so that the folder can be removed.
    ::SetFileAttributesW(lockFile.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

#ifdef _WIN32
// The clean-up held at each of its calls in turn (its thread suspended by
// the test seam) while a file that is not the game's (it has a second name)
// is renamed onto the name of a temporary a killed game left: that file is
// never deleted, and the clean-up leaves nothing of its own.
TEST_F(EveryPlatform, AFileRenamedOntoALeftTemporaryDuringTheCleanUpStays) {
    const std::filesystem::path file = dir / "table.bin";
    const std::filesystem::path temporary = dir / (std::string(TEMPORARY_PREFIX) + "table.bin-St4le0");
    const std::filesystem::path theirs = dir / "theirs", theirsToo = dir / "theirs-too";
    bool sawSwap = false;
    for (std::int64_t n = 1;; ++n) {
        Write(file, "table");
        Write(temporary, "left by a killed game");
        Write(theirs, "another program's");
        ASSERT_NE(::CreateHardLinkW(theirsToo.c_str(), theirs.c_str(), nullptr), 0);
        const std::optional<FileLocation> at = LocateFile(file);
        ASSERT_TRUE(at.has_value());
        file_faults::Plan plan;
        plan.failAt = n;
        plan.pause = true;
        file_faults::Set(plan);
        const HANDLE thread = ::CreateThread(
            nullptr, 0,
            [](void* location) -> DWORD {
                RemoveLeftTemporaries(*static_cast<const FileLocation*>(location));
                return 0;
            },
            const_cast<FileLocation*>(&*at), 0, nullptr);
        ASSERT_NE(thread, nullptr);
        // Held once it has counted call n, unless it ended before.
        bool held = false;
        while (::WaitForSingleObject(thread, 5) == WAIT_TIMEOUT) {
            if (file_faults::CallsCounted() < n) continue;
            ::Sleep(20);
            held = ::WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
            break;
        }
        if (held) {
            ASSERT_NE(::MoveFileExW(theirs.c_str(), temporary.c_str(), MOVEFILE_REPLACE_EXISTING), 0)
                << "call " << n << ": " << ::GetLastError();
            // A thread that suspended itself has a count of one; one that has
            // not yet got there is let go once it has.
            while (::ResumeThread(thread) == 0) ::Sleep(1);
            sawSwap = true;
        }
        ASSERT_EQ(::WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0)) << "call " << n;
        ::CloseHandle(thread);
        file_faults::Clear();
        if (held) {
            EXPECT_EQ(Read(temporary), "another program's") << "held at call " << n;
            EXPECT_EQ(Entries(dir), (std::vector<std::string>{std::string(TEMPORARY_PREFIX) + "table.bin-St4le0",
                                                              "table.bin", "theirs-too"}))
                << "held at call " << n;
        }
        for (const auto& gone : {temporary, theirs, theirsToo}) std::filesystem::remove(gone);
        if (!held) break;
        ASSERT_LT(n, 100);
    }
    EXPECT_TRUE(sawSwap);
}
#endif

}  // namespace
}  // namespace shtormal
