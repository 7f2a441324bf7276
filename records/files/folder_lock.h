#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

#include "records/files/file_location.h"

// A lock on the folder that really holds one of the game's files, taken by
// every running game before it reads a file it is going to replace and kept
// until the replacement is in place.
//
// Why the folder: a file is replaced by renaming a new file over it, so a
// lock on the file itself would stay behind on the old, unlinked file and a
// second game would lock the new one at the same time; a separate lock file
// would be a new file left in the player's folder.  A lock on the folder
// outlives every rename inside it, leaves nothing on disk, and the system
// drops it when a game dies, however it dies.
//
// Why the folder the file really is in: a table reached through a link is
// rewritten in its target's folder, so that is the folder every game that
// reaches the same file, by any link or none, has to agree on.
namespace shtormal {

enum class LockKind {
    Shared,     // readers: any number at once, while nobody writes
    Exclusive,  // a writer, alone
};

class FolderLock {
public:
    FolderLock() = default;
    // The lock goes with the move: the one moved from holds nothing.
    FolderLock(FolderLock&& other) noexcept
        : location_(std::exchange(other.location_, std::nullopt)), kind_(other.kind_) {}
    FolderLock& operator=(FolderLock&& other) noexcept {
        if (this != &other) {
            location_ = std::exchange(other.location_, std::nullopt);
            kind_ = other.kind_;
        }
        return *this;
    }

    // Follows file through its links (see LocateFile), locks the folder
    // that holds what it leads to, then checks that it still leads there;
    // waits at most patience for another game to let go.  False when a
    // folder cannot be opened or stays locked.
    bool Acquire(const std::filesystem::path& file, LockKind kind, std::chrono::milliseconds patience);
    bool Held() const { return location_.has_value(); }
    LockKind Kind() const { return kind_; }
    void Release() { location_.reset(); }
    // The file really read and written; only while Held.
    const FileLocation& Location() const { return *location_; }

private:
    std::optional<FileLocation> location_;
    LockKind kind_ = LockKind::Exclusive;
};

}  // namespace shtormal
