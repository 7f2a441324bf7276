#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/level.h"
#include "records/files/file.h"
#include "records/warning_sink.h"

// The player's statistics, in a small text file of their own beside the
// records tables: for each level of play, and apart from them for games
// against a person over the network, the games played and won, the best
// and the mean result of the won games and the longest run of wins.
//
// The file, Statistics.txt, is ASCII with LF line ends: a first line that
// says it is the game's, then one line per kind of game in a fixed order,
// for example
//
//     shtormal statistics 1
//     easy played=3 won=2 best=31 total=74 run=0 longest=2
//     normal played=12 won=7 best=34 total=320 run=3 longest=4
//     strong played=0 won=0 best=0 total=0 run=0 longest=0
//     network played=0 won=0 best=0 total=0 run=0 longest=0
//
// (total: the won games' results added up; run: the wins in a row up to the
// last game).  It is read with a bound, replaced whole under the lock of
// its folder, and never written over in place, so a kill leaves the old
// file or the new one.  A missing or damaged file counts from zero, which
// the log is told once; a damaged one is replaced at the next game counted.
// A file of that name that is not the game's (its first line is another,
// or it is far too large, or no regular file) is never written: the run
// counts from zero without keeping anything, and the log says why.
namespace shtormal {

inline constexpr const char* STATISTICS_FILE_NAME = "Statistics.txt";
// Far beyond the file's few hundred bytes.
inline constexpr std::uint64_t STATISTICS_FILE_LIMIT = 64u << 10;
// How long counting a game waits for another game to finish with the file.
inline constexpr std::chrono::milliseconds STATISTICS_LOCK_PATIENCE{500};

// The games of one kind.
struct Tally {
    std::int64_t played = 0;
    std::int64_t won = 0;
    // The best (smallest) result of a won game; 0 before the first win.
    std::int64_t best = 0;
    // The results of the won games added up.
    std::int64_t total = 0;
    // Wins in a row up to the last game, and the longest such run.
    std::int64_t run = 0;
    std::int64_t longest = 0;

    // The mean result of the won games; 0 before the first win.
    double MeanResult() const { return won == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(won); }
    // One more game: won with this result (misses plus 10, taken into
    // 10..99 as a records table holds it), or lost.
    void Count(bool wonIt, int result);
    friend bool operator==(const Tally&, const Tally&) = default;
};

struct Statistics {
    std::array<Tally, LEVELS.size()> levels{};  // in the order of LEVELS
    Tally network;

    Tally& At(Level level) { return levels[static_cast<std::size_t>(level)]; }
    const Tally& At(Level level) const { return levels[static_cast<std::size_t>(level)]; }
    friend bool operator==(const Statistics&, const Statistics&) = default;
};

// The file's bytes, and back; nothing for bytes that are not a whole,
// sound statistics file, with problem saying what is wrong.
std::string StatisticsText(const Statistics& statistics);
std::optional<Statistics> ParseStatistics(const std::string& bytes, std::string& problem);

// The statistics file in one folder, for one run of the game.
class StatisticsFile {
public:
    StatisticsFile(std::filesystem::path folder, WarningSink& log) : folder_(std::move(folder)), log_(log) {}

    // The statistics as the file holds them now.
    Statistics Load();
    // Counts one finished game into the file: read, counted and written back
    // whole under the folder's lock, so that two games finishing at once
    // both count.  False, and the log told, when the game could not be
    // kept.
    bool CountGame(Level level, bool won, int result);
    bool CountNetworkGame(bool won, int result);

    std::filesystem::path Path() const { return folder_ / STATISTICS_FILE_NAME; }

private:
    enum class Found { Read, Missing, Damaged, NotTheGames, Unreadable };
    // What an open and a read of the file found, and the statistics in it
    // (zero unless Read); tells the log of a problem the first time.
    Found Read(OpenedFile opened, Statistics& statistics);
    bool Count(const std::optional<Level>& level, bool won, int result);
    void TellOnce(const std::string& text);

    std::filesystem::path folder_;
    WarningSink& log_;
    bool told_ = false;
};

}  // namespace shtormal
