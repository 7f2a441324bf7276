#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "records/files/file.h"
#include "records/files/folder_lock.h"
#include "records/warning_sink.h"

// The records file "Rec.qrx" in a given folder (the current directory
// unless the program keeps its data elsewhere; each level of play keeps a
// table of its own beside it, see records_tables.h), read and written in
// binary mode so that the bytes on disk are the same everywhere; the
// text-mode rules that matter are applied here (0x1A ends the data, CR LF
// reads as LF, the line ends at the first LF, 0x00 ends the text).
//
// The file is never shared: whoever reads the table to change it holds the
// folder's lock (see FolderLock) until the change is on disk, and a game
// that finds the table in use by another fails to open it.  The table is
// never written over in place: a new file replaces it whole, so a kill at
// any moment leaves the old table or the new one.  A symbolic link named
// "Rec.qrx" is followed; its target is read and replaced.
namespace shtormal {

class RecordsFrontEnd;

inline constexpr const char* RECORDS_FILE_NAME = "Rec.qrx";

// How long a game waits for another one to finish with the table before it
// takes the table as in use.
inline constexpr std::chrono::milliseconds RECORDS_LOCK_PATIENCE{500};

// An input or output error of the file layer (a failed read or write on an
// open handle).  Failed opens are not errors; they return false.
class RecordsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RecordsOpenMode {
    Existing,  // fails when the file is missing, read-only or not a regular file
    Create,    // succeeds only when there is no file; CreateDefaultRecords makes it
};

// The folder of "Rec.qrx" when the program names none.
inline const std::filesystem::path CURRENT_FOLDER{"."};

// One open of "Rec.qrx" in one folder.  Takes the lock of the folder the
// table is really in at the first open unless the caller lends one it holds;
// closes the file and lets go of its own lock when it goes.  A change that is
// in place but could not be made durable is reported to warnings, if given.
class RecordsFile {
public:
    explicit RecordsFile(std::filesystem::path folder = CURRENT_FOLDER, FolderLock* heldLock = nullptr,
                         WarningSink* warnings = nullptr, std::string fileName = RECORDS_FILE_NAME)
        : folder_(std::move(folder)), lent_(heldLock), warnings_(warnings), name_(std::move(fileName)) {}
    ~RecordsFile() { Close(); }
    RecordsFile(const RecordsFile&) = delete;
    RecordsFile& operator=(const RecordsFile&) = delete;

    // Fails when the file cannot be opened in that mode or is in use.
    bool Open(RecordsOpenMode mode);
    // Closes the file and lets go of a lock it took itself.
    void Close();
    // Closes the file and keeps the lock.
    void CloseFile();

    // One line from the current position, as a text-mode read gives it.
    // False when the data ended before any character was read.  Throws
    // RecordsFileError when the reading fails.
    bool ReadString(std::string& line);

    const std::filesystem::path& Folder() const { return folder_; }
    // The file as the game names it.
    std::filesystem::path Path() const { return folder_ / name_; }
    const std::string& Name() const { return name_; }
    bool Creating() const { return creating_; }
    // The file opened existing; its permissions.
    File& Handle() { return file_; }
    FilePermissions Permissions() const { return permissions_; }
    // The table really read and written, links followed; only once opened.
    const FileLocation& Location() const { return Lock().Location(); }
    WarningSink* Warnings() const { return warnings_; }

private:
    bool TakeLock();
    const FolderLock& Lock() const { return lent_ != nullptr ? *lent_ : own_; }

    std::filesystem::path folder_;
    FolderLock* lent_ = nullptr;
    WarningSink* warnings_ = nullptr;
    std::string name_;
    FolderLock own_;
    File file_;
    FilePermissions permissions_;
    bool creating_ = false;
};

// Opens "Rec.qrx" existing; when that fails, creates it with the defaults.
bool OpenRecords(RecordsFile& file);
// On a handle opened with Create: puts the nine scrambled defaults in place
// in one piece (never over a file that has appeared meanwhile) and reopens
// the file existing.  False when the folder refuses the file or the
// reopening fails; throws RecordsFileError when the writing fails.
bool CreateDefaultRecords(RecordsFile& file);
// One line of the file; ok is false when the data ended before any character.
struct RecordsRead {
    std::string text;  // scrambled
    bool ok = false;
};
RecordsRead ReadRecordsText(RecordsFile& file);
// Close, and put the nine defaults in place of the damaged "Rec.qrx" whole
// (under the handle's lock; through a link, in its target, and the link
// stays).  False when the damaged file cannot be replaced: the caller then
// tells of a table that cannot be opened, since nothing is reset; otherwise
// the caller tells of the damage.
bool ResetRecordsFile(RecordsFile& file);
// Opens "Rec.qrx" in the folder existing and replaces it with the nine
// records (unscrambled, 24 characters each), scrambled; the file keeps its
// permissions.  False when the open fails.  Throws RecordsFileError on a
// failed write, and the old table stays.  In a folder that refuses new files
// the table is written over in place, the one way left there.  A new table
// that is in place but could not be made durable counts as written; warnings
// hears of it.
bool WriteRecords(const std::vector<std::string>& records, const std::filesystem::path& folder = CURRENT_FOLDER,
                  FolderLock* heldLock = nullptr, WarningSink* warnings = nullptr,
                  const std::string& fileName = RECORDS_FILE_NAME);

// Which caller reads the table: the end of a won game tests every result and
// uses its own message texts; the records view does not test results.
enum class RecordsReader { Qualification, RecordsView };

// Open with defaults, length test with damage recovery, read-failure test,
// and for the qualification the result test with damage recovery.  Shows the
// caller's messages.  On success gives the nine records, unscrambled.
// Gives up with the caller's open-failure message when a damaged file cannot
// be removed.  Throws RecordsFileError on an input or output error.  Holds
// heldLock, or a lock of its own, for all of it: the records view shares its
// own lock with other readers, and takes it alone only to make or reset the
// table.  No box is shown while the lock is held: it is let go of before
// each one, and after the damage message taken again (exclusive) and the
// table read anew; heldLock is let go of on a failure.
bool ReadTestedRecords(RecordsReader reader, RecordsFrontEnd& ui, std::vector<std::string>& records,
                       const std::filesystem::path& folder = CURRENT_FOLDER, FolderLock* heldLock = nullptr,
                       const std::string& fileName = RECORDS_FILE_NAME);

}  // namespace shtormal
