/*
 * Builds the whole text in UTF-8 and converts it before the file is opened, so a line that code
 * page 1251 cannot hold throws and leaves an existing file as it was.
 */
#include "ui/tests/names_file.h"

#include <fstream>
#include <stdexcept>

#include "records/cp1251.h"

namespace shtormal::testing {

void writeNamesFile(const std::filesystem::path& file, const std::vector<std::string>& utf8Lines) {
    std::string text = "[Имена]\r\n";
    for (const std::string& line : utf8Lines) text += line + "\r\n";
    const Cp1251Conversion bytes = Utf8ToCp1251(text);
    if (!bytes.ok) throw std::invalid_argument("not code page 1251: " + text);
    // Binary mode keeps the CR LF pairs as written; text mode on Windows would add a second CR.
    std::ofstream out(file, std::ios::binary);
    out << bytes.bytes;
}

}  // namespace shtormal::testing
