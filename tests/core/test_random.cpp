/*
 * Pins two random generators to exact outputs and range rules, then checks the debug print buffer.
 * Generator state is shared between calls, so each exact check starts from a known seed, and one
 * extra draw would shift every value after it.
 */
#include <gtest/gtest.h>

#include "core/DebugPrint.h"
#include "core/Random.h"

using namespace orbix;

TEST(Random, LcgSequenceForAFixedSeed) {
    SetRandomSeed(12345);
    for (int expected : {40352, 19164, 58563, 22125, 38596})
        EXPECT_EQ(Random(), expected);
}

TEST(Random, RangeRules) {
    // from > to means from 0; to is capped at 65535 (so the raw output comes back unchanged).
    SetRandomSeed(12345);
    // Six values, 0 to 5: 40352 % 6 gives 2.
    EXPECT_EQ(Random(10, 5), 40352 % 6);
    SetRandomSeed(12345);
    EXPECT_EQ(Random(0, 100000), 40352);
    SetRandomSeed(12345);
    // A hundred values from 100 up: 40352 % 100 is 52, so the result is 152.
    EXPECT_EQ(Random(100, 199), 100 + 40352 % 100);
    for (int i = 0; i < 1000; ++i) {
        int v = Random(10, 5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
    }
}

TEST(Random, SignFollowsLowBitOfOutput) {
    SetRandomSeed(12345); // outputs 40352 (even), 19164 (even), 58563 (odd)
    EXPECT_EQ(RandomSign(7), 7);
    EXPECT_EQ(RandomSign(7), 7);
    EXPECT_EQ(RandomSign(7), -7);
}

TEST(Random, MersenneTwisterMatchesTheStandardSequence) {
    // 5489 is the default seed of std::mt19937.
    SetRandomSeed2(5489);
    EXPECT_EQ(Random2(), 3499211612u);
    EXPECT_EQ(Random2(), 581869302u);
    SetRandomSeed2(1);
    EXPECT_EQ(Random2(), 1791095845u);
}

TEST(Random, Random2RangeAndEqualBoundsDoNotAdvance) {
    SetRandomSeed2(5489);
    EXPECT_EQ(Random2(9, 9), 9);
    EXPECT_EQ(Random2(-3, -3), -3);
    // Swapped bounds give 0 to 10, eleven values, so the first output yields 6.
    EXPECT_EQ(Random2(10, 0), static_cast<int>(3499211612u % 11))
        << "bounds are ordered; nothing was consumed";
    for (int i = 0; i < 1000; ++i) {
        int v = Random2(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, 5);
    }
}

TEST(Random, StartupSeedDerivesTwisterFromTwoLcgSteps) {
    SeedRandomFromCounter(0); // LCG outputs 38 then 7719
    // The first output forms the high 16 bits and the second the low ones: 2498087.
    SetRandomSeed2(38u * 65536u + 7719u);
    unsigned expected = Random2();
    SeedRandomFromCounter(0);
    EXPECT_EQ(Random2(), expected);
    // The LCG is left at the second state.
    SetRandomSeed(0);
    // Discards the two outputs that seeding uses up.
    Random();
    Random();
    int next = Random();
    SeedRandomFromCounter(0);
    EXPECT_EQ(Random(), next);
}

TEST(DebugPrint, AccumulatesUntilTakenOnce) {
    // Empties whatever was printed before this test.
    TakePrintBuffer();
    Print("score");
    PrintC(12);
    PrintC(" ");
    Print(1.5f);
    Print(4000000000u);
    EXPECT_EQ(TakePrintBuffer(), "score\n12 1.500000\n4000000000\n");
    EXPECT_EQ(TakePrintBuffer(), "") << "printed text lasts exactly one frame";
}
