#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

namespace shtormal {

// Where one run of the game keeps its files and finds its sounds.
//
// Portable: the executable's folder holds the sound files (the build's game
// folder, or an unpacked copy).  Names.ini is kept beside the executable;
// Rec.qrx and the sound files are in the current folder.
//
// Installed: Rec.qrx and Names.ini are kept in the player's own data folder
// $XDG_DATA_HOME/shtormal (~/.local/share/shtormal by default); the sound
// files come from the installed share/shtormal, unless the player's folder
// holds one of the same name.
enum class GameLayout { Portable, Installed };

struct GameFolders {
    GameLayout layout = GameLayout::Portable;
    QString namesFolder;       // holds Names.ini
    QString recordsFolder;     // holds Rec.qrx; empty: the current folder
    QStringList soundFolders;  // searched in order; empty: the current folder
    QString audioModule;       // the sound module, without its file suffix
    QString userDataFolder;    // made at start-up; empty when portable
};

// What the choice depends on.
struct StartPlaces {
    QString executableFolder;
    QString xdgDataHome;  // as set in the environment, possibly empty
    QString home;
};

// The names of the four sound files, in the order of their cues.
QStringList gameSoundFileNames();

StartPlaces startPlacesOfThisRun();
GameFolders chooseGameFolders(const StartPlaces& places);
// A folder or file of the game as the name list and the records table take
// it: in the file system's own encoding.
std::filesystem::path localPath(const QString& path);

// The installed layout's data folder: made when missing, readable by the
// player alone.  False when it cannot be made.
bool makeUserDataFolder(const GameFolders& folders);

}  // namespace shtormal
