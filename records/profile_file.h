#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A reader and writer of INI ("private profile") files that behaves as the
// Windows profile service the name list was made for.  All text is code page
// 1251 bytes, section and key names included.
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
// reading is written in double quotes, so it reads back as it was.  The new file is
// written beside the old one and renamed over it, so a failed write leaves
// the old file as it was.
namespace shtormal {

constexpr std::size_t PROFILE_VALUE_BUFFER = 260;

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    const std::filesystem::path& file);

// False when nothing was written: the file exists but cannot be read or
// written, the folder refuses a new file, the disk is full, or a name or the
// value holds a line break (which would break the file's lines).
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file);

// The file read once, for callers that look up many keys.  Reads as
// GetPrivateProfileString does.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const std::filesystem::path& file);
    std::string Get(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Every key line of the first matching section, in file order: the key
    // name as written and its value as it reads.
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

private:
    std::string bytes_;
};

}  // namespace shtormal
