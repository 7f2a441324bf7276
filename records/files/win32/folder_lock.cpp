#include "records/files/folder_lock.h"

#include <windows.h>

#include <cerrno>
#include <thread>

#include "native.h"

namespace shtormal {

using win32::Call;
using win32::Injected;

namespace {

// Windows locks byte ranges of files, not folders: the lock is taken on a
// file of the game's own name in the folder.  Every game opens it to be
// deleted when the last one closes it, so it is there only while a game
// holds or waits for the lock, and the system closes it, and so deletes it,
// when a game dies, however it dies.  No player's file has this name, and
// nothing else in the folder is touched.
constexpr const char* LOCK_FILE_NAME = ".shtormal-lock";

enum class Try { Held, Busy, Failed };

bool SameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return ::GetFileInformationByHandle(a, &x) != 0 && ::GetFileInformationByHandle(b, &y) != 0 &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

// Whether the lock file at path is still the one held open: a lock on a
// file that lost its name would keep out nobody.
bool StillNamed(const std::filesystem::path& path, HANDLE held) {
    const HANDLE now = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (now == INVALID_HANDLE_VALUE) {
        // Being deleted, with this game's handle still open: no game can
        // open it until this one lets go, so the lock holds.
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    }
    const bool same = SameFile(now, held);
    ::CloseHandle(now);
    return same;
}

Try TryLock(const Folder& folder, LockKind kind, File& lockFile) {
    const std::filesystem::path path = win32::InFolder(folder, LOCK_FILE_NAME);
    if (!lockFile.Valid()) {
        if (Injected(Call::Open)) return Try::Failed;
        const HANDLE handle = ::CreateFileW(
            path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
            nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            // Access denied to a lock file that is there: the last game to
            // hold it has just closed it and it is being deleted.
            if (::GetLastError() == ERROR_ACCESS_DENIED &&
                ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
                return Try::Busy;
            return win32::Failed(), Try::Failed;
        }
        lockFile = NativeFile::AdoptFile(handle);
        if (::GetFileType(handle) != FILE_TYPE_DISK) return Try::Failed;
    }
    const HANDLE handle = NativeFile::Handle(lockFile);
    OVERLAPPED range{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (Injected(Call::Lock)) return Try::Failed;
    if (::LockFileEx(handle, flags, 0, 1, 0, &range) == 0) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return Try::Busy;
        ::SetLastError(error);
        return win32::Failed(), Try::Failed;
    }
    if (StillNamed(path, handle)) return Try::Held;
    lockFile.Reset();
    return Try::Busy;
}

}  // namespace

bool FolderLock::Acquire(const std::filesystem::path& file, LockKind kind, std::chrono::milliseconds patience) {
    Release();
    // Poll rather than block: a game that hangs while holding the lock must
    // not freeze this one for ever.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::optional<FileLocation> location = LocateFile(file);
        if (!location) return false;
        File lockFile;
        for (;;) {
            const Try got = TryLock(location->folder, kind, lockFile);
            if (got == Try::Held) break;
            if (got == Try::Failed) return false;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A link may have been changed while this game waited: the lock
        // counts only if the file still leads to the locked folder.
        const std::optional<FileLocation> again = LocateFile(file);
        if (!again) return false;
        if (SameLocation(*location, *again)) {
            location_ = std::move(location);
            lockFile_ = std::move(lockFile);
            kind_ = kind;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
}

}  // namespace shtormal
