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

// This player's own SID (TokenUser), and the default owner of the files the
// player's game makes (TokenOwner: the Administrators group, for an
// administrator's elevated game).
std::vector<std::vector<std::byte>> ThisPlayersSids() {
    std::vector<std::vector<std::byte>> sids;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token) == 0) return sids;
    for (const TOKEN_INFORMATION_CLASS which : {TokenUser, TokenOwner}) {
        DWORD size = 0;
        ::GetTokenInformation(token, which, nullptr, 0, &size);
        std::vector<std::byte> buffer(size);
        if (size == 0 || ::GetTokenInformation(token, which, buffer.data(), size, &size) == 0) continue;
        // TOKEN_USER starts with an SID_AND_ATTRIBUTES, TOKEN_OWNER with
        // the SID's pointer: either way the SID is the first field.
        const PSID sid = which == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                            : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
        const auto* bytes = static_cast<const std::byte*>(sid);
        sids.emplace_back(bytes, bytes + ::GetLengthSid(sid));
    }
    ::CloseHandle(token);
    return sids;
}

// The owners a file this player's game makes can have.
bool OwnedByThisPlayer(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS)
        return false;
    bool mine = false;
    for (std::vector<std::byte>& sid : ThisPlayersSids()) mine = mine || ::EqualSid(owner, sid.data()) != 0;
    ::LocalFree(descriptor);
    return mine;
}

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Whether the file open at handle is one a killed game left: a plain disk
// file of this player's with no other name.
bool LeftByTheGame(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(handle, &info) != 0 && info.nNumberOfLinks == 1 &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
           ::GetFileType(handle) == FILE_TYPE_DISK && OwnedByThisPlayer(handle);
}

// Opens a file at path to be looked at and, when it is the game's, deleted.
File OpenToRemove(const std::filesystem::path& path) {
    return NativeFile::AdoptFile(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL | DELETE, SHARE_ALL,
                                               nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// Deletes the file (or the empty folder) open at handle, whatever name it
// has by now.
void DeleteThrough(HANDLE handle) {
    if (Injected(Call::Delete)) return;
    FILE_DISPOSITION_INFO dispose{};
    dispose.DeleteFile = TRUE;
    ::SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
}

// A folder of the clean-up's own beside the file, for this player alone and
// held open so that nobody renames or deletes it meanwhile.
struct RemovalFolder {
    File folder;
    std::filesystem::path path;
};

RemovalFolder MakeRemovalFolder(const FileLocation& location) {
    // Full control for this player, nothing inherited and nothing for
    // anyone else.
    std::vector<std::vector<std::byte>> sids = ThisPlayersSids();
    if (sids.empty()) return {};
    PSID player = sids.front().data();
    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(player);
    std::vector<std::byte> aclBuffer(aclSize);
    auto* acl = reinterpret_cast<ACL*>(aclBuffer.data());
    SECURITY_DESCRIPTOR descriptor{};
    if (::InitializeAcl(acl, aclSize, ACL_REVISION) == 0 ||
        ::AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, GENERIC_ALL, player) ==
            0 ||
        ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) == 0 ||
        ::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) == 0 ||
        ::SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED) == 0)
        return {};
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path path = win32::InFolder(location.folder, NewRemovalName(location));
        if (Injected(Call::Open) || ::CreateDirectoryW(path.c_str(), &attributes) == 0) {
            if (::GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return {};
        }
        File folder = NativeFile::AdoptFile(
            ::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | READ_CONTROL | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (!folder.Valid() || ::GetFileInformationByHandle(NativeFile::Handle(folder), &info) == 0 ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || !OwnedByThisPlayer(NativeFile::Handle(folder)))
            return {};
        return {std::move(folder), std::move(path)};
    }
    return {};
}

bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    return !Injected(Call::Rename) && ::MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

// The names in the folder that start so.
std::vector<std::string> NamesStarting(const Folder& folder, const std::string& start) {
    std::vector<std::string> names;
    const std::filesystem::path pattern = win32::InFolder(folder, start + "*");
    WIN32_FIND_DATAW entry{};
    const HANDLE listing =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(win32::Utf8Name(entry.cFileName));
    } while (::FindNextFileW(listing, &entry) != 0);
    ::FindClose(listing);
    return names;
}

// A clean-up's folder that a kill left: the game's temporaries in it go,
// then the folder if it is empty.  Anything else stays.
void EmptyLeftRemovalFolder(const std::filesystem::path& path) {
    {
        // Looked at shared with everyone: listing the folder opens it too.
        const File folder = NativeFile::AdoptFile(
            ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL, SHARE_ALL, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (!folder.Valid() || ::GetFileInformationByHandle(NativeFile::Handle(folder), &info) == 0 ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || !OwnedByThisPlayer(NativeFile::Handle(folder)))
            return;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE listing =
        ::FindFirstFileExW((path / L"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const File file = OpenToRemove(path / name);
            if (file.Valid() && LeftByTheGame(NativeFile::Handle(file))) DeleteThrough(NativeFile::Handle(file));
        } while (::FindNextFileW(listing, &entry) != 0);
        ::FindClose(listing);
    }
    const File folder =
        NativeFile::AdoptFile(::CreateFileW(path.c_str(), DELETE, SHARE_ALL, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (folder.Valid()) DeleteThrough(NativeFile::Handle(folder));
}

}  // namespace

void RemoveLeftTemporaries(const FileLocation& location) {
    const std::string start = TemporaryStart(location), removalStart = RemovalStart(location);
    if (Injected(Call::ReadFolder)) return;
    for (const std::string& name : NamesStarting(location.folder, removalStart))
        if (IsTemporaryName(name, removalStart)) EmptyLeftRemovalFolder(win32::InFolder(location.folder, name));
    RemovalFolder removal;
    for (const std::string& name : NamesStarting(location.folder, start)) {
        if (!IsTemporaryName(name, start)) continue;
        // A first look, so that a file plainly not the game's is never moved.
        const std::filesystem::path path = win32::InFolder(location.folder, name);
        File look = OpenToRemove(path);
        if (!look.Valid() || !LeftByTheGame(NativeFile::Handle(look))) continue;
        look.Reset();
        // The look and a deletion by name would be two steps, and another
        // file could take the name in between (a deletion through a handle
        // is one step on Windows, but not under Wine, which deletes by
        // name when the handle closes).  So the name is first moved into a
        // folder of this clean-up's own, where nobody else can put
        // anything: whatever the move took is looked at again there and
        // deleted, or put back.
        if (!removal.folder.Valid()) removal = MakeRemovalFolder(location);
        if (!removal.folder.Valid()) return;
        const std::filesystem::path held = removal.path / win32::PathOfUtf8(name);
        if (!MoveWithoutReplacing(path, held)) continue;
        File file = OpenToRemove(held);
        if (file.Valid() && LeftByTheGame(NativeFile::Handle(file))) {
            DeleteThrough(NativeFile::Handle(file));
        } else {
            file.Reset();
            MoveWithoutReplacing(held, path);
        }
    }
    // Gone once closed, when it is empty.
    if (removal.folder.Valid()) DeleteThrough(NativeFile::Handle(removal.folder));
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
