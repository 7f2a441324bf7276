#include "records/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "records/files/posix/native.h"
#include "records/files/posix/open_regular.h"

namespace shtormal {

using posix::Call;
using posix::Injected;

void File::Reset() {
    if (handle_ != INVALID) ::close(static_cast<int>(handle_));
    handle_ = INVALID;
}

bool File::Close() {
    // The handle is given up before close runs, so the destructor won't close the same number
    // again even when close reports an error.
    const std::intptr_t handle = std::exchange(handle_, INVALID);
    return handle == INVALID || ::close(static_cast<int>(handle)) == 0;
}

FilePermissions FilePermissions::ForNewFile() {
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 turns 0666
    // into 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return NativeFile::Permissions(static_cast<mode_t>(0666 & ~mask));
}

bool FilePermissions::AnyoneMayWrite() const { return (bits_ & 0222) != 0; }

namespace posix {

OpenedFile OpenRegularAt(int folder, const char* name, FileAccess access, bool followLink) {
    OpenedFile opened;
    const int nofollow = followLink ? 0 : AT_SYMLINK_NOFOLLOW;
    // Look before opening: opening some devices already does something.
    struct stat st {};
    if (Injected(Call::Stat) || ::fstatat(folder, name, &st, nofollow) != 0) {
        opened.outcome = errno == ENOENT ? OpenOutcome::Missing : OpenOutcome::Failed;
        return opened;
    }
    if (!S_ISREG(st.st_mode)) {
        // A link shows up here only when followLink is false, and then it is Failed rather than
        // NotRegular.
        opened.outcome = S_ISLNK(st.st_mode) ? OpenOutcome::Failed : OpenOutcome::NotRegular;
        return opened;
    }
    // The name may have changed hands since: open without waiting, look again.
    const int flags = (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (followLink ? 0 : O_NOFOLLOW);
    File file = Injected(Call::Open) ? File() : NativeFile::AdoptFile(::openat(folder, name, flags));
    if (!file.Valid()) {
        opened.outcome = errno == ENOENT ? OpenOutcome::Missing : OpenOutcome::Failed;
        return opened;
    }
    const int fd = NativeFile::Fd(file);
    // From here an early return leaves outcome at its default, Failed, and the local File closes
    // the descriptor.
    if (Injected(Call::Stat) || ::fstat(fd, &st) != 0) return opened;
    if (!S_ISREG(st.st_mode)) {
        opened.outcome = OpenOutcome::NotRegular;
        return opened;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return opened;
    opened.outcome = OpenOutcome::Opened;
    opened.permissions = NativeFile::Permissions(st.st_mode);
    opened.size = static_cast<std::uint64_t>(st.st_size);
    // A read-write open has already proved the right to write; otherwise the system is asked by
    // name, for the effective user.
    opened.writable = access == FileAccess::ReadWrite || ::faccessat(folder, name, W_OK, AT_EACCESS | nofollow) == 0;
    opened.file = std::move(file);
    return opened;
}

}  // namespace posix

OpenedFile OpenRegularFile(const std::filesystem::path& path, FileAccess access) {
    return posix::OpenRegularAt(AT_FDCWD, path.c_str(), access, true);
}

std::ptrdiff_t ReadSome(File& file, char* buffer, std::size_t size) {
    for (;;) {
        if (Injected(Call::Read)) return -1;
        const ssize_t n = ::read(NativeFile::Fd(file), buffer, size);
        // An interrupted read starts over, and the retry counts as a further call in the fault
        // plan.
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

bool SeekBy(File& file, std::int64_t offset) {
    return !Injected(Call::Seek) && ::lseek(NativeFile::Fd(file), static_cast<off_t>(offset), SEEK_CUR) >= 0;
}

namespace {

// Writes every byte of the range, at offset, or at the current position
// when offset is negative.
bool WriteRange(int fd, const char* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        if (Injected(Call::Write)) return false;
        const ssize_t n = offset >= 0 ? ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done))
                                      : ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Keeps errno across the clean-up after a failure.
struct KeepErrno {
    int saved = errno;
    ~KeepErrno() { errno = saved; }
};

}  // namespace

bool WriteAll(File& file, const std::string& bytes) {
    return WriteRange(NativeFile::Fd(file), bytes.data(), bytes.size(), -1);
}

OverwriteOutcome OverwriteInPlace(File& file, const std::string& bytes) {
    using Outcome = OverwriteOutcome;
    const int fd = NativeFile::Fd(file);
    struct stat st {};
    if (Injected(Call::Stat) || ::fstat(fd, &st) != 0) return Outcome::Failed;
    const std::size_t old = static_cast<std::size_t>(st.st_size);
    // The room for the new bytes first, so that a full disk fails the write
    // before any old byte is changed (where the file system can tell).
    if (!bytes.empty()) {
        const bool allocated =
            !Injected(Call::Allocate) && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) == 0;
        if (!allocated && errno != EOPNOTSUPP && errno != ENOSYS) return Outcome::Failed;
    }
    // Then what goes beyond the old end: where that fails (a limit on the
    // file's size, a disk that still fills), the old bytes are all as they
    // were, and the file is cut back to them.
    if (bytes.size() > old && !WriteRange(fd, bytes.data() + old, bytes.size() - old, static_cast<off_t>(old))) {
        const KeepErrno keep;
        // A cut that fails leaves the old bytes and a tail after them.
        const bool cut = !Injected(Call::Truncate) && ::ftruncate(fd, static_cast<off_t>(old)) == 0;
        static_cast<void>(cut);
        return Outcome::Failed;
    }
    if (!WriteRange(fd, bytes.data(), std::min(old, bytes.size()), 0)) {
        const KeepErrno keep;
        const bool cut =
            bytes.size() <= old || (!Injected(Call::Truncate) && ::ftruncate(fd, static_cast<off_t>(old)) == 0);
        static_cast<void>(cut);
        return Outcome::Failed;
    }
    // A file that did not shrink is now exactly the new bytes.
    if (bytes.size() < old && (Injected(Call::Truncate) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0))
        return Outcome::Failed;
    return !Injected(Call::Sync) && ::fsync(fd) == 0 ? Outcome::Written : Outcome::NotSynced;
}

}  // namespace shtormal
