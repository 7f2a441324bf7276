#include "records_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "record_format.h"
#include "records_front_end.h"
#include "records_messages.h"

namespace shtormal {
namespace {

// A damaged table's line can be any length; beyond this many characters it
// is plainly not 216 long, so the rest of the line is skipped, not kept.
constexpr std::size_t MAX_LINE_KEPT = 4096;
// Passes of read-and-test before giving up on a file that keeps coming back
// damaged (one that cannot be removed is given up at once).
constexpr int MAX_READ_PASSES = 3;

[[noreturn]] void ThrowIoError(const char* what) {
    throw RecordsFileError(std::string(what) + " " + RECORDS_FILE_NAME + ": " + std::strerror(errno));
}

}  // namespace

RecordsFile::~RecordsFile() { Close(); }

bool RecordsFile::Open(RecordsOpenMode mode) {
    Close();
    // Never O_TRUNC here: the file may turn out to be held by another game,
    // whose table must not be emptied before the lock says so.
    int flags = O_RDWR | O_CLOEXEC;
    if (mode == RecordsOpenMode::Create) flags |= O_CREAT;
    const int fd = ::open(Path().c_str(), flags, 0666);
    if (fd < 0) return false;
    // A file without any write permission is read-only for every user, the
    // administrator included, as a read-only file is where the table was born.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0 || (mode == RecordsOpenMode::Create && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void RecordsFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);  // drops the lock
        fd_ = -1;
    }
}

bool RecordsFile::ReadString(std::string& line) {
    line.clear();
    if (fd_ < 0) throw RecordsFileError("Rec.qrx is not open");
    bool anyChar = false;
    bool textEnded = false;  // a 0x00 was met: the rest of the line is not text
    bool pendingCr = false;
    auto put = [&](char c) {
        anyChar = true;
        if (c == '\0') textEnded = true;
        if (!textEnded && line.size() < MAX_LINE_KEPT) line += c;
    };
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowIoError("Cannot read");
        }
        if (n == 0) break;
        for (ssize_t k = 0; k < n; ++k) {
            const char c = buffer[k];
            if (pendingCr) {
                pendingCr = false;
                if (c != '\n') put('\r');
            }
            if (c == '\x1A') return anyChar;  // end of the data
            if (c == '\n') {
                anyChar = true;
                // Leave the position just past the line end, as a line read does.
                if (::lseek(fd_, static_cast<off_t>(k + 1 - n), SEEK_CUR) < 0) ThrowIoError("Cannot seek in");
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

void RecordsFile::WriteString(const std::string& bytes) {
    if (fd_ < 0) throw RecordsFileError("Rec.qrx is not open");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowIoError("Cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
}

void RecordsFile::TruncateHere() {
    if (fd_ < 0) throw RecordsFileError("Rec.qrx is not open");
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(fd_, at) != 0) ThrowIoError("Cannot cut");
}

bool OpenRecords(RecordsFile& file) {
    if (file.Open(RecordsOpenMode::Existing)) return true;
    if (!file.Open(RecordsOpenMode::Create)) return false;
    return CreateDefaultRecords(file);
}

bool CreateDefaultRecords(RecordsFile& file) {
    for (int n = 1; n <= RECORD_COUNT; ++n) file.WriteString(ScrambleRecord(MakeDefaultRecord(n)));
    file.Close();
    return file.Open(RecordsOpenMode::Existing);
}

RecordsRead ReadRecordsText(RecordsFile& file) {
    RecordsRead r;
    r.ok = file.ReadString(r.text);
    return r;
}

bool ResetRecordsFile(RecordsFile& file, RecordsFrontEnd& ui) {
    ui.ShowWarning(records_text::DAMAGED);
    file.Close();
    return ::unlink(file.Path().c_str()) == 0 || errno == ENOENT;
}

bool WriteRecords(const std::vector<std::string>& records, const std::filesystem::path& folder) {
    RecordsFile file(folder);
    if (!file.Open(RecordsOpenMode::Existing)) return false;
    for (const std::string& record : records) file.WriteString(ScrambleRecord(record));
    file.TruncateHere();
    file.Close();
    return true;
}

bool ReadTestedRecords(RecordsReader reader, RecordsFrontEnd& ui, std::vector<std::string>& records,
                       const std::filesystem::path& folder) {
    const bool qualification = reader == RecordsReader::Qualification;
    const char* openFailed = qualification ? records_text::OPEN_FAILED_SHORT : records_text::OPEN_FAILED;
    const char* readFailed = qualification ? records_text::READ_FAILED_QUALIFICATION : records_text::READ_FAILED;
    records.clear();
    for (int pass = 0; pass < MAX_READ_PASSES; ++pass) {
        RecordsFile file(folder);
        if (!OpenRecords(file)) break;
        const RecordsRead read = ReadRecordsText(file);
        if (read.text.size() != static_cast<std::size_t>(RECORDS_TEXT_LENGTH)) {
            if (!ResetRecordsFile(file, ui)) break;
            continue;
        }
        bool damaged = false;
        for (int i = 0; i < RECORD_COUNT && !damaged; ++i) {
            std::string record = RecordAt(read.text, i);
            if (!read.ok) {
                ui.ShowWarning(readFailed);
                records.clear();
                return false;
            }
            if (qualification) {
                const int r = RecordResult(record);
                damaged = r < 10 || r > 99;
            }
            if (!damaged) records.push_back(std::move(record));
        }
        if (damaged) {
            records.clear();
            if (!ResetRecordsFile(file, ui)) break;
            continue;
        }
        file.Close();
        return true;
    }
    ui.ShowWarning(openFailed);
    return false;
}

}  // namespace shtormal
