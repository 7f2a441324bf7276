#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

namespace shtormal {

// Where one run of the game keeps its files and finds its sounds.
//
// Portable: the executable's folder holds the sound files (the build's game
// folder, or an unpacked copy).  Names.ini is kept beside the executable;
// Rec.qrx and the sound files are in the current folder.
//
// Installed: Rec.qrx and Names.ini are kept in the player's own data folder
// $XDG_DATA_HOME/shtormal ($HOME/.local/share/shtormal when XDG_DATA_HOME is
// unset, empty or relative); the sound files come from the installed
// share/shtormal, unless the player's folder holds one of the same name.
// With neither an absolute XDG_DATA_HOME nor an absolute HOME there is no
// data folder: the run keeps no file, rather than write under "/".
//
// Every folder is the file system's own name for it, byte for byte: a name
// that is no UTF-8 (code page 1251 bytes, say) is kept as it is.
enum class GameLayout { Portable, Installed };

struct GameFolders {
    GameLayout layout = GameLayout::Portable;
    // Hold Names.ini and Rec.qrx ("." is the current folder); none when the
    // run keeps no file.
    std::optional<std::filesystem::path> namesFolder;
    std::optional<std::filesystem::path> recordsFolder;
    // Searched in order; an empty path is the current folder.
    std::vector<std::filesystem::path> soundFolders;
    // The sound module, without its file suffix.
    std::filesystem::path audioModule;
    // Made at start-up; none when portable, or when there is none to make.
    std::optional<std::filesystem::path> userDataFolder;

    bool keepsFiles() const { return namesFolder.has_value(); }
};

// What the choice depends on, as the system gives it.
struct StartPlaces {
    std::filesystem::path executableFolder;
    std::filesystem::path xdgDataHome;    // empty when unset or empty
    std::filesystem::path home;           // empty when unset or empty
    std::filesystem::path xdgConfigHome;  // empty when unset or empty
};

// The names of the four sound files, in the order of their cues.
QStringList gameSoundFileNames();

StartPlaces startPlacesOfThisRun();
GameFolders chooseGameFolders(const StartPlaces& places);

// The installed layout's data folder: made when missing, readable by the
// player alone.  False when it cannot be made.
bool makeUserDataFolder(const GameFolders& folders);

}  // namespace shtormal
