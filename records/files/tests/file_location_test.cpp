/*
 * Checks how a path is resolved into a folder and a name, and what may then be read, opened or
 * removed there. Each test builds a small tree of files, links or special files in the fixture's
 * folder, locates paths in it and judges the result by the name found, the bytes read or what is
 * left on disk. The last test also moves the process's current folder and puts it back at its end.
 */
#include "records/files/file_location.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records/files/tests/files_test_support.h"

namespace shtormal {
namespace {

using test::FilesTest;
using LocationTest = FilesTest;

// A file that does not open gives an empty string, so the callers compare with content that is not
// empty.
std::string ReadAll(const FileLocation& at) {
    OpenedFile opened = OpenRegularFile(at, FileAccess::Read);
    std::string bytes;
    if (opened.outcome == OpenOutcome::Opened) ReadAtMost(opened.file, 1 << 20, bytes);
    return bytes;
}

TEST_F(LocationTest, AFileThatIsNoLinkIsWhereItIsNamed) {
    Write(dir / "Rec.qrx", "table");
    const auto at = LocateFile(dir / "Rec.qrx");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->name, "Rec.qrx");
    EXPECT_EQ(ReadAll(*at), "table");
}

TEST_F(LocationTest, LinksAreFollowedRelativeToTheFolderEachIsIn) {
    std::filesystem::create_directories(dir / "a" / "b");
    Write(dir / "a" / "b" / "real.qrx", "table");
    std::filesystem::create_symlink("b/real.qrx", dir / "a" / "hop.qrx");
    // Rec.qrx leads to a/hop.qrx, whose target b/real.qrx counts from a: the file is a/b/real.qrx.
    // Taken from dir, the second link would lead to b/real.qrx, which does not exist.
    std::filesystem::create_symlink("a/hop.qrx", dir / "Rec.qrx");
    const auto at = LocateFile(dir / "Rec.qrx");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->name, "real.qrx");
    const auto direct = LocateFile(dir / "a" / "b" / "real.qrx");
    ASSERT_TRUE(direct);
    EXPECT_TRUE(SameLocation(*at, *direct));
    EXPECT_EQ(ReadAll(*at), "table");
}

TEST_F(LocationTest, ADanglingLinkLeadsToTheNameItsTargetWillHave) {
    std::filesystem::create_directory(dir / "real");
    // The folder real exists and only the file in it does not, which is enough for a location: a
    // file can still be created there.
    std::filesystem::create_symlink("real/table", dir / "Rec.qrx");
    const auto at = LocateFile(dir / "Rec.qrx");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->name, "table");
    EXPECT_EQ(PresenceOf(*at), Presence::Missing);
}

TEST_F(LocationTest, NothingIsLocatedThroughALoopAMissingFolderOrALinkToAFolder) {
    std::filesystem::create_symlink("Loop2", dir / "Loop1");
    std::filesystem::create_symlink("Loop1", dir / "Loop2");
    std::filesystem::create_symlink("missing/table", dir / "Dangling");
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink("sub/", dir / "ToFolder");
    // Dangling fails here because even its target's folder is missing, and ToFolder because
    // nothing follows the slash that could name a file.
    for (const char* name : {"Loop1", "Dangling", "ToFolder"}) EXPECT_FALSE(LocateFile(dir / name)) << name;
    EXPECT_FALSE(LocateFile(dir / "no-such-folder" / "Rec.qrx"));
}

TEST_F(LocationTest, RemovingThroughALinkRemovesTheTargetAndKeepsTheLink) {
    Write(dir / "real.qrx", "damaged");
    std::filesystem::create_symlink("real.qrx", dir / "Rec.qrx");
    const auto at = LocateFile(dir / "Rec.qrx");
    ASSERT_TRUE(at);
    EXPECT_TRUE(RemoveFile(*at));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Rec.qrx"));
    EXPECT_FALSE(std::filesystem::exists(dir / "real.qrx"));
    // The location still names real.qrx in its folder, so the second removal finds nothing there.
    EXPECT_TRUE(RemoveFile(*at)) << "a file already gone counts as removed";
}

TEST_F(LocationTest, SpecialFilesAreRefusedUnread) {
    // A plain blocking open of a fifo for reading waits until a writer comes, and none does here:
    // such an open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"fifo", "folder"}) {
        const auto at = LocateFile(dir / name);
        ASSERT_TRUE(at) << name;
        EXPECT_EQ(OpenRegularFile(*at, FileAccess::Read).outcome, OpenOutcome::NotRegular) << name;
    }
    EXPECT_EQ(OpenRegularFile(dir / "fifo", FileAccess::Read).outcome, OpenOutcome::NotRegular);
    EXPECT_EQ(OpenRegularFile(dir / "none", FileAccess::Read).outcome, OpenOutcome::Missing);
}

// A folder whose full path is longer than the system takes in one name:
// entered one step at a time, it still holds a table reached by a link.
TEST_F(LocationTest, AFolderDeeperThanThePathLimitWorksThroughItsLink) {
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string step(200, 'd');
    std::size_t depth = dir.string().size();
    // With a PATH_MAX of 4096 the loop goes on until depth is over 4296. Each step adds 201, so a
    // dir of 30 characters needs 22 steps and ends at 4452.
    while (depth <= PATH_MAX + 200) {
        ASSERT_EQ(::mkdir(step.c_str(), 0700), 0);
        // Entering each folder keeps every call's path short; the full path would be refused as
        // too long.
        ASSERT_EQ(::chdir(step.c_str()), 0);
        depth += step.size() + 1;
    }
    Write("real.qrx", "table");
    std::filesystem::create_symlink("real.qrx", "Rec.qrx");
    const auto at = LocateFile("./Rec.qrx");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->name, "real.qrx");
    EXPECT_EQ(ReadAll(*at), "table");
    // The current folder belongs to the whole process, so later tests would otherwise start down
    // here.
    ASSERT_EQ(::chdir(saved.c_str()), 0);
}

}  // namespace
}  // namespace shtormal
