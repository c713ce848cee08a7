#include "shell/random.h"

#include <gtest/gtest.h>

// The recurrence is fixed so that a seed replays the same game on every machine.
TEST(Random, SequenceOfSeedOne) {
    SeedRandom(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t value : expected) EXPECT_EQ(Rand(), value);
}

TEST(Random, StaysInRangeAndReseeds) {
    SeedRandom(12345);
    int32_t first[8];
    for (int32_t& v : first) {
        v = Rand();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, kRandMax);
    }
    SeedRandom(12345);
    for (int32_t v : first) EXPECT_EQ(Rand(), v);
}
