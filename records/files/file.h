#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// The game's own small file library: open handles, permissions, and reading
// and writing a file so that nothing put in its place can freeze or flood
// the game.  The same header is implemented once for each platform
// (records/files/posix, records/files/win32); nothing here names a type of
// either.
namespace shtormal {

struct NativeFile;

// An open file that closes itself.
class File {
public:
    File() = default;
    ~File() { Reset(); }
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Valid() const { return handle_ != INVALID; }
    void Reset();
    // Closes and tells whether the close went well (it can report a late
    // write error).
    bool Close();

private:
    friend struct NativeFile;
    static constexpr std::intptr_t INVALID = -1;
    std::intptr_t handle_ = INVALID;
};

// The permission bits of a file: kept from the file a replacement takes the
// place of, or those of a new file.
class FilePermissions {
public:
    // What a file the game creates gets: everything the player allows new
    // files (0666 less the umask on POSIX; plain, writable on Windows).
    static FilePermissions ForNewFile();
    // False for a file nobody may write (no write bit at all; the read-only
    // attribute on Windows): the game treats it as read-only for every user,
    // the administrator included.
    bool AnyoneMayWrite() const;
    bool operator==(const FilePermissions&) const = default;

private:
    friend struct NativeFile;
    std::uint32_t bits_ = 0;
};

enum class OpenOutcome {
    Opened,
    Missing,     // no such file
    NotRegular,  // a folder, a FIFO, a device, a socket
    Failed,      // any other refusal (permissions, a dangling folder path)
};

enum class FileAccess { Read, ReadWrite };

struct OpenedFile {
    OpenOutcome outcome = OpenOutcome::Failed;
    File file;
    FilePermissions permissions;  // when opened
    std::uint64_t size = 0;       // when opened
    // Whether this process may write the file (its permissions and the
    // player's rights), as far as the system tells before a write.
    bool writable = false;
};

// Opens a regular file.  A FIFO, device, socket or folder is refused before
// anything is read from it (and without waiting for a writer); a symbolic
// link is followed.
OpenedFile OpenRegularFile(const std::filesystem::path& path, FileAccess access);

enum class ReadOutcome { Read, TooLarge, Failed };
// Reads the rest of the file, at most limit bytes; a file that holds more is
// TooLarge and bytes is left empty.
ReadOutcome ReadAtMost(File& file, std::uint64_t limit, std::string& bytes);
// Reads up to size bytes from the current position: the count read, 0 at
// the end, -1 on an error.
std::ptrdiff_t ReadSome(File& file, char* buffer, std::size_t size);
// Moves the position by offset bytes (negative: back).
bool SeekBy(File& file, std::int64_t offset);
// Writes every byte at the current position; false on an error (errno tells
// which).
bool WriteAll(File& file, const std::string& bytes);
// Writes bytes over the file from its start, cuts it there and syncs it: the
// one way left to change a file in a folder that takes no new file.  A file
// that grows gets its new end first, so that a full disk leaves the old
// bytes as they were.  NotSynced: the bytes are in the file, but the sync
// failed (errno tells why).
enum class OverwriteOutcome { Written, NotSynced, Failed };
OverwriteOutcome OverwriteInPlace(File& file, const std::string& bytes);

}  // namespace shtormal
