/*
 * Gives tests a current directory of their own and a table of records in it. A record is built as
 * plain code page 1251 bytes, and only writing and reading the file apply the key.
 */
#include "ui/tests/records_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "records/cp1251.h"
#include "records/record_format.h"

namespace shtormal::testing {

InTemporaryFolder::InTemporaryFolder() : previous_(QDir::currentPath()) {
    if (!folder_.isValid() || !QDir::setCurrent(folder_.path())) throw std::runtime_error("no temporary folder");
}

// Leaves the folder before folder_, destroyed after this body, removes it.
InTemporaryFolder::~InTemporaryFolder() { QDir::setCurrent(previous_); }

std::string makeRecord(int rowNumber, const std::string& utf8Name, const std::string& result) {
    const Cp1251Conversion name = Utf8ToCp1251(utf8Name);
    if (!name.ok) throw std::invalid_argument("not code page 1251: " + utf8Name);
    std::string field = name.bytes;
    // Counts bytes, one a letter only after the conversion: "Иван" is 4 and gets 13 spaces, where
    // UTF-8 would count 8.
    field.resize(17, ' ');
    return std::to_string(rowNumber) + "  " + field + " " + result + "\n";
}

void writeRecordsFile(const std::vector<std::string>& cp1251Records) {
    std::string bytes;
    for (const std::string& record : cp1251Records)
        for (char c : record) bytes += static_cast<char>(c ^ RECORD_KEY);
    std::ofstream out("Rec.qrx", std::ios::binary);
    out << bytes;
}

std::string readRecordsFileUtf8() {
    std::ifstream in("Rec.qrx", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // XOR with the same key undoes itself.
    for (char& c : bytes) c = static_cast<char>(c ^ RECORD_KEY);
    return Cp1251ToUtf8(bytes);
}

}  // namespace shtormal::testing
