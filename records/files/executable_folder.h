#pragma once

#include <filesystem>

namespace shtormal {

// The folder that holds the running executable; the current folder when the
// system cannot tell.
std::filesystem::path ExecutableFolder();

}  // namespace shtormal
