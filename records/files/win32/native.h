#pragma once

#include <windows.h>
// The library's ReplaceFile, not the macro for Windows' ReplaceFileW.
#undef ReplaceFile

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "records/files/file.h"
#include "records/files/file_location.h"

namespace shtormal {

// The Windows side of the handles: a HANDLE in each (INVALID_HANDLE_VALUE
// is the -1 of an empty one), and the folder's path, since Windows opens
// names by path, not relative to an open folder.
struct NativeFile {
    static HANDLE Handle(const File& file) { return reinterpret_cast<HANDLE>(file.handle_); }
    static File AdoptFile(HANDLE handle) {
        File file;
        file.handle_ = reinterpret_cast<std::intptr_t>(handle);
        return file;
    }
    static HANDLE Handle(const Folder& folder) { return reinterpret_cast<HANDLE>(folder.handle_); }
    static const std::filesystem::path& Path(const Folder& folder) { return folder.path_; }
    static Folder AdoptFolder(HANDLE handle, std::filesystem::path path) {
        Folder folder;
        folder.handle_ = reinterpret_cast<std::intptr_t>(handle);
        if (folder.Valid()) folder.path_ = std::move(path);
        return folder;
    }
    // Windows knows one permission of the game's kind: the read-only
    // attribute.  It is kept as the bits a POSIX file would have.
    static bool ReadOnly(const FilePermissions& p) { return (p.bits_ & 0222) == 0; }
    static FilePermissions Permissions(bool readOnly) {
        FilePermissions p;
        p.bits_ = readOnly ? 0444 : 0666;
        return p;
    }
};

namespace win32 {

// The system calls the library makes, each one counted by the fault seam.
enum class Call {
    Open,
    Stat,
    Read,
    Write,
    Seek,
    Sync,
    Truncate,
    ReadLink,
    Rename,
    Delete,
    Lock,
    ReadFolder,
    Attributes
};

// Counts the call; true, with errno set, when the fault plan fails it.
bool Injected(Call call);

// The errno value (<cerrno>) that stands for a Windows error code.
int ErrnoOf(DWORD error);
// Sets errno from GetLastError() and gives false, for "return Failed();".
bool Failed();

// A file or folder name held as UTF-8 (FileLocation::name), and back.
std::string Utf8Name(const std::filesystem::path& name);
std::filesystem::path PathOfUtf8(const std::string& name);
// The full path of a name inside an open folder.
std::filesystem::path InFolder(const Folder& folder, const std::string& name);

// Where the file open at handle finally is, as the system names it (links
// followed): nothing when the system cannot tell.
std::optional<std::filesystem::path> FinalPathOf(HANDLE handle);
// Whether the file open at handle is the name in the folder itself, and no
// link to another file that the system follows without showing it as a
// reparse point (a Unix link under Wine).
bool IsNamedAt(HANDLE handle, const Folder& folder, const std::string& name);

// Whether a file's name is one of the devices Windows finds in every folder
// (CON, NUL, COM1…): opening one of them may already do something.
bool IsDeviceName(const std::filesystem::path& name);

// The lock file a FolderLock holds lives as long as the open folder of its
// location: kept here, keyed by the folder's handle (which moves with the
// folder), and closed, lock and all, when the folder is closed.
void KeepWithFolder(const Folder& folder, File lockFile);
void CloseKeptWith(HANDLE folder);

// Opens a regular disk file by its full path as OpenRegularFile does;
// followLink false refuses a symbolic link.
OpenedFile OpenRegularPath(const std::filesystem::path& path, FileAccess access, bool followLink);

}  // namespace win32
}  // namespace shtormal
