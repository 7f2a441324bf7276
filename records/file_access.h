#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "unique_fd.h"

// Opening and reading the game's files so that nothing put in their place
// can freeze or flood the game: a FIFO, a device or a folder under the
// file's name is refused before anything is read from it, and a file far
// larger than the game ever writes is refused unread.
namespace shtormal {

enum class OpenOutcome {
    Opened,
    Missing,     // no such file
    NotRegular,  // a folder, a FIFO, a device, a socket
    Failed,      // any other refusal (permissions, a dangling folder path)
};

struct OpenedFile {
    OpenOutcome outcome = OpenOutcome::Failed;
    UniqueFd fd;
    mode_t mode = 0;         // the file's permission bits when opened
    std::uint64_t size = 0;  // its size when opened
};

// Opens a regular file with O_RDONLY or O_RDWR (nothing else may be in
// accessFlags).  The open never waits for a writer or a device, and the
// descriptor is back in blocking mode once the file is known to be regular.
// A symbolic link is followed.
OpenedFile OpenRegularFile(const std::filesystem::path& path, int accessFlags);

enum class ReadOutcome { Read, TooLarge, Failed };
// Reads the rest of the file, at most limit bytes; a file that holds more is
// TooLarge and bytes is left empty.
ReadOutcome ReadAtMost(int fd, std::uint64_t limit, std::string& bytes);

// Writes every byte; false on an error (errno tells which).
bool WriteAll(int fd, const std::string& bytes);

// The file a path names: a symbolic link is followed to its target (which
// need not exist yet), since the game reads and writes through links.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

}  // namespace shtormal
