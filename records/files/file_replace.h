#pragma once

#include <string>
#include <string_view>

#include "records/files/file.h"
#include "records/files/file_location.h"

// Replacing one of the game's files so that a kill, a full disk or a power
// cut at any moment leaves either the old file or the new one, whole.
namespace shtormal {

enum class ReplaceHow {
    OverExisting,   // takes the place of whatever file is there
    OnlyIfMissing,  // fails (EEXIST) rather than take the place of a file
};

struct ReplaceOutcome {
    enum class Result {
        Replaced,            // in place and on disk
        ReplacedNotDurable,  // in place, but the folder could not be synced
        Failed,              // nothing changed; error tells why
    };
    Result result = Result::Failed;
    int error = 0;  // an errno value (<cerrno>) when not Replaced
    // The file itself was written over rather than replaced, so that a file
    // shared with other players stays theirs too (see ReplaceFile).
    bool inPlace = false;
    // The new file is at its name: what the player may be told.
    bool Landed() const { return result != Result::Failed; }
};

// Puts bytes at the location with the given permissions.  The caller holds
// the FolderLock of that location.  The new file is written in the
// location's folder, synced, moved to its name, then the folder is synced.
// Where the file system allows, the new file has no name until it is
// complete; elsewhere it is first written under a temporary name of the
// game's own (see TEMPORARY_PREFIX), which a kill may leave and the next
// replacement removes.  On a file system without hard links a new file is
// still put in place without ever taking the place of another.
//
// A replacement keeps the old file's owner and group where this process may
// give them, and its access list (POSIX), so that a file shared by a group
// stays shared.  Where a new file of this player's would take away another
// player's access to the old one (the other player's file in a group
// folder, a group that is not this player's), the old file itself is
// written over instead, under the lock.
ReplaceOutcome ReplaceFile(const FileLocation& location, const std::string& bytes, FilePermissions permissions,
                           ReplaceHow how);

// The start of every temporary name: ".shtormal-temporary-", then the file's
// name, a dash and six letters or digits.  Nothing else in a folder is ever
// taken for a temporary.
inline constexpr std::string_view TEMPORARY_PREFIX = ".shtormal-temporary-";

// Removes the temporaries of the location's file that a killed game left.
// Only a file the game can tell it made goes: one with such a name, a
// regular file of this user, with no other name.  Only a lock holder
// writes them, so under the lock none of them is in use.
void RemoveLeftTemporaries(const FileLocation& location);

}  // namespace shtormal
