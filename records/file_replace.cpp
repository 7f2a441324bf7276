#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

#include "file_access.h"
#include "folder_lock.h"
#include "unique_fd.h"

namespace shtormal {
namespace {

// A temporary is the target's name after a dot, a dot and six of these
// letters, as mkostemp(3) makes them.
constexpr std::string_view TEMPORARY_LETTERS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t TEMPORARY_LETTER_COUNT = 6;

std::string TemporaryPrefix(const std::filesystem::path& target) {
    std::string prefix(1, '.');
    prefix.append(target.filename().string());
    prefix.push_back('.');
    return prefix;
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + TEMPORARY_LETTER_COUNT && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_not_of(TEMPORARY_LETTERS, prefix.size()) == std::string::npos;
}

}  // namespace

void RemoveLeftTemporaries(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryName(name, prefix) && it->is_regular_file(ec) && !it->is_symlink(ec))
            ::unlink(it->path().c_str());
    }
}

namespace {

bool Fill(int fd, const std::string& bytes, mode_t mode) {
    return ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

// Moves a complete temporary to the target's name: renamed over it, or
// linked to it where no file may be replaced.  Either way the temporary's
// name is gone afterwards; errno tells why a move failed.
bool MoveIntoPlace(const std::string& temporary, const std::filesystem::path& target, ReplaceHow how) {
    const bool moved = how == ReplaceHow::OverExisting ? ::rename(temporary.c_str(), target.c_str()) == 0
                                                       : ::link(temporary.c_str(), target.c_str()) == 0;
    const int error = errno;
    if (!moved || how == ReplaceHow::OnlyIfMissing) ::unlink(temporary.c_str());
    errno = error;
    return moved;
}

std::string TemporaryPattern(const std::filesystem::path& target) {
    return (FolderOf(target) / (TemporaryPrefix(target) + std::string(TEMPORARY_LETTER_COUNT, 'X'))).string();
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
    // The file gets a name only for the moment between this link and the
    // rename; a kill just then leaves a temporary that the next lock
    // holder removes.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = TemporaryPattern(target);
        for (std::size_t i = temporary.size() - TEMPORARY_LETTER_COUNT; i < temporary.size(); ++i)
            temporary[i] = TEMPORARY_LETTERS[random() % TEMPORARY_LETTERS.size()];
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
