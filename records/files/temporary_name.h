#pragma once

#include <string>

#include "records/files/file_location.h"

// Inside the file library: the names of the game's temporaries (see
// TEMPORARY_PREFIX), alike on every platform.
namespace shtormal {

// ".shtormal-temporary-" and the file's name and a dash.
std::string TemporaryStart(const FileLocation& location);
// The start and six letters or digits, exactly as the game gives them.  Names
// on Windows ignore case, but ".SHTORMAL-TEMPORARY-REC.QRX-…" is no name the
// game gives, so it is no temporary of the game's either.
bool IsTemporaryName(const std::string& name, const std::string& start);
// A new name of that form, its letters at random.
std::string NewTemporaryName(const FileLocation& location);

// The clean-up's private folder, made beside the file for the moment it
// checks one left temporary (see RemoveLeftTemporaries): ".shtormal-removal-",
// the file's name, a dash and six letters or digits.
std::string RemovalStart(const FileLocation& location);
std::string NewRemovalName(const FileLocation& location);

}  // namespace shtormal
