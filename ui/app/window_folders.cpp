#include "window_folders.h"

#include <QFile>

#include "records/name_list.h"
#include "window/game_window.h"

namespace shtormal {

namespace {

std::filesystem::path localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void handFoldersTo(ui::GameWindow& window, const GameFolders& folders) {
    window.setNamesFile(NamesFilePath(localPath(folders.namesFolder)));
    if (!folders.recordsFolder.isEmpty()) window.setRecordsFolder(localPath(folders.recordsFolder));
    window.setSoundFolders(folders.soundFolders);
}

}  // namespace shtormal
