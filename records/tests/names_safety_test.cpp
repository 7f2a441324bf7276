/*
 * Tests what becomes of the players' name list when its file is too large, cannot be written, is
 * locked by another process or is not a regular file. The tests prepare the list's path, run
 * ReadWelcomeList or SettleAndStorePlayerName on it, then compare bytes, inode or folder entries
 * with what was there before. Calls that could hang, or that need fewer rights or a size limit,
 * run in a child process, whose exit status carries the result back.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "records/cp1251.h"
#include "records/files/folder_lock.h"
#include "records/name_list.h"
#include "records/profile_file.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::Cp;
using test::ReadBytes;
using test::WriteBytes;

class NamesSafety : public test::InTempDir {
protected:
    std::filesystem::path ini() const { return NamesFilePath(dir); }
};

// A file far larger than any list of names is refused unread, said so, and
// never rewritten.
TEST_F(NamesSafety, AHugeFileIsRefusedAndLeftAlone) {
    const std::string head = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
    // The start is a valid list with one name, so an empty result below comes from the refusal and
    // not from a file with nothing to parse.
    WriteBytes(ini(), head);
    ASSERT_EQ(::truncate(ini().c_str(), static_cast<off_t>(PROFILE_FILE_LIMIT) + 1), 0);
    struct stat before {};
    ASSERT_EQ(::stat(ini().c_str(), &before), 0);

    const WelcomeList w = ReadWelcomeList(ini());
    EXPECT_TRUE(w.names.empty());
    EXPECT_EQ(w.problem, NamesFileTooLargeMessage(ini()));
    EXPECT_NE(w.problem.find(ini().string()), std::string::npos);
    EXPECT_EQ(SettleAndStorePlayerName("Вера", ini()).name, "Вера");

    struct stat after {};
    ASSERT_EQ(::stat(ini().c_str(), &after), 0);
    // A writer that puts a new file in place of the old one would change the inode, even with
    // equal contents.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(test::FolderEntries(dir), std::vector<std::string>{"Names.ini"});
}

// A file of just the limit is read, but a name that would take it past the
// limit is not written: the file stays as it was and readable, and the
// player is told as of a file too large.
TEST_F(NamesSafety, AFileJustWithinTheLimitIsReadAndNotWrittenPastIt) {
    std::string bytes = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
    // Spaces bring the file to exactly PROFILE_FILE_LIMIT bytes. The list stays valid, but a line
    // for one more name has no room left.
    bytes.resize(PROFILE_FILE_LIMIT, ' ');
    WriteBytes(ini(), bytes);
    const WelcomeList w = ReadWelcomeList(ini());
    EXPECT_EQ(w.names, std::vector<std::string>{"Борис"});
    EXPECT_TRUE(w.problem.empty());

    const SettledName settled = SettleAndStorePlayerName("Вера", ini());
    EXPECT_EQ(settled.name, "Вера");
    EXPECT_EQ(settled.storage, NameStorage::FileTooLarge);
    EXPECT_EQ(ReadBytes(ini()), bytes);
    EXPECT_EQ(ReadWelcomeList(ini()).names, std::vector<std::string>{"Борис"});
    EXPECT_EQ(test::FolderEntries(dir), std::vector<std::string>{"Names.ini"});
}

TEST_F(NamesSafety, ATemporaryLeftByAKilledGameIsCleanedUp) {
    // Only the first file carries the prefix of a temporary. The second merely contains the list's
    // name and has to survive the cleaning.
    WriteBytes(".shtormal-temporary-Names.ini-Ab12cD", "half of a list");
    WriteBytes(".Names.ini.keep", "not one of ours");
    EXPECT_EQ(SettleAndStorePlayerName("Вера", ini()).name, "Вера");
    EXPECT_EQ(Cp1251ToUtf8(ReadBytes(ini())), "[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n");
    EXPECT_EQ(test::FolderEntries(dir), (std::vector<std::string>{".Names.ini.keep", "Names.ini"}));
}

TEST_F(NamesSafety, AFullDiskKeepsTheOldList) {
    const std::string old = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
    WriteBytes(ini(), old);
    // The old list has 28 bytes in code page 1251: 9 for the section line, 7 for the count and 12
    // for the name. That length is handed to the child as its limit, and a list with a second name
    // needs more.
    const int status = test::RunInChild(
        [this] {
            SettleAndStorePlayerName("Вера", ini());
            return 0;
        },
        std::chrono::seconds(10), static_cast<long>(old.size()));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(ini()), old);
    EXPECT_EQ(test::FolderEntries(dir), std::vector<std::string>{"Names.ini"});
}

// Turns the outcome into an exit status, 0 for the expected NotStored, because the callers run it
// in a child process that returns a number.
int NotStoredStatus(const std::filesystem::path& list) {
    return SettleAndStorePlayerName("Вера", list).storage == NameStorage::NotStored ? 0 : 1;
}

// Every way a list can refuse the name is reported as not stored, so the
// player can be told, and the list is left as it was.
TEST_F(NamesSafety, ANameTheListCannotKeepIsReportedNotStored) {
    const std::string old = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n");
    struct Case {
        const char* name;
        void (*before)(const std::filesystem::path& list);
        int (*store)(const std::filesystem::path& list);
    };
    const Case cases[] = {
        {"a read-only list", [](const std::filesystem::path& list) { ::chmod(list.c_str(), 0444); },
         [](const std::filesystem::path& list) {
             // Permission bits do not hold back root, so the attempt runs without privileges;
             // otherwise root could write to the 0444 list.
             return test::RunUnprivileged([&list] { return NotStoredStatus(list); });
         }},
        {"a folder that takes no new file",
         [](const std::filesystem::path& list) {
             ::chmod(list.c_str(), 0666);
             ::chmod(list.parent_path().c_str(), 0555);
         },
         [](const std::filesystem::path& list) {
             // The list itself is writable here and its folder is not, so the refusal shows that
             // storing creates a file beside the list.
             return test::RunUnprivileged([&list] { return NotStoredStatus(list); });
         }},
        {"a full disk", [](const std::filesystem::path&) {},
         [](const std::filesystem::path& list) {
             // 40 lies between the 28 bytes of the old list and the 50 that the new one needs.
             return test::RunInChild([&list] { return NotStoredStatus(list); }, std::chrono::seconds(10), 40);
         }},
        {"another game holding the list past the wait", [](const std::filesystem::path&) {},
         [](const std::filesystem::path& list) {
             // The lock object lives until this lambda returns, so it outlasts the child's run.
             // Status 3 tells a lock that was not obtained from a wrong storage result.
             FolderLock other;
             if (!other.Acquire(list, LockKind::Exclusive, std::chrono::milliseconds(0))) return 3;
             return test::RunInChild([&list] { return NotStoredStatus(list); }, std::chrono::seconds(10));
         }},
    };
    test::OpenToEveryone(dir);
    const std::filesystem::path folder = dir / "names";
    const std::filesystem::path list = NamesFilePath(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directory(folder);
        test::OpenToEveryone(folder);
        WriteBytes(list, old);
        c.before(list);
        EXPECT_EQ(c.store(list), 0);
        ::chmod(folder.c_str(), 0777);
        EXPECT_EQ(ReadBytes(list), old);
        EXPECT_EQ(test::FolderEntries(folder), std::vector<std::string>{"Names.ini"});
        std::filesystem::remove_all(folder);
    }
}

// Games started together each add their own name; none is lost.
TEST_F(NamesSafety, WritersAtTheSameTimeLoseNoName) {
    constexpr int WRITERS = 6;
    constexpr int ROUNDS = 4;
    for (int round = 0; round < ROUNDS; ++round) {
        std::filesystem::remove(ini());
        // The pipe is a starting gate. The children block in read until all write ends are closed,
        // so each child closes its inherited copy and the parent closes its own after the last
        // fork. A child that kept a write end open would wait for ever.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (int k = 0; k < WRITERS; ++k) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(go[1]);
                char c;
                if (::read(go[0], &c, 1) != 0) ::_exit(1);  // wait for the start: the pipe closing
                SettleAndStorePlayerName("Игрок" + std::to_string(k), ini());
                ::_exit(0);
            }
            children.push_back(pid);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::vector<std::string> names = ReadWelcomeList(ini()).names;
        std::vector<std::string> expected;
        for (int k = 0; k < WRITERS; ++k) expected.push_back("Игрок" + std::to_string(k));
        // The children finish in no fixed order, yet the list must read Игрок0 to Игрок5, so the
        // names have to be kept sorted.
        EXPECT_EQ(names, expected) << "round " << round;
        EXPECT_EQ(test::ReadProfileValue(Cp("Имена"), Cp("Кол"), "", ini()), std::to_string(WRITERS));
    }
}

struct SpecialNames {
    const char* what;
    void (*make)(const std::filesystem::path&);
};

void PrintTo(const SpecialNames& c, std::ostream* os) { *os << c.what; }

class SpecialNamesFile : public NamesSafety, public ::testing::WithParamInterface<SpecialNames> {};

// Whatever stands under the list's name, the welcome dialog's reading and
// the Start press neither hang nor crash nor read without end, and leave it
// as it is.
TEST_P(SpecialNamesFile, IsNeitherReadNorReplaced) {
    GetParam().make(ini());
    struct stat before {};
    // lstat describes the link itself; stat would follow it and report on /dev/zero.
    ASSERT_EQ(::lstat(ini().c_str(), &before), 0);
    const std::filesystem::path file = ini();
    // Opening a fifo for reading can block until a writer comes, and /dev/zero never ends, hence
    // the child and its five seconds. Status 1 means that a name was read, 2 that the player's
    // name was not settled.
    const int status = test::RunInChild(
        [file] {
            const WelcomeList w = ReadWelcomeList(file);
            if (!w.names.empty() || !w.playerName.empty()) return 1;
            return SettleAndStorePlayerName("Вера", file).name == "Вера" ? 0 : 2;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(status, 0);
    struct stat after {};
    ASSERT_EQ(::lstat(ini().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(test::FolderEntries(dir), std::vector<std::string>{"Names.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialNamesFile,
    ::testing::Values(SpecialNames{"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
                      SpecialNames{"LinkToDevZero",
                                   [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
                      SpecialNames{"Folder", [](const auto& p) { std::filesystem::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace shtormal
