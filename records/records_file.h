#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The records file "Rec.qrx" in a given folder (the current directory
// unless the program keeps its data elsewhere), read and written in
// binary mode so that the bytes on disk are the same everywhere; the
// text-mode rules that matter are applied here (0x1A ends the data, CR LF
// reads as LF, the line ends at the first LF, 0x00 ends the text).
//
// The file is never shared: an open handle holds an exclusive advisory lock
// (flock) for as long as it is open, and an open that finds the file locked
// by another handle or another running game fails.
namespace shtormal {

class RecordsFrontEnd;

inline constexpr const char* RECORDS_FILE_NAME = "Rec.qrx";

// An input or output error of the file layer (a failed read or write on an
// open handle).  Failed opens are not errors; they return false.
class RecordsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RecordsOpenMode {
    Existing,  // read and write; fails when the file is missing
    Create,    // read and write; creates the file or empties it
};

// The folder of "Rec.qrx" when the program names none.
inline const std::filesystem::path CURRENT_FOLDER{"."};

// One open of "Rec.qrx" in one folder.  Closes the file (and drops the lock)
// when it goes.
class RecordsFile {
public:
    explicit RecordsFile(std::filesystem::path folder = CURRENT_FOLDER) : folder_(std::move(folder)) {}
    ~RecordsFile();
    RecordsFile(const RecordsFile&) = delete;
    RecordsFile& operator=(const RecordsFile&) = delete;

    // Fails when the file cannot be opened in that mode or is in use.
    bool Open(RecordsOpenMode mode);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // One line from the current position, as a text-mode read gives it.
    // False when the data ended before any character was read.
    bool ReadString(std::string& line);
    // Writes the bytes at the current position.  Throws RecordsFileError.
    void WriteString(const std::string& bytes);
    // Cuts the file at the current position.  Throws RecordsFileError.
    void TruncateHere();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path Path() const { return folder_ / RECORDS_FILE_NAME; }

private:
    std::filesystem::path folder_;
    int fd_ = -1;
};

// Opens "Rec.qrx" existing; when that fails, creates it with the defaults.
bool OpenRecords(RecordsFile& file);
// On a handle opened with Create: writes the nine scrambled defaults, closes
// and reopens the file existing.  False when the reopening fails.
bool CreateDefaultRecords(RecordsFile& file);
// One line of the file; ok is false when the data ended before any character.
struct RecordsRead {
    std::string text;  // scrambled
    bool ok = false;
};
RecordsRead ReadRecordsText(RecordsFile& file);
// The damage message, close, delete "Rec.qrx".  False when the damaged file
// is still there afterwards (it could not be deleted).
bool ResetRecordsFile(RecordsFile& file, RecordsFrontEnd& ui);
// Opens "Rec.qrx" in the folder existing and writes the nine records
// (unscrambled, 24 characters each) scrambled from its start, and cuts
// anything the file held beyond them.  False when the open fails.
// Throws RecordsFileError on a failed write.
bool WriteRecords(const std::vector<std::string>& records, const std::filesystem::path& folder = CURRENT_FOLDER);

// Which caller reads the table: the end of a won game tests every result and
// uses its own message texts; the records view does not test results.
enum class RecordsReader { Qualification, RecordsView };

// Open with defaults, length test with damage recovery, read-failure test,
// and for the qualification the result test with damage recovery.  Shows the
// caller's messages.  On success gives the nine records, unscrambled.
// Gives up with the caller's open-failure message when a damaged file cannot
// be removed.  Throws RecordsFileError on an input or output error.
bool ReadTestedRecords(RecordsReader reader, RecordsFrontEnd& ui, std::vector<std::string>& records,
                       const std::filesystem::path& folder = CURRENT_FOLDER);

}  // namespace shtormal
