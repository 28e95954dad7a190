// The shared generator: its fixed sequence, its ranges and who it draws from.
#include "game/common/CRandom.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The reference recurrence, written out independently of the class.
irr::u32 ReferenceStep(irr::u32& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 16;
}
} // namespace

TEST(CRandomTest, FirstDrawsFromAFreshGenerator)
{
    struct Case
    {
        int a;
        int b;
        int expected;
    };
    // Each case draws first from a new generator, so the state before the draw is 0 and after it the increment.
    const Case cases[] = {{0, 99, 70}, {1, 6, 3}, {5, 5, 5}, {-10, 10, -10 + 15470 % 21}};
    for (const Case& c : cases)
    {
        CRandom random;
        EXPECT_EQ(c.expected, CRandom::Random(c.a, c.b)) << c.a << ".." << c.b;
        EXPECT_EQ(1013904223u, random.GetState());
    }
}

TEST(CRandomTest, FollowsTheRecurrenceAndStaysInRange)
{
    CRandom random;
    irr::u32 reference = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const int low = (i % 7) - 3;
        const int high = low + (i % 50);
        const irr::u32 value = ReferenceStep(reference);
        const int drawn = CRandom::Random(low, high);
        EXPECT_EQ(low + static_cast<int>(value % static_cast<irr::u32>(high - low + 1)), drawn);
        EXPECT_GE(drawn, low);
        EXPECT_LE(drawn, high);
        EXPECT_EQ(reference, random.GetState());
    }
}

TEST(CRandomTest, SingleBoundFormIsZeroToN)
{
    CRandom random;
    irr::u32 reference = 0;
    for (int n : {0, 1, 9, 99, 65535})
    {
        const irr::u32 value = ReferenceStep(reference);
        EXPECT_EQ(static_cast<int>(value % static_cast<irr::u32>(n + 1)), CRandom::Random(n)) << n;
    }
}

TEST(CRandomTest, ExtremeRangesNeitherDivideByZeroNorOverflow)
{
    CRandom random;
    // The full int range has 2^32 values: the draw is taken whole.
    EXPECT_EQ(INT_MIN + 15470, CRandom::Random(INT_MIN, INT_MAX));
    irr::u32 reference = 1013904223u;
    const irr::u32 second = ReferenceStep(reference);
    EXPECT_EQ(static_cast<int>(second), CRandom::Random(-1));
    const irr::u32 third = ReferenceStep(reference);
    EXPECT_EQ(static_cast<int>(third), CRandom::Random(INT_MAX));
}

TEST(CRandomTest, StaticDrawsUseTheRegisteredGenerator)
{
    CRandom first;
    EXPECT_EQ(&first, CRandom::GetRandom());
    CRandom::Random(0, 9);
    EXPECT_EQ(1013904223u, first.GetState());
    {
        // A generator registered later takes over, and leaves none registered behind it.
        CRandom second;
        EXPECT_EQ(&second, CRandom::GetRandom());
        EXPECT_EQ(70, CRandom::Random(0, 99));
        EXPECT_EQ(1013904223u, first.GetState());
    }
    EXPECT_NE(&first, CRandom::GetRandom());
    EXPECT_NE(nullptr, CRandom::GetRandom());
}

TEST(CRandomTest, DestroyingAnUnregisteredGeneratorKeepsTheRegisteredOne)
{
    CRandom* older = new CRandom;
    CRandom newer;
    delete older;
    EXPECT_EQ(&newer, CRandom::GetRandom());
}

TEST(CRandomTest, WithoutARegisteredGeneratorAStandInDraws)
{
    CRandom* standIn = CRandom::GetRandom();
    ASSERT_NE(nullptr, standIn);
    const irr::u32 before = standIn->GetState();
    CRandom::Random(0, 3);
    EXPECT_NE(before, standIn->GetState());
    EXPECT_EQ(standIn, CRandom::GetRandom());
}
