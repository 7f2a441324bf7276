#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "records/profile_file.h"

// The settings file, shtormal.ini: a plain INI file in UTF-8 that a player
// can read and edit (sections, "key=value" lines, comments starting with ';'
// or '#', blank lines), kept as the records table and the name list are.
//
// It is read at most SETTINGS_FILE_LIMIT bytes, under a shared lock of its
// folder; that reading also removes the temporaries a killed game left
// beside it.  A write is one read and one whole new file that replaces the
// old one only once it is complete and synced (see ReplaceFile), under the
// folder's exclusive lock, waited for no longer than a win waits for the
// records table.  A write changes the values it is given and keeps every
// other line, the player's comments included, byte for byte.  A failed
// write leaves the old file as it was.
//
// A symbolic link, a folder or a device under the file's name is not the
// game's file: it is neither read nor written.  Nor is a file that nobody
// may write, or one that is damaged or too large.
namespace shtormal {

inline constexpr const char* SETTINGS_FILE_NAME = "shtormal.ini";
// Far more than the few lines the game writes.
inline constexpr std::uint64_t SETTINGS_FILE_LIMIT = 64 * 1024;
inline constexpr std::chrono::milliseconds SETTINGS_LOCK_PATIENCE{500};

enum class SettingsFileState {
    Missing,     // nothing there yet: the defaults, and the first write makes it
    Read,        // settings holds what it says
    ReadOnly,    // read, but nobody may write it: it is kept as it is
    NotRegular,  // a link, a folder, a device...
    Unreadable,
    TooLarge,
    Damaged,  // not UTF-8, a NUL byte, or a line that is no INI line
};

struct SettingsFileRead {
    SettingsFileState state = SettingsFileState::Missing;
    // The file's contents, for Read and ReadOnly; empty otherwise.
    ProfileSnapshot settings = ProfileSnapshot::OfBytes("");
};

SettingsFileRead ReadSettingsFile(const std::filesystem::path& file);

struct SettingsWriteOutcome {
    enum class Result {
        Written,            // the new file is in place and on disk
        WrittenNotDurable,  // in place, but its folder could not be synced
        Failed,             // nothing changed; error tells why
    };
    Result result = Result::Failed;
    int error = 0;  // an errno value (<cerrno>) unless Written
    bool Kept() const { return result != Result::Failed; }
};

// Writes the values into the file, or makes it.  Fails, changing nothing,
// when the file has become one the game does not write (see above), its
// lock stays taken, or the folder or the disk refuses the new file.
SettingsWriteOutcome WriteSettingsFile(const std::filesystem::path& file, const std::vector<ProfileWrite>& writes);

// Whether the bytes are an INI file as the settings file is kept.
bool LooksLikeSettings(const std::string& bytes);

}  // namespace shtormal
