#pragma once

#include <cstdint>

// A seam for the tests: makes the file library's calls to the system fail
// or the process die at a chosen call, and takes away features some file
// systems lack.  Nothing in the game switches it on.
namespace shtormal::file_faults {

struct Plan {
    // The 1-based number of the counted call to fail (0: none).  Every call
    // the library makes to the file system counts, from the moment the plan
    // is set.
    std::int64_t failAt = 0;
    int error = 0;      // the errno value (<cerrno>) that call fails with
    bool kill = false;  // die at that call (as a kill would) instead
    // As on a FAT-like file system: files without a name cannot be made
    // (EOPNOTSUPP) and hard links cannot be made (EPERM).
    bool noUnnamedFiles = false;
    bool noHardLinks = false;
    // An older system: renaming without replacing is unknown (EINVAL).
    bool noRenameWithoutReplace = false;
    // Stop at that call instead (with error 0), as a game the system holds
    // up in the middle of a write, until the test lets the process go on;
    // then the call is made.  On POSIX the process stops itself with
    // SIGSTOP and goes on at SIGCONT; on Windows the calling thread
    // suspends itself and goes on when it is resumed.
    bool pause = false;
};

void Set(const Plan& plan);
void Clear();
// The calls counted since the plan was set.
std::int64_t CallsCounted();

}  // namespace shtormal::file_faults
