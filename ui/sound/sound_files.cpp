/*
 * Looks a name up in a list of folders, in order, and falls back to the last path tried.
 */
#include "ui/sound/sound_files.h"

#include <system_error>

namespace shtormal {

bool holdsName(const std::filesystem::path& folder, const std::filesystem::path& name) {
    // symlink_status looks at the link itself, not its target. With the error code a failed
    // look-up does not throw and counts as not there.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(folder / name, error));
}

std::filesystem::path findSoundFile(const std::vector<std::filesystem::path>& folders,
                                    const std::filesystem::path& name) {
    // Stays the bare name when there are no folders.
    std::filesystem::path path = name;
    for (const std::filesystem::path& folder : folders) {
        path = folder / name;
        if (holdsName(folder, name)) return path;
    }
    return path;
}

}  // namespace shtormal
