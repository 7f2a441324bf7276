/*
 * Runs CAtoi over a table of texts: leading blanks are skipped, one sign is taken, digits count up
 * to the first other character, a text without digits gives 0, and values beyond int stop at its
 * limits.
 */
#include "records/c_atoi.h"

#include <climits>

#include <gtest/gtest.h>

namespace shtormal {
namespace {

TEST(CAtoi, FollowsTheCLibrary) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"", 0}, Case{"0", 0}, Case{"12", 12}, Case{"09", 9}, Case{" 9", 9}, Case{"9 ", 9},
                          Case{"-9", -9}, Case{"+7", 7}, Case{"ab", 0}, Case{"3x", 3}, Case{"\t\r\n 42", 42},
                          Case{"- 4", 0}, Case{"--4", 0}, Case{"99999999999", INT_MAX}, Case{"-99999999999", INT_MIN},
                          Case{"2147483647", INT_MAX}, Case{"-2147483648", INT_MIN}}) {
        EXPECT_EQ(CAtoi(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace shtormal
