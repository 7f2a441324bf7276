#include <gtest/gtest.h>

#include "engine/crt_random.h"

namespace shtormal {
namespace {

TEST(CrtRandom, MatchesTheClassicSequenceAfterSeedOne) {
    CrtRandom r;
    r.Seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int v : expected) EXPECT_EQ(r.Next(), v);
}

TEST(CrtRandom, StateWrapsAroundThirtyTwoBits) {
    // A large seed exercises the modulo-2^32 arithmetic: the same seed gives
    // the same values, and the values stay within 15 bits.
    CrtRandom a, b;
    a.Seed(4294967295u);
    b.Seed(4294967295u);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.Next();
        ASSERT_EQ(v, b.Next());
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST(CrtRandom, ReseedingRestartsTheSequence) {
    CrtRandom r;
    r.Seed(1700000000);
    const int first = r.Next();
    r.Next();
    r.Seed(1700000000);
    EXPECT_EQ(r.Next(), first);
}

}  // namespace
}  // namespace shtormal
