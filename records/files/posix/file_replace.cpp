#include "records/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "records/files/posix/kept_access.h"
#include "records/files/posix/native.h"
#include "records/files/temporary_name.h"

namespace shtormal {

using posix::Call;
using posix::Injected;

namespace {

ReplaceOutcome Failure(int error) { return {ReplaceOutcome::Result::Failed, error}; }

// Keeps errno across the clean-up after a failure.
struct KeepErrno {
    int saved = errno;
    ~KeepErrno() { errno = saved; }
};

// The owner and group first: a change of them clears the set-ID bits that
// the mode then sets again.
bool Fill(File& file, const std::string& bytes, FilePermissions permissions, const posix::KeptAccess& kept) {
    const int fd = NativeFile::Fd(file);
    return posix::GiveKeptOwnerAndGroup(fd, kept) && !Injected(Call::Chmod) &&
           ::fchmod(fd, NativeFile::Mode(permissions)) == 0 && posix::GiveKeptAccessList(fd, kept) &&
           WriteAll(file, bytes) && !Injected(Call::Sync) && ::fsync(fd) == 0;
}

int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (Injected(Call::Link)) return -1;
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

int RenameAt(int folder, const char* from, const char* to) {
    if (Injected(Call::Rename)) return -1;
    return ::renameat(folder, from, folder, to);
}

int RenameNoReplaceBetween(int fromFolder, const char* from, int toFolder, const char* to) {
    if (Injected(Call::RenameNoReplace)) return -1;
#ifdef SYS_renameat2
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 1u /* RENAME_NOREPLACE */));
#else
    (void)fromFolder, (void)from, (void)toFolder, (void)to;
    errno = EINVAL;
    return -1;
#endif
}

int RenameNoReplace(int folder, const char* from, const char* to) {
    return RenameNoReplaceBetween(folder, from, folder, to);
}

void UnlinkQuietly(int folder, const std::string& name) {
    const KeepErrno keep;
    if (!Injected(Call::Unlink)) ::unlinkat(folder, name.c_str(), 0);
}

bool IsMissingFeature(int error) { return error == EOPNOTSUPP || error == EPERM || error == EINVAL || error == ENOSYS; }

// Moves a complete, named temporary to the location's name without ever
// taking the place of a file there: a hard link where the file system has
// them, else a rename that refuses to replace, else (on an older system) a
// look and a rename under the lock that keeps other games out.
bool MoveIntoPlaceIfMissing(int folder, const std::string& temporary, const std::string& name) {
    if (LinkAt(folder, temporary.c_str(), folder, name.c_str(), 0) == 0) {
        UnlinkQuietly(folder, temporary);
        return true;
    }
    if (!IsMissingFeature(errno)) return false;
    if (RenameNoReplace(folder, temporary.c_str(), name.c_str()) == 0) return true;
    if (!IsMissingFeature(errno)) return false;
    struct stat st {};
    if (Injected(Call::Stat)) return false;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT) return false;
    return RenameAt(folder, temporary.c_str(), name.c_str()) == 0;
}

bool MoveIntoPlace(int folder, const std::string& temporary, const std::string& name, ReplaceHow how) {
    const bool moved = how == ReplaceHow::OverExisting ? RenameAt(folder, temporary.c_str(), name.c_str()) == 0
                                                       : MoveIntoPlaceIfMissing(folder, temporary, name);
    if (!moved) UnlinkQuietly(folder, temporary);
    return moved;
}

enum class Step { Done, Failed, Unavailable };

// The new file without a name (O_TMPFILE) until it is complete.
Step ReplaceThroughUnnamedFile(const FileLocation& location, const std::string& bytes, FilePermissions permissions,
                               const posix::KeptAccess& kept, ReplaceHow how) {
    const int folder = NativeFile::Fd(location.folder);
    File file = NativeFile::AdoptFile(
        Injected(Call::OpenUnnamed) ? -1 : ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file.Valid())
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Step::Unavailable : Step::Failed;
    const int fd = NativeFile::Fd(file);
    if (!Fill(file, bytes, permissions, kept)) return Step::Failed;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (how == ReplaceHow::OnlyIfMissing) {
        if (LinkAt(AT_FDCWD, self.c_str(), folder, location.name.c_str(), AT_SYMLINK_FOLLOW) == 0) return Step::Done;
        // ENOENT: no /proc to name it through; EPERM and the like: no hard links.
        return errno == ENOENT || IsMissingFeature(errno) ? Step::Unavailable : Step::Failed;
    }
    // The file gets a name only for the moment between this link and the
    // rename; a kill just then leaves a temporary that the next lock
    // holder removes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = NewTemporaryName(location);
        if (LinkAt(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return MoveIntoPlace(folder, temporary, location.name, how) ? Step::Done : Step::Failed;
        if (errno == ENOENT || IsMissingFeature(errno)) return Step::Unavailable;
        if (errno != EEXIST) return Step::Failed;
    }
    return Step::Failed;
}

bool ReplaceThroughNamedFile(const FileLocation& location, const std::string& bytes, FilePermissions permissions,
                             const posix::KeptAccess& kept, ReplaceHow how) {
    const int folder = NativeFile::Fd(location.folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = NewTemporaryName(location);
        File file = NativeFile::AdoptFile(
            Injected(Call::Open) ? -1
                                 : ::openat(folder, temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
        if (!file.Valid()) {
            if (errno == EEXIST) continue;
            return false;
        }
        const bool filled = Fill(file, bytes, permissions, kept);
        const int error = errno;
        const bool closed = file.Close();
        if (!filled || !closed) {
            errno = filled ? errno : error;
            UnlinkQuietly(folder, temporary);
            return false;
        }
        return MoveIntoPlace(folder, temporary, location.name, how);
    }
    errno = EEXIST;
    return false;
}

// The names in the open folder, read before anything in it changes.
std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return names;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) names.emplace_back(entry->d_name);
    ::closedir(entries);
    return names;
}

// Made by this game: a regular file of this user with no other name, or
// none but the file's own (file, when the file is there).
bool LeftByTheGame(const struct stat& st, const struct stat* file) {
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
    const bool secondNameOfTheFile =
        file != nullptr && st.st_nlink == 2 && st.st_dev == file->st_dev && st.st_ino == file->st_ino;
    return st.st_nlink == 1 || secondNameOfTheFile;
}

int RenameBetween(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
    if (Injected(Call::Rename)) return -1;
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str());
}

// A folder of the clean-up's own beside the file: made for this user alone
// and checked once open, so that a folder put in its place meanwhile is
// never used.
struct RemovalFolder {
    Folder folder;
    std::string name;
};

RemovalFolder MakeRemovalFolder(const FileLocation& location) {
    const int folder = NativeFile::Fd(location.folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = NewRemovalName(location);
        if (Injected(Call::MakeFolder) || ::mkdirat(folder, name.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        Folder made = NativeFile::AdoptFolder(
            Injected(Call::Open) ? -1
                                 : ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (made.Valid() && ::fstat(NativeFile::Fd(made), &st) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700)
            return {std::move(made), std::move(name)};
        return {};
    }
    return {};
}

// Puts a file that is not the game's back under its name, never over
// another file that has taken the name meanwhile; then it stays where it
// is, untouched, in the clean-up's folder.
void PutBack(int held, const std::string& name, int folder) {
    if (RenameNoReplaceBetween(held, name.c_str(), folder, name.c_str()) == 0) return;
    if (!IsMissingFeature(errno)) return;
    if (LinkAt(held, name.c_str(), folder, name.c_str(), 0) == 0) UnlinkQuietly(held, name);
}

// Removes the clean-up's own folder, open as held, under its name in the
// folder, when that name still is this folder and it is empty.
void RemoveEmptyFolder(int folder, const std::string& name, const Folder& held) {
    struct stat open {
    }, named{};
    if (::fstat(NativeFile::Fd(held), &open) != 0 ||
        ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || open.st_dev != named.st_dev ||
        open.st_ino != named.st_ino)
        return;
    if (!Injected(Call::Unlink)) ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

// A clean-up's folder that a kill left: the game's temporaries in it go,
// then the folder if it is empty.  Anything else stays.
void EmptyLeftRemovalFolder(int folder, const std::string& name, const struct stat* file) {
    Folder left = NativeFile::AdoptFolder(
        Injected(Call::Open) ? -1 : ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!left.Valid() || ::fstat(NativeFile::Fd(left), &st) != 0 || st.st_uid != ::geteuid() ||
        (st.st_mode & 0777) != 0700)
        return;
    const int held = NativeFile::Fd(left);
    for (const std::string& entry : NamesIn(held)) {
        if (entry == "." || entry == "..") continue;
        if (!Injected(Call::Stat) && ::fstatat(held, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            LeftByTheGame(st, file))
            UnlinkQuietly(held, entry);
    }
    RemoveEmptyFolder(folder, name, left);
}

}  // namespace

void RemoveLeftTemporaries(const FileLocation& location) {
    const int folder = NativeFile::Fd(location.folder);
    if (Injected(Call::ReadFolder)) return;
    const std::vector<std::string> names = NamesIn(folder);
    const std::string temporaryStart = TemporaryStart(location), removalStart = RemovalStart(location);
    // A creation whose clean-up failed leaves its temporary as a second
    // name of the file itself.
    struct stat file {};
    const bool fileThere = ::fstatat(folder, location.name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0;
    const struct stat* const fileSeen = fileThere ? &file : nullptr;
    RemovalFolder removal;
    for (const std::string& name : names) {
        if (IsTemporaryName(name, removalStart)) {
            EmptyLeftRemovalFolder(folder, name, fileSeen);
            continue;
        }
        if (!IsTemporaryName(name, temporaryStart)) continue;
        // A first look, so that a file plainly not the game's is never moved.
        struct stat st {};
        if (Injected(Call::Stat) || ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !LeftByTheGame(st, fileSeen))
            continue;
        // The look and a removal by name would be two steps, and another
        // file could take the name in between.  So the name is first moved
        // into a folder of this clean-up's own, where nobody else can put
        // anything: whatever the move took is what is looked at again and
        // removed, or put back.
        if (!removal.folder.Valid()) removal = MakeRemovalFolder(location);
        if (!removal.folder.Valid()) return;
        const int held = NativeFile::Fd(removal.folder);
        if (RenameBetween(folder, name, held, name) != 0) continue;
        if (!Injected(Call::Stat) && ::fstatat(held, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            LeftByTheGame(st, fileSeen)) {
            UnlinkQuietly(held, name);
        } else {
            PutBack(held, name, folder);
        }
    }
    if (removal.folder.Valid()) RemoveEmptyFolder(folder, removal.name, removal.folder);
}

namespace {

// The file itself written over, where a new file would take away someone's
// access to it: the one open at the location is the one looked at before.
ReplaceOutcome OverwriteTheFileItself(const FileLocation& location, const std::string& bytes,
                                      const posix::KeptAccess& kept) {
    File file =
        NativeFile::AdoptFile(Injected(Call::Open) ? -1
                                                   : ::openat(NativeFile::Fd(location.folder), location.name.c_str(),
                                                              O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.Valid()) return Failure(errno);
    struct stat st {};
    if (::fstat(NativeFile::Fd(file), &st) != 0) return Failure(errno);
    if (!S_ISREG(st.st_mode) || st.st_uid != kept.owner || st.st_gid != kept.group) return Failure(EAGAIN);
    ReplaceOutcome outcome{ReplaceOutcome::Result::Replaced, 0};
    switch (OverwriteInPlace(file, bytes)) {
        case OverwriteOutcome::Written: break;
        case OverwriteOutcome::NotSynced: outcome = {ReplaceOutcome::Result::ReplacedNotDurable, errno}; break;
        case OverwriteOutcome::Failed: return Failure(errno);
    }
    outcome.inPlace = true;
    return outcome;
}

}  // namespace

ReplaceOutcome ReplaceFile(const FileLocation& location, const std::string& bytes, FilePermissions permissions,
                           ReplaceHow how) {
    RemoveLeftTemporaries(location);
    const int folder = NativeFile::Fd(location.folder);
    posix::KeptAccess kept;
    if (how == ReplaceHow::OverExisting) {
        if (!posix::LookAtReplacedFile(folder, location.name, kept)) return Failure(errno);
        // A table shared with other players stays theirs too.
        if (!posix::NewFileKeepsEveryonesAccess(kept, folder)) return OverwriteTheFileItself(location, bytes, kept);
    }
    const Step unnamed = ReplaceThroughUnnamedFile(location, bytes, permissions, kept, how);
    if (unnamed == Step::Failed) return Failure(errno);
    if (unnamed == Step::Unavailable && !ReplaceThroughNamedFile(location, bytes, permissions, kept, how))
        return Failure(errno);
    // The new name is on disk only once the folder is.
    if (!SyncFolder(location.folder)) return {ReplaceOutcome::Result::ReplacedNotDurable, errno};
    return {ReplaceOutcome::Result::Replaced, 0};
}

}  // namespace shtormal
