// The attack-path generator: entries for every span frame, interpolation between keys, the strong villager's table.
#include "game/enemies/tables/CAttackPathGenerator.h"
#include "game/enemies/tables/VillagerStrongAttack.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(CAttackPathGeneratorTest, SamplesBetweenAndBeyondTheKeys)
{
    const SAttackPathKey keys[] = {
        {10, {0.0f, 100.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
        {20, {100.0f, 200.0f, -50.0f}, {2.0f, 3.0f, 1.0f}, -90.0f, 1.0f},
    };
    struct SCase
    {
        float frame, x, y, z, sy, angle, axis;
    };
    const SCase cases[] = {
        {5.0f, 0.0f, 100.0f, 0.0f, 1.0f, 0.0f, -1.0f},      // before the first key: the first
        {10.0f, 0.0f, 100.0f, 0.0f, 1.0f, 0.0f, -1.0f},
        {15.0f, 50.0f, 150.0f, -25.0f, 2.0f, -45.0f, -1.0f}, // halfway; the axis sign is not blended
        {20.0f, 100.0f, 200.0f, -50.0f, 3.0f, -90.0f, 1.0f},
        {30.0f, 100.0f, 200.0f, -50.0f, 3.0f, -90.0f, 1.0f}, // past the last: the last
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.frame);
        SAttackPathKey k;
        ASSERT_TRUE(CAttackPathGenerator::Sample(keys, 2, c.frame, k));
        EXPECT_FLOAT_EQ(k.aPosition[0], c.x);
        EXPECT_FLOAT_EQ(k.aPosition[1], c.y);
        EXPECT_FLOAT_EQ(k.aPosition[2], c.z);
        EXPECT_FLOAT_EQ(k.aScale[1], c.sy);
        EXPECT_FLOAT_EQ(k.fAngle, c.angle);
        EXPECT_FLOAT_EQ(k.fAxisY, c.axis);
    }
    SAttackPathKey none;
    EXPECT_FALSE(CAttackPathGenerator::Sample(keys, 0, 1.0f, none));
}

TEST(CAttackPathGeneratorTest, StrongVillagerTableHas133EntriesOverItsTwoSpans)
{
    const SAttackBoxTable& t = VillagerStrongAttackTable();
    ASSERT_EQ(t.nCount, VILLAGER_STRONG_ATTACK_ENTRIES);
    EXPECT_FLOAT_EQ(t.pTime[0], 90.0f);
    EXPECT_FLOAT_EQ(t.pTime[16], 106.0f);
    EXPECT_FLOAT_EQ(t.pTime[17], 400.0f);
    EXPECT_FLOAT_EQ(t.pTime[132], 515.0f);
    EXPECT_EQ(CAttackBoxHelper::FindEntry(t, 107), -1); // between the spans: no box
    EXPECT_EQ(CAttackBoxHelper::FindEntry(t, 399), -1);
    // The first entry is the first key: centre (0, 239.26, 20.55), scale (0.816, 0.81, 2.477).
    EXPECT_FLOAT_EQ(t.pPosition[1], 239.26f);
    EXPECT_FLOAT_EQ(t.pScale[2], 2.477f);
    // Frame 94 is halfway between the keys at 90 and 98: x 35, angle (-0.075 - 90) / 2.
    EXPECT_FLOAT_EQ(t.pPosition[3 * 4 + 0], 35.0f);
    EXPECT_FLOAT_EQ(t.pRotate[4 * 4 + 3], -45.0375f);
    int down = 0, up = 0;
    float lo = 0.0f, hi = -1000.0f;
    for (int i = 0; i < t.nCount; ++i)
    {
        (t.pRotate[4 * i + 1] < 0.0f ? down : up) += 1;
        lo = std::min(lo, t.pRotate[4 * i + 3]);
        hi = std::max(hi, t.pRotate[4 * i + 3]);
    }
    EXPECT_EQ(down, 91); // 17 + 74 frames exported about (0, -1, 0)
    EXPECT_EQ(up, 42);
    EXPECT_FLOAT_EQ(lo, -239.4f);
    EXPECT_FLOAT_EQ(hi, -0.075f);
    // Frame 90's box at facing 0 (turned half a turn): the corners (-52.8406..52.3442) × 0.816 in x around 0,
    // -4.3196 × 2.477 to 100.865 × 2.477 in z before the turn, so z from -(20.55 + 249.84) to -(20.55 - 10.70).
    irr::core::aabbox3df box;
    ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(t, 3000, 0, irr::core::vector3df(0, 0, 0), box));
    EXPECT_NEAR(box.MinEdge.Z, -270.393f, 0.1f);
    EXPECT_NEAR(box.MaxEdge.Z, -9.85f, 0.1f);
    EXPECT_NEAR(box.MinEdge.Y, 239.26f - 52.5924f * 0.81f, 1e-3f);
}
