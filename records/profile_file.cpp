#include "profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "cp1251.h"

namespace shtormal {
namespace {

struct Line {
    std::string text;        // without its line end
    std::string terminator;  // "\r\n", "\n", or "" for a last line without one
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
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
    const std::size_t close = t.rfind(']');
    if (close != std::string_view::npos) t = t.substr(0, close);
    return Trim(t);
}

// The key name of a "key=value" line, or nothing.
std::optional<std::string_view> KeyName(std::string_view text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(text.substr(0, eq));
}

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

std::string FitBuffer(std::string value) {
    if (value.size() > PROFILE_VALUE_BUFFER - 1) value.resize(PROFILE_VALUE_BUFFER - 1);
    return value;
}

// The file's bytes; nothing when it is missing (missing is ok) or unreadable.
enum class ReadOutcome { Read, Missing, Failed };
ReadOutcome ReadWhole(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadOutcome::Failed;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadOutcome::Read;
}

// Index of the first header line of the section, or nothing.
std::optional<std::size_t> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i].text);
        if (name && Cp1251EqualNoCase(*name, section)) return i;
    }
    return std::nullopt;
}

// One past the last line of the section that starts at header.
std::size_t SectionEnd(const std::vector<Line>& lines, std::size_t header) {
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
    const bool blanks = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (!blanks && !quoted) return std::string(value);
    std::string enclosed(1, '"');
    enclosed.append(value);
    enclosed.push_back('"');
    return enclosed;
}

bool WriteAllFd(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the bytes to a new file beside target and renames it over target.
bool ReplaceFile(const std::filesystem::path& target, const std::string& bytes, std::optional<mode_t> mode) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string hidden(1, '.');
    hidden.append(target.filename().string());
    hidden.append(".XXXXXX");
    std::string pattern = (folder / hidden).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    if (!mode) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = static_cast<mode_t>(0666 & ~mask);
    }
    const bool written = ::fchmod(fd, *mode) == 0 && WriteAllFd(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(pattern.c_str(), target.c_str()) != 0) {
        ::unlink(pattern.c_str());
        return false;
    }
    return true;
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

ProfileSnapshot::ProfileSnapshot(const std::filesystem::path& file) {
    if (ReadWhole(file, bytes_) != ReadOutcome::Read) bytes_.clear();
}

std::string ProfileSnapshot::Get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    std::string fallback(defaultValue);
    while (!fallback.empty() && IsBlank(fallback.back())) fallback.pop_back();
    fallback = FitBuffer(fallback);

    const std::vector<Line> lines = SplitLines(bytes_);
    const auto header = FindSection(lines, section);
    if (!header) return fallback;
    const auto at = FindKey(lines, *header, key);
    if (!at) return fallback;
    return FitBuffer(ValueOf(lines[*at].text));
}

std::vector<std::pair<std::string, std::string>> ProfileSnapshot::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const std::vector<Line> lines = SplitLines(bytes_);
    const auto header = FindSection(lines, section);
    if (!header) return entries;
    const std::size_t end = SectionEnd(lines, *header);
    for (std::size_t i = *header + 1; i < end; ++i) {
        if (auto name = KeyName(lines[i].text))
            entries.emplace_back(std::string(*name), FitBuffer(ValueOf(lines[i].text)));
    }
    return entries;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    const std::filesystem::path& file) {
    return ProfileSnapshot(file).Get(section, key, defaultValue);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file) {
    if (section.empty() || key.empty() || HasLineBreakOrNul(section) || HasLineBreakOrNul(key) ||
        HasLineBreakOrNul(value) || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || Trim(key) != key || Trim(section) != section || key.front() == '[')
        return false;

    // Write through a symbolic link to the file it names, not over the link.
    std::error_code ec;
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(file, ec)) {
        target = std::filesystem::weakly_canonical(file, ec);
        if (ec) return false;
    }

    std::string bytes;
    const ReadOutcome outcome = ReadWhole(target, bytes);
    if (outcome == ReadOutcome::Failed) return false;
    std::optional<mode_t> mode;
    if (outcome == ReadOutcome::Read) {
        struct stat st {};
        if (::stat(target.c_str(), &st) != 0) return false;
        // A read-only file stays as it is, for every user.
        if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) return false;
        mode = st.st_mode & 07777;
    }

    std::vector<Line> lines = SplitLines(bytes);
    const std::string keyLine = std::string(key) + "=" + EncodeValue(value);
    auto endLastLine = [&lines](std::size_t i) {
        if (lines[i].terminator.empty()) lines[i].terminator = "\r\n";
    };
    if (const auto header = FindSection(lines, section)) {
        if (const auto at = FindKey(lines, *header, key)) {
            Line& line = lines[*at];
            line.text = line.text.substr(0, line.text.find('=') + 1) + EncodeValue(value);
        } else {
            std::size_t last = *header;
            const std::size_t end = SectionEnd(lines, *header);
            for (std::size_t i = *header + 1; i < end; ++i) {
                if (!Trim(lines[i].text).empty()) last = i;
            }
            endLastLine(last);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last) + 1, Line{keyLine, "\r\n"});
        }
    } else {
        if (!lines.empty()) endLastLine(lines.size() - 1);
        lines.push_back({"[" + std::string(section) + "]", "\r\n"});
        lines.push_back({keyLine, "\r\n"});
    }

    std::string out;
    for (const Line& line : lines) out += line.text + line.terminator;
    return ReplaceFile(target, out, mode);
}

}  // namespace shtormal
