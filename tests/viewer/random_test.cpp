// The program-wide random integers: the sample generator's sequence and range.
#include <gtest/gtest.h>

#include "viewer/random.h"

TEST(RandomInt, StartsWithTheSampleGeneratorSequence)
{
    // The C standard's sample rand() computes 1 * 1103515245 + 12345 = 1103527590 here, and
    // 1103527590 / 65536 % 32768 = 16838.
    randomState = 1;
    EXPECT_EQ(randomInt(), 16838);
    EXPECT_EQ(randomInt(), 5758);
    EXPECT_EQ(randomInt(), 10113);
    EXPECT_EQ(randomInt(), 17515);
}

TEST(RandomInt, CoversZeroTo32767AndRepeatsFromTheSameState)
{
    randomState = 1;
    int lowest = RANDOM_MAX, highest = 0;
    std::vector<int> first;
    for (int i = 0; i < 200000; ++i) {
        const int r = randomInt();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        if (i < 100)
            first.push_back(r);
    }
    // 200000 draws give about six for each of the 32768 values, enough to reach both ends.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);

    // Setting the state back must replay the first 100 draws.
    randomState = 1;
    for (int expected : first)
        ASSERT_EQ(randomInt(), expected);
}
