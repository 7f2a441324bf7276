#include "records/files/file_replace.h"

#include <windows.h>

#include <aclapi.h>  // after windows.h

#include <cerrno>
#include <cstddef>
#include <random>
#include <vector>

#include "records/files/temporary_name.h"
#include "records/files/win32/native.h"

namespace shtormal {

using win32::Call;
using win32::Injected;

namespace {

// FileRenameInfoEx of the Windows 10 headers, which MinGW declares only
// for a later system than it targets.
constexpr auto RENAME_INFO_EX = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

ReplaceOutcome Failure(int error) { return {ReplaceOutcome::Result::Failed, error}; }

// Keeps errno across the clean-up after a failure.
struct KeepErrno {
    int saved = errno;
    ~KeepErrno() { errno = saved; }
};

void DeleteQuietly(const std::filesystem::path& path) {
    const KeepErrno keep;
    if (!Injected(Call::Delete)) ::DeleteFileW(path.c_str());
}

bool Fill(File& file, const std::string& bytes) {
    if (!WriteAll(file, bytes) || Injected(Call::Sync)) return false;
    return ::FlushFileBuffers(NativeFile::Handle(file)) != 0 || win32::Failed();
}

// A rename refused once the temporary is made: the folder takes new files,
// so what refuses is the file under the name, held open by another program
// (or kept from being replaced).  EBUSY, so that the caller tells of a
// failed write rather than write the file over in place, where a power cut
// could tear it.
bool RenameFailed(DWORD error) {
    ::SetLastError(error);
    win32::Failed();
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        errno = EBUSY;
    return false;
}

// Gives the complete, flushed temporary (still open, with the right to
// delete it) the target's name.
//
// First the file system's POSIX rename of an open file (Windows 10 and
// later on NTFS): it takes the place of a target that another handle still
// holds open (the records layer keeps the old table open while it replaces
// it), as a rename does on Linux.  Where that kind of rename is unknown
// (older Windows, FAT, network shares, Wine), MoveFileExW with
// MOVEFILE_WRITE_THROUGH, which returns only once the move is on disk.
// ReplaceFileW is no fit: it is several steps (a backup name, attribute and
// stream copies), fails on a missing target, and some of its failures leave
// the new file under the temporary name and the old one elsewhere.
bool MoveIntoPlace(File& file, const std::filesystem::path& temporary, const std::filesystem::path& target,
                   ReplaceHow how) {
    if (Injected(Call::Rename)) return false;
    const std::wstring name = target.wstring();
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->Flags =
        FILE_RENAME_FLAG_POSIX_SEMANTICS | (how == ReplaceHow::OverExisting ? FILE_RENAME_FLAG_REPLACE_IF_EXISTS : 0);
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    if (::SetFileInformationByHandle(NativeFile::Handle(file), RENAME_INFO_EX, rename,
                                     static_cast<DWORD>(buffer.size())) != 0) {
        // The name change goes to disk with the file's own metadata.
        return ::FlushFileBuffers(NativeFile::Handle(file)) != 0 || win32::Failed();
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_INVALID_PARAMETER && error != ERROR_INVALID_FUNCTION && error != ERROR_NOT_SUPPORTED &&
        error != ERROR_CALL_NOT_IMPLEMENTED)
        return RenameFailed(error);
    if (!file.Close()) return win32::Failed();
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a file that is
    // there: it never takes another file's place.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (how == ReplaceHow::OverExisting ? MOVEFILE_REPLACE_EXISTING : 0);
    return ::MoveFileExW(temporary.c_str(), target.c_str(), flags) != 0 || RenameFailed(::GetLastError());
}

bool ReplaceThroughNamedFile(const FileLocation& location, const std::string& bytes, FilePermissions permissions,
                             ReplaceHow how) {
    const std::filesystem::path target = win32::InFolder(location.folder, location.name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temporary = win32::InFolder(location.folder, NewTemporaryName(location));
        // Binary, shared with nobody while it is written, never over a file
        // that is there; read-only once complete if the old file was.
        const DWORD attributes = NativeFile::ReadOnly(permissions) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
        File file = Injected(Call::Open)
                        ? File()
                        : NativeFile::AdoptFile(::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                                              CREATE_NEW, attributes, nullptr));
        if (!file.Valid()) {
            if (!Injected(Call::Open)) win32::Failed();
            if (errno == EEXIST) continue;
            return false;
        }
        if (!Fill(file, bytes) || !MoveIntoPlace(file, temporary, target, how)) {
            const KeepErrno keep;
            file.Reset();
            DeleteQuietly(temporary);
            return false;
        }
        return true;
    }
    errno = EEXIST;
    return false;
}

// The owners a file this player's game makes can have: the player, or the
// default owner of the player's files (the Administrators group, for an
// administrator's elevated game).
bool OwnedByThisPlayer(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS)
        return false;
    bool mine = false;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token) != 0) {
        for (const TOKEN_INFORMATION_CLASS which : {TokenUser, TokenOwner}) {
            DWORD size = 0;
            ::GetTokenInformation(token, which, nullptr, 0, &size);
            std::vector<std::byte> buffer(size);
            if (size == 0 || ::GetTokenInformation(token, which, buffer.data(), size, &size) == 0) continue;
            // TOKEN_USER starts with an SID_AND_ATTRIBUTES, TOKEN_OWNER with
            // the SID's pointer: either way the SID is the first field.
            const PSID sid = which == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                                : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
            mine = mine || ::EqualSid(owner, sid) != 0;
        }
        ::CloseHandle(token);
    }
    ::LocalFree(descriptor);
    return mine;
}

}  // namespace

void RemoveLeftTemporaries(const FileLocation& location) {
    const std::string start = TemporaryStart(location);
    if (Injected(Call::ReadFolder)) return;
    const std::filesystem::path pattern = win32::InFolder(location.folder, start + "*");
    WIN32_FIND_DATAW entry{};
    const HANDLE listing =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = win32::Utf8Name(entry.cFileName);
        if (!IsTemporaryName(name, start)) continue;
        // Made by this game: a plain file of this player's with no other
        // name.
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
        // Looked at and deleted through one handle: a file renamed onto the
        // name after the look is another file, and this handle's is the
        // one that goes.
        const std::filesystem::path path = win32::InFolder(location.folder, name);
        const HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL | DELETE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) continue;
        BY_HANDLE_FILE_INFORMATION info{};
        const bool alone = ::GetFileInformationByHandle(handle, &info) != 0 && info.nNumberOfLinks == 1 &&
                           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
                           ::GetFileType(handle) == FILE_TYPE_DISK && OwnedByThisPlayer(handle);
        if (alone && !Injected(Call::Delete)) {
            FILE_DISPOSITION_INFO dispose{};
            dispose.DeleteFile = TRUE;
            ::SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
        }
        ::CloseHandle(handle);
    } while (::FindNextFileW(listing, &entry) != 0);
    ::FindClose(listing);
}

ReplaceOutcome ReplaceFile(const FileLocation& location, const std::string& bytes, FilePermissions permissions,
                           ReplaceHow how) {
    RemoveLeftTemporaries(location);
    // Windows has no file without a name: the new file is written under a
    // temporary name of the game's own.
    if (!ReplaceThroughNamedFile(location, bytes, permissions, how)) return Failure(errno);
    if (!SyncFolder(location.folder)) return {ReplaceOutcome::Result::ReplacedNotDurable, errno};
    return {ReplaceOutcome::Result::Replaced, 0};
}

}  // namespace shtormal
