// The dragon without a stage: its 16-byte record, its attack boxes at the table's frame keys (all four corners turned,
// so a diagonal facing keeps the box's width), and what a dragon never initialised does safely.
#include "tests/game/hero/HeroStage.h"

#include "game/bosses/CBoss_Dragon.h"

#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{

using irr::core::aabbox3df;
using irr::core::vector3df;

struct SDragonBoxCase
{
    int nTimeMs;
    int nFacing;
    vector3df vPos;
    bool bBox;
    vector3df vMin, vMax;
};

// Worked out from the rules: key = (30t + 500) / 1000; corners centre -/+ 117.901 x factor, each of the four turned
// by (facing + 0x8000) x 360 / 65536 degrees (x' = x cos a - z sin a, z' = x sin a + z cos a), then moved.
const SDragonBoxCase DRAGON_BOX_CASES[] = {
    // Key 2105 (the landing's first row) at a diagonal facing: half sizes 607.61 and 796.81 turned by 45 degrees
    // span (607.61 + 796.81) x 0.7071 = 993.08 either way; two corners alone would give 133.8.
    {70150, 0xA000, {100, 50, -200}, true, {-893.076f, -363.538f, -1193.076f}, {1093.076f, 1230.068f, 793.076f}},
    {70183, 0xA000, {100, 50, -200}, true, {-893.076f, -363.538f, -1193.076f}, {1093.076f, 1230.068f, 793.076f}},
    // Key 1120 (row 0) facing 0: turned half a circle, x and z change sign.
    {37317, 0, {0, 0, 0}, true, {39.329f, 229.017f, 892.736f}, {2004.491f, 783.885f, 1272.264f}},
    // Key 1231 (row 11) facing 0x4000: turned three quarters, x' = z and z' = -x.
    {41017, 0x4000, {10, 20, 30}, true, {842.337f, 40.255f, 84.167f}, {1624.983f, 571.923f, 615.835f}},
    // Keys the table lacks: 1119 (just before the swipe), 1336 (just after the side swipes), 2104.
    {37316, 0, {0, 0, 0}, false, {}, {}},
    {44517, 0, {0, 0, 0}, false, {}, {}},
    {70149, 0, {0, 0, 0}, false, {}, {}},
};

void ExpectDragonVectorNear(const vector3df& got, const vector3df& want)
{
    EXPECT_NEAR(got.X, want.X, 0.05f);
    EXPECT_NEAR(got.Y, want.Y, 0.05f);
    EXPECT_NEAR(got.Z, want.Z, 0.05f);
}

} // namespace

TEST(CBoss_DragonTest, TheAttackBoxFollowsTheTableKeysAndTurnsAllFourCorners)
{
    CBoss_Dragon dragon;
    // One long clip from 0: the attack box reads the time it stands at.
    hero_test::CClipTimeline timeline(0, 100000);
    timeline.grab(); // the test owns it; the dragon only points at it
    for (const SDragonBoxCase& c : DRAGON_BOX_CASES)
    {
        SCOPED_TRACE(c.nTimeMs);
        dragon.m_pTimeline = &timeline;
        timeline.CurrentTime = c.nTimeMs;
        dragon.m_nAngleY = c.nFacing;
        dragon.m_vPos = c.vPos;
        dragon.m_fYOffset = 333.0f; // the bobbing never moves the box
        aabbox3df* box = dragon.GetAttackBox();
        ASSERT_EQ(box != nullptr, c.bBox);
        if (!box)
            continue;
        EXPECT_EQ(box, &dragon.m_AttackBox) << "kept in the dragon, overwritten by the next call";
        ExpectDragonVectorNear(box->MinEdge, c.vMin);
        ExpectDragonVectorNear(box->MaxEdge, c.vMax);
    }
    dragon.m_pTimeline = nullptr;
    EXPECT_EQ(dragon.GetAttackBox(), nullptr) << "no clip, no box";
}

TEST(CBoss_DragonTest, TheRecordIsSixteenBytesOfZeroAndThePosition)
{
    CBoss_Dragon dragon;
    dragon.m_vPos.set(1.5f, -2.0f, 3000.25f);
    int size = -1;
    dragon.Save(nullptr, &size);
    EXPECT_EQ(size, 16) << "the size is reported without a buffer";
    unsigned char bytes[20];
    std::memset(bytes, 0xAB, sizeof bytes);
    size = -1;
    dragon.Save(bytes, &size);
    EXPECT_EQ(size, 16);
    int word = -1;
    float pos[3] = {};
    std::memcpy(&word, bytes, 4);
    std::memcpy(pos, bytes + 4, 12);
    EXPECT_EQ(word, 0);
    EXPECT_EQ(pos[0], 1.5f);
    EXPECT_EQ(pos[1], -2.0f);
    EXPECT_EQ(pos[2], 3000.25f);
    EXPECT_EQ(bytes[16], 0xAB) << "nothing written past the record";

    // A load without a buffer only reports the size and changes nothing.
    dragon.m_vPos.set(7, 8, 9);
    size = -1;
    dragon.Load(nullptr, &size);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(dragon.m_vPos, vector3df(7, 8, 9));
}

TEST(CBoss_DragonTest, ANonFinitePositionInARecordKeepsTheDragonWhereItIs)
{
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (int axis = 0; axis < 3; ++axis)
        for (float value : bad)
        {
            CBoss_Dragon dragon;
            dragon.m_vPos.set(7, 8, 9);
            float record[4] = {0.0f, 1.0f, 2.0f, 3.0f};
            record[1 + axis] = value;
            int size = 0;
            dragon.Load(record, &size);
            EXPECT_EQ(size, 16);
            EXPECT_EQ(dragon.m_vPos, vector3df(7, 8, 9)) << axis;
        }
    CBoss_Dragon dragon;
    const float good[4] = {0.0f, 1.0f, 2.0f, 3.0f};
    int size = 0;
    dragon.Load(const_cast<float*>(good), &size);
    EXPECT_EQ(dragon.m_vPos, vector3df(1, 2, 3));
}

TEST(CBoss_DragonTest, ADragonNeverInitialisedUpdatesRendersAndGoesSafely)
{
    // Stand-in dragons of other tests are made bare: no scene, no ring, no hero.
    auto* dragon = new CBoss_Dragon();
    dragon->m_fFrameTime = 60.0f;
    dragon->Update();
    dragon->Render();
    EXPECT_EQ(dragon->CheckBeAttached(nullptr, nullptr, nullptr), 0);
    aabbox3df box(-10, -10, -10, 10, 10, 10);
    EXPECT_EQ(dragon->CheckBeAttached(&box, nullptr, nullptr), 0) << "no geoms: nothing to hit";
    dragon->DisableAllFireAndLaser();
    EXPECT_EQ(dragon->GetState(), CBoss_Dragon::GroundIdle);
    dragon->DecideApprochHeroRoute();
    EXPECT_EQ(dragon->m_pDragonSegStart, nullptr);
    delete dragon;
}
