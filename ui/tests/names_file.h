#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace shtormal::testing {

// Writes a Names.ini as the game keeps it: the section "Имена" with the
// given "key=value" lines, in code page 1251 with CR LF line ends.
void writeNamesFile(const std::filesystem::path& file, const std::vector<std::string>& utf8Lines);

}  // namespace shtormal::testing
