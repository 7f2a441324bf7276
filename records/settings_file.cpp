/*
 * Reads an INI file into a snapshot with a state, and changes values in it by building the whole
 * new text in memory and handing that to ReplaceFile. Both ways use a lock of the file's folder
 * and put the bytes through the same line check before they trust them as settings. A read that
 * cannot get the lock goes on without it, while a write gives up. The write reads the file again
 * under its own lock, so it starts from what is there then and not from an earlier read, and it
 * parses its result back before the file is replaced.
 */
#include "records/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include "records/cp1251.h"
#include "records/files/file.h"
#include "records/files/file_location.h"
#include "records/files/file_replace.h"
#include "records/files/folder_lock.h"

namespace shtormal {
namespace {

constexpr IniLineStyle SETTINGS_LINES{"\n", true};

// A round trip: the bytes count as UTF-8 only when decoding them and encoding each character again
// gives the very same bytes.
bool IsUtf8(const std::string& bytes) {
    std::string again;
    for (const char32_t c : DecodeUtf8(bytes)) again += EncodeUtf8(c);
    return again == bytes;
}

// The result is a view into the caller's text and lasts no longer than that. '\r' is among the
// blanks, so a line "[a]\r" of a file with CRLF ends is judged as "[a]".
std::string_view Trimmed(std::string_view line) {
    constexpr std::string_view BLANKS = " \t\r\v\f";
    const std::size_t start = line.find_first_not_of(BLANKS);
    if (start == std::string_view::npos) return {};
    return line.substr(start, line.find_last_not_of(BLANKS) - start + 1);
}

// What is under the file's own name, links not followed.
enum class NameHolds { Nothing, File, SomethingElse, Unknown };
NameHolds WhatNameHolds(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    // Asked before ec, since a name that is not there can come with an error code as well, and
    // would then be taken for Unknown.
    if (status.type() == std::filesystem::file_type::not_found) return NameHolds::Nothing;
    if (ec) return NameHolds::Unknown;
    return status.type() == std::filesystem::file_type::regular ? NameHolds::File : NameHolds::SomethingElse;
}

// A file the next start reads as settings, with each value as written (a
// key of a comment's look would read as a comment, bytes that are no UTF-8
// as damage): nothing else is written.
bool ReadsBack(const std::string& bytes, const std::vector<ProfileWrite>& writes) {
    if (!LooksLikeSettings(bytes)) return false;
    const ProfileSnapshot settings = ProfileSnapshot::OfBytes(bytes);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const ProfileWrite& w = writes[i];
        // Only the last write to a key can still be found in the file. With 1 and then 2 written
        // to the same key, the first is passed over and the second must read back as 2.
        const bool writtenAgain = std::any_of(
            writes.begin() + static_cast<std::ptrdiff_t>(i) + 1, writes.end(), [&w](const ProfileWrite& later) {
                return Cp1251EqualNoCase(later.section, w.section) && Cp1251EqualNoCase(later.key, w.key);
            });
        // No line can hold "\n", so as the fallback it keeps a missing key from passing for one
        // written with an empty value.
        if (!writtenAgain && settings.Get(w.section, w.key, "\n") != w.value) return false;
    }
    return true;
}

SettingsWriteOutcome Failure(int error) { return {SettingsWriteOutcome::Result::Failed, error}; }

}  // namespace

bool LooksLikeSettings(const std::string& bytes) {
    if (bytes.find('\0') != std::string::npos || !IsUtf8(bytes)) return false;
    std::size_t start = 0;
    // The last round may see an empty line past the final '\n': "a=1\n" has size 4, so start goes
    // 0, 4, 5. Empty bytes pass as one blank line.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line = Trimmed(std::string_view(bytes).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') continue;
        const std::size_t eq = line.find('=');
        // The '=' needs a key before it. The line is trimmed by now, so " =5" is refused just as
        // "=5" is.
        if (eq != std::string_view::npos && eq > 0) continue;
        return false;
    }
    return true;
}

SettingsFileRead ReadSettingsFile(const std::filesystem::path& file) {
    SettingsFileRead read;
    // Readers share the lock; under it no game is writing, so what a killed
    // one left can go, even where the file itself is not there.  A lock
    // another game keeps does not keep the settings from being read: a new
    // file only ever takes the old one's place whole.
    FolderLock lock;
    if (lock.Acquire(file, LockKind::Shared, SETTINGS_LOCK_PATIENCE)) RemoveLeftTemporaries(lock.Location());
    switch (WhatNameHolds(file)) {
        // read still has its initial state, Missing, as it does when the opening below finds no
        // file any more.
        case NameHolds::Nothing: return read;
        case NameHolds::SomethingElse: read.state = SettingsFileState::NotRegular; return read;
        case NameHolds::Unknown: read.state = SettingsFileState::Unreadable; return read;
        case NameHolds::File: break;
    }
    std::optional<FileLocation> located;
    // Only a held lock has a location to open the file by; without one the folder is located here.
    // When that fails too the state is Unreadable and not Missing, because the look above did find
    // a file.
    if (!lock.Held()) located = LocateFile(file);
    const FileLocation* at = lock.Held() ? &lock.Location() : located ? &*located : nullptr;
    if (at == nullptr) {
        read.state = SettingsFileState::Unreadable;
        return read;
    }
    // Opened without following a link put there since the look.
    OpenedFile opened = OpenRegularFile(*at, FileAccess::Read);
    switch (opened.outcome) {
        case OpenOutcome::Opened: break;
        case OpenOutcome::Missing: return read;
        case OpenOutcome::NotRegular: read.state = SettingsFileState::NotRegular; return read;
        case OpenOutcome::Failed: read.state = SettingsFileState::Unreadable; return read;
    }
    std::string bytes;
    // Spares the reading of a file already known to be too large. ReadAtMost keeps the same bound
    // again, for a file that grows after its size was taken.
    if (opened.size > SETTINGS_FILE_LIMIT) {
        read.state = SettingsFileState::TooLarge;
        return read;
    }
    switch (ReadAtMost(opened.file, SETTINGS_FILE_LIMIT, bytes)) {
        case ReadOutcome::Read: break;
        case ReadOutcome::TooLarge: read.state = SettingsFileState::TooLarge; return read;
        case ReadOutcome::Failed: read.state = SettingsFileState::Unreadable; return read;
    }
    if (!LooksLikeSettings(bytes)) {
        read.state = SettingsFileState::Damaged;
        return read;
    }
    read.settings = ProfileSnapshot::OfBytes(bytes);
    // The same two conditions WriteSettingsFile asks for before it writes, so ReadOnly here means
    // EACCES there.
    const bool writable = opened.writable && opened.permissions.AnyoneMayWrite();
    read.state = writable ? SettingsFileState::Read : SettingsFileState::ReadOnly;
    return read;
}

SettingsWriteOutcome WriteSettingsFile(const std::filesystem::path& file, const std::vector<ProfileWrite>& writes) {
    using Result = SettingsWriteOutcome::Result;
    // Nothing and Unknown go on: the opening under the lock settles what they are.
    if (WhatNameHolds(file) == NameHolds::SomethingElse) return Failure(ELOOP);
    FolderLock lock;
    // Cleared so that an old error is not reported as the lock's. If it is still 0 after a failed
    // Acquire, the failure is given as EWOULDBLOCK.
    errno = 0;
    if (!lock.Acquire(file, LockKind::Exclusive, SETTINGS_LOCK_PATIENCE)) return Failure(errno ? errno : EWOULDBLOCK);
    const FileLocation& at = lock.Location();

    std::string bytes;
    FilePermissions permissions = FilePermissions::ForNewFile();
    OpenedFile opened = OpenRegularFile(at, FileAccess::Read);
    // Kept at once, before another call can change errno.
    const int openError = errno;
    switch (opened.outcome) {
        // bytes stays empty and permissions stay those of a new file, so the writes are applied to
        // an empty text.
        case OpenOutcome::Missing: break;
        case OpenOutcome::NotRegular: return Failure(EINVAL);
        case OpenOutcome::Failed: return Failure(openError != 0 ? openError : EACCES);
        case OpenOutcome::Opened:
            // A file nobody may write stays as it is, for every user.
            if (!opened.writable || !opened.permissions.AnyoneMayWrite()) return Failure(EACCES);
            if (opened.size > SETTINGS_FILE_LIMIT) return Failure(EFBIG);
            switch (ReadAtMost(opened.file, SETTINGS_FILE_LIMIT, bytes)) {
                case ReadOutcome::Read: break;
                case ReadOutcome::TooLarge: return Failure(EFBIG);
                case ReadOutcome::Failed: return Failure(errno != 0 ? errno : EIO);
            }
            // Damaged since it was read: the player's to mend.
            if (!LooksLikeSettings(bytes)) return Failure(EILSEQ);
            permissions = opened.permissions;
            break;
    }
    const bool there = opened.outcome == OpenOutcome::Opened;
    // The old file is let go before another takes its name; Windows can refuse to replace a file
    // that is still open.
    opened.file.Reset();
    const std::optional<std::string> out = ApplyProfileWrites(bytes, writes, SETTINGS_LINES);
    if (!out || !ReadsBack(*out, writes)) return Failure(EINVAL);
    // The values were there already, so no new file is made. This needs a file to be there: with
    // none, an empty result would equal the empty bytes and be reported as written.
    if (there && *out == bytes) return {Result::Written, 0};
    // A larger file would be refused as TooLarge at the next read, and its settings with it.
    if (out->size() > SETTINGS_FILE_LIMIT) return Failure(EFBIG);
    const ReplaceOutcome replaced =
        ReplaceFile(at, *out, permissions, there ? ReplaceHow::OverExisting : ReplaceHow::OnlyIfMissing);
    switch (replaced.result) {
        case ReplaceOutcome::Result::Replaced: return {Result::Written, 0};
        // Counts as kept, with the error passed on for the caller to report.
        case ReplaceOutcome::Result::ReplacedNotDurable: return {Result::WrittenNotDurable, replaced.error};
        case ReplaceOutcome::Result::Failed: break;
    }
    return Failure(replaced.error);
}

}  // namespace shtormal
