#include "ui/app/folder_check.h"

#include "records/name_list.h"
#include "records/records_file.h"
#include "ui/language/shown_path.h"
#include "ui/sound/audio_module.h"
#include "ui/sound/sound_file.h"
#include "ui/sound/sound_files.h"
#include "ui/sound/wave_data.h"

namespace shtormal {

namespace {

// A file of a folder as the report names it: the current folder's without
// a folder.
std::filesystem::path inFolder(const std::filesystem::path& folder, const char* name) {
    return folder.empty() || folder == "." ? std::filesystem::path(name) : folder / name;
}

// Read as the game reads it when the cue comes.
bool isPlayableWave(const std::filesystem::path& path) { return parseWave(readSoundFile(path).bytes).isValid(); }

}  // namespace

int checkFolders(const GameFolders& folders, QTextStream& out) {
    bool complete = true;
    out << "layout " << (folders.layout == GameLayout::Installed ? "installed" : "portable") << '\n';
    if (folders.userDataFolder) {
        const bool made = makeUserDataFolder(folders);
        complete = complete && made;
        out << "data-folder " << shownPath(*folders.userDataFolder) << (made ? "" : " cannot be made") << '\n';
    } else if (!folders.keepsFiles()) {
        // Neither XDG_DATA_HOME nor HOME names a folder.
        complete = false;
        out << "data-folder none: no file is kept\n";
    }
    if (folders.namesFolder) out << "names " << shownPath(inFolder(*folders.namesFolder, NAMES_FILE_NAME)) << '\n';
    // The records table as the records view first opens it: made with the
    // default rows when missing.
    if (folders.recordsFolder) {
        bool recordsOpen = false;
        try {
            RecordsFile records(*folders.recordsFolder);
            recordsOpen = OpenRecords(records);
        } catch (const RecordsFileError&) {}
        complete = complete && recordsOpen;
        out << "records " << shownPath(inFolder(*folders.recordsFolder, RECORDS_FILE_NAME))
            << (recordsOpen ? "" : " cannot be opened") << '\n';
    }
    for (const QString& name : gameSoundFileNames()) {
        const std::filesystem::path path = findSoundFile(folders.soundFolders, name.toStdString());
        const bool playable = isPlayableWave(path);
        complete = complete && playable;
        out << "sound " << name << ' ' << shownPath(path) << (playable ? "" : " missing") << '\n';
    }
    QString error;
    const bool loads = loadAudioModule(folders.audioModule, error) != nullptr;
    complete = complete && loads;
    out << "audio-module " << shownPath(folders.audioModule) << (loads ? "" : " missing") << '\n';
    return complete ? 0 : 1;
}

}  // namespace shtormal
