// The statistics file on any bytes: read from a real file, a game counted
// into it, and what comes back.
#include "fuzz/fuzz_support.h"
#include "records/statistics_file.h"

namespace {

// Counts the warnings of one StatisticsFile, so that the run can demand at most one for loading
// and counting together.
class CountingSink final : public shtormal::WarningSink {
public:
    int lines = 0;
    void LogWarning(const std::string& text) override {
        ++lines;
        if (text.empty() || text.find('\n') != std::string::npos) shtormal::fuzz::Fail("a log line not on one line");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shtormal;
    using fuzz::Fail;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string problem;
    const std::optional<Statistics> parsed = ParseStatistics(bytes, problem);
    if (!parsed && problem.empty()) Fail("refused without a problem");
    if (parsed) {
        std::string again;
        // A failed second parse gives an empty optional, which differs from parsed and so fails
        // here too.
        if (ParseStatistics(StatisticsText(*parsed), again) != parsed) Fail("the statistics do not come back");
    }

    fuzz::ClearScratchFolder();
    const std::filesystem::path folder = fuzz::ScratchFolder();
    fuzz::WriteFileBytes(folder / STATISTICS_FILE_NAME, bytes);
    CountingSink log;
    StatisticsFile file(folder, log);
    const Statistics loaded = file.Load();
    // Bytes that do not parse must load as empty statistics, not as a half-read mixture.
    if (parsed ? loaded != *parsed : loaded != Statistics{}) Fail("the file reads otherwise than its bytes");
    const bool kept = file.CountGame(Level::Strong, true, 33);
    const std::string after = fuzz::ReadFileBytes(folder / STATISTICS_FILE_NAME);
    // The first line alone decides whose file it is, and an empty file counts as the game's. With
    // the right first line and a damaged rest, the file is still written, and the count starts
    // from zero below.
    const bool ours = bytes.empty() || bytes.substr(0, bytes.find('\n')) == "shtormal statistics 1";
    // A file over the size limit must be left alone even when its first line is right.
    if (kept != (ours && size <= STATISTICS_FILE_LIMIT)) Fail("a game kept in a file that is not the game's, or lost");
    if (!kept && after != bytes) Fail("a file not kept was changed");
    if (kept) {
        Statistics expected = parsed ? *parsed : Statistics{};
        expected.At(Level::Strong).Count(true, 33);
        // Compares the whole text, so nothing of the old bytes may remain beside the new
        // statistics.
        if (after != StatisticsText(expected)) Fail("the game was not counted");
    }
    if (log.lines > 1) Fail("the log was told more than once");
    if (fuzz::FolderNames(folder).size() != 1) Fail("something left beside the file");
    return 0;
}
