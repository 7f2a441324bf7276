/*
 * Passes the folders chosen for a run on to the game window's setters.
 */
#include "ui/app/window_folders.h"

#include "records/name_list.h"
#include "ui/window/game_window.h"

namespace shtormal {

void handFoldersTo(ui::GameWindow& window, const GameFolders& folders) {
    // Without a names folder the window is told there is no names file.
    window.setNamesFile(folders.namesFolder ? std::optional(NamesFilePath(*folders.namesFolder)) : std::nullopt);
    window.setRecordsFolder(folders.recordsFolder);
    window.setSoundFolders(folders.soundFolders);
}

}  // namespace shtormal
