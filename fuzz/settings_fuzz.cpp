// The settings file on any shtormal.ini.  Parts cut at "\0\0": the file,
// then sections, keys and values of writes, three by three.  A file the
// game reads as its settings takes every write; afterwards it still reads
// as settings, holds each value written, and keeps every line the writes
// did not name, in its order.  A file the game does not read as its
// settings is never written.  Beside it stand the player's own files named
// like the game's; they stay.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "records/cp1251.h"
#include "records/settings_file.h"

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shtormal;
    using namespace shtormal::fuzz;
    const std::vector<std::string> parts =
        SplitInput(std::string_view(reinterpret_cast<const char*>(data), size), std::string_view("\0\0", 2));
    const std::string& bytes = parts[0];
    // Writes of the game's kind: plain names, values without line breaks.
    std::vector<ProfileWrite> writes;
    for (std::size_t i = 1; i + 2 < parts.size(); i += 3) writes.push_back({parts[i], parts[i + 1], parts[i + 2]});

    ClearScratchFolder();
    const std::filesystem::path file = ScratchFolder() / SETTINGS_FILE_NAME;
    WriteFileBytes(file, bytes);
    PutLookAlikes(ScratchFolder(), SETTINGS_FILE_NAME);
    const SettingsFileRead read = ReadSettingsFile(file);
    if ((read.state == SettingsFileState::Read) != LooksLikeSettings(bytes) && bytes.size() <= SETTINGS_FILE_LIMIT)
        Fail("a file is read as settings exactly when it looks like them");
    const SettingsWriteOutcome written = WriteSettingsFile(file, writes);
    const std::string after = ReadFileBytes(file);
    if (read.state != SettingsFileState::Read) {
        if (written.Kept() || after != bytes) Fail("a file the game does not read as its settings was written");
    } else if (written.Kept()) {
        if (!LooksLikeSettings(after)) Fail("a written file no longer reads as settings");
        const SettingsFileRead again = ReadSettingsFile(file);
        for (std::size_t i = 0; i < writes.size(); ++i) {
            const ProfileWrite& w = writes[i];
            const bool writtenAgain = std::any_of(
                writes.begin() + static_cast<std::ptrdiff_t>(i) + 1, writes.end(), [&w](const ProfileWrite& later) {
                    return Cp1251EqualNoCase(later.section, w.section) && Cp1251EqualNoCase(later.key, w.key);
                });
            if (!writtenAgain && again.settings.Get(w.section, w.key, "\n") != w.value)
                Fail("a written value does not read back");
        }
        // Every line of the old file is still there, in its order, but for
        // the values changed.
        const std::vector<std::string> old = Lines(bytes), now = Lines(after);
        std::size_t at = 0;
        for (const std::string& line : old) {
            while (at < now.size() && now[at] != line &&
                   now[at].substr(0, now[at].find('=')) != line.substr(0, line.find('=')))
                ++at;
            if (at == now.size()) Fail("a line of the player's is gone");
            ++at;
        }
    } else if (after != bytes) {
        Fail("a failed write changed the file");
    }
    if (NamesBesideLookAlikes(ScratchFolder(), SETTINGS_FILE_NAME) != std::vector<std::string>{SETTINGS_FILE_NAME})
        Fail("a temporary was left");
    CheckLookAlikes(ScratchFolder(), SETTINGS_FILE_NAME);
    return 0;
}
