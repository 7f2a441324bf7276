/*
 * Turns a path into an open folder and a final name, then works by name relative to that folder's
 * descriptor. LocateFile opens the starting folder and follows links hop by hop, changing folder
 * and name as it goes. Opening, looking for and removing the file take that result and do not
 * follow a link at the name itself.
 */
#include "records/files/file_location.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "records/files/posix/native.h"
#include "records/files/posix/open_regular.h"

namespace shtormal {

using posix::Call;
using posix::Injected;

void Folder::Reset() {
    if (handle_ != INVALID) ::close(static_cast<int>(handle_));
    handle_ = INVALID;
    path_.clear();
}

bool Folder::SameAs(const Folder& other) const {
    struct stat a {
    }, b{};
    // Inode numbers repeat between file systems, so the device must match too. Two folders that
    // are not open are never the same, and a failed fstat also gives false.
    return Valid() && other.Valid() && ::fstat(NativeFile::Fd(*this), &a) == 0 &&
           ::fstat(NativeFile::Fd(other), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

// A folder opened so that it can be locked and synced; relative names are
// taken from the folder descriptor at.
Folder OpenFolderAt(int at, const std::filesystem::path& name) {
    if (Injected(Call::Open)) return Folder();
    return NativeFile::AdoptFolder(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

constexpr int MAX_LINKS_FOLLOWED = 40;  // as the system itself follows them

// A target such as saves/ has an empty filename, and like . and .. it leads to a folder, not to a
// name inside one.
bool NamesAFile(const std::string& name) { return !name.empty() && name != "." && name != ".."; }

}  // namespace

std::optional<FileLocation> LocateFile(const std::filesystem::path& file) {
    FileLocation at{OpenFolderAt(AT_FDCWD, FolderOf(file)), file.filename().string()};
    if (!at.folder.Valid() || !NamesAFile(at.name)) return std::nullopt;
    for (int hop = 0; hop < MAX_LINKS_FOLLOWED; ++hop) {
        char target[PATH_MAX + 1];
        const ssize_t n = Injected(Call::ReadLink)
                              ? -1
                              : ::readlinkat(NativeFile::Fd(at.folder), at.name.c_str(), target, sizeof target);
        if (n < 0) {
            // Not a link, or nothing there yet: this is the file.
            if (errno == EINVAL || errno == ENOENT) return at;
            return std::nullopt;
        }
        // readlinkat cuts a long target without an error, so a completely filled buffer is refused
        // because the end may be lost.
        if (static_cast<std::size_t>(n) >= sizeof target) return std::nullopt;
        const std::filesystem::path next(std::string(target, static_cast<std::size_t>(n)));
        std::string name = next.filename().string();
        if (!NamesAFile(name)) return std::nullopt;
        if (next.has_parent_path()) {
            // A relative target starts at the folder holding the link: in /a/b, ../c/t opens
            // /a/b/../c and leaves the name t. The old folder must stay open until this succeeds,
            // being the base of the lookup; a target without a parent keeps it.
            Folder folder = OpenFolderAt(next.is_absolute() ? AT_FDCWD : NativeFile::Fd(at.folder), next.parent_path());
            if (!folder.Valid()) return std::nullopt;
            at.folder = std::move(folder);
        }
        at.name = std::move(name);
    }
    return std::nullopt;
}

OpenedFile OpenRegularFile(const FileLocation& location, FileAccess access) {
    return posix::OpenRegularAt(NativeFile::Fd(location.folder), location.name.c_str(), access, false);
}

Presence PresenceOf(const FileLocation& location) {
    struct stat st {};
    if (!Injected(Call::Stat) &&
        ::fstatat(NativeFile::Fd(location.folder), location.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return Presence::Present;
    // Only ENOENT proves that the name is free; after another error, such as a refused permission,
    // something may still be there.
    return errno == ENOENT ? Presence::Missing : Presence::Unknown;
}

bool RemoveFile(const FileLocation& location) {
    // A name that is already gone counts as removed, and the flags of 0 keep unlinkat from
    // removing a folder.
    if (Injected(Call::Unlink) || ::unlinkat(NativeFile::Fd(location.folder), location.name.c_str(), 0) != 0)
        return errno == ENOENT;
    SyncFolder(location.folder);
    return true;
}

bool SyncFolder(const Folder& folder) { return !Injected(Call::Sync) && ::fsync(NativeFile::Fd(folder)) == 0; }

}  // namespace shtormal
