#include "window_folders.h"

#include <QFile>

#include "records/name_list.h"
#include "window/game_window.h"

namespace shtormal {

namespace {

std::filesystem::path LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void HandFoldersTo(ui::GameWindow& window, const GameFolders& folders) {
    window.setNamesFile(NamesFilePath(LocalPath(folders.namesFolder)));
    if (!folders.recordsFolder.isEmpty()) window.setRecordsFolder(LocalPath(folders.recordsFolder));
    window.setSoundFolders(folders.soundFolders);
}

}  // namespace shtormal
