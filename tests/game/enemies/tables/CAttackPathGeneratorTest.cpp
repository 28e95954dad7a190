// The attack-path generator: entries for every span frame, interpolation and easing between keys, the strong
// villager's table, and the boss's, plant's, chain witch's and broom witch's tables with their measured rows.
#include "game/enemies/tables/CAttackPathGenerator.h"
#include "game/enemies/tables/PlantAttack.h"
#include "game/enemies/tables/VillagerStrongAttack.h"
#include "game/enemies/tables/VillagerStrongBossAttack.h"
#include "game/enemies/tables/WitchBesomAttack.h"
#include "game/enemies/tables/WitchChainAttack.h"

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

TEST(CAttackPathGeneratorTest, StrongVillagersClubTurnsByItsEntryInTheFacingsSense)
{
    // Frame 98 is a key: centre (70, 222, 120), scale (0.85, 0.84, 2.6), -90 degrees. Its corners before any turn:
    // x 70 - 0.85 × 52.8406 = 25.0855 to 70 + 0.85 × 52.3442 = 114.4926, y 222 ∓ 0.84 × 52.5924 = 177.8224 to
    // 266.1776, z 120 - 2.6 × 4.3196 = 108.769 to 120 + 2.6 × 100.865 = 382.249. The entry's -90 and the facing's
    // turn add up (x' = x cos a - z sin a, z' = x sin a + z cos a): facing 0x8000 turns a full turn more, so a = -90
    // gives x' = z, z' = -x; facing 0 turns half a turn more, a = 90, x' = -z, z' = x.
    struct SCase
    {
        int facing;
        float minX, maxX, minZ, maxZ;
    };
    const SCase cases[] = {
        {0x8000, 108.769f, 382.249f, -114.4926f, -25.0855f},
        {0, -382.249f, -108.769f, 25.0855f, 114.4926f},
    };
    const SAttackBoxTable& t = VillagerStrongAttackTable();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.facing);
        irr::core::aabbox3df box;
        ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(t, 98 * 1000 / 30, c.facing, irr::core::vector3df(0, 0, 0), box));
        EXPECT_NEAR(box.MinEdge.X, c.minX, 0.01f);
        EXPECT_NEAR(box.MaxEdge.X, c.maxX, 0.01f);
        EXPECT_NEAR(box.MinEdge.Z, c.minZ, 0.01f);
        EXPECT_NEAR(box.MaxEdge.Z, c.maxZ, 0.01f);
        EXPECT_NEAR(box.MinEdge.Y, 177.8224f, 0.01f);
        EXPECT_NEAR(box.MaxEdge.Y, 266.1776f, 0.01f);
    }
}

TEST(CAttackPathGeneratorTest, EasedStretchesBlendBySineAndCosine)
{
    // From 0 to 30 over frames 0..30: eased out, a third of the way is sin(30°) = 0.5; eased in, two thirds of the
    // way is 1 - cos(60°) = 0.5.
    struct SCase
    {
        int ease;
        float frame, x;
    };
    const SCase cases[] = {{SAttackPathKey::EASE_LINEAR, 10.0f, 10.0f}, {SAttackPathKey::EASE_OUT, 10.0f, 15.0f},
                           {SAttackPathKey::EASE_IN, 20.0f, 15.0f},     {SAttackPathKey::EASE_OUT, 30.0f, 30.0f},
                           {SAttackPathKey::EASE_IN, 0.0f, 0.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.ease);
        SAttackPathKey keys[2] = {};
        keys[1].nFrame = 30;
        keys[1].aPosition[0] = 30.0f;
        keys[1].nEase = c.ease;
        SAttackPathKey k;
        ASSERT_TRUE(CAttackPathGenerator::Sample(keys, 2, c.frame, k));
        EXPECT_NEAR(k.aPosition[0], c.x, 1e-4f) << c.frame;
    }
}

TEST(CAttackPathGeneratorTest, GeneratedKindTablesKeepTheirFramesAndRows)
{
    // Each table has a row for every frame from 0 (no time table) and the rows the kinds were measured with.
    struct SCase
    {
        const SAttackBoxTable* table;
        int count, frame;
        float x, y, z;
    };
    const SCase cases[] = {
        {&VillagerStrongBossAttackTable(), VILLAGER_STRONG_BOSS_ATTACK_FRAMES, 0, 0.0f, 312.047f, -82.9847f},
        {&VillagerStrongBossAttackTable(), VILLAGER_STRONG_BOSS_ATTACK_FRAMES, 100, -12.0624f, 312.047f, -21.708f},
        {&VillagerStrongBossAttackTable(), VILLAGER_STRONG_BOSS_ATTACK_FRAMES, 1, -0.120624f, 312.047f, -82.3719f},
        {&PlantAttackTable(), PLANT_ATTACK_FRAMES, 107, -6.1647f, 210.592f, -13.6782f},
        {&PlantAttackTable(), PLANT_ATTACK_FRAMES, 113, -6.1647f, 180.296f, 146.3624f},
        {&PlantAttackTable(), PLANT_ATTACK_FRAMES, 118, -6.1647f, 150.0f, 306.403f},
        {&PlantAttackTable(), PLANT_ATTACK_FRAMES, 128, -6.1647f, 204.5328f, 18.3299f},
        {&WitchChainAttackTable(), WITCH_CHAIN_ATTACK_ROWS, 1191, -36.4851f, 312.3477f, 53.5139f},
        {&WitchChainAttackTable(), WITCH_CHAIN_ATTACK_ROWS, 1200, -19.25f, 264.0f, 152.0f},
        {&WitchChainAttackTable(), WITCH_CHAIN_ATTACK_ROWS, 1220, 0.0f, 210.0f, 262.0f},
        {&WitchChainAttackTable(), WITCH_CHAIN_ATTACK_ROWS, 1240, -19.25f, 264.0f, 152.0f},
        {&WitchChainAttackTable(), WITCH_CHAIN_ATTACK_ROWS, 1249, -36.4851f, 312.3477f, 53.5139f},
        {&WitchChainChoiceTable(), WITCH_CHAIN_ATTACK_ROWS, 1280, -38.5f, 318.0f, 42.0f},
        // The broom witch's hand: at rest over the broom, over her head, at the release, at rest again.
        {&WitchBesomAttackTable(), WITCH_BESOM_ATTACK_FRAMES, 0, 0.0f, 250.0f, 0.0f},
        {&WitchBesomAttackTable(), WITCH_BESOM_ATTACK_FRAMES, WITCH_BESOM_THROW_FIRST_FRAME, 0.0f, 250.0f, 0.0f},
        {&WitchBesomAttackTable(), WITCH_BESOM_ATTACK_FRAMES, WITCH_BESOM_THROW_RELEASE_FRAME - 4, 0.0f, 520.0f, 0.0f},
        {&WitchBesomAttackTable(), WITCH_BESOM_ATTACK_FRAMES, WITCH_BESOM_THROW_RELEASE_FRAME, 0.0f, 330.0f, 0.0f},
        {&WitchBesomAttackTable(), WITCH_BESOM_ATTACK_FRAMES, WITCH_BESOM_THROW_LAST_FRAME, 0.0f, 250.0f, 0.0f},
        {&WitchBesomAttackTable(), WITCH_BESOM_ATTACK_FRAMES, WITCH_BESOM_ATTACK_FRAMES - 1, 0.0f, 250.0f, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.frame);
        const SAttackBoxTable& t = *c.table;
        ASSERT_EQ(t.nCount, c.count);
        EXPECT_EQ(t.pTime, nullptr);
        EXPECT_EQ(CAttackBoxHelper::FindEntry(t, c.count), -1); // past the last frame: no box
        ASSERT_EQ(CAttackBoxHelper::FindEntry(t, c.frame), c.frame);
        EXPECT_NEAR(t.pPosition[3 * c.frame + 0], c.x, 2e-3f);
        EXPECT_NEAR(t.pPosition[3 * c.frame + 1], c.y, 2e-3f);
        EXPECT_NEAR(t.pPosition[3 * c.frame + 2], c.z, 2e-3f);
    }
    // The boss's club turns in the facing's sense by -224.807 degrees at frame 100; the witch's boxes by fK or by
    // the choice's corners.
    EXPECT_FLOAT_EQ(VillagerStrongBossAttackTable().pRotate[4 * 100 + 3], -224.807f);
    EXPECT_FLOAT_EQ(WitchChainAttackTable().fK, 19.788f);
    EXPECT_EQ(WitchChainAttackTable().pBounding, nullptr);
    ASSERT_NE(WitchChainChoiceTable().pBounding, nullptr);
    EXPECT_FLOAT_EQ(WitchChainChoiceTable().pBounding[5], 86.49f);
    // Her rows keep the world axes: on her vertical axis throughout, rising through the wind-up (slowly at first)
    // and falling to the release.
    const SAttackBoxTable& besom = WitchBesomAttackTable();
    EXPECT_FLOAT_EQ(besom.fK, 15.625f);
    EXPECT_FALSE(besom.bTurnWithFacing);
    for (int f = 0; f < WITCH_BESOM_ATTACK_FRAMES; ++f)
    {
        ASSERT_EQ(besom.pPosition[3 * f], 0.0f) << f;
        ASSERT_EQ(besom.pPosition[3 * f + 2], 0.0f) << f;
    }
    const float* y = besom.pPosition + 1;
    const int first = WITCH_BESOM_THROW_FIRST_FRAME, top = WITCH_BESOM_THROW_RELEASE_FRAME - 4;
    for (int f = first + 1; f <= top; ++f)
        EXPECT_GT(y[3 * f], y[3 * (f - 1)]) << f;
    EXPECT_LT(y[3 * (first + 1)] - y[3 * first], y[3 * top] - y[3 * (top - 1)]);
    for (int f = top + 1; f <= WITCH_BESOM_THROW_RELEASE_FRAME; ++f)
        EXPECT_LT(y[3 * f], y[3 * (f - 1)]) << f;
}
