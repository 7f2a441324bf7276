#include "records/files/folder_lock.h"

#include <windows.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

#include "records/files/win32/native.h"

namespace shtormal {

using win32::Call;
using win32::Injected;

namespace {

// Windows locks byte ranges of files, not folders: the lock is taken on a
// file of the game's own name in the folder.  Every game opens it to be
// deleted when the last one closes it, so it is there only while a game
// holds or waits for the lock, and the system closes it, and so deletes it,
// when a game dies, however it dies.  Nothing else in the folder is
// touched, nor a file of this name that no game made (see OpenLockFile).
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

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD LOCK_RIGHTS = GENERIC_READ | GENERIC_WRITE | DELETE;
constexpr DWORD LOCK_FLAGS =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT;

// Whether the file open at handle can be a lock file of a game: a plain disk
// file with one name and nothing in it.  Anything else that has the name is
// the player's, and opening it to be deleted on close would delete it.
bool LooksLikeALockFile(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) != 0 &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
           info.nNumberOfLinks == 1 && info.nFileSizeHigh == 0 && info.nFileSizeLow == 0;
}

// The failure of a call that failed with error, errno set from it.
Try FailedWith(DWORD error) {
    errno = win32::ErrnoOf(error);
    return Try::Failed;
}

// An empty lock file that is read-only can only be one a game left (or one
// made to look like it): its attribute is cleared, so that it can be opened
// to be deleted on close as every lock file is.
bool ClearReadOnly(HANDLE look) {
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(look, FileBasicInfo, &basic, sizeof basic) == 0) return false;
    if ((basic.FileAttributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
    basic.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(look, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Opens the file at path to look at it and, if it is a lock file a game
// left read-only, to clear that.  Windows grants the right to change the
// attributes of a read-only file; Wine asks the Unix system for write
// access to it instead, which only root has once its write bits are gone.
// So where that right is refused the file is opened to read its attributes
// alone: Wine changes them through such a handle too (it checks no right
// for that); Windows refuses it only where the file's permissions deny
// the change, and then the change fails with that reason.
File OpenToLookAt(const std::filesystem::path& path) {
    constexpr DWORD rights[] = {FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, FILE_READ_ATTRIBUTES};
    for (const DWORD right : rights) {
        const HANDLE handle = ::CreateFileW(path.c_str(), right, SHARE_ALL, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return NativeFile::AdoptFile(handle);
        // Any other failure is the same whatever the rights asked (a file
        // being deleted refuses them all).
        if (::GetLastError() != ERROR_ACCESS_DENIED) break;
    }
    return File();
}

// Opens the folder's lock file (Held: it is open, not yet locked): makes
// it, or joins the games that have it open.  A lock file that is there is
// looked at before it is opened to be deleted, and joined only when it can
// be one (see LooksLikeALockFile) and is the name itself, not a link to
// another file that the system follows without showing it (a Unix link
// under Wine): deleting that would delete the file it leads to.
Try OpenLockFile(const Folder& folder, const std::filesystem::path& path, File& lockFile) {
    if (Injected(Call::Open)) return Try::Failed;
    HANDLE handle = ::CreateFileW(path.c_str(), LOCK_RIGHTS, SHARE_ALL, nullptr, CREATE_NEW, LOCK_FLAGS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        lockFile = NativeFile::AdoptFile(handle);
        if (win32::IsNamedAt(handle, folder, LOCK_FILE_NAME)) return Try::Held;
        // Made through a link: what it made is not the folder's lock file.
        lockFile.Reset();
        errno = EEXIST;
        return Try::Failed;
    }
    const DWORD made = ::GetLastError();
    // Access denied to a lock file that is there: the last game to hold it
    // has just closed it and it is being deleted.
    if (made == ERROR_ACCESS_DENIED && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return Try::Busy;
    } else if (made != ERROR_FILE_EXISTS && made != ERROR_ALREADY_EXISTS) {
        return FailedWith(made);
    }
    File look = OpenToLookAt(path);
    if (!look.Valid()) {
        const DWORD error = ::GetLastError();
        // Gone or going since: the next try makes it anew.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED) return Try::Busy;
        return FailedWith(error);
    }
    if (!LooksLikeALockFile(NativeFile::Handle(look)) ||
        !win32::IsNamedAt(NativeFile::Handle(look), folder, LOCK_FILE_NAME)) {
        errno = EEXIST;
        return Try::Failed;
    }
    if (!ClearReadOnly(NativeFile::Handle(look))) return FailedWith(::GetLastError());
    handle = ::CreateFileW(path.c_str(), LOCK_RIGHTS, SHARE_ALL, nullptr, OPEN_EXISTING, LOCK_FLAGS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED) return Try::Busy;
        return FailedWith(error);
    }
    lockFile = NativeFile::AdoptFile(handle);
    // The name may have changed hands between the look and the open.
    if (!SameFile(handle, NativeFile::Handle(look))) {
        lockFile.Reset();
        return Try::Busy;
    }
    return Try::Held;
}

Try TryLock(const Folder& folder, LockKind kind, File& lockFile) {
    const std::filesystem::path path = win32::InFolder(folder, LOCK_FILE_NAME);
    if (!lockFile.Valid()) {
        const Try opened = OpenLockFile(folder, path, lockFile);
        if (opened != Try::Held) return opened;
    }
    const HANDLE handle = NativeFile::Handle(lockFile);
    if (::GetFileType(handle) != FILE_TYPE_DISK) return Try::Failed;
    OVERLAPPED range{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (Injected(Call::Lock)) return Try::Failed;
    if (::LockFileEx(handle, flags, 0, 1, 0, &range) == 0) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return Try::Busy;
        return FailedWith(error);
    }
    if (StillNamed(path, handle)) return Try::Held;
    lockFile.Reset();
    return Try::Busy;
}

std::mutex keptLock;
std::map<HANDLE, File>& Kept() {
    static std::map<HANDLE, File> kept;
    return kept;
}

}  // namespace

namespace win32 {

void KeepWithFolder(const Folder& folder, File lockFile) {
    const std::lock_guard<std::mutex> hold(keptLock);
    Kept()[NativeFile::Handle(folder)] = std::move(lockFile);
}

void CloseKeptWith(HANDLE folder) {
    File lockFile;
    {
        const std::lock_guard<std::mutex> hold(keptLock);
        const auto it = Kept().find(folder);
        if (it == Kept().end()) return;
        lockFile = std::move(it->second);
        Kept().erase(it);
    }
    // Closing the lock file lets the lock go; the last game to close it
    // deletes it.
    lockFile.Reset();
}

}  // namespace win32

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
            win32::KeepWithFolder(location->folder, std::move(lockFile));
            location_ = std::move(location);
            kind_ = kind;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
}

}  // namespace shtormal
