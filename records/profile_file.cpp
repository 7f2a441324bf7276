/*
 * Reads and edits files of "[section]" headers and "key=value" lines as raw bytes. The bytes are
 * split into lines that each keep their own terminator, so whatever a write does not touch goes
 * back byte for byte. Reading and writing share the same section and key search, so a write
 * changes the very line that a later read finds. An update takes the lock, reads the file, hands a
 * snapshot to the caller's callback, applies the returned writes in memory and replaces the file
 * with the result.
 */
#include "records/profile_file.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "records/cp1251.h"
#include "records/files/file_replace.h"
#include "records/files/folder_lock.h"

namespace shtormal {
namespace {

using Line = ProfileSnapshot::Line;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the argument's storage, so it must not outlive the line it came from.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Joining every text and terminator in order gives the input back. "a=1\r\nb=2" becomes {"a=1", CR
// LF} and {"b=2", ""}; only the last line can have an empty terminator, and a final line feed adds
// no empty line after it.
std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
        // The test lf > start keeps the look-back inside the current line; for an empty line at
        // the start of the file, lf - 1 would wrap around.
        const bool crlf = lf > start && bytes[lf - 1] == '\r';
        const std::size_t end = crlf ? lf - 1 : lf;
        lines.push_back({bytes.substr(start, end - start), crlf ? "\r\n" : "\n"});
        start = lf + 1;
    }
    return lines;
}

// The section name of a header line ("[name]"), or nothing.
std::optional<std::string_view> SectionName(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    // The last bracket closes the name, so "[a]b] x" names the section "a]b". Without a closing
    // bracket the rest of the line is the name.
    const std::size_t close = t.rfind(']');
    if (close != std::string_view::npos) t = t.substr(0, close);
    return Trim(t);
}

// The key name of a "key=value" line, or nothing.
std::optional<std::string_view> KeyName(std::string_view text) {
    // The first '=' ends the key, so "a=b=c" is key "a" with value "b=c". Comment lines get no
    // special treatment: "; a=1" has the key "; a".
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(text.substr(0, eq));
}

// The text must contain '='; callers make sure of it through KeyName. Exactly one pair of matching
// quotes is removed, and the length test keeps a single quote character from counting as both ends
// of a pair.
std::string ValueOf(std::string_view text) {
    std::string_view v = Trim(text.substr(text.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v.remove_prefix(1);
        v.remove_suffix(1);
    }
    const std::size_t nul = v.find('\0');
    if (nul != std::string_view::npos) v = v.substr(0, nul);
    return std::string(v);
}

// One byte of the buffer size is set aside, as for a C string's terminator, so the longest value
// is PROFILE_VALUE_BUFFER - 1 bytes.
std::string FitBuffer(std::string value) {
    if (value.size() > PROFILE_VALUE_BUFFER - 1) value.resize(PROFILE_VALUE_BUFFER - 1);
    return value;
}

// The file's bytes; nothing when it is missing (missing is ok) or unreadable.
enum class FileRead { Read, Missing, TooLarge, Failed };
FileRead ReadProfile(OpenedFile opened, std::string& bytes) {
    bytes.clear();
    if (opened.outcome == OpenOutcome::Missing) return FileRead::Missing;
    if (opened.outcome != OpenOutcome::Opened) return FileRead::Failed;
    // The size known from opening rejects a large file before any reading; ReadAtMost applies the
    // same limit again to the bytes that really arrive.
    if (opened.size > PROFILE_FILE_LIMIT) return FileRead::TooLarge;
    switch (ReadAtMost(opened.file, PROFILE_FILE_LIMIT, bytes)) {
        case ReadOutcome::Read: return FileRead::Read;
        case ReadOutcome::TooLarge: return FileRead::TooLarge;
        case ReadOutcome::Failed: break;
    }
    return FileRead::Failed;
}

// Index of the first header line of the section, or nothing.
std::optional<std::size_t> FindSection(const std::vector<Line>& lines, std::string_view section) {
    // The first matching header wins, so a second section of the same name is neither read nor
    // written.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i].text);
        if (name && Cp1251EqualNoCase(*name, section)) return i;
    }
    return std::nullopt;
}

// One past the last line of the section that starts at header.
std::size_t SectionEnd(const std::vector<Line>& lines, std::size_t header) {
    // Any line whose first non-blank character is '[' ends the section, even one that contains
    // '='.
    std::size_t i = header + 1;
    while (i < lines.size() && !SectionName(lines[i].text)) ++i;
    return i;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, std::size_t header, std::string_view key) {
    const std::size_t end = SectionEnd(lines, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        auto name = KeyName(lines[i].text);
        if (name && Cp1251EqualNoCase(*name, key)) return i;
    }
    return std::nullopt;
}

// A value as written: quoted when the reader would otherwise drop its outer
// blanks or a pair of enclosing quotes, so it reads back exactly.
std::string EncodeValue(std::string_view value) {
    // The value " Ann" is written with quotes around it, and "Ann" already in quotes gets a second
    // pair; ValueOf strips one pair and returns the original in both cases.
    const bool blanks = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (!blanks && !quoted) return std::string(value);
    std::string enclosed(1, '"');
    enclosed.append(value);
    enclosed.push_back('"');
    return enclosed;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The explicit length 3 keeps the NUL in the set; without it the view would end before that
    // character.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Applies one write to the lines, as a write of its own to the file would.
void ApplyWrite(std::vector<Line>& lines, const ProfileWrite& write, const IniLineStyle& style) {
    const std::string keyLine = write.key + "=" + EncodeValue(write.value);
    // A line added after one that has no terminator would run into it, so that line is ended
    // first.
    auto endLastLine = [&lines, &style](std::size_t i) {
        if (lines[i].terminator.empty()) lines[i].terminator = style.lineEnd;
    };
    if (const auto header = FindSection(lines, write.section)) {
        if (const auto at = FindKey(lines, *header, write.key)) {
            Line& line = lines[*at];
            // The text up to and including '=' stays, and so does the terminator: writing 4 over
            // "Kol = 3" gives "Kol =4".
            line.text = line.text.substr(0, line.text.find('=') + 1) + EncodeValue(write.value);
        } else {
            // The new key goes after the section's last non-blank line, so blank lines before the
            // next header stay there. With the header at 0, a key at 1, a blank line at 2 and the
            // next header at 3, last is 1 and the key is inserted at 2.
            std::size_t last = *header;
            const std::size_t end = SectionEnd(lines, *header);
            for (std::size_t i = *header + 1; i < end; ++i) {
                if (!Trim(lines[i].text).empty()) last = i;
            }
            endLastLine(last);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last) + 1, Line{keyLine, style.lineEnd});
        }
    } else {
        if (!lines.empty()) {
            endLastLine(lines.size() - 1);
            if (style.blankLineBeforeNewSection && !Trim(lines.back().text).empty())
                lines.push_back({"", style.lineEnd});
        }
        lines.push_back({"[" + write.section + "]", style.lineEnd});
        lines.push_back({keyLine, style.lineEnd});
    }
}

// Refuses names that would read back as something else: key "a=b" would be found as "a", outer
// blanks would be trimmed, and a key starting with '[' would become a header. The emptiness tests
// come first because key.front() needs a character.
bool IsWritable(const ProfileWrite& w) {
    const std::string_view section = w.section, key = w.key;
    return !section.empty() && !key.empty() && !HasLineBreakOrNul(section) && !HasLineBreakOrNul(key) &&
           !HasLineBreakOrNul(w.value) && section.find(']') == std::string_view::npos &&
           key.find('=') == std::string_view::npos && Trim(key) == key && Trim(section) == section &&
           key.front() != '[';
}

}  // namespace

// A missing or unreadable file gives an empty snapshot, and only the size refusal is remembered
// separately.
ProfileSnapshot::ProfileSnapshot(const std::filesystem::path& file) {
    std::string bytes;
    const FileRead read = ReadProfile(OpenRegularFile(file, FileAccess::Read), bytes);
    tooLarge_ = read == FileRead::TooLarge;
    if (read == FileRead::Read) lines_ = SplitLines(bytes);
}

ProfileSnapshot ProfileSnapshot::OfBytes(const std::string& bytes) {
    ProfileSnapshot snapshot;
    snapshot.lines_ = SplitLines(bytes);
    return snapshot;
}

ProfileSnapshot::~ProfileSnapshot() = default;

// The default is returned only when the section or key is absent; a key with nothing after '='
// gives an empty string. The default loses its trailing blanks and is cut to the same length as a
// stored value.
std::string ProfileSnapshot::Get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    std::string fallback(defaultValue);
    while (!fallback.empty() && IsBlank(fallback.back())) fallback.pop_back();
    fallback = FitBuffer(fallback);

    const auto header = FindSection(lines_, section);
    if (!header) return fallback;
    const auto at = FindKey(lines_, *header, key);
    if (!at) return fallback;
    return FitBuffer(ValueOf(lines_[*at].text));
}

// Entries come in file order with repeated keys included, whereas Get sees only the first of them.
std::vector<std::pair<std::string, std::string>> ProfileSnapshot::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const auto header = FindSection(lines_, section);
    if (!header) return entries;
    const std::size_t end = SectionEnd(lines_, *header);
    for (std::size_t i = *header + 1; i < end; ++i) {
        if (auto name = KeyName(lines_[i].text))
            entries.emplace_back(std::string(*name), FitBuffer(ValueOf(lines_[i].text)));
    }
    return entries;
}

// Every write is checked before the first is applied, so one bad write rejects them all. They are
// applied in order on the same lines: two writes to a new section create it once, and the second
// finds it there.
std::optional<std::string> ApplyProfileWrites(const std::string& bytes, const std::vector<ProfileWrite>& writes,
                                              const IniLineStyle& style) {
    for (const ProfileWrite& w : writes)
        if (!IsWritable(w)) return std::nullopt;
    std::vector<Line> lines = SplitLines(bytes);
    for (const ProfileWrite& w : writes) ApplyWrite(lines, w, style);
    std::string out;
    for (const Line& line : lines) {
        out += line.text;
        out += line.terminator;
    }
    return out;
}

// The callback runs while the lock is held and sees the bytes the writes will be applied to; for a
// missing file it gets an empty snapshot. It is not called when the lock or the read fails.
ProfileUpdateOutcome UpdateProfile(const std::filesystem::path& file, const ProfileUpdate& decide) {
    using Result = ProfileUpdateOutcome::Result;
    auto failed = [](int error) { return ProfileUpdateOutcome{Result::Failed, error}; };
    // The whole change is one read and one replacement under the folder's
    // lock, so two games writing at once both keep their values and a kill
    // leaves all of the writes or none.  Written through a symbolic link to
    // the file it names, not over the link, under the lock of the folder
    // that file is in.
    FolderLock lock;
    if (!lock.Acquire(file, LockKind::Exclusive, PROFILE_LOCK_PATIENCE)) return failed(EWOULDBLOCK);
    // Reading and replacing both use the location the lock resolved, so they concern the same
    // file.
    const FileLocation& target = lock.Location();

    std::string bytes;
    OpenedFile opened = OpenRegularFile(target, FileAccess::Read);
    const FilePermissions permissions =
        opened.outcome == OpenOutcome::Opened ? opened.permissions : FilePermissions::ForNewFile();
    // Taken here because opened is moved into ReadProfile on the next line.
    const bool writable = opened.writable && permissions.AnyoneMayWrite();
    const FileRead read = ReadProfile(std::move(opened), bytes);
    if (read == FileRead::TooLarge) return {Result::TooLarge, EFBIG};
    if (read == FileRead::Failed) return failed(EIO);
    const std::vector<ProfileWrite> writes = decide(ProfileSnapshot::OfBytes(bytes));
    // This comes before the read-only test, so an update with nothing to change succeeds on a
    // read-only file too.
    if (writes.empty()) return {Result::Unchanged, 0};
    // A read-only file stays as it is, for every user.
    if (read == FileRead::Read && !writable) return failed(EACCES);

    const std::optional<std::string> out = ApplyProfileWrites(bytes, writes);
    if (!out) return failed(EINVAL);
    // A file the game would itself refuse to read back is not written.
    if (out->size() > PROFILE_FILE_LIMIT) return {Result::TooLarge, EFBIG};
    const ReplaceOutcome replaced = ReplaceFile(target, *out, permissions, ReplaceHow::OverExisting);
    switch (replaced.result) {
        case ReplaceOutcome::Result::Replaced: return {Result::Written, 0};
        // The new contents are in place here, so this is a kind of success that still carries the
        // error code.
        case ReplaceOutcome::Result::ReplacedNotDurable: return {Result::WrittenNotDurable, replaced.error};
        case ReplaceOutcome::Result::Failed: break;
    }
    return failed(replaced.error);
}

bool WriteProfileStrings(const std::vector<ProfileWrite>& writes, const std::filesystem::path& file) {
    // Checked before UpdateProfile so that an unusable write is refused without taking the lock or
    // reading the file.
    for (const ProfileWrite& w : writes)
        if (!IsWritable(w)) return false;
    return UpdateProfile(file, [&writes](const ProfileSnapshot&) { return writes; }).Kept();
}

}  // namespace shtormal
