#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A reader and writer of the INI file the name list is kept in.  All text is
// code page 1251 bytes, section and key names included.
//
// Reading: a missing file, section or key gives the default; section and key
// names match without regard to letter case (Cyrillic included) and to the
// blanks around them; the first matching section and key count; the value is
// what follows the first '=' without its surrounding blanks and without one
// pair of enclosing quotes, cut at a 0x00 byte, at most 259 bytes (the
// 260-byte buffer).  LF and CR LF both end a line.
//
// Writing: replaces the value of an existing key in place, appends a new key
// after the last line of its section, creates the section at the end of the
// file and the file when missing; new lines end in CR LF, a replaced value
// keeps its line's end; every other line of the file is kept byte for byte,
// in its order.  A value that would lose outer blanks or enclosing quotes on
// reading is written in double quotes, so it reads back as it was.  The
// new file replaces the old one whole (see ReplaceFile) under the folder's
// lock, so a failed or killed write leaves the old file as it was.
//
// A file larger than PROFILE_FILE_LIMIT is refused unread: it reads as
// missing and is never rewritten; nor is a write made that would take the
// file past that size.
namespace shtormal {

constexpr std::size_t PROFILE_VALUE_BUFFER = 260;
// Far beyond any list of names a player could gather (a hundred thousand
// names take about 3 MB).
constexpr std::uint64_t PROFILE_FILE_LIMIT = 16u << 20;
// How long a write waits for another game's write to the same folder.
inline constexpr std::chrono::milliseconds PROFILE_LOCK_PATIENCE{3000};

// One write of a value.
struct ProfileWrite {
    std::string section, key, value;
};
// How the lines a write adds end.  The name list's end in CR LF and follow
// each other; the settings file's end in LF, with a blank line before a new
// section, as that file has always been written.
struct IniLineStyle {
    const char* lineEnd = "\r\n";
    bool blankLineBeforeNewSection = false;
};
// Several writes in one read and one replacement of the file, ending with
// the bytes that the writes made one after the other would give.  False,
// and nothing written, when any one of them could not be written: the file
// exists but cannot be read or written, the folder refuses a new file, the
// disk is full, or a name or a value holds a line break (which would break
// the file's lines).
bool WriteProfileStrings(const std::vector<ProfileWrite>& writes, const std::filesystem::path& file);
class ProfileSnapshot;
using ProfileUpdate = std::function<std::vector<ProfileWrite>(const ProfileSnapshot&)>;
struct ProfileUpdateOutcome {
    enum class Result {
        Written,            // the new file is in place and on disk
        WrittenNotDurable,  // in place, but its folder could not be synced
        Unchanged,          // decide chose no writes
        TooLarge,           // the file is, or would become, larger than the limit
        Failed,             // nothing written: no lock, unreadable, read-only, disk full...
    };
    Result result = Result::Failed;
    int error = 0;  // an errno value for WrittenNotDurable and Failed
    // Every write chosen is in the file.
    bool Kept() const {
        return result == Result::Written || result == Result::WrittenNotDurable || result == Result::Unchanged;
    }
};
// A read-modify-write: reads the file under the lock of the folder it is
// really in, lets decide choose the writes from what the file holds, and
// makes them as WriteProfileStrings does.  No writes: nothing is touched.
ProfileUpdateOutcome UpdateProfile(const std::filesystem::path& file, const ProfileUpdate& decide);
// The writes applied to a file's bytes; nothing when one of them cannot be
// written (a name or a value as WriteProfileStrings refuses).
std::optional<std::string> ApplyProfileWrites(const std::string& bytes, const std::vector<ProfileWrite>& writes,
                                              const IniLineStyle& style = {});

// The file read once, for callers that look up many keys.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const std::filesystem::path& file);
    static ProfileSnapshot OfBytes(const std::string& bytes);
    ~ProfileSnapshot();
    std::string Get(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Every key line of the first matching section, in file order: the key
    // name as written and its value as it reads.
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
    // The file was refused for its size.
    bool TooLarge() const { return tooLarge_; }

    struct Line {
        std::string text;        // without its line end
        std::string terminator;  // "\r\n", "\n", or "" for a last line without one
    };

private:
    ProfileSnapshot() = default;
    std::vector<Line> lines_;
    bool tooLarge_ = false;
};

}  // namespace shtormal
