/*
 * Walks through the parts an installation needs and prints a line for each, with a suffix where a
 * part fails. Every failure clears one running flag, but the later checks still run, so a single
 * call gives the full report. The checks do the real work of opening, parsing and loading, and can
 * therefore create the data folder and the records table.
 */
#include "ui/app/folder_check.h"

#include <QDir>
#include <QLibrary>

#include "records/name_list.h"
#include "records/records_file.h"
#include "ui/sound/sound_file.h"
#include "ui/sound/sound_files.h"
#include "ui/sound/wave_data.h"

namespace shtormal {

namespace {

// An empty folder stands for the current directory, so the bare file name is printed.
QString inFolder(const QString& folder, const char* name) {
    return folder.isEmpty() ? QString::fromUtf8(name) : QDir(folder).filePath(QString::fromUtf8(name));
}

// Read as the game reads it when the cue comes.
bool isPlayableWave(const QString& path) { return parseWave(readSoundFile(path).bytes).isValid(); }

}  // namespace

int checkFolders(const GameFolders& folders, QTextStream& out) {
    bool complete = true;
    out << "layout " << (folders.layout == GameLayout::Installed ? "installed" : "portable") << '\n';
    // With no data folder set there is no line for it, and the result is unaffected.
    if (!folders.userDataFolder.isEmpty()) {
        const bool made = makeUserDataFolder(folders);
        complete = complete && made;
        out << "data-folder " << folders.userDataFolder << (made ? "" : " cannot be made") << '\n';
    }
    // Only the path is reported; whether the file exists does not count towards the result.
    out << "names " << inFolder(folders.namesFolder, NAMES_FILE_NAME) << '\n';
    // The records table as the records view first opens it: made with the
    // default rows when missing.
    bool recordsOpen = false;
    // Opening can fail by returning false or by throwing; both leave recordsOpen false.
    try {
        RecordsFile records(folders.recordsFolder.isEmpty() ? CURRENT_FOLDER : localPath(folders.recordsFolder));
        recordsOpen = OpenRecords(records);
    } catch (const RecordsFileError&) {}
    complete = complete && recordsOpen;
    out << "records " << inFolder(folders.recordsFolder, RECORDS_FILE_NAME) << (recordsOpen ? "" : " cannot be opened")
        << '\n';
    for (const QString& name : gameSoundFileNames()) {
        const QString path = findSoundFile(folders.soundFolders, name);
        const bool playable = isPlayableWave(path);
        complete = complete && playable;
        out << "sound " << name << ' ' << path << (playable ? "" : " missing") << '\n';
    }
    QLibrary module(folders.audioModule);
    // resolve() loads the library first if needed, so null covers both a module that does not load
    // and one without this function.
    const bool loads = module.resolve("shtormal_create_audio_output") != nullptr;
    complete = complete && loads;
    out << "audio-module " << folders.audioModule << (loads ? "" : " missing") << '\n';
    return complete ? 0 : 1;
}

}  // namespace shtormal
