#include "records/records_file.h"

#include <cerrno>
#include <cstring>

#include "records/files/file_replace.h"
#include "records/record_format.h"
#include "records/records_front_end.h"
#include "records/records_messages.h"

namespace shtormal {
namespace {

// A damaged table's line can be any length; beyond this many characters it
// is plainly not 216 long, so the rest of the line is skipped, not kept.
constexpr std::size_t MAX_LINE_KEPT = 4096;
// Passes of read-and-test before giving up on a file that keeps coming back
// damaged (one that cannot be removed is given up at once).
constexpr int MAX_READ_PASSES = 3;

// A write the folder or the file refuses, as opposed to one that failed.
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS || error == EEXIST; }

[[noreturn]] void ThrowIoError(const char* what, const std::string& name) {
    throw RecordsFileError(std::string(what) + " " + name + ": " + std::strerror(errno));
}

// A new table in place that a power cut could still undo: the player was
// told nothing untrue, so it goes to the log only.
void WarnIfNotDurable(const ReplaceOutcome& outcome, const FileLocation& location, WarningSink* warnings) {
    if (outcome.result != ReplaceOutcome::Result::ReplacedNotDurable || warnings == nullptr) return;
    warnings->LogWarning(std::string("The records table ") + location.name +
                         " is written, but its folder could not be synced: " + std::strerror(outcome.error));
}

// The nine scrambled defaults.
std::string DefaultRecordsBytes() {
    std::string bytes;
    for (int n = 1; n <= RECORD_COUNT; ++n) bytes += ScrambleRecord(MakeDefaultRecord(n));
    return bytes;
}

}  // namespace

bool RecordsFile::TakeLock() {
    if (lent_ != nullptr) return lent_->Held();
    return own_.Held() || own_.Acquire(Path(), LockKind::Exclusive, RECORDS_LOCK_PATIENCE);
}

bool RecordsFile::Open(RecordsOpenMode mode) {
    CloseFile();
    if (!TakeLock()) return false;
    if (mode == RecordsOpenMode::Create) {
        // Never over a file that exists: it may be another game's table.
        if (PresenceOf(Location()) != Presence::Missing) return false;
        creating_ = true;
        return true;
    }
    OpenedFile opened = OpenRegularFile(Location(), FileAccess::ReadWrite);
    // A file without any write permission is read-only for every user, the
    // administrator included, as a read-only file is where the table was born.
    if (opened.outcome != OpenOutcome::Opened || !opened.permissions.AnyoneMayWrite()) return false;
    file_ = std::move(opened.file);
    permissions_ = opened.permissions;
    return true;
}

void RecordsFile::CloseFile() {
    file_.Reset();
    creating_ = false;
}

void RecordsFile::Close() {
    CloseFile();
    own_.Release();
}

bool RecordsFile::ReadString(std::string& line) {
    line.clear();
    if (!file_.Valid()) throw RecordsFileError(name_ + " is not open");
    bool anyChar = false;
    bool textEnded = false;  // a 0x00 was met: the rest of the line is not text
    bool pendingCr = false;
    auto put = [&](char c) {
        anyChar = true;
        if (c == '\0') textEnded = true;
        if (!textEnded && line.size() <= MAX_LINE_KEPT) line += c;
    };
    char buffer[4096];
    // Once the text has ended or is plainly too long, the rest of the line
    // cannot change what is read, so a huge file is not read through.
    while (!textEnded && line.size() <= MAX_LINE_KEPT) {
        const std::ptrdiff_t n = ReadSome(file_, buffer, sizeof buffer);
        if (n < 0) ThrowIoError("Cannot read", name_);
        if (n == 0) break;
        for (std::ptrdiff_t k = 0; k < n; ++k) {
            const char c = buffer[k];
            if (pendingCr) {
                pendingCr = false;
                if (c != '\n') put('\r');
            }
            if (c == '\x1A') return anyChar;  // end of the data
            if (c == '\n') {
                anyChar = true;
                // Leave the position just past the line end, as a line read does.
                if (!SeekBy(file_, k + 1 - n)) ThrowIoError("Cannot seek in", name_);
                return true;
            }
            if (c == '\r') {
                pendingCr = true;
                continue;
            }
            put(c);
        }
    }
    if (pendingCr) put('\r');
    return anyChar;
}

bool OpenRecords(RecordsFile& file) {
    if (file.Open(RecordsOpenMode::Existing)) return true;
    if (!file.Open(RecordsOpenMode::Create)) return false;
    return CreateDefaultRecords(file);
}

bool CreateDefaultRecords(RecordsFile& file) {
    if (!file.Creating()) return false;
    file.CloseFile();
    const ReplaceOutcome made =
        ReplaceFile(file.Location(), DefaultRecordsBytes(), FilePermissions::ForNewFile(), ReplaceHow::OnlyIfMissing);
    if (!made.Landed()) {
        errno = made.error;
        if (IsRefusal(errno)) return false;
        ThrowIoError("Cannot write", file.Name());
    }
    WarnIfNotDurable(made, file.Location(), file.Warnings());
    return file.Open(RecordsOpenMode::Existing);
}

RecordsRead ReadRecordsText(RecordsFile& file) {
    RecordsRead r;
    r.ok = file.ReadString(r.text);
    return r;
}

bool ResetRecordsFile(RecordsFile& file) {
    file.CloseFile();
    // The defaults take the damaged table's place whole, so that the table
    // is never missing meanwhile: through a link, in its target, and the
    // link stays (a link whose target has gone cannot be told from a file
    // where the system hides links, as Wine does).
    const ReplaceOutcome reset =
        ReplaceFile(file.Location(), DefaultRecordsBytes(), file.Permissions(), ReplaceHow::OverExisting);
    WarnIfNotDurable(reset, file.Location(), file.Warnings());
    return reset.Landed();
}

bool WriteRecords(const std::vector<std::string>& records, const std::filesystem::path& folder, FolderLock* heldLock,
                  WarningSink* warnings, const std::string& fileName) {
    RecordsFile file(folder, heldLock, warnings, fileName);
    if (!file.Open(RecordsOpenMode::Existing)) return false;
    std::string bytes;
    for (const std::string& record : records) bytes += ScrambleRecord(record);
    // Closed while it is replaced: where renames keep to the older rules
    // (Windows on FAT, older Windows), a file still open here cannot be
    // renamed over.  The lock keeps every other game away meanwhile.
    file.CloseFile();
    const ReplaceOutcome replaced = ReplaceFile(file.Location(), bytes, file.Permissions(), ReplaceHow::OverExisting);
    if (replaced.Landed()) {
        WarnIfNotDurable(replaced, file.Location(), warnings);
        return true;
    }
    errno = replaced.error;
    if (!IsRefusal(errno)) ThrowIoError("Cannot write", fileName);
    // The folder takes no new file, but the file itself may be written.
    if (!file.Open(RecordsOpenMode::Existing)) ThrowIoError("Cannot write", fileName);
    switch (OverwriteInPlace(file.Handle(), bytes)) {
        case OverwriteOutcome::Written: break;
        case OverwriteOutcome::NotSynced:
            // In the file, as the player is shown; only a power cut could undo it.
            if (warnings != nullptr)
                warnings->LogWarning(std::string("The records table ") + file.Location().name +
                                     " is written over, but could not be synced: " + std::strerror(errno));
            break;
        case OverwriteOutcome::Failed: ThrowIoError("Cannot write", fileName);
    }
    return true;
}

bool ReadTestedRecords(RecordsReader reader, RecordsFrontEnd& ui, std::vector<std::string>& records,
                       const std::filesystem::path& folder, FolderLock* heldLock, const std::string& fileName) {
    const bool qualification = reader == RecordsReader::Qualification;
    const char* openFailed = qualification ? records_text::OPEN_FAILED_SHORT : records_text::OPEN_FAILED;
    const char* readFailed = qualification ? records_text::READ_FAILED_QUALIFICATION : records_text::READ_FAILED;
    const std::filesystem::path table = folder / fileName;
    records.clear();
    // The records view only reads, so it shares its lock with other readers
    // until it finds it has to make or reset the table.
    FolderLock own;
    FolderLock* lock = heldLock;
    const LockKind kind = qualification ? LockKind::Exclusive : LockKind::Shared;
    if (lock == nullptr && own.Acquire(table, kind, RECORDS_LOCK_PATIENCE)) lock = &own;
    if (lock != nullptr) RemoveLeftTemporaries(lock->Location());
    // The shared lock let go of and the table's lock taken alone; the reading
    // starts over, since another game may have changed the table in between.
    auto takeAlone = [&] { return own.Acquire(table, LockKind::Exclusive, RECORDS_LOCK_PATIENCE); };
    // No other game waits for this one while a box waits for the player:
    // the lock is let go of first.
    auto tell = [&](const char* text) {
        if (lock != nullptr) lock->Release();
        ui.ShowWarning(text);
        return false;
    };
    for (int pass = 0; lock != nullptr && pass < MAX_READ_PASSES; ++pass) {
        const bool sharing = lock == &own && own.Kind() == LockKind::Shared;
        RecordsFile file(folder, lock, &ui, fileName);
        if (sharing ? !file.Open(RecordsOpenMode::Existing) : !OpenRecords(file)) {
            if (!sharing) break;
            file.CloseFile();
            if (!takeAlone()) break;
            --pass;
            continue;
        }
        const RecordsRead read = ReadRecordsText(file);
        bool damaged = read.text.size() != static_cast<std::size_t>(RECORDS_TEXT_LENGTH);
        if (damaged && sharing) {
            file.CloseFile();
            if (!takeAlone()) break;
            --pass;
            continue;
        }
        for (int i = 0; i < RECORD_COUNT && !damaged; ++i) {
            std::string record = RecordAt(read.text, i);
            if (!read.ok) {
                records.clear();
                file.CloseFile();
                return tell(readFailed);
            }
            if (qualification) {
                const int r = RecordResult(record);
                damaged = r < 10 || r > 99;
            }
            if (!damaged) records.push_back(std::move(record));
        }
        if (damaged) {
            records.clear();
            if (!ResetRecordsFile(file)) break;
            // Told with the lock let go; the table is taken again and read
            // anew, as another game may have made it meanwhile.
            tell(records_text::DAMAGED);
            if (!lock->Acquire(table, LockKind::Exclusive, RECORDS_LOCK_PATIENCE)) break;
            continue;
        }
        file.Close();
        return true;
    }
    records.clear();
    return tell(openFailed);
}

}  // namespace shtormal
