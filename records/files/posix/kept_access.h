#pragma once

#include <sys/types.h>

#include <string>

// What a replacement keeps of the file it takes the place of, besides its
// permission bits: its owner, its group and its access list, so that a
// table shared by a group or through an access list stays shared.  A new
// file belongs to whoever makes it; where this process may not give it the
// old owner or group and someone would lose access by that, the file is
// written in place instead (see ReplaceFile).
namespace shtormal::posix {

struct KeptAccess {
    bool there = false;  // a file is being replaced
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    // The system.posix_acl_access attribute as the system gives it; empty
    // when the file has none.
    std::string accessList;
    // What the new file is given: the old owner (only the administrator may
    // give a file away), the old group (when it is one of this player's).
    bool giveOwner = false;
    bool giveGroup = false;
};

// Looks at the regular file name in the open folder.  True with there false
// when nothing is there; false, errno set, when it cannot be looked at.
bool LookAtReplacedFile(int folder, const std::string& name, KeptAccess& kept);

// Chooses what a new file of this process is given of the old one's owner
// and group, and tells whether every user keeps at least the access they
// had: the old owner by the new file's group, its access list or the rights
// of everyone; the old group's members by the rights of everyone.  folder
// is the open folder the new file is made in.
bool NewFileKeepsEveryonesAccess(KeptAccess& kept, int folder);

// Gives the new file open at fd the owner and group chosen and the old
// access list; after its permission bits are set.  False, errno set, on a
// failure.
bool GiveKeptOwnerAndGroup(int fd, const KeptAccess& kept);
bool GiveKeptAccessList(int fd, const KeptAccess& kept);

}  // namespace shtormal::posix
