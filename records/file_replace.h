#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// Replacing one of the game's files so that a kill, a full disk or a power
// cut at any moment leaves either the old file or the new one, whole.
namespace shtormal {

enum class ReplaceHow {
    OverExisting,   // renames the new file over whatever is there
    OnlyIfMissing,  // fails (EEXIST) rather than take the place of a file
};

// Puts bytes at target (a link already followed to its target) with the
// given permission bits.  The caller holds the FolderLock of the game's
// folder.  The new file is written in target's folder, synced, then moved to
// its name, then the folder is synced.  Where the file system allows, the new
// file has no name until it is complete, so a kill leaves nothing behind; a
// named temporary that a kill left is removed by the next replacement.  On
// failure target is as it was; errno tells why.
bool ReplaceFile(const std::filesystem::path& target, const std::string& bytes, mode_t mode, ReplaceHow how);

// Permission bits of a file the game creates: 0666 less the umask.
mode_t NewFileMode();

}  // namespace shtormal
