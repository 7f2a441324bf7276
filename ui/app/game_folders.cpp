#include "ui/app/game_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
bool holdsGameSounds(const QString& folder) {
    for (const QString& name : gameSoundFileNames())
        if (holdsName(folder, name)) return true;
    return false;
}

// An unset, empty or relative $XDG_DATA_HOME stands for ~/.local/share.
QString dataHome(const StartPlaces& places) {
    if (!places.xdgDataHome.isEmpty() && QDir::isAbsolutePath(places.xdgDataHome))
        return QDir::cleanPath(places.xdgDataHome);
    return QDir::cleanPath(places.home + QStringLiteral("/.local/share"));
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
    return {QFile::decodeName(ExecutableFolder().c_str()), qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()};
}

GameFolders chooseGameFolders(const StartPlaces& places) {
    const QDir bin(places.executableFolder);
    GameFolders folders;
    if (holdsGameSounds(places.executableFolder)) {
        folders.layout = GameLayout::Portable;
        folders.namesFolder = places.executableFolder;
        folders.soundFolders = {QString()};
        folders.audioModule = bin.filePath(QString::fromUtf8(AUDIO_MODULE));
        return folders;
    }
    folders.layout = GameLayout::Installed;
    folders.userDataFolder = dataHome(places) + QStringLiteral("/shtormal");
    folders.namesFolder = folders.userDataFolder;
    folders.recordsFolder = folders.userDataFolder;
    folders.soundFolders = {folders.userDataFolder, QDir::cleanPath(bin.filePath(QString::fromUtf8(BIN_TO_SOUNDS)))};
    folders.audioModule =
        QDir::cleanPath(bin.filePath(QString::fromUtf8(BIN_TO_MODULES))) + u'/' + QString::fromUtf8(AUDIO_MODULE);
    return folders;
}

std::filesystem::path localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool makeUserDataFolder(const GameFolders& folders) {
    if (folders.userDataFolder.isEmpty()) return true;
    const QFileInfo info(folders.userDataFolder);
    if (info.isDir()) return true;
    if (!QDir().mkpath(folders.userDataFolder)) return false;
    return QFile::setPermissions(folders.userDataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace shtormal
