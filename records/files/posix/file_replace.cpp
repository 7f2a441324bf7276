#include "records/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <random>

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

bool Fill(File& file, const std::string& bytes, FilePermissions permissions) {
    const int fd = NativeFile::Fd(file);
    return !Injected(Call::Chmod) && ::fchmod(fd, NativeFile::Mode(permissions)) == 0 && WriteAll(file, bytes) &&
           !Injected(Call::Sync) && ::fsync(fd) == 0;
}

int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (Injected(Call::Link)) return -1;
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

int RenameAt(int folder, const char* from, const char* to) {
    if (Injected(Call::Rename)) return -1;
    return ::renameat(folder, from, folder, to);
}

int RenameNoReplace(int folder, const char* from, const char* to) {
    if (Injected(Call::RenameNoReplace)) return -1;
#ifdef SYS_renameat2
    return static_cast<int>(::syscall(SYS_renameat2, folder, from, folder, to, 1u /* RENAME_NOREPLACE */));
#else
    (void)folder, (void)from, (void)to;
    errno = EINVAL;
    return -1;
#endif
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
                               ReplaceHow how) {
    const int folder = NativeFile::Fd(location.folder);
    File file = NativeFile::AdoptFile(
        Injected(Call::OpenUnnamed) ? -1 : ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file.Valid())
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Step::Unavailable : Step::Failed;
    const int fd = NativeFile::Fd(file);
    if (!Fill(file, bytes, permissions)) return Step::Failed;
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
                             ReplaceHow how) {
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
        const bool filled = Fill(file, bytes, permissions);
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

}  // namespace

void RemoveLeftTemporaries(const FileLocation& location) {
    const int folder = NativeFile::Fd(location.folder);
    const std::string start = TemporaryStart(location);
    if (Injected(Call::ReadFolder)) return;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    // A creation whose clean-up failed leaves its temporary as a second
    // name of the file itself.
    struct stat file {};
    const bool fileThere = ::fstatat(folder, location.name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name, start)) continue;
        // Made by this game: a regular file of this user with no other name
        // (or none but the file's own).
        struct stat st {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const bool secondNameOfTheFile =
            fileThere && st.st_nlink == 2 && st.st_dev == file.st_dev && st.st_ino == file.st_ino;
        if (st.st_nlink == 1 || secondNameOfTheFile) UnlinkQuietly(folder, name);
    }
    ::closedir(entries);
}

ReplaceOutcome ReplaceFile(const FileLocation& location, const std::string& bytes, FilePermissions permissions,
                           ReplaceHow how) {
    RemoveLeftTemporaries(location);
    const Step unnamed = ReplaceThroughUnnamedFile(location, bytes, permissions, how);
    if (unnamed == Step::Failed) return Failure(errno);
    if (unnamed == Step::Unavailable && !ReplaceThroughNamedFile(location, bytes, permissions, how))
        return Failure(errno);
    // The new name is on disk only once the folder is.
    if (!SyncFolder(location.folder)) return {ReplaceOutcome::Result::ReplacedNotDurable, errno};
    return {ReplaceOutcome::Result::Replaced, 0};
}

}  // namespace shtormal
