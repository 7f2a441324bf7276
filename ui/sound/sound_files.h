#pragma once

#include <filesystem>
#include <vector>

namespace shtormal {

// The file a sound file's name stands for: the name in the first of the
// folders that holds it (an empty folder is the current folder), else in the
// last folder, where reading it fails and the default sound plays.  Whatever
// has the name counts, a FIFO, a folder or a link too: the game then tells
// the player the file cannot be read, rather than look elsewhere.
std::filesystem::path findSoundFile(const std::vector<std::filesystem::path>& folders,
                                    const std::filesystem::path& name);
// Something in the folder has the name (a dangling link too).
bool holdsName(const std::filesystem::path& folder, const std::filesystem::path& name);

}  // namespace shtormal
