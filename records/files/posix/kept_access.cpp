#include "records/files/posix/kept_access.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "records/files/posix/native.h"

namespace shtormal::posix {
namespace {

constexpr const char* ACCESS_LIST = "system.posix_acl_access";

// An entry of the access list as the system stores it: a little-endian
// version 2 header, then tag, rights and id of each entry.
struct AccessEntry {
    unsigned tag = 0;
    unsigned rights = 0;
    std::uint32_t id = 0;
};
constexpr unsigned USER = 0x02, GROUP_OBJ = 0x04, GROUP = 0x08, MASK = 0x10, OTHER = 0x20;

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Nothing when the list is not one the system would give.
std::optional<std::vector<AccessEntry>> EntriesOf(const std::string& list) {
    std::vector<AccessEntry> entries;
    if (list.empty()) return entries;
    if (list.size() < 4 || (list.size() - 4) % 8 != 0 || LittleEndian(list, 0, 4) != 2) return std::nullopt;
    for (std::size_t at = 4; at < list.size(); at += 8)
        entries.push_back(
            {LittleEndian(list, at, 2), LittleEndian(list, at + 2, 2) & 7u, LittleEndian(list, at + 4, 4)});
    return entries;
}

bool Holds(const std::vector<gid_t>& groups, gid_t group) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::vector<gid_t> MyGroups() {
    std::vector<gid_t> groups{::getegid()};
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return groups;
    std::vector<gid_t> more(static_cast<std::size_t>(n));
    const int got = ::getgroups(n, more.data());
    if (got > 0) groups.insert(groups.end(), more.begin(), more.begin() + got);
    return groups;
}

// The groups the user is in, as the system's user database tells; none
// when it does not know the user.
std::vector<gid_t> GroupsOf(uid_t user) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
            groups.resize(static_cast<std::size_t>(count));
            return groups;
        }
        groups.resize(static_cast<std::size_t>(count));
    }
    return {found->pw_gid};
}

// The rights (read 4, write 2, run 1) of a user in those groups to a file
// of that owner, group, mode and access list, as the system checks them.
unsigned RightsOf(uid_t user, const std::vector<gid_t>& groups, uid_t owner, gid_t group, mode_t mode,
                  const std::vector<AccessEntry>& list) {
    if (user == owner) return (mode >> 6) & 7u;
    if (list.empty()) return Holds(groups, group) ? (mode >> 3) & 7u : mode & 7u;
    unsigned mask = 7;
    for (const AccessEntry& e : list)
        if (e.tag == MASK) mask = e.rights;
    for (const AccessEntry& e : list)
        if (e.tag == USER && e.id == user) return e.rights & mask;
    bool member = false;
    unsigned rights = 0;
    for (const AccessEntry& e : list) {
        if ((e.tag == GROUP_OBJ && Holds(groups, group)) || (e.tag == GROUP && Holds(groups, e.id))) {
            member = true;
            rights |= e.rights & mask;
        }
    }
    if (member) return rights;
    for (const AccessEntry& e : list)
        if (e.tag == OTHER) return e.rights;
    return mode & 7u;
}

// Whether a new file of this owner and group, with the old one's mode and
// access list, leaves everyone the access they had.
bool KeepsEveryonesAccess(const KeptAccess& kept, uid_t owner, gid_t group) {
    const std::optional<std::vector<AccessEntry>> list = EntriesOf(kept.accessList);
    if (!list) return false;
    // The old group's members keep only what everyone has (with an access
    // list, the group's bits are its mask: what any group entry may give).
    if (group != kept.group && (((kept.mode >> 3) & 7u) & ~(kept.mode & 7u)) != 0) return false;
    if (owner == kept.owner) return true;
    const unsigned had = (kept.mode >> 6) & 7u;
    const unsigned has = RightsOf(kept.owner, GroupsOf(kept.owner), owner, group, kept.mode, *list);
    return (had & ~has) == 0;
}

}  // namespace

bool LookAtReplacedFile(int folder, const std::string& name, KeptAccess& kept) {
    kept = KeptAccess{};
    struct stat st {};
    if (Injected(Call::Stat) || ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    // Nothing but a regular file has anything to keep.
    if (!S_ISREG(st.st_mode)) return true;
    kept.there = true;
    kept.owner = st.st_uid;
    kept.group = st.st_gid;
    kept.mode = st.st_mode & 07777;
    File file = NativeFile::AdoptFile(
        Injected(Call::Open) ? -1 : ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.Valid()) return false;
    const int fd = NativeFile::Fd(file);
    struct stat open {};
    if (::fstat(fd, &open) != 0 || open.st_dev != st.st_dev || open.st_ino != st.st_ino) {
        errno = EAGAIN;
        return false;
    }
    if (Injected(Call::Attribute)) return false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, ACCESS_LIST, nullptr, 0);
        if (size < 0) return errno == ENODATA || errno == ENOTSUP;
        kept.accessList.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, ACCESS_LIST, kept.accessList.data(), kept.accessList.size());
        if (got >= 0) {
            kept.accessList.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

bool NewFileKeepsEveryonesAccess(KeptAccess& kept, int folder) {
    if (!kept.there) return true;
    const uid_t me = ::geteuid();
    kept.giveOwner = me == 0 && kept.owner != me;
    kept.giveGroup = me == 0 || Holds(MyGroups(), kept.group);
    // Without a group given, a new file takes the folder's group where the
    // folder passes it on (set-group-ID), this player's otherwise.
    struct stat at {};
    gid_t group = ::getegid();
    if (kept.giveGroup) {
        group = kept.group;
    } else if (::fstat(folder, &at) == 0 && (at.st_mode & S_ISGID) != 0) {
        group = at.st_gid;
    }
    return KeepsEveryonesAccess(kept, kept.giveOwner ? kept.owner : me, group);
}

bool GiveKeptOwnerAndGroup(int fd, const KeptAccess& kept) {
    if (!kept.giveOwner && !kept.giveGroup) return true;
    if (Injected(Call::Chown)) return false;
    if (::fchown(fd, kept.giveOwner ? kept.owner : static_cast<uid_t>(-1),
                 kept.giveGroup ? kept.group : static_cast<gid_t>(-1)) == 0)
        return true;
    // Refused after all (a file system that keeps one owner for every file,
    // a share that maps the administrator to nobody): good enough when the
    // new file still leaves everyone their access.
    struct stat st {};
    if (errno != EPERM || ::fstat(fd, &st) != 0) return false;
    if (KeepsEveryonesAccess(kept, st.st_uid, st.st_gid)) return true;
    errno = EPERM;
    return false;
}

bool GiveKeptAccessList(int fd, const KeptAccess& kept) {
    if (kept.accessList.empty()) return true;
    if (Injected(Call::Attribute)) return false;
    return ::fsetxattr(fd, ACCESS_LIST, kept.accessList.data(), kept.accessList.size(), 0) == 0;
}

}  // namespace shtormal::posix
