// Two players of one computer who keep one records table and one name list
// in a folder they share, by a group or by an access list: each win of one
// leaves the files as open to the other as they were.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>

#include <gtest/gtest.h>

#include "records/files/file_faults.h"
#include "records/name_list.h"
#include "records/new_record.h"
#include "records/records_file.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::Cp;
using test::ReadBytes;
using test::RecordingFrontEnd;
using test::WriteBytes;

struct Player {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

// One of the system's own users, as the user database has it.
std::optional<Player> SystemUser(const char* name) {
    const passwd* entry = ::getpwnam(name);
    if (entry == nullptr) return std::nullopt;
    return Player{entry->pw_uid, entry->pw_gid, {entry->pw_gid}};
}

// The body run in a process of the player's own; files written beyond
// fileSizeLimit bytes (when given) fail as on a full disk.
int AsPlayer(const Player& player, const std::function<int()>& body, long fileSizeLimit = -1) {
    return test::RunInChild(
        [&] {
            if (::setgroups(player.groups.size(), player.groups.data()) != 0 || ::setgid(player.gid) != 0 ||
                ::setuid(player.uid) != 0)
                return 100;
            return body();
        },
        std::chrono::seconds(10), fileSizeLimit);
}

// A win with a new record, in the folder; 0 when it was told no failure.
int Wins(const std::filesystem::path& folder, const char* name, int result) {
    RecordingFrontEnd ui;
    std::int32_t stored[RECORD_COUNT] = {};
    NewRecordTable table;
    test::CheckNewRecord(result, stored, name, table, ui, folder);
    for (const std::string& box : ui.Boxes()) std::cerr << name << " is shown: " << box << '\n';
    return ui.Boxes().empty() && table.Table().RowCount() == RECORD_COUNT ? 0 : 1;
}

struct FileAccess {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::string accessList;
    bool operator==(const FileAccess&) const = default;
};

FileAccess AccessOf(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    FileAccess access{st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), {}};
    char list[512];
    const ssize_t n = ::getxattr(file.c_str(), "system.posix_acl_access", list, sizeof list);
    if (n > 0) access.accessList.assign(list, static_cast<std::size_t>(n));
    return access;
}

std::ostream& operator<<(std::ostream& os, const FileAccess& a) {
    return os << a.owner << ":" << a.group << " " << std::oct << a.mode << std::dec << " list of "
              << a.accessList.size() << " bytes";
}

// An access list as the system stores it: rw- for the owner and for one
// more user, r-- for the group and everyone else.
std::string AccessListGivingWriteTo(uid_t user) {
    std::string list;
    auto put = [&list](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) list.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    put(2, 4);
    const std::uint32_t none = 0xffffffff;
    for (const auto& [tag, rights, id] : {std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>{0x01, 6, none},
                                          {0x02, 6, user},
                                          {0x04, 4, none},
                                          {0x10, 6, none},
                                          {0x20, 4, none}}) {
        put(tag, 2);
        put(rights, 2);
        put(id, 4);
    }
    return list;
}

class SharedTable : public test::InTempDir {
protected:
    void SetUp() override {
        InTempDir::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "two players of one computer need the administrator to be made";
        const std::optional<Player> daemon = SystemUser("daemon"), bin = SystemUser("bin");
        if (!daemon || !bin) GTEST_SKIP() << "the system's users daemon and bin are not there to play";
        first = *daemon;
        second = *bin;
        // The second player is in the first one's group too, as both are in
        // a group of players.
        group = first.gid;
        second.groups.push_back(group);
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        shared = dir / "shared";
        ASSERT_EQ(::mkdir(shared.c_str(), 0775), 0);
        ASSERT_EQ(::chown(shared.c_str(), 0, group), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
    }
    void Give(const std::filesystem::path& file, const Player& owner, gid_t fileGroup, mode_t mode) {
        ASSERT_EQ(::chown(file.c_str(), owner.uid, fileGroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    }

    Player first, second;
    gid_t group = 0;
    std::filesystem::path shared;
};

TEST_F(SharedTable, AGroupsTableStaysTheGroupsAfterEachPlayersWin) {
    const std::filesystem::path table = shared / RECORDS_FILE_NAME;
    WriteBytes(table, test::DefaultFile());
    Give(table, first, group, 0664);
    const FileAccess before = AccessOf(table);
    EXPECT_EQ(AsPlayer(second, [&] { return Wins(shared, "Иван", 25); }), 0);
    EXPECT_EQ(AccessOf(table).group, group) << AccessOf(table);
    EXPECT_EQ(AccessOf(table).mode, 0664u) << AccessOf(table);
    EXPECT_EQ(AsPlayer(first, [&] { return Wins(shared, "Пётр", 21); }), 0) << "the first player lost the table";
    EXPECT_EQ(AsPlayer(second, [&] { return Wins(shared, "Анна", 30); }), 0) << "the second player lost the table";
    EXPECT_EQ(ReadBytes(table), test::TableFile({{"Пётр", 21},
                                                 {"Иван", 25},
                                                 {"Анна", 30},
                                                 {"Безымянный", 99},
                                                 {"Безымянный", 99},
                                                 {"Безымянный", 99},
                                                 {"Безымянный", 99},
                                                 {"Безымянный", 99},
                                                 {"Безымянный", 99}}));
    EXPECT_EQ(AccessOf(table).group, before.group);
    EXPECT_EQ(AccessOf(table).mode, before.mode);
    EXPECT_EQ(test::FolderEntries(shared), std::vector<std::string>{RECORDS_FILE_NAME});
}

// Another player's file that this one may write but not give back to its
// owner: written in place, so that it stays the other player's.
TEST_F(SharedTable, AnAccessListForASecondPlayerIsKept) {
    const std::filesystem::path table = shared / RECORDS_FILE_NAME;
    WriteBytes(table, test::DefaultFile());
    Give(table, first, first.gid, 0644);
    const std::string list = AccessListGivingWriteTo(second.uid);
    if (::setxattr(table.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
        GTEST_SKIP() << "the test folder's file system keeps no access lists: " << std::strerror(errno);
    const FileAccess before = AccessOf(table);
    ASSERT_EQ(before.accessList, list);
    EXPECT_EQ(AsPlayer(second, [&] { return Wins(shared, "Иван", 25); }), 0);
    EXPECT_EQ(AccessOf(table), before);
    EXPECT_EQ(AsPlayer(first, [&] { return Wins(shared, "Пётр", 21); }), 0);
    EXPECT_EQ(AccessOf(table), before);
    EXPECT_EQ(AsPlayer(second, [&] { return Wins(shared, "Анна", 30); }), 0) << "the second player lost the table";
    EXPECT_EQ(AccessOf(table), before);
    EXPECT_EQ(test::FolderEntries(shared), std::vector<std::string>{RECORDS_FILE_NAME});
}

// The administrator's win in a player's table leaves it the player's.
TEST_F(SharedTable, TheAdministratorsWinLeavesThePlayersTableThePlayers) {
    const std::filesystem::path table = shared / RECORDS_FILE_NAME;
    WriteBytes(table, test::DefaultFile());
    Give(table, first, group, 0664);
    const FileAccess before = AccessOf(table);
    EXPECT_EQ(Wins(shared, "Иван", 25), 0);
    EXPECT_EQ(AccessOf(table), before);
    EXPECT_EQ(AsPlayer(first, [&] { return Wins(shared, "Пётр", 21); }), 0) << "the player lost the table";
}

TEST_F(SharedTable, AGroupsNameListStaysTheGroups) {
    const std::filesystem::path names = NamesFilePath(shared);
    WriteBytes(names, Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n"));
    Give(names, first, group, 0664);
    const FileAccess before = AccessOf(names);
    const auto store = [&](const char* name) {
        return SettleAndStorePlayerName(name, names).storage == NameStorage::Stored ? 0 : 1;
    };
    EXPECT_EQ(AsPlayer(second, [&] { return store("Вера"); }), 0);
    EXPECT_EQ(AsPlayer(first, [&] { return store("Пётр"); }), 0) << "the first player lost the name list";
    EXPECT_EQ(AsPlayer(second, [&] { return store("Анна"); }), 0) << "the second player lost the name list";
    EXPECT_EQ(ReadBytes(names), Cp("[Имена]\r\nКол=4\r\nИмя1=Борис\r\nИмя2=Вера\r\nПосл=Анна\r\nИмя3=Пётр\r\n"
                                   "Имя4=Анна\r\n"));
    EXPECT_EQ(AccessOf(names).group, before.group);
    EXPECT_EQ(AccessOf(names).mode, before.mode);
    EXPECT_EQ(test::FolderEntries(shared), std::vector<std::string>{NAMES_FILE_NAME});
}

// The other player's list, written in place since a new file could not be
// given back to them, on a disk too full for the longer list: nothing of the
// old list is changed, and the name is told not kept.
TEST_F(SharedTable, AListWrittenInPlaceOnAFullDiskKeepsItsBytes) {
    const std::filesystem::path names = NamesFilePath(shared);
    const std::string old = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\nПосл=Борис\r\n");
    WriteBytes(names, old);
    Give(names, second, group, 0664);
    const int status = AsPlayer(
        first, [&] { return SettleAndStorePlayerName("Вера", names).storage == NameStorage::NotStored ? 0 : 1; },
        static_cast<long>(old.size()));
    EXPECT_EQ(status, 0) << "the name was told kept";
    EXPECT_EQ(ReadBytes(names), old);
    EXPECT_EQ(AccessOf(names).owner, second.uid);
    EXPECT_EQ(test::FolderEntries(shared), std::vector<std::string>{NAMES_FILE_NAME});
}

// Each file call of a write in place failed in turn: the name is told kept
// exactly when the list holds it, and the list stays the other player's.
TEST_F(SharedTable, AListWrittenInPlaceIsToldTrulyWhateverCallFails) {
    const std::filesystem::path names = NamesFilePath(shared);
    const std::string old = Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\nПосл=Борис\r\n");
    const std::string withVera = Cp("[Имена]\r\nКол=2\r\nИмя1=Борис\r\nПосл=Вера\r\nИмя2=Вера\r\n");
    bool sawFailure = false;
    for (std::int64_t n = 1;; ++n) {
        WriteBytes(names, old);
        Give(names, second, group, 0664);
        const int status = AsPlayer(first, [&] {
            file_faults::Plan plan;
            plan.failAt = n;
            plan.error = EIO;
            file_faults::Set(plan);
            const NameStorage storage = SettleAndStorePlayerName("Вера", names).storage;
            const bool reached = file_faults::CallsCounted() >= n;
            file_faults::Clear();
            return (storage == NameStorage::Stored ? 10 : 11) + (reached ? 0 : 20);
        });
        ASSERT_TRUE(status % 20 == 10 || status % 20 == 11) << "call " << n << ": " << status;
        const bool stored = status % 20 == 10;
        EXPECT_EQ(ReadBytes(names), stored ? withVera : old)
            << (stored ? "told kept" : "told not kept") << " at call " << n;
        EXPECT_EQ(AccessOf(names).owner, second.uid) << "call " << n;
        EXPECT_EQ(test::FolderEntries(shared), std::vector<std::string>{NAMES_FILE_NAME}) << "call " << n;
        sawFailure = sawFailure || !stored;
        if (status >= 20) break;
        ASSERT_LT(n, 200);
    }
    EXPECT_TRUE(sawFailure);
}

}  // namespace
}  // namespace shtormal
