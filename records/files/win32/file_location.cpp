#include "records/files/file_location.h"

#include <windows.h>
#include <winioctl.h>

#include <cerrno>
#include <cstddef>
#include <utility>
#include <vector>

#include "records/files/win32/native.h"

namespace shtormal {

using win32::Call;
using win32::Injected;

void Folder::Reset() {
    if (handle_ != INVALID) {
        win32::CloseKeptWith(NativeFile::Handle(*this));
        ::CloseHandle(NativeFile::Handle(*this));
    }
    handle_ = INVALID;
    path_.clear();
}

bool Folder::SameAs(const Folder& other) const {
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return Valid() && other.Valid() && ::GetFileInformationByHandle(NativeFile::Handle(*this), &a) != 0 &&
           ::GetFileInformationByHandle(NativeFile::Handle(other), &b) != 0 &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

namespace {

// A folder held open (so it can be compared with another) by its full path,
// which every later name inside it is taken from; the current folder may
// change meanwhile.
Folder OpenFolder(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec || Injected(Call::Open)) return Folder();
    const HANDLE handle = ::CreateFileW(full.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    Folder folder = NativeFile::AdoptFolder(handle, full);
    BY_HANDLE_FILE_INFORMATION info{};
    if (folder.Valid() &&
        (::GetFileInformationByHandle(handle, &info) == 0 || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0))
        return Folder();
    return folder;
}

constexpr int MAX_LINKS_FOLLOWED = 40;  // as a POSIX system follows them

bool NamesAFile(const std::string& name) { return !name.empty() && name != "." && name != ".."; }

// The layout of a symbolic link's reparse data (ntifs.h, which user-mode
// headers leave out).
struct SymbolicLinkData {
    ULONG ReparseTag;
    USHORT ReparseDataLength;
    USHORT Reserved;
    USHORT SubstituteNameOffset;
    USHORT SubstituteNameLength;
    USHORT PrintNameOffset;
    USHORT PrintNameLength;
    ULONG Flags;
    WCHAR PathBuffer[1];
};
constexpr ULONG LINK_IS_RELATIVE = 1;  // SYMLINK_FLAG_RELATIVE

enum class LinkRead { NotALink, Link, Failed };

// The target a symbolic link at path names.  Any other reparse point (a
// file kept in a cloud, a deduplicated file) is the file itself.
LinkRead ReadLink(const std::filesystem::path& path, std::filesystem::path& target) {
    if (Injected(Call::ReadLink)) return LinkRead::Failed;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // Nothing there yet: this is the file.
        return error == ERROR_FILE_NOT_FOUND ? LinkRead::NotALink : (win32::Failed(), LinkRead::Failed);
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return LinkRead::NotALink;
    const HANDLE handle =
        ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return win32::Failed(), LinkRead::Failed;
    std::vector<std::byte> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD size = 0;
    const BOOL read = ::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                        static_cast<DWORD>(buffer.size()), &size, nullptr);
    ::CloseHandle(handle);
    if (read == 0) return win32::Failed(), LinkRead::Failed;
    const auto* link = reinterpret_cast<const SymbolicLinkData*>(buffer.data());
    if (size < offsetof(SymbolicLinkData, PathBuffer) || link->ReparseTag != IO_REPARSE_TAG_SYMLINK)
        return LinkRead::NotALink;
    const std::size_t end = offsetof(SymbolicLinkData, PathBuffer) + link->PrintNameOffset + link->PrintNameLength;
    if (end > size || link->PrintNameLength == 0) return LinkRead::Failed;
    const WCHAR* name = link->PathBuffer + link->PrintNameOffset / sizeof(WCHAR);
    target = std::wstring(name, link->PrintNameLength / sizeof(WCHAR));
    if ((link->Flags & LINK_IS_RELATIVE) == 0 && !target.is_absolute()) return LinkRead::Failed;
    return LinkRead::Link;
}

// Where a file that is no reparse point finally is.  A link that the system
// follows without showing it as one (a Unix link under Wine) shows only
// there.  The path itself when nothing is there yet.
LinkRead FinalPath(const std::filesystem::path& path, std::filesystem::path& target) {
    if (Injected(Call::ReadLink)) return LinkRead::Failed;
    const HANDLE handle =
        ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LinkRead::NotALink;
    const std::optional<std::filesystem::path> final = win32::FinalPathOf(handle);
    ::CloseHandle(handle);
    if (!final) return LinkRead::NotALink;
    target = *final;
    return LinkRead::Link;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    const std::wstring x = win32::PathOfUtf8(a).wstring(), y = win32::PathOfUtf8(b).wstring();
    return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

namespace win32 {

std::optional<std::filesystem::path> FinalPathOf(HANDLE handle) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD n = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            // "\\?\C:\..." and "\\?\UNC\server\..." as paths of the usual kind.
            if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) return std::filesystem::path(L"\\\\" + buffer.substr(8));
            if (buffer.rfind(L"\\\\?\\", 0) == 0) return std::filesystem::path(buffer.substr(4));
            return std::filesystem::path(buffer);
        }
        buffer.resize(n);
    }
    return std::nullopt;
}

bool IsNamedAt(HANDLE handle, const Folder& folder, const std::string& name) {
    const std::optional<std::filesystem::path> final = FinalPathOf(handle);
    if (!final) return true;
    const Folder finalFolder = OpenFolder(final->parent_path());
    return finalFolder.Valid() && finalFolder.SameAs(folder) && SameNameIgnoringCase(Utf8Name(final->filename()), name);
}

}  // namespace win32

std::optional<FileLocation> LocateFile(const std::filesystem::path& file) {
    FileLocation at{OpenFolder(FolderOf(file)), win32::Utf8Name(file.filename())};
    if (!at.folder.Valid() || !NamesAFile(at.name)) return std::nullopt;
    for (int hop = 0; hop < MAX_LINKS_FOLLOWED; ++hop) {
        std::filesystem::path next;
        const std::filesystem::path path = win32::InFolder(at.folder, at.name);
        switch (ReadLink(path, next)) {
            case LinkRead::NotALink: {
                switch (FinalPath(path, next)) {
                    case LinkRead::NotALink: return at;
                    case LinkRead::Failed: return std::nullopt;
                    case LinkRead::Link: break;
                }
                // Written where it really is, as a link is.
                Folder there = OpenFolder(next.parent_path());
                std::string name = win32::Utf8Name(next.filename());
                if (!there.Valid() || !NamesAFile(name) ||
                    (there.SameAs(at.folder) && SameNameIgnoringCase(name, at.name)))
                    return at;
                at.folder = std::move(there);
                at.name = std::move(name);
                continue;
            }
            case LinkRead::Failed: return std::nullopt;
            case LinkRead::Link: break;
        }
        std::string name = win32::Utf8Name(next.filename());
        if (!NamesAFile(name)) return std::nullopt;
        if (next.has_parent_path()) {
            Folder folder =
                OpenFolder(next.is_absolute() ? next.parent_path() : NativeFile::Path(at.folder) / next.parent_path());
            if (!folder.Valid()) return std::nullopt;
            at.folder = std::move(folder);
        }
        at.name = std::move(name);
    }
    return std::nullopt;
}

OpenedFile OpenRegularFile(const FileLocation& location, FileAccess access) {
    return win32::OpenRegularPath(win32::InFolder(location.folder, location.name), access, false);
}

Presence PresenceOf(const FileLocation& location) {
    if (Injected(Call::Stat)) return Presence::Unknown;
    if (::GetFileAttributesW(win32::InFolder(location.folder, location.name).c_str()) != INVALID_FILE_ATTRIBUTES)
        return Presence::Present;
    win32::Failed();
    return errno == ENOENT ? Presence::Missing : Presence::Unknown;
}

bool RemoveFile(const FileLocation& location) {
    if (Injected(Call::Delete)) return errno == ENOENT;
    if (::DeleteFileW(win32::InFolder(location.folder, location.name).c_str()) == 0) {
        win32::Failed();
        return errno == ENOENT;
    }
    SyncFolder(location.folder);
    return true;
}

// A folder is not flushed on Windows (FlushFileBuffers takes files and
// volumes only): the names inside it are changed through the file system's
// journal, and the one change the game needs on disk, the move of a new file
// to its name, is made write-through (see ReplaceFile).  So an open folder is
// as synced as it gets.
bool SyncFolder(const Folder& folder) {
    if (Injected(Call::Sync)) return false;
    errno = EBADF;
    return folder.Valid();
}

}  // namespace shtormal
