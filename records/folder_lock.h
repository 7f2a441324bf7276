#pragma once

#include <chrono>
#include <filesystem>

#include "unique_fd.h"

// An exclusive lock on the folder that holds one of the game's files, taken
// by every running game before it reads a file it is going to replace and
// kept until the replacement is in place.
//
// Why the folder: a file is replaced by renaming a new file over it, so a
// lock on the file itself would stay behind on the old, unlinked file and a
// second game would lock the new one at the same time; a separate lock file
// would be a new file left in the player's folder.  flock(2) on the folder
// itself outlives every rename inside it, leaves nothing on disk, and the
// kernel drops it when a game dies, however it dies.
namespace shtormal {

class FolderLock {
public:
    FolderLock() = default;
    FolderLock(FolderLock&&) = default;
    FolderLock& operator=(FolderLock&&) = default;

    // Takes the lock, waiting at most patience for another game to let go.
    // False when the folder cannot be opened or stays locked.
    bool Acquire(const std::filesystem::path& folder, std::chrono::milliseconds patience);
    bool Held() const { return fd_.Valid(); }
    void Release() { fd_.Reset(); }

private:
    UniqueFd fd_;
};

// The folder a file's name is in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Makes a rename inside the folder durable.  False when the folder cannot be
// opened or synced.
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace shtormal
