#include "ui/app/game_folders.h"

#include <QDir>
#include <cstdlib>
#include <system_error>

#include "engine/game_view.h"
#include "records/files/executable_folder.h"
#include "ui/sound/sound_files.h"

namespace shtormal {

namespace {

// Relative to the executable's folder; set by the build from the install
// folders, so that an installed tree may move as a whole.
constexpr const char* BIN_TO_SOUNDS = SHTORMAL_BIN_TO_SOUNDS;
constexpr const char* BIN_TO_MODULES = SHTORMAL_BIN_TO_MODULES;
constexpr const char* AUDIO_MODULE = "shtormal-audio";

// The names decide, whatever stands under them: a sound file that is a FIFO
// or a link to a device keeps the game portable and gets its own message
// when it is played, instead of sending the player's files elsewhere.
bool holdsGameSounds(const std::filesystem::path& folder) {
    for (const QString& name : gameSoundFileNames())
        if (holdsName(folder, name.toStdString())) return true;
    return false;
}

// An absolute $XDG_DATA_HOME, else $HOME/.local/share when HOME is absolute;
// none when neither names a folder.
std::optional<std::filesystem::path> dataHome(const StartPlaces& places) {
    if (places.xdgDataHome.is_absolute()) return places.xdgDataHome.lexically_normal();
    if (places.home.is_absolute()) return (places.home / ".local" / "share").lexically_normal();
    return std::nullopt;
}

// A folder below another, named by a path relative to it, without "..".
std::filesystem::path below(const std::filesystem::path& folder, const char* relative) {
    return (folder / std::filesystem::path(relative)).lexically_normal();
}

// A variable of the environment as the system gives it: bytes on Linux,
// UTF-16 on Windows.  Empty when unset.
std::filesystem::path environmentPath(const char* name) {
#ifdef _WIN32
    return std::filesystem::path(qEnvironmentVariable(name).toStdWString());
#else
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
#endif
}

}  // namespace

QStringList gameSoundFileNames() {
    QStringList names;
    for (Cue cue : {Cue::Victory, Cue::Defeat, Cue::RunWon, Cue::RunNotWon})
        names.append(QString::fromUtf8(CueFileName(cue)));
    return names;
}

StartPlaces startPlacesOfThisRun() {
    // The file library's answer, the same one the name list is found by.
#ifdef _WIN32
    const std::filesystem::path home = QDir::homePath().toStdWString();
#else
    const std::filesystem::path home = environmentPath("HOME");
#endif
    return {ExecutableFolder(), environmentPath("XDG_DATA_HOME"), home, environmentPath("XDG_CONFIG_HOME")};
}

GameFolders chooseGameFolders(const StartPlaces& places) {
    const std::filesystem::path& bin = places.executableFolder;
    GameFolders folders;
    if (holdsGameSounds(bin)) {
        folders.layout = GameLayout::Portable;
        folders.namesFolder = bin;
        folders.recordsFolder = std::filesystem::path(".");
        folders.soundFolders = {std::filesystem::path()};
        folders.audioModule = bin / AUDIO_MODULE;
        return folders;
    }
    folders.layout = GameLayout::Installed;
    if (const std::optional<std::filesystem::path> data = dataHome(places)) {
        folders.userDataFolder = *data / "shtormal";
        folders.namesFolder = folders.userDataFolder;
        folders.recordsFolder = folders.userDataFolder;
        folders.soundFolders.push_back(*folders.userDataFolder);
    }
    folders.soundFolders.push_back(below(bin, BIN_TO_SOUNDS));
    folders.audioModule = below(bin, BIN_TO_MODULES) / AUDIO_MODULE;
    return folders;
}

bool makeUserDataFolder(const GameFolders& folders) {
    if (!folders.userDataFolder) return true;
    const std::filesystem::path& folder = *folders.userDataFolder;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    if (!std::filesystem::create_directories(folder, error) && !std::filesystem::is_directory(folder, error))
        return false;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
    return !error;
}

}  // namespace shtormal
