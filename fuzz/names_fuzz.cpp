// The INI reader and writer and the name list on any Names.ini.  Parts cut
// at "\0\0": the file, the name entered, then sections, keys and values of
// writes, three by three.  Beside the list stand the player's own files
// named like the game's; they stay.
#include "fuzz/fuzz_support.h"
#include "records/name_list.h"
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

    // The Start press in one write and in separate writes ends the same.
    ClearScratchFolder();
    const std::filesystem::path a = ScratchFolder() / "a", b = ScratchFolder() / "b";
    std::filesystem::create_directory(a);
    std::filesystem::create_directory(b);
    WriteFileBytes(NamesFilePath(a), bytes);
    WriteFileBytes(NamesFilePath(b), bytes);
    for (const std::filesystem::path& folder : {a, b}) PutLookAlikes(folder, NAMES_FILE_NAME);
    const WelcomeList list = ReadWelcomeList(NamesFilePath(a));
    if (list.names.size() > static_cast<std::size_t>(MAX_LISTED_NAMES) + (bytes.size() / 4) + 1)
        Fail("more names listed than the file can hold");
    const std::string settledA = SettleAndStorePlayerName(name, NamesFilePath(a)).name;
    const std::string settledB = SettlePlayerName(name, NamesFilePath(b));
    StoreLastPlayer(settledB, NamesFilePath(b));
    if (settledA != settledB) Fail("the settled names differ");
    if (ReadFileBytes(NamesFilePath(a)) != ReadFileBytes(NamesFilePath(b)))
        Fail("one write and separate writes differ");
    for (const std::filesystem::path& folder : {a, b}) {
        if (NamesBesideLookAlikes(folder, NAMES_FILE_NAME) != std::vector<std::string>{NAMES_FILE_NAME})
            Fail("a temporary was left");
        CheckLookAlikes(folder, NAMES_FILE_NAME);
    }
    ReadWelcomeList(NamesFilePath(a));
    return 0;
}
