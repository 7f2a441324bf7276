#pragma once

#include <QTextStream>

#include "ui/app/game_folders.h"

namespace shtormal {

// "shtormal --check-folders": for checking an installation.  Prints the
// layout this run chose, where the game keeps Names.ini and Rec.qrx, the file
// each sound file's name stands for and whether the game can play it, and
// whether the audio module loads; makes the data folder and the records
// table (with the default rows) as the game does at their first use.  Gives 0 when every part is
// there, 1 otherwise.
int checkFolders(const GameFolders& folders, QTextStream& out);

}  // namespace shtormal
