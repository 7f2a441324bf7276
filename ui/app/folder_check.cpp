#include "folder_check.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

#include "engine/texts.h"
#include "records/name_list.h"
#include "records/records_file.h"
#include "sound/sound_files.h"
#include "sound/wave_data.h"

namespace shtormal {

namespace {

QString InFolder(const QString& folder, const char* name) {
    return folder.isEmpty() ? QString::fromUtf8(name) : QDir(folder).filePath(QString::fromUtf8(name));
}

bool IsPlayableWave(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ParseWave(file.readAll()).IsValid();
}

}  // namespace

int CheckFolders(const GameFolders& folders, QTextStream& out) {
    bool complete = true;
    out << "layout " << (folders.layout == GameLayout::Installed ? "installed" : "portable") << '\n';
    if (!folders.userDataFolder.isEmpty()) {
        const bool made = MakeUserDataFolder(folders);
        complete = complete && made;
        out << "data-folder " << folders.userDataFolder << (made ? "" : " cannot be made") << '\n';
    }
    out << "names " << InFolder(folders.namesFolder, NAMES_FILE_NAME) << '\n';
    out << "records " << InFolder(folders.recordsFolder, RECORDS_FILE_NAME) << '\n';
    for (const char* name : {texts::kVictorySound, texts::kDefeatSound, texts::kRunWonSound, texts::kRunNotWonSound}) {
        const QString path = FindSoundFile(folders.soundFolders, QString::fromUtf8(name));
        const bool playable = IsPlayableWave(path);
        complete = complete && playable;
        out << "sound " << name << ' ' << path << (playable ? "" : " missing") << '\n';
    }
    QLibrary module(folders.audioModule);
    const bool loads = module.resolve("shtormal_create_audio_output") != nullptr;
    complete = complete && loads;
    out << "audio-module " << folders.audioModule << (loads ? "" : " missing") << '\n';
    return complete ? 0 : 1;
}

}  // namespace shtormal
