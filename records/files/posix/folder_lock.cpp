#include "records/files/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

#include "records/files/posix/native.h"

namespace shtormal {

using posix::Call;
using posix::Injected;

bool FolderLock::Acquire(const std::filesystem::path& file, LockKind kind, std::chrono::milliseconds patience) {
    Release();
    // Poll rather than block: a game that hangs while holding the lock must
    // not freeze this one for ever.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (;;) {
        std::optional<FileLocation> location = LocateFile(file);
        if (!location) return false;
        for (;;) {
            if (!Injected(Call::Lock) && ::flock(NativeFile::Fd(location->folder), operation) == 0) break;
            if (errno != EWOULDBLOCK && errno != EINTR) return false;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A link may have been changed while this game waited: the lock
        // counts only if the file still leads to the locked folder.
        const std::optional<FileLocation> again = LocateFile(file);
        if (!again) return false;
        if (SameLocation(*location, *again)) {
            location_ = std::move(location);
            kind_ = kind;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
}

}  // namespace shtormal
