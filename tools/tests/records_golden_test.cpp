#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/tests/run_process.h"
#include "tools/tests/trace_records_folder.h"

// The records traces kept in records-golden/: each case is a session (.args,
// .in) against a folder that holds .before.qrx as Rec.qrx, or nothing; the
// trace must be .out byte for byte and the folder must then hold exactly
// Rec.qrx with the bytes of .after.qrx.  scripts/check-windows.sh plays the
// same cases on Windows.
namespace shtormal::testing {
namespace {

class RecordsGoldenTrace : public TraceRecordsFolder, public ::testing::WithParamInterface<std::string> {};

TEST_P(RecordsGoldenTrace, ReproducesTheTraceAndTheTableByteForByte) {
    const std::string base = std::string(RECORDS_GOLDEN_DIR) + "/" + GetParam();
    if (std::filesystem::exists(base + ".before.qrx")) std::filesystem::copy_file(base + ".before.qrx", Table());
    std::vector<std::string> args = SplitWords(ReadFile(base + ".args"));
    args.push_back("--records-dir");
    args.push_back(dir.string());
    const ProcessResult r = RunProcess(TRACE_TOOL, args, ReadFile(base + ".in"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == ReadFile(base + ".out")) << "the trace differs from " << base << ".out";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Rec.qrx"});
    EXPECT_TRUE(RecordsFile() == ReadFile(base + ".after.qrx")) << "Rec.qrx differs from " << base << ".after.qrx";
}

std::vector<std::string> Cases() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(RECORDS_GOLDEN_DIR))
        if (entry.path().extension() == ".args") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordsGoldenTrace, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace shtormal::testing
