#pragma once

#include <sys/types.h>

#include <cerrno>
#include <filesystem>

#include "records/files/file.h"
#include "records/files/file_location.h"

namespace shtormal {

// The POSIX side of the handles: a descriptor in each.
struct NativeFile {
    static int Fd(const File& file) { return static_cast<int>(file.handle_); }
    static File AdoptFile(int fd) {
        File file;
        file.handle_ = fd;
        return file;
    }
    static int Fd(const Folder& folder) { return static_cast<int>(folder.handle_); }
    static Folder AdoptFolder(int fd) {
        Folder folder;
        folder.handle_ = fd;
        return folder;
    }
    static mode_t Mode(const FilePermissions& p) { return static_cast<mode_t>(p.bits_); }
    static FilePermissions Permissions(mode_t mode) {
        FilePermissions p;
        p.bits_ = static_cast<std::uint32_t>(mode & 07777);
        return p;
    }
};

namespace posix {

// The system calls the library makes, each one counted by the fault seam.
enum class Call {
    Open,
    OpenUnnamed,
    Stat,
    Read,
    Write,
    Seek,
    Sync,
    Chmod,
    Truncate,
    Allocate,
    ReadLink,
    Link,
    Rename,
    RenameNoReplace,
    Unlink,
    Lock,
    ReadFolder,
    MakeFolder,
    Chown,
    Attribute
};

// Counts the call; true, with errno set, when the fault plan fails it.
bool Injected(Call call);

}  // namespace posix
}  // namespace shtormal
