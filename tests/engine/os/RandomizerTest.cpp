/*
 * Checks that the engine's shared random generator yields the expected sequence, computed
 * separately in 64-bit arithmetic, and that a reset replays it. The generator keeps its state
 * between tests, so both tests reset it before drawing.
 */
#include "engine/os/Randomizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using irr::os::Randomizer;

constexpr irr::s64 Modulus = 2147483399;

TEST(OsRandomizer, FollowsTheMultiplicativeCongruentialSequence)
{
    Randomizer::reset();
    // 64-bit arithmetic as the independent reference for the overflow-free split the generator uses.
    irr::s64 reference = 0x0F0F0F0F;
    for (int i = 0; i < 10000; ++i)
    {
        // The first step gives 252645135 * 40692 mod 2147483399 = 632802407; the product stays far
        // below the 64-bit limit.
        reference = reference * 40692 % Modulus;
        const irr::s32 value = Randomizer::rand();
        ASSERT_EQ(value, reference) << "at draw " << i;
        ASSERT_GE(value, 1);
        ASSERT_LT(value, Modulus);
    }
}

TEST(OsRandomizer, ResetRestartsTheSameSequence)
{
    Randomizer::reset();
    std::vector<irr::s32> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Randomizer::rand());
    Randomizer::reset();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Randomizer::rand(), first[i]);
    EXPECT_NE(first[0], first[1]);
}

} // namespace
