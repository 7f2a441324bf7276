#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "records/files/file.h"

// Where one of the game's files really is.  The game reads and writes
// through a symbolic link named like its file, so every change is made in
// the folder that holds the link's target, by name relative to that open
// folder: nothing depends on how long the folder's full path is.
namespace shtormal {

// An open folder that closes itself.
class Folder {
public:
    Folder() = default;
    ~Folder() { Reset(); }
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool Valid() const { return handle_ != INVALID; }
    void Reset();
    // The same folder on disk as other (whatever names led to either).
    bool SameAs(const Folder& other) const;

private:
    friend struct NativeFile;
    static constexpr std::intptr_t INVALID = -1;
    std::intptr_t handle_ = INVALID;
    std::filesystem::path path_;  // as it was reached; for platforms that need it
};

// A game file as reached through any links: the open folder that holds it
// and its name in there (the name need not exist yet).
struct FileLocation {
    Folder folder;
    std::string name;
};

// Follows file through symbolic links, one at a time and relative to the
// folder each one is in (at most 40 of them), to the name that is no link.
// Nothing when a folder on the way cannot be opened, the links loop, or a
// link names a folder rather than a file.
std::optional<FileLocation> LocateFile(const std::filesystem::path& file);
// The same folder and the same name.
bool SameLocation(const FileLocation& a, const FileLocation& b);

// Opens the file at the location as OpenRegularFile does, without following
// a link put there since it was located.
OpenedFile OpenRegularFile(const FileLocation& location, FileAccess access);

enum class Presence { Missing, Present, Unknown };
// Whether anything has the location's name (a file, a folder, a link).
Presence PresenceOf(const FileLocation& location);

// Deletes the file at the location (the target, never a link that led to
// it) and syncs the folder.  True when it is gone, or was never there.
bool RemoveFile(const FileLocation& location);

// Makes the changes of names inside the folder durable.
bool SyncFolder(const Folder& folder);

// The folder a file's name is in ("." for a bare name).
inline std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace shtormal
