#include "records/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "records/files/tests/files_test_support.h"

namespace shtormal {
namespace {

using namespace std::chrono_literals;
using LockTest = test::FilesTest;

// Whether another process can take the lock of kind on file now.
bool OtherProcessCanLock(const std::filesystem::path& file, LockKind kind) {
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock lock;
        ::_exit(lock.Acquire(file, kind, 0ms) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LockTest, WritersExcludeEveryoneAndReadersShare) {
    Write(dir / "Rec.qrx", "table");
    FolderLock reader;
    ASSERT_TRUE(reader.Acquire(dir / "Rec.qrx", LockKind::Shared, 0ms));
    EXPECT_TRUE(OtherProcessCanLock(dir / "Rec.qrx", LockKind::Shared));
    EXPECT_FALSE(OtherProcessCanLock(dir / "Rec.qrx", LockKind::Exclusive));
    reader.Release();
    FolderLock writer;
    ASSERT_TRUE(writer.Acquire(dir / "Rec.qrx", LockKind::Exclusive, 0ms));
    EXPECT_FALSE(OtherProcessCanLock(dir / "Rec.qrx", LockKind::Shared));
    EXPECT_FALSE(OtherProcessCanLock(dir / "Rec.qrx", LockKind::Exclusive));
}

// A pending record carries its lock from the qualification to the rewrite:
// the move hands the lock on, the lock moved from holds nothing, and the
// folder stays locked until the last holder lets go.
TEST_F(LockTest, AMovedLockStaysHeldByItsNewOwner) {
    Write(dir / "Rec.qrx", "table");
    FolderLock first;
    ASSERT_TRUE(first.Acquire(dir / "Rec.qrx", LockKind::Exclusive, 0ms));
    FolderLock second(std::move(first));
    EXPECT_FALSE(first.Held());
    EXPECT_TRUE(second.Held());
    first.Release();
    EXPECT_FALSE(OtherProcessCanLock(dir / "Rec.qrx", LockKind::Shared));
    FolderLock third;
    third = std::move(second);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(third.Held());
    EXPECT_EQ(third.Location().name, "Rec.qrx");
    EXPECT_FALSE(OtherProcessCanLock(dir / "Rec.qrx", LockKind::Shared));
    third.Release();
    EXPECT_TRUE(OtherProcessCanLock(dir / "Rec.qrx", LockKind::Exclusive));
}

// Two links to one table, and a link beside the real folder: every way to
// the file meets at the lock of the folder the file is really in.
TEST_F(LockTest, EveryWayToOneFileTakesTheSameLock) {
    for (const char* folder : {"real", "a", "b"}) std::filesystem::create_directory(dir / folder);
    Write(dir / "real" / "Rec.qrx", "table");
    std::filesystem::create_symlink("../real/Rec.qrx", dir / "a" / "Rec.qrx");
    std::filesystem::create_symlink(dir / "real" / "Rec.qrx", dir / "b" / "Rec.qrx");
    for (const char* holder : {"real", "a", "b"}) {
        FolderLock lock;
        ASSERT_TRUE(lock.Acquire(dir / holder / "Rec.qrx", LockKind::Exclusive, 0ms));
        for (const char* other : {"real", "a", "b"})
            EXPECT_FALSE(OtherProcessCanLock(dir / other / "Rec.qrx", LockKind::Exclusive)) << holder << " " << other;
        // The folder of the link itself is not the one that counts.
        EXPECT_TRUE(OtherProcessCanLock(dir / holder / "Names.ini", LockKind::Exclusive) ||
                    holder == std::string("real"));
    }
}

// A link changed while a game waits for the lock: the lock it then gets is
// the one of the file the link leads to now.
TEST_F(LockTest, ALinkChangedWhileWaitingIsFollowedAgain) {
    for (const char* folder : {"one", "two"}) {
        std::filesystem::create_directory(dir / folder);
        Write(dir / folder / "table", folder);
    }
    std::filesystem::create_symlink("one/table", dir / "Rec.qrx");
    const int held = ::open((dir / "one").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(held);  // the parent's lock stays the parent's
        FolderLock lock;
        if (!lock.Acquire(dir / "Rec.qrx", LockKind::Exclusive, 5000ms)) ::_exit(1);
        ::_exit(lock.Location().name == "table" && !OtherProcessCanLock(dir / "two" / "table", LockKind::Exclusive)
                    ? 0
                    : 2);
    }
    std::this_thread::sleep_for(100ms);
    std::filesystem::remove(dir / "Rec.qrx");
    std::filesystem::create_symlink("two/table", dir / "Rec.qrx");
    std::this_thread::sleep_for(100ms);
    ::close(held);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(LockTest, AMissingFolderCannotBeLocked) {
    FolderLock lock;
    EXPECT_FALSE(lock.Acquire(dir / "none" / "Rec.qrx", LockKind::Exclusive, 0ms));
    EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace shtormal
