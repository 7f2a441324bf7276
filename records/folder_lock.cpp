/*
 * Polls for an flock on a folder's descriptor, and syncs a folder through a descriptor of its own,
 * so a sync leaves a held lock alone.
 */
#include "folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace shtormal {

bool FolderLock::Acquire(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    Release();
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) return false;
    // Poll rather than block: a game that hangs while holding the lock must
    // not freeze this one for ever.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) break;
        // Another holder or a signal means another try; any other error ends the wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        // Checked after the try, so a patience of 0 still tries once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stored only once locked, so Held() is false after a failed Acquire.
    fd_ = std::move(fd);
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // open() fails on an empty path, so "a.ini" must give ".".
    return folder.empty() ? std::filesystem::path(".") : folder;
}

bool SyncFolder(const std::filesystem::path& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && ::fsync(fd.Get()) == 0;
}

}  // namespace shtormal
