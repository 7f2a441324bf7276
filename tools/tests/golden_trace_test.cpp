/*
 * Replays kept game sessions through the trace tool and holds its output to the stored text byte
 * for byte. The suite's parameter is a base name that picks the .args, .in and .out files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tools/tests/run_process.h"

namespace shtormal::testing {
namespace {

class GoldenTraceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenTraceTest, ReproducesTheTraceByteForByte) {
    const std::string base = std::string(GOLDEN_DIR) + "/" + GetParam();
    const ProcessResult r = RunProcess(TRACE_TOOL, SplitWords(ReadFile(base + ".args")), ReadFile(base + ".in"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string expected = ReadFile(base + ".out");
    // ReadFile gives an empty text for a file it cannot open, so a missing .out stops here.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(r.out == expected) << "the trace differs from " << base << ".out";
    if (r.out != expected) {
        // Point at the first differing line.
        const auto got = SplitLines(r.out), want = SplitLines(expected);
        for (std::size_t n = 0; n < std::max(got.size(), want.size()); ++n) {
            const std::string a = n < got.size() ? got[n] : "(end)", b = n < want.size() ? want[n] : "(end)";
            if (a != b) {
                ADD_FAILURE() << "line " << n + 1 << ": got \"" << a << "\", want \"" << b << "\"";
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenTraceTest, ::testing::Values("placement", "victory", "defeat"));

}  // namespace
}  // namespace shtormal::testing
