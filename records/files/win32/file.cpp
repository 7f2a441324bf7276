#include "records/files/file.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cwctype>
#include <utility>

#include "records/files/win32/native.h"

namespace shtormal {

using win32::Call;
using win32::Injected;

void File::Reset() {
    if (handle_ != INVALID) ::CloseHandle(NativeFile::Handle(*this));
    handle_ = INVALID;
}

bool File::Close() {
    const HANDLE handle = NativeFile::Handle(*this);
    handle_ = INVALID;
    return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle) != 0;
}

FilePermissions FilePermissions::ForNewFile() { return NativeFile::Permissions(false); }

bool FilePermissions::AnyoneMayWrite() const { return (bits_ & 0222) != 0; }

namespace win32 {

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION: return EOPNOTSUPP;
        case ERROR_DIRECTORY: return ENOTDIR;
        default: return EIO;
    }
}

bool Failed() {
    errno = ErrnoOf(::GetLastError());
    return false;
}

std::string Utf8Name(const std::filesystem::path& name) {
    const std::u8string utf8 = name.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path PathOfUtf8(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::filesystem::path InFolder(const Folder& folder, const std::string& name) {
    return NativeFile::Path(folder) / PathOfUtf8(name);
}

bool IsDeviceName(const std::filesystem::path& name) {
    // The device is the part before the first dot, trailing blanks aside,
    // in any case: "nul.txt" and "COM1 " are devices too.
    std::wstring stem = name.filename().wstring();
    stem = stem.substr(0, stem.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    static constexpr std::array<const wchar_t*, 6> PLAIN = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(PLAIN.begin(), PLAIN.end(), stem) != PLAIN.end()) return true;
    return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
           stem[3] >= L'0' && stem[3] <= L'9';
}

namespace {

// Whether the reparse point at path leads to another name: a symbolic link,
// a junction, a link of the Linux subsystem (0xA000001D, which MinGW's
// headers leave out).  Others (a file kept in a cloud, a deduplicated file)
// are the file itself and are opened as such.  When it cannot be told, it
// is taken for a link.
bool LeadsElsewhere(const std::filesystem::path& path) {
    WIN32_FIND_DATAW entry{};
    const HANDLE found = ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (found == INVALID_HANDLE_VALUE) return true;
    ::FindClose(found);
    constexpr DWORD LINUX_SUBSYSTEM_LINK = 0xA000001D;
    const DWORD tag = entry.dwReserved0;  // the reparse tag, for a reparse point
    return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT || tag == LINUX_SUBSYSTEM_LINK;
}

}  // namespace

OpenedFile OpenRegularPath(const std::filesystem::path& path, FileAccess access, bool followLink) {
    OpenedFile opened;
    if (IsDeviceName(path)) {
        opened.outcome = OpenOutcome::NotRegular;
        return opened;
    }
    // Look before opening: opening a pipe already connects to its server.
    const DWORD attributes = Injected(Call::Stat) ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        Failed();
        opened.outcome = errno == ENOENT ? OpenOutcome::Missing : OpenOutcome::Failed;
        return opened;
    }
    if (!followLink && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // A link put there since the file was located is not followed.
        if (LeadsElsewhere(path)) return opened;
        followLink = true;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        opened.outcome = OpenOutcome::NotRegular;
        return opened;
    }
    // Binary, and shared with every other opener, deletion and renaming
    // included, as a POSIX file is: a replacement may take the name while
    // the old file is still open here.
    const DWORD rights = access == FileAccess::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    File file =
        Injected(Call::Open)
            ? File()
            : NativeFile::AdoptFile(::CreateFileW(path.c_str(), rights, share, nullptr, OPEN_EXISTING, flags, nullptr));
    if (!file.Valid()) {
        Failed();
        opened.outcome = errno == ENOENT ? OpenOutcome::Missing : OpenOutcome::Failed;
        return opened;
    }
    // The name may have changed hands since: look again, at what is open.
    const HANDLE handle = NativeFile::Handle(file);
    BY_HANDLE_FILE_INFORMATION info{};
    if (Injected(Call::Stat) || ::GetFileInformationByHandle(handle, &info) == 0) return opened;
    if (::GetFileType(handle) != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        opened.outcome = OpenOutcome::NotRegular;
        return opened;
    }
    opened.outcome = OpenOutcome::Opened;
    const bool readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    opened.permissions = NativeFile::Permissions(readOnly);
    opened.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // Whether a write would be let in: the attribute, then the rights the
    // folder's owner gave this player (an open for writing changes nothing).
    opened.writable = access == FileAccess::ReadWrite;
    if (!opened.writable && !readOnly) {
        const HANDLE probe = ::CreateFileW(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING, flags, nullptr);
        opened.writable = probe != INVALID_HANDLE_VALUE;
        if (opened.writable) ::CloseHandle(probe);
    }
    opened.file = std::move(file);
    return opened;
}

}  // namespace win32

OpenedFile OpenRegularFile(const std::filesystem::path& path, FileAccess access) {
    return win32::OpenRegularPath(path, access, true);
}

std::ptrdiff_t ReadSome(File& file, char* buffer, std::size_t size) {
    DWORD n = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (Injected(Call::Read)) return -1;
    if (::ReadFile(NativeFile::Handle(file), buffer, ask, &n, nullptr) == 0) {
        win32::Failed();
        return -1;
    }
    return static_cast<std::ptrdiff_t>(n);
}

bool SeekBy(File& file, std::int64_t offset) {
    LARGE_INTEGER by{};
    by.QuadPart = offset;
    if (Injected(Call::Seek)) return false;
    return ::SetFilePointerEx(NativeFile::Handle(file), by, nullptr, FILE_CURRENT) != 0 || win32::Failed();
}

bool WriteAll(File& file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (Injected(Call::Write)) return false;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD n = 0;
        if (::WriteFile(NativeFile::Handle(file), bytes.data() + done, ask, &n, nullptr) == 0) return win32::Failed();
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

OverwriteOutcome OverwriteInPlace(File& file, const std::string& bytes) {
    using Outcome = OverwriteOutcome;
    const HANDLE handle = NativeFile::Handle(file);
    LARGE_INTEGER start{};
    if (Injected(Call::Seek)) return Outcome::Failed;
    if (::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) == 0) return win32::Failed(), Outcome::Failed;
    if (!WriteAll(file, bytes) || Injected(Call::Truncate)) return Outcome::Failed;
    if (::SetEndOfFile(handle) == 0) return win32::Failed(), Outcome::Failed;
    if (Injected(Call::Sync)) return Outcome::NotSynced;
    return ::FlushFileBuffers(handle) != 0 ? Outcome::Written : (win32::Failed(), Outcome::NotSynced);
}

}  // namespace shtormal
