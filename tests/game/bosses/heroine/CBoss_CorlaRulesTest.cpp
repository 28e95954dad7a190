// The heroine's rules that stand on their own: the knocked-away flight's height, where a clone aims, the clone's
// speed by frame mode and the clone's turn along its flight. Values worked out by hand from the rules.
#include "game/bosses/CBoss_Corla.h"
#include "game/bosses/CBoss_CorlaFlash.h"

#include <gtest/gtest.h>

namespace
{

TEST(CBossCorlaRulesTest, TheFlightRisesTo512At400MsAndIsBackAt800)
{
    struct SCase
    {
        float t, height;
    };
    // (-0.16 t^2 + 128 t) / 50.
    const SCase cases[] = {
        {0.0f, 0.0f},     //
        {100.0f, 224.0f}, // (-1600 + 12800) / 50
        {400.0f, 512.0f}, // (-25600 + 51200) / 50, the top
        {700.0f, 224.0f}, // (-78400 + 89600) / 50, as high as at 100
        {800.0f, 0.0f},   // (-102400 + 102400) / 50
        {900.0f, -288.0f} // (-129600 + 115200) / 50: below ground, held at 0 by the flight
    };
    for (const SCase& c : cases)
        EXPECT_NEAR(CBoss_Corla::FlightHeight(c.t), c.height, 0.01f) << c.t;
}

TEST(CBossCorlaRulesTest, ACloneAimsAtTheHeroTurnedAboutHerAnd200AboveHim)
{
    struct SCase
    {
        irr::core::vector3df boss, hero;
        int a;
        irr::core::vector3df aim;
    };
    // x + cos a dx - sin a dz, hero y + 200, z + sin a dx + cos a dz; sin 20 = 0.342020, cos 20 = 0.939693.
    const SCase cases[] = {
        {{0, 0, 0}, {1000, 0, 0}, 0, {1000, 200, 0}},
        {{0, 0, 0}, {1000, 0, 0}, 90, {0, 200, 1000}},
        {{100, 50, -200}, {100, 30, 800}, -20, {442.020f, 230, 739.693f}},
        {{100, 50, -200}, {100, 30, 800}, 20, {-242.020f, 230, 739.693f}},
        // The hero on her spot: the aim is straight above him.
        {{5, 0, 5}, {5, -40, 5}, 13, {5, 160, 5}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.a);
        const irr::core::vector3df aim = CBoss_Corla::CloneAim(c.boss, c.hero, c.a);
        EXPECT_NEAR(aim.X, c.aim.X, 0.01f);
        EXPECT_NEAR(aim.Y, c.aim.Y, 0.01f);
        EXPECT_NEAR(aim.Z, c.aim.Z, 0.01f);
    }
}

TEST(CBossCorlaRulesTest, TheCloneFlies50AFrameIn30MsFramesAnd100In60)
{
    EXPECT_EQ(CBoss_Corla::CloneSpeed(1), 50.0f);
    EXPECT_EQ(CBoss_Corla::CloneSpeed(0), 100.0f);
}

TEST(CBossCorlaRulesTest, TheCloneTurnsItsZAxisAlongTheFlightsHorizontalPart)
{
    struct SCase
    {
        float dx, dz;
        float x, y, z, w;
    };
    // c = dz of the unit direction; s = sqrt((1 + c) 2); y = dx / s, w = s / 2.
    const SCase cases[] = {
        {0, 5, 0, 0, 0, 1},              // already along +z
        {0, -2, 0, 1, 0, 0},             // half a turn
        {1, 0, 0, 0.707107f, 0, 0.707107f}, // c 0, s sqrt 2
        {3, 4, 0, 0.316228f, 0, 0.948683f}, // c 0.8, s sqrt 3.6
        {-3, 4, 0, -0.316228f, 0, 0.948683f},
        {0, 0, 0, 0, 0, 1},              // straight up or down: no horizontal part, no turn
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz);
        const irr::core::quaternion q = CBoss_CorlaFlash::FlightTurn(c.dx, c.dz);
        EXPECT_NEAR(q.X, c.x, 1e-5f);
        EXPECT_NEAR(q.Y, c.y, 1e-5f);
        EXPECT_NEAR(q.Z, c.z, 1e-5f);
        EXPECT_NEAR(q.W, c.w, 1e-5f);
    }
}

TEST(CBossCorlaRulesTest, TheRecordIs12BytesAndANullBufferOnlyReportsIt)
{
    CBoss_Corla boss;
    int size = -1;
    boss.Save(nullptr, &size);
    EXPECT_EQ(size, 12);
    size = -1;
    boss.Load(nullptr, &size);
    EXPECT_EQ(size, 12);
    CBoss_CorlaFlash clone;
    EXPECT_FALSE(clone.IsAttackAble(ATTACKTER_TYPE_COMBAT));
}

} // namespace
