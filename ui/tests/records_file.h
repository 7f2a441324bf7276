#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace shtormal::testing {

// Runs a test in a fresh temporary folder as the current directory, where
// the game keeps "Rec.qrx"; the old current directory comes back after.
class InTemporaryFolder {
public:
    InTemporaryFolder();
    ~InTemporaryFolder();
    InTemporaryFolder(const InTemporaryFolder&) = delete;
    InTemporaryFolder& operator=(const InTemporaryFolder&) = delete;

    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

// A record as the table holds it, from a UTF-8 name and result text: the
// position digit, two spaces, the name filled up to 17, a space, the result
// and LF; in code page 1251.
std::string makeRecord(int rowNumber, const std::string& utf8Name, const std::string& result);

// Writes "Rec.qrx" in the current directory: the records, scrambled with
// the table's key, one after the other.
void writeRecordsFile(const std::vector<std::string>& cp1251Records);
// The file's records, unscrambled, as UTF-8 text.
std::string readRecordsFileUtf8();

}  // namespace shtormal::testing
