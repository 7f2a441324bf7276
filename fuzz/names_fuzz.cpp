// The INI reader and writer and the name list on any Names.ini.  Parts cut
// at "\0\0": the file, the name entered, then sections, keys and values of
// writes, three by three.  Beside the list stand the player's own files
// named like the game's; they stay.  A name the welcome dialog lets through
// that the list keeps is the last player's when the list is read again, and
// a second Start with it changes nothing.
#include "fuzz/fuzz_support.h"
#include "records/name_list.h"
#include "records/player_name_check.h"
#include "records/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shtormal;
    using namespace shtormal::fuzz;
    const std::vector<std::string> parts =
        SplitInput(std::string_view(reinterpret_cast<const char*>(data), size), std::string_view("\0\0", 2));
    const std::string& bytes = parts[0];
    const std::string name = parts.size() > 1 ? parts[1] : std::string("Иван");

    // Writes made together give the bytes of the writes made one by one, and
    // each value reads back as written.
    std::vector<ProfileWrite> writes;
    for (std::size_t i = 2; i + 2 < parts.size(); i += 3) writes.push_back({parts[i], parts[i + 1], parts[i + 2]});
    const std::optional<std::string> together = ApplyProfileWrites(bytes, writes);
    std::optional<std::string> oneByOne = bytes;
    for (const ProfileWrite& w : writes)
        if (oneByOne) oneByOne = ApplyProfileWrites(*oneByOne, {w});
    if (together != oneByOne) Fail("writes together differ from writes one by one");
    if (together && !writes.empty()) {
        const ProfileWrite& last = writes.back();
        std::string expected = last.value.substr(0, PROFILE_VALUE_BUFFER - 1);
        if (ProfileSnapshot::OfBytes(*together).Get(last.section, last.key, "") != expected)
            Fail("a written value does not read back");
    }

    // The first Start with the name.
    ClearScratchFolder();
    const std::filesystem::path folder = ScratchFolder() / "a";
    const std::filesystem::path list = NamesFilePath(folder);
    std::filesystem::create_directory(folder);
    WriteFileBytes(list, bytes);
    PutLookAlikes(folder, NAMES_FILE_NAME);
    const WelcomeList before = ReadWelcomeList(list);
    if (before.names.size() > static_cast<std::size_t>(MAX_LISTED_NAMES) + (bytes.size() / 4) + 1)
        Fail("more names listed than the file can hold");
    const SettledName settled = SettleAndStorePlayerName(name, list);
    if (settled.name != (name.empty() ? std::string(UNNAMED_PLAYER) : name)) Fail("the settled name is not the name");
    if (!name.empty() && CheckPlayerName(name).Ok() && settled.storage == NameStorage::Stored) {
        if (ReadWelcomeList(list).playerName != name) Fail("the stored name is not the last player's");
        const std::string once = ReadFileBytes(list);
        if (SettleAndStorePlayerName(name, list).storage != NameStorage::Stored) Fail("a second Start lost the name");
        if (ReadFileBytes(list) != once) Fail("a second Start with the same name changed the list");
    }
    if (NamesBesideLookAlikes(folder, NAMES_FILE_NAME) != std::vector<std::string>{NAMES_FILE_NAME})
        Fail("a temporary was left");
    CheckLookAlikes(folder, NAMES_FILE_NAME);
    ReadWelcomeList(list);
    return 0;
}
