#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_access.h"
#include "folder_lock.h"
#include "unique_fd.h"

namespace shtormal {
namespace {

constexpr const char* TEMPORARY_SUFFIX = "XXXXXX";

std::string TemporaryPrefix(const std::filesystem::path& target) {
    std::string prefix(1, '.');
    prefix.append(target.filename().string());
    prefix.push_back('.');
    return prefix;
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// Named temporaries left by a game killed between creating and renaming
// one.  Only a lock holder writes them, so under the lock none is in use.
void RemoveLeftTemporaries(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryName(name, prefix) && it->is_regular_file(ec) && !it->is_symlink(ec))
            ::unlink(it->path().c_str());
    }
}

bool Fill(int fd, const std::string& bytes, mode_t mode) {
    return ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

// Gives a temporary name to a file or keeps the error; the name is removed
// again when moving it into place fails.
bool MoveIntoPlace(const std::string& temporary, const std::filesystem::path& target, ReplaceHow how) {
    const bool moved = how == ReplaceHow::OverExisting ? ::rename(temporary.c_str(), target.c_str()) == 0
                                                       : ::link(temporary.c_str(), target.c_str()) == 0;
    const int error = errno;
    if (!moved || how == ReplaceHow::OnlyIfMissing) ::unlink(temporary.c_str());
    errno = error;
    return moved;
}

std::string TemporaryPattern(const std::filesystem::path& target) {
    return (FolderOf(target) / (TemporaryPrefix(target) + TEMPORARY_SUFFIX)).string();
}

// The new file without a name (O_TMPFILE): 1 done, 0 failed, -1 not
// available here.
int ReplaceThroughUnnamedFile(const std::filesystem::path& target, const std::string& bytes, mode_t mode,
                              ReplaceHow how) {
    UniqueFd fd(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!fd.Valid()) return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? -1 : 0;
    if (!Fill(fd.Get(), bytes, mode)) return 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
    if (how == ReplaceHow::OnlyIfMissing) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return 1;
        return errno == ENOENT ? -1 : 0;  // ENOENT: no /proc to name it through
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = TemporaryPattern(target);
        const int probe = ::mkstemp(temporary.data());  // a free name; given back at once
        if (probe < 0) return 0;
        ::close(probe);
        ::unlink(temporary.c_str());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return MoveIntoPlace(temporary, target, how) ? 1 : 0;
        if (errno == ENOENT) return -1;
        if (errno != EEXIST) return 0;
    }
    return 0;
}

bool ReplaceThroughNamedFile(const std::filesystem::path& target, const std::string& bytes, mode_t mode,
                             ReplaceHow how) {
    std::string temporary = TemporaryPattern(target);
    UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.Valid()) return false;
    const bool filled = Fill(fd.Get(), bytes, mode);
    const int error = errno;
    if (!fd.Close() || !filled) {
        ::unlink(temporary.c_str());
        errno = filled ? errno : error;
        return false;
    }
    return MoveIntoPlace(temporary, target, how);
}

}  // namespace

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

bool ReplaceFile(const std::filesystem::path& target, const std::string& bytes, mode_t mode, ReplaceHow how) {
    RemoveLeftTemporaries(target);
    const int unnamed = ReplaceThroughUnnamedFile(target, bytes, mode, how);
    if (unnamed == 0) return false;
    if (unnamed < 0 && !ReplaceThroughNamedFile(target, bytes, mode, how)) return false;
    // The rename is on disk only once the folder is.
    return SyncFolder(FolderOf(target));
}

}  // namespace shtormal
