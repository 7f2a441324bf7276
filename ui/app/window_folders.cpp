/*
 * Passes three folder settings on to the window; an empty records folder makes no call, so the
 * window keeps its own.
 */
#include "ui/app/window_folders.h"

#include "records/name_list.h"
#include "ui/window/game_window.h"

namespace shtormal {

void handFoldersTo(ui::GameWindow& window, const GameFolders& folders) {
    window.setNamesFile(NamesFilePath(localPath(folders.namesFolder)));
    if (!folders.recordsFolder.isEmpty()) window.setRecordsFolder(localPath(folders.recordsFolder));
    window.setSoundFolders(folders.soundFolders);
}

}  // namespace shtormal
