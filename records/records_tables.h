#pragma once

#include "engine/level.h"
#include "records/records_file.h"

// Each level of play keeps its own records table, in the same format and
// the same folder: the normal level's is the game's first table, Rec.qrx,
// which stays as it always was; the others carry their level's name, so the
// three lie side by side in a listing of the folder, each with the
// extension the game's tables have.
namespace shtormal {

constexpr const char* RecordsFileName(Level level) {
    switch (level) {
        case Level::Easy: return "Rec-easy.qrx";
        case Level::Normal: return RECORDS_FILE_NAME;
        case Level::Strong: return "Rec-strong.qrx";
    }
    return RECORDS_FILE_NAME;
}

}  // namespace shtormal
