/*
 * Keeps tallies of games in a strict text file and adds one game at a time to it. Counting takes
 * the folder's exclusive lock, reads and parses the file, changes one tally and replaces the file
 * whole; loading uses the same reading step without the lock. What that step finds decides what
 * may follow: a missing, damaged or empty file is started again from zero, while one that is
 * someone else's or cannot be read is left alone. Problems found in reading share one flag and are
 * logged once per object, but a game that fails to be locked or written is logged each time.
 */
#include "records/statistics_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "records/files/file_replace.h"
#include "records/files/folder_lock.h"

namespace shtormal {
namespace {

// Also the mark by which Read knows the file: with another text here, files already written would
// be taken for someone else's and no longer be counted into.
constexpr const char* HEADER = "shtormal statistics 1";
constexpr const char* NETWORK = "network";
// Matched by index alone with the pointers in Fields and the values in Line, so a field added or
// moved has to change in all three.
constexpr std::array<const char*, 6> FIELDS = {"played", "won", "best", "total", "run", "longest"};
// A result as a records table holds it.
constexpr std::int64_t RESULT_MIN = 10, RESULT_MAX = 99;
// Keeps a parsed value below 10^12, so that RESULT_MAX * won stays below 10^14 and cannot overflow
// 64 bits.
constexpr std::size_t MAX_DIGITS = 12;

// The file's name for the log, in UTF-8 on every platform.
std::string NameOf(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// Pointers into t, good only while t lives; through them ParseLine stores each value by its index.
std::array<std::int64_t*, 6> Fields(Tally& t) { return {&t.played, &t.won, &t.best, &t.total, &t.run, &t.longest}; }

std::string Line(const char* name, const Tally& t) {
    std::string line = name;
    const std::array<std::int64_t, 6> values = {t.played, t.won, t.best, t.total, t.run, t.longest};
    for (std::size_t i = 0; i < FIELDS.size(); ++i)
        line += std::string(" ") + FIELDS[i] + "=" + std::to_string(values[i]);
    return line + "\n";
}

// One line of the file: the name, then each field with its value.
bool ParseLine(const std::string& line, const char* name, Tally& t, std::string& problem) {
    // The space belongs to the match, so a longer word that begins with the name does not pass. It
    // also serves as the blank before the first field, whose key therefore has none.
    const std::string start = std::string(name) + " ";
    if (line.rfind(start, 0) != 0) {
        problem = "the line of " + std::string(name) + " is missing";
        return false;
    }
    std::size_t at = start.size();
    const std::array<std::int64_t*, 6> fields = Fields(t);
    for (std::size_t i = 0; i < FIELDS.size(); ++i) {
        const std::string key = std::string(i == 0 ? "" : " ") + FIELDS[i] + "=";
        // at never passes the end of the line, so compare cannot throw; a line cut short just
        // compares unequal.
        if (line.compare(at, key.size(), key) != 0) {
            problem = std::string(name) + ": no " + FIELDS[i] + " where it belongs";
            return false;
        }
        at += key.size();
        std::size_t digits = 0;
        std::int64_t value = 0;
        // Stops after twelve digits. A thirteenth is left standing and refused below, because it
        // is no space.
        while (at < line.size() && line[at] >= '0' && line[at] <= '9' && digits < MAX_DIGITS) {
            value = value * 10 + (line[at++] - '0');
            ++digits;
        }
        if (digits == 0 || (at < line.size() && line[at] != ' ')) {
            problem = std::string(name) + ": " + FIELDS[i] + " is not a number of at most 12 digits";
            return false;
        }
        *fields[i] = value;
    }
    // A space after the last value gets through the check in the loop, so "longest=2 " is caught
    // only here.
    if (at != line.size()) {
        problem = std::string(name) + ": more than its fields";
        return false;
    }
    // What counting games can give, and nothing else.
    const bool anyWin = t.won > 0;
    // Best and total are 0 exactly when nothing was won; otherwise the total lies between best and
    // 99 for each win. With won=2, best=31 and total=74 that is 62 <= 74 <= 198. The range of best
    // is tested before it is multiplied, so a huge one cannot overflow.
    const bool sound = t.won <= t.played && t.run <= t.longest && t.longest <= t.won && (t.best != 0) == anyWin &&
                       (t.total != 0) == anyWin &&
                       (!anyWin || (t.best >= RESULT_MIN && t.best <= RESULT_MAX && t.best * t.won <= t.total &&
                                    t.total <= RESULT_MAX * t.won));
    if (!sound) {
        problem = std::string(name) + ": numbers that no games can give";
        return false;
    }
    return true;
}

}  // namespace

// A lost game adds to played and ends the run; its result is not used.
void Tally::Count(bool wonIt, int result) {
    ++played;
    if (!wonIt) {
        run = 0;
        return;
    }
    // Holds the result to what ParseLine accepts: 120 counts as 99 and 3 as 10. A first win stored
    // as 120 would make the next read call the file damaged.
    const std::int64_t r = std::clamp<std::int64_t>(result, RESULT_MIN, RESULT_MAX);
    ++won;
    total += r;
    // 0 stands for no win yet and would otherwise stay the minimum for good.
    best = best == 0 ? r : std::min(best, r);
    // run grows before it is compared: with run and longest both 2, a win makes both 3.
    longest = std::max(longest, ++run);
}

std::string StatisticsText(const Statistics& statistics) {
    std::string text = std::string(HEADER) + "\n";
    for (Level level : LEVELS) text += Line(LevelName(level), statistics.At(level));
    return text + Line(NETWORK, statistics.network);
}

std::optional<Statistics> ParseStatistics(const std::string& bytes, std::string& problem) {
    // The loop below relies on this: with a '\n' at the end, find succeeds for each line, and
    // without it end + 1 would wrap to 0 and start over.
    if (bytes.empty() || bytes.back() != '\n') {
        problem = "it does not end with a whole line";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (lines[0] != HEADER) {
        problem = "its first line is not \"" + std::string(HEADER) + "\"";
        return std::nullopt;
    }
    // The header, one line for each level, and the network's. Checked before the lines are taken
    // by index.
    if (lines.size() != LEVELS.size() + 2) {
        problem = "it has " + std::to_string(lines.size()) + " lines, not " + std::to_string(LEVELS.size() + 2);
        return std::nullopt;
    }
    Statistics statistics;
    for (std::size_t i = 0; i < LEVELS.size(); ++i)
        if (!ParseLine(lines[i + 1], LevelName(LEVELS[i]), statistics.At(LEVELS[i]), problem)) return std::nullopt;
    if (!ParseLine(lines.back(), NETWORK, statistics.network, problem)) return std::nullopt;
    return statistics;
}

// The flag is not kept per message: once any problem has been told, a later and different one
// stays silent for this object.
void StatisticsFile::TellOnce(const std::string& text) {
    if (told_) return;
    told_ = true;
    log_.LogWarning(text);
}

StatisticsFile::Found StatisticsFile::Read(OpenedFile opened, Statistics& statistics) {
    // Zeroed first, so each early return leaves the caller with zeros and not with old numbers.
    statistics = Statistics{};
    const std::string name = NameOf(Path());
    switch (opened.outcome) {
        case OpenOutcome::Opened: break;
        case OpenOutcome::Missing:
            TellOnce("No statistics file " + name + " yet: the games are counted from zero");
            return Found::Missing;
        case OpenOutcome::NotRegular:
            TellOnce("The statistics file " + name + " is no regular file: it is left as it is, and no game is kept");
            return Found::NotTheGames;
        case OpenOutcome::Failed:
            TellOnce("The statistics file " + name + " cannot be read: no game is kept");
            return Found::Unreadable;
    }
    std::string bytes;
    const ReadOutcome read = opened.size > STATISTICS_FILE_LIMIT
                                 ? ReadOutcome::TooLarge
                                 : ReadAtMost(opened.file, STATISTICS_FILE_LIMIT, bytes);
    if (read == ReadOutcome::TooLarge) {
        TellOnce("The file " + name +
                 " is too large to be the game's statistics: it is left as it is, and no game is kept");
        return Found::NotTheGames;
    }
    if (read == ReadOutcome::Failed) {
        TellOnce("The statistics file " + name + " cannot be read: " + std::strerror(errno) + "; no game is kept");
        return Found::Unreadable;
    }
    // A file that holds nothing is the game's, cut short: there is nothing
    // in it to lose.  One whose first line is another is someone else's.
    const std::string firstLine = bytes.substr(0, bytes.find('\n'));
    // An empty file goes on to ParseStatistics, which refuses it, and so comes out as Damaged,
    // which Count may replace. A bare header with no line end takes the same way.
    if (!bytes.empty() && firstLine != HEADER) {
        TellOnce("The file " + name + " is not the game's statistics: it is left as it is, and no game is kept");
        return Found::NotTheGames;
    }
    std::string problem;
    std::optional<Statistics> parsed = ParseStatistics(bytes, problem);
    if (!parsed) {
        TellOnce("The statistics file " + name + " is damaged (" + problem + "): the games are counted from zero");
        return Found::Damaged;
    }
    statistics = *parsed;
    return Found::Read;
}

Statistics StatisticsFile::Load() {
    // No lock: the file is only ever replaced whole, so a read finds the
    // old file or the new one.
    Statistics statistics;
    // The finding is dropped: for the caller, whatever could not be read is simply zero.
    Read(OpenRegularFile(Path(), FileAccess::Read), statistics);
    return statistics;
}

bool StatisticsFile::CountGame(Level level, bool won, int result) { return Count(level, won, result); }

bool StatisticsFile::CountNetworkGame(bool won, int result) { return Count(std::nullopt, won, result); }

// No level means the network's tally.
bool StatisticsFile::Count(const std::optional<Level>& level, bool won, int result) {
    const std::string name = NameOf(Path());
    FolderLock lock;
    if (!lock.Acquire(Path(), LockKind::Exclusive, STATISTICS_LOCK_PATIENCE)) {
        log_.LogWarning("The statistics file " + name +
                        " is in use or its folder cannot be opened: the game is not kept");
        return false;
    }
    // Only under the exclusive lock, where a temporary cannot belong to another game still writing
    // it.
    RemoveLeftTemporaries(lock.Location());
    OpenedFile opened = OpenRegularFile(lock.Location(), FileAccess::Read);
    // Taken now, because opened is moved into Read below.
    const bool existed = opened.outcome == OpenOutcome::Opened;
    const FilePermissions permissions = existed ? opened.permissions : FilePermissions::ForNewFile();
    const bool writable = !existed || (opened.writable && permissions.AnyoneMayWrite());
    Statistics statistics;
    const Found found = Read(std::move(opened), statistics);
    // Missing and Damaged go on with zeros, so this game becomes the first one counted.
    if (found == Found::NotTheGames || found == Found::Unreadable) return false;
    // Asked after Read, so that someone else's read-only file is reported as not the game's.
    if (!writable) {
        log_.LogWarning("The statistics file " + name + " is read-only: the game is not kept");
        return false;
    }
    (level ? statistics.At(*level) : statistics.network).Count(won, result);
    // If no file was found, one that has appeared since is not written over.
    const ReplaceOutcome replaced =
        ReplaceFile(lock.Location(), StatisticsText(statistics), permissions,
                    found == Found::Missing ? ReplaceHow::OnlyIfMissing : ReplaceHow::OverExisting);
    if (!replaced.Landed()) {
        log_.LogWarning("The statistics file " + name + " cannot be written: " + std::strerror(replaced.error) +
                        "; the game is not kept");
        return false;
    }
    // The new file is in place, so the game counts as kept and the log alone hears of the failed
    // sync.
    if (replaced.result == ReplaceOutcome::Result::ReplacedNotDurable)
        log_.LogWarning("The statistics file " + name +
                        " is written, but its folder could not be synced: " + std::strerror(replaced.error));
    return true;
}

}  // namespace shtormal
