#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The list of player names, Names.ini (beside the executable when the game
// runs from its own folder, in the player's data folder when installed), and
// the welcome dialog's steps that do not need the widget.  Names here are UTF-8;
// the file holds them in code page 1251.
//
// Section "Имена": "Кол" the number of names, "Имя1".."ИмяN" the names in the
// order they were added, "Посл" the last player who gave a name.
namespace shtormal {

inline constexpr const char* UNNAMED_PLAYER = "Безымянный";  // never stored
inline constexpr const char* NAMES_FILE_NAME = "Names.ini";

// Names.ini in the given folder.
std::filesystem::path NamesFilePath(const std::filesystem::path& folder);

// What the welcome dialog shows when it starts.
struct WelcomeList {
    // The combo box's list in its sorted order; missing entries are empty lines.
    std::vector<std::string> names;
    // playerName after the start: "Посл", else the last entry read, else empty.
    std::string playerName;
    // The entry selected by the prefix match, or -1.
    int selectedIndex = -1;
    // What the entry field shows: the selected entry, else playerName.
    std::string entryText;
    // A message for the player when the file was refused (it is too large
    // to be a list of names); empty otherwise.
    std::string problem;
};

// Reads the list (steps of the dialog's start).  A file that cannot be read
// gives an empty list.  A "Кол" beyond MAX_LISTED_NAMES and beyond the last
// entry present counts as the number of that last entry, so a damaged count
// neither floods the list nor sends new names where they are never listed.
constexpr int MAX_LISTED_NAMES = 1000;
WelcomeList ReadWelcomeList(const std::filesystem::path& namesFile);

// Sorts the list in the sorted combo box's order: alphabetical without
// regard to letter case (Ё right after Е); equal names keep their order.
void SortNames(std::vector<std::string>& names);
// The name list's prefix match: the first entry that begins with the
// prefix, ignoring letter case; -1 when none does.  An empty prefix matches
// the first entry.
int SelectStringIndex(const std::vector<std::string>& list, const std::string& prefix);

// What became of the settled name in the file.
enum class NameStorage {
    Stored,          // in the file (or there already)
    NothingToStore,  // "Безымянный", or a name code page 1251 cannot hold
    NotStored,       // the file could not be written: the player is to be told
    FileTooLarge,    // the file is, or would become, too large: NamesFileTooLargeMessage
};
struct SettledName {
    std::string name;
    NameStorage storage = NameStorage::NothingToStore;
    // For the program's log: the name is stored, but a power cut could still
    // undo it.  Empty otherwise.
    std::string logWarning;
};
// The first press of Start after the welcome dialog ended with OK: an empty
// name becomes "Безымянный"; a name not yet listed is added as the next
// entry and "Кол" updated, and "Посл" becomes the name.  Nothing is written
// for "Безымянный" or for a name that code page 1251 cannot hold; a file
// that cannot be written is left alone.  The file is read and written once,
// under its folder's lock, so a kill or a second game cannot leave half of
// it.
SettledName SettleAndStorePlayerName(const std::string& enteredName, const std::filesystem::path& namesFile);
// The same name, for a run that keeps no name list: nothing is read or
// written.
std::string SettlePlayerName(const std::string& enteredName);
// The message of WelcomeList::problem for a file refused for its size.
std::string NamesFileTooLargeMessage(const std::filesystem::path& namesFile);

}  // namespace shtormal
