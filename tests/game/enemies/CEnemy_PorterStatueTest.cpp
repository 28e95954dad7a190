// The porter and the statue soldier on a level with the real hero and their content-built models, in 30 and 60 ms
// frames: the porter's legs, turns and open end, its jump and vanishing (hits refused from the jump on, the geom gone
// once), its touch, the chains it cannot walk and its 24-byte record that revives it; the statue's wait, swing sound,
// blow and shock, clip speed, ribbon, and that it can be neither hit nor saved.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"
#include "tests/game/props/PropSounds.h"

#include "game/enemies/CEnemy_FixedPorter.h"
#include "game/enemies/CEnemy_SoldierStatuary.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/EMaterialTypes.h"

#include <cstring>
#include <functional>

namespace
{
using irr::core::vector3df;
using state_stage::CStateEnemyStage;
using state_stage::FRAME_MODES;
using state_stage::SFrameMode;

constexpr int PORTER_ID = 1;
constexpr int STATUE_ID = 1;

//! A porter (134) standing at (x, 0, z) looking along +z on the chain from first (-1: none): hit points 10, a pair of
//! three coins, wake distance wake, scale 100, speed 30 units per 1/15 s.
content::SDesignActor PorterAt(int x, int z, int first, int wake)
{
    content::SDesignActor porter = state_stage::Standing(PORTER_ID, 134, x, z, {10, 0, 3, 0, 0, wake, 100, 30});
    porter.Record.WayPoint[0] = first;
    return porter;
}

//! The chain 11 (0, 0, 0) -> 12 (0, 0, 1000) -> 13 (600, 0, 1000), open at 13.
std::vector<content::SDesignWayPoint> PorterChain()
{
    return {state_stage::WayPoint(11, 0, 0, 0, 12), state_stage::WayPoint(12, 0, 0, 1000, 13),
            state_stage::WayPoint(13, 600, 0, 1000, -1)};
}

struct SPorterLevel : CStateEnemyStage
{
    SPorterLevel(const state_stage::SStagePlan& plan, int mode) : CStateEnemyStage(plan, mode)
    {
        if ((porter = Get<CEnemy_FixedPorter>(PORTER_ID)))
        {
            // No camera route passes over the flat stage: the porter is kept in view as a stage's camera keeps it.
            porter->m_bNoCameraClip = 1;
            porter->SetVisiable(true);
        }
    }
    int RunUntil(const std::function<bool()>& done, int limit = 2000)
    {
        return CStateEnemyStage::RunUntil(done, limit);
    }
    CEnemy_FixedPorter* porter = nullptr;
};

state_stage::SStagePlan PorterPlan(int first, int wake, const int (&heroAt)[2])
{
    state_stage::SStagePlan plan;
    plan.Actors.push_back(PorterAt(0, 0, first, wake));
    plan.WayPoints = PorterChain();
    plan.HeroAt[0] = heroAt[0];
    plan.HeroAt[1] = heroAt[1];
    return plan;
}

ATTACK_PARAM PorterBlow(int damage)
{
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_PUNCH;
    hit.Damage = damage;
    return hit;
}

} // namespace

TEST(CEnemyPorterTest, WalksItsChainLegByLegTurningBetweenAndStopsAtAnOpenEnd)
{
    // Per 1/15 s 30: 13.5 a 30 ms update, 27 a 60 ms one. The first leg (1000) takes 75 or 38 updates, the second
    // (600) 45 or 23; the turn from +z (0x8000) to +x (0x4000) goes 1024 an update.
    struct SCase
    {
        SFrameMode Mode;
        float Step;
        int FirstLeg, SecondLeg;
    };
    const SCase cases[] = {{FRAME_MODES[0], 13.5f, 75, 45}, {FRAME_MODES[1], 27.0f, 38, 23}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Mode.Ms << " ms");
        const int heroAt[2] = {0, -1500};
        SPorterLevel level(PorterPlan(11, 3000, heroAt), c.Mode.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_FixedPorter* porter = level.porter;
        ASSERT_NE(porter, nullptr);
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_WAIT);

        // The hero is 1500 away, within the wake distance: it turns to the first leg at once, already facing it.
        level.Frame();
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_TURN);
        EXPECT_EQ(porter->m_nTargetAngle, 0x8000);
        // It walks once its clip has played round and the facing is reached, standing where it is meanwhile.
        level.RunUntil([&] { return porter->GetState() == CEnemy_FixedPorter::STATE_WALK; });
        ASSERT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_WALK);
        EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(porter->m_nAngleY, 0x8000);

        level.Frame();
        EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 0.0f, 0.0f, c.Step));
        const int first = 1 + level.RunUntil([&] { return porter->GetState() != CEnemy_FixedPorter::STATE_WALK; });
        EXPECT_EQ(first, c.FirstLeg);
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_TURN);
        EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 0.0f, 0.0f, 1000.0f));
        EXPECT_EQ(porter->m_nTargetAngle, 0x4000);

        level.Frame();
        EXPECT_EQ(porter->m_nAngleY, 0x8000 - 1024);
        level.RunUntil([&] { return porter->GetState() == CEnemy_FixedPorter::STATE_WALK; });
        EXPECT_EQ(porter->m_nAngleY, 0x4000);
        EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 0.0f, 0.0f, 1000.0f));
        const int second = level.RunUntil([&] { return porter->m_vPos.X >= 600.0f; });
        EXPECT_EQ(second, c.SecondLeg);
        EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 600.0f, 0.0f, 1000.0f));

        // The chain ends at 13: it stays there, walking on the spot.
        level.RunUntil([] { return false; }, 100);
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_WALK);
        EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 600.0f, 0.0f, 1000.0f));
        EXPECT_EQ(porter->m_pToWayPoint, nullptr);
    }
}

TEST(CEnemyPorterTest, AChainItCannotWalkLeavesItWhereItsRecordPutIt)
{
    struct SCase
    {
        const char* What;
        int First;
        std::vector<content::SDesignWayPoint> Chain;
    };
    const SCase cases[] = {
        {"no such way point", 40, PorterChain()},
        {"no way point at all", -1, PorterChain()},
        {"a first way point without a link", 11, {state_stage::WayPoint(11, 500, 0, 500, -1)}},
    };
    for (const SFrameMode& mode : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << mode.Ms << " ms");
            const int heroAt[2] = {0, -1500};
            state_stage::SStagePlan plan = PorterPlan(c.First, 3000, heroAt);
            plan.WayPoints = c.Chain;
            SPorterLevel level(plan, mode.Mode);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_FixedPorter* porter = level.porter;
            ASSERT_NE(porter, nullptr);
            EXPECT_EQ(porter->m_pToWayPoint, nullptr);
            level.RunUntil([] { return false; }, 150);
            EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_WALK);
            EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 0.0f, 0.0f, 0.0f));
            EXPECT_TRUE(porter->m_bActive);
        }
}

TEST(CEnemyPorterTest, AnyHitMakesItJumpFallAndVanishWithoutAwardsRefusingHitsFromTheJumpOn)
{
    // The rise gains 10 and the fall 20 per 1/15 s from a rise of 50 (top 100) and a fall of 10: with the hero within
    // 800 the body rises past 800 in 21 updates of 30 ms (11 of 60) and lands in 20 (11); with the hero farther it
    // falls after its first update and lands in 4 (3).
    struct SCase
    {
        SFrameMode Mode;
        int HeroZ;
        int RiseUpdates, FallUpdates;
    };
    const SCase cases[] = {
        {FRAME_MODES[0], -500, 21, 20},
        {FRAME_MODES[1], -500, 11, 11},
        {FRAME_MODES[0], -1500, 1, 4},
        {FRAME_MODES[1], -1500, 1, 3},
    };
    prop_test::SAwardLog awards;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Mode.Ms << " ms, hero at z " << c.HeroZ);
        awards.Calls.clear();
        const int heroAt[2] = {0, c.HeroZ};
        // A wake distance of 0 keeps it waiting.
        SPorterLevel level(PorterPlan(11, 0, heroAt), c.Mode.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_FixedPorter* porter = level.porter;
        ASSERT_NE(porter, nullptr);
        ASSERT_NE(porter->m_pPhysicsGeom, nullptr);
        const int defeats = level.m_Game.GetStageResult(state_stage::STAGE)[2];

        ASSERT_TRUE(porter->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM hit = PorterBlow(1);
        EXPECT_EQ(porter->BeAttacked(&hit), 1);
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_HIT);
        EXPECT_EQ(porter->PROPERTY_GET(0), 9);
        EXPECT_EQ(porter->m_eEnemyState, ENEMY_STATE_DIE);
        EXPECT_EQ(porter->m_pPhysicsGeom, nullptr);
        // In the jump it is hit no more: nothing starts it again.
        EXPECT_FALSE(porter->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        EXPECT_FALSE(porter->IsAttackAble(ATTACKTER_TYPE_MECHANISM));
        ATTACK_PARAM again = PorterBlow(5);
        porter->BeAttacked(&again);
        EXPECT_EQ(porter->PROPERTY_GET(0), 9);
        EXPECT_EQ(porter->m_fRiseSpeed, CEnemy_FixedPorter::RISE_START);

        float top = 0.0f;
        bool drawnAtBody = true;
        const int rise = level.RunUntil(
            [&]
            {
                top = std::max(top, porter->m_fBodyHeight);
                if (porter->GetState() == CEnemy_FixedPorter::STATE_HIT && porter->m_fRiseSpeed != 0.0f &&
                    porter->m_pSceneNode->getPosition().Y != porter->m_vPos.Y + porter->m_fBodyHeight)
                    drawnAtBody = false;
                return porter->GetState() == CEnemy_FixedPorter::STATE_FALL;
            });
        EXPECT_EQ(rise, c.RiseUpdates);
        EXPECT_TRUE(drawnAtBody) << "the node shows the body at its height over the position";
        if (c.HeroZ == -500)
        {
            EXPECT_GT(porter->m_fBodyHeight, 800.0f);
        }
        const int fall = level.RunUntil([&] { return porter->GetState() == CEnemy_FixedPorter::STATE_HIT; });
        EXPECT_EQ(fall, c.FallUpdates);
        EXPECT_EQ(porter->m_fRiseSpeed, 0.0f);
        // Landed: the jump's state again, the geom still gone and forgotten, the node back at the position.
        EXPECT_EQ(porter->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(porter->m_pSceneNode->getPosition().Y, porter->m_vPos.Y);

        level.RunUntil([&] { return porter->GetState() == CEnemy_FixedPorter::STATE_GONE; }, 200);
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_GONE);
        EXPECT_EQ(porter->m_eEnemyState, ENEMY_STATE_DISAPPEAR);
        EXPECT_FALSE(porter->m_bActive);
        EXPECT_FALSE(porter->m_pSceneNode->isVisible());
        EXPECT_EQ(porter->m_pSceneNode->getParent(), nullptr) << "out of the scene";
        EXPECT_EQ(level.m_Game.GetStageResult(state_stage::STAGE)[2], defeats + 1);
        EXPECT_TRUE(awards.Calls.empty());
    }
}

TEST(CEnemyPorterTest, TouchingTheHeroHurtsHimForTenAndTheSameBlowMakesItJump)
{
    for (const SFrameMode& mode : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        const int heroAt[2] = {0, -1500};
        SPorterLevel level(PorterPlan(11, 3000, heroAt), mode.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_FixedPorter* porter = level.porter;
        ASSERT_NE(porter, nullptr);
        // Waiting, it does not hurt: the touch belongs to its walk.
        level.Hold(vector3df(0.0f, 0.0f, 250.0f));
        level.Frame();
        level.RunUntil([&] { return porter->GetState() == CEnemy_FixedPorter::STATE_WALK; });
        EXPECT_EQ(level.hero->m_nHP, 100);
        level.Hold(vector3df(0.0f, 0.0f, 250.0f));
        level.Frame();
        EXPECT_EQ(level.hero->m_nHP, 90);
        EXPECT_EQ(level.hero->m_pLastAttacker, porter);
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_HIT);
        EXPECT_EQ(porter->PROPERTY_GET(0), 0);
    }
}

TEST(CEnemyPorterTest, TheRecordIsTwentyFourBytesAndEveryReloadRevivesIt)
{
    for (const SFrameMode& mode : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        const int heroAt[2] = {0, -1500};
        SPorterLevel level(PorterPlan(11, 3000, heroAt), mode.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_FixedPorter* porter = level.porter;
        ASSERT_NE(porter, nullptr);
        int size = -1;
        porter->Save(nullptr, &size);
        EXPECT_EQ(size, 24);
        porter->Load(nullptr, &size);
        EXPECT_EQ(size, 24);

        level.RunUntil([&] { return porter->GetState() == CEnemy_FixedPorter::STATE_WALK; });
        level.RunUntil([] { return false; }, 20);
        const vector3df saved = porter->m_vPos;
        ASSERT_GT(saved.Z, 0.0f);
        unsigned char record[24];
        std::memset(record, 0xAB, sizeof record);
        porter->Save(record, &size);
        int reserved = -1, from = -1, to = -1;
        float place[3] = {};
        std::memcpy(&reserved, record, 4);
        std::memcpy(place, record + 4, 12);
        std::memcpy(&from, record + 16, 4);
        std::memcpy(&to, record + 20, 4);
        EXPECT_EQ(reserved, 0);
        EXPECT_EQ(place[0], saved.X);
        EXPECT_EQ(place[1], saved.Y);
        EXPECT_EQ(place[2], saved.Z);
        EXPECT_EQ(from, 11);
        EXPECT_EQ(to, 12);

        // Jumped and gone, then back: in play at the saved place, waiting, with its geom, open to blows.
        ATTACK_PARAM hit = PorterBlow(10);
        porter->BeAttacked(&hit);
        level.RunUntil([&] { return !porter->m_bActive; }, 400);
        ASSERT_FALSE(porter->m_bActive);
        porter->Load(record, &size);
        EXPECT_TRUE(porter->m_bActive);
        EXPECT_TRUE(porter->IsVisiable());
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_WAIT);
        EXPECT_EQ(porter->m_vPos, saved);
        EXPECT_NE(porter->m_pPhysicsGeom, nullptr);
        EXPECT_TRUE(porter->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        EXPECT_EQ(porter->m_fRiseSpeed, 0.0f);
        ASSERT_NE(porter->m_pSceneNode->getParent(), nullptr);
        EXPECT_EQ(porter->m_pSceneNode->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
        // It goes on from where it was saved to the end of its leg, not from the leg's start.
        level.RunUntil([&] { return porter->GetState() == CEnemy_FixedPorter::STATE_WALK; });
        level.Frame();
        EXPECT_GT(porter->m_vPos.Z, saved.Z);
        EXPECT_LT(porter->m_vPos.Z, saved.Z + 30.0f);
        const int rest = level.RunUntil([&] { return porter->GetState() != CEnemy_FixedPorter::STATE_WALK; });
        EXPECT_EQ(porter->GetState(), CEnemy_FixedPorter::STATE_TURN);
        EXPECT_TRUE(state_stage::PlacedAt(porter->m_vPos, 0.0f, 0.0f, 1000.0f));
        EXPECT_LT(rest, mode.Ms == 30 ? 75 : 38);

        // A record without way points (a porter saved at an open end) keeps it where it was saved.
        from = to = -1;
        std::memcpy(record + 16, &from, 4);
        std::memcpy(record + 20, &to, 4);
        porter->Load(record, &size);
        level.RunUntil([] { return false; }, 100);
        EXPECT_EQ(porter->m_vPos, saved);
    }
}

// --- the statue --------------------------------------------------------------------------------------------------

namespace
{
//! A statue (119) at (x, 0, z) looking along +z: wait property1 units of 66.666664 ms, clip speed property2 %.
struct SStatueLevel : CStateEnemyStage
{
    SStatueLevel(int mode, int property1, int property2, int x = 0, int z = 0, int heroZ = -1500)
        : CStateEnemyStage(Plan(property1, property2, x, z, heroZ), mode)
    {
        statue = Get<CEnemy_SoldierStatuary>(STATUE_ID);
    }
    static state_stage::SStagePlan Plan(int property1, int property2, int x, int z, int heroZ)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(STATUE_ID, 119, x, z, {0, property1, property2}));
        plan.HeroAt[1] = heroZ;
        return plan;
    }
    int RunUntilState(int state, int limit) { return FramesUntil(statue, state, limit); }
    CEnemy_SoldierStatuary* statue = nullptr;
};
} // namespace

TEST(CEnemyStatueTest, WaitsPropertyOneTimesSixtySixPointSixSixMsBeforeEachSwingAndNeverAtZero)
{
    // 30 x 66.666664 counts as 1999 ms: the wait reaches it in the 67th update of 30 ms (2010) or the 34th of 60
    // (2040); 15 counts 999 ms: 34 updates (1020) or 17 (1020).
    struct SCase
    {
        int Property1;
        SFrameMode Mode;
        int Updates;
    };
    const SCase cases[] = {
        {30, FRAME_MODES[0], 67}, {30, FRAME_MODES[1], 34}, {15, FRAME_MODES[0], 34},
        {15, FRAME_MODES[1], 17}, {0, FRAME_MODES[0], -1},  {0, FRAME_MODES[1], -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "property 1 = " << c.Property1 << ", " << c.Mode.Ms << " ms");
        SStatueLevel level(c.Mode.Mode, c.Property1, 100);
        ASSERT_TRUE(level.m_bLoaded);
        ASSERT_NE(level.statue, nullptr);
        EXPECT_EQ(level.statue->GetState(), CEnemy_SoldierStatuary::STATE_IDLE);
        const int frames = level.RunUntilState(CEnemy_SoldierStatuary::STATE_SWING, 300);
        if (c.Updates < 0)
        {
            EXPECT_EQ(level.statue->GetState(), CEnemy_SoldierStatuary::STATE_IDLE);
            EXPECT_EQ(level.statue->m_nWaitTime, 300 * c.Mode.Ms);
        }
        else
            EXPECT_EQ(frames, c.Updates);
    }
}

TEST(CEnemyStatueTest, TheSwingSoundPlaysOnlyWithTheHeroNearerThanFourThousand)
{
    struct SCase
    {
        int X, Z;
        bool Heard;
    };
    // The hero stands at (0, -1500): 3000 and 3900 away are near, 4100 and 5000 are not.
    const SCase cases[] = {{0, 1500, true}, {0, 2400, true}, {0, 2600, false}, {3000, 2500, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "statue at " << c.X << ", " << c.Z);
        SStatueLevel level(1, 1, 100, c.X, c.Z);
        ASSERT_TRUE(level.m_bLoaded);
        ASSERT_NE(level.statue, nullptr);
        prop_test::SPropSounds sounds;
        ASSERT_TRUE(sounds.Vaz->IsInitialized());
        level.RunUntilState(CEnemy_SoldierStatuary::STATE_SWING, 10);
        ASSERT_EQ(level.statue->GetState(), CEnemy_SoldierStatuary::STATE_SWING);
        EXPECT_EQ(sounds.Vaz->IsSoundPlaying(CEnemy_SoldierStatuary::SWING_SOUND), c.Heard);
    }
}

TEST(CEnemyStatueTest, TheBladeStrikesTheHeroInFrontWithTypeSixAndTheShockStaysWhereItLanded)
{
    for (const SFrameMode& mode : FRAME_MODES)
        for (bool inFront : {true, false})
        {
            SCOPED_TRACE(testing::Message() << mode.Ms << " ms, hero " << (inFront ? "in front" : "behind"));
            SStatueLevel level(mode.Mode, 1, 100);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_SoldierStatuary* statue = level.statue;
            ASSERT_NE(statue, nullptr);
            ASSERT_NE(statue->m_pAttack1, nullptr);
            ASSERT_NE(statue->m_pAttack2, nullptr);
            // The axe comes down 600 to 650 in front of the shoulder, which stands 220 to the statue's right.
            const vector3df heroAt(220.0f, 0.0f, inFront ? 550.0f : -700.0f);
            level.Hold(heroAt);
            level.RunUntilState(CEnemy_SoldierStatuary::STATE_SWING, 10);
            ASSERT_EQ(statue->GetState(), CEnemy_SoldierStatuary::STATE_SWING);
            int firstHp = 100;
            while (statue->GetState() == CEnemy_SoldierStatuary::STATE_SWING)
            {
                level.hero->m_vPos = level.hero->m_vPrevPos = heroAt;
                level.Frame();
                if (firstHp == 100)
                    firstHp = level.hero->m_nHP;
            }
            EXPECT_EQ(firstHp, inFront ? 90 : 100);
            if (inFront)
            {
                EXPECT_EQ(level.hero->m_pLastAttacker, statue);
            }

            // The recovery: the shock shown where the blade's end came down, and drawn additive.
            ASSERT_EQ(statue->GetState(), CEnemy_SoldierStatuary::STATE_RECOVER);
            ASSERT_NE(statue->m_Effect.m_pNode, nullptr);
            EXPECT_TRUE(statue->m_Effect.m_pNode->isVisible());
            EXPECT_FALSE(statue->m_Effect.m_bFinished);
            EXPECT_EQ(statue->m_Effect.m_pNode->getPosition(), statue->m_vEffectPos);
            EXPECT_NEAR(statue->m_vEffectPos.Z, 643.0f, 60.0f);
            EXPECT_LT(statue->m_vEffectPos.Y, 60.0f);
            ASSERT_NE(statue->m_pDummy2, nullptr);
            bool additive = false;
            std::function<void(irr::scene::ISceneNode*)> look = [&](irr::scene::ISceneNode* node)
            {
                for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
                    additive = additive || node->getMaterial(i)->MaterialType == irr::video::EMT_TRANSPARENT_ADD_COLOR;
                for (irr::scene::ISceneNode* child : node->getChildren())
                    look(child);
            };
            look(statue->m_Effect.m_pNode);
            EXPECT_TRUE(additive);
            // After the recovery it stands and waits again; the shock stays shown where it landed.
            level.RunUntilState(CEnemy_SoldierStatuary::STATE_IDLE, 200);
            EXPECT_EQ(statue->GetState(), CEnemy_SoldierStatuary::STATE_IDLE);
            level.RunUntil([] { return false; }, 40);
            EXPECT_TRUE(statue->m_Effect.m_pNode->isVisible());
            EXPECT_EQ(statue->m_Effect.m_pNode->getPosition(), statue->m_vEffectPos);
        }
}

TEST(CEnemyStatueTest, TheRibbonFollowsTheBladeThroughTheSwingAndIsResetForTheRecovery)
{
    SStatueLevel level(1, 1, 100);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_SoldierStatuary* statue = level.statue;
    ASSERT_NE(statue, nullptr);
    ASSERT_NE(statue->m_pTrail, nullptr);
    EXPECT_FALSE(statue->m_pTrail->IsActive());
    level.RunUntilState(CEnemy_SoldierStatuary::STATE_SWING, 10);
    EXPECT_TRUE(statue->m_pTrail->IsActive());
    // Stepped and drawn by the stage's effects manager.
    ASSERT_NE(level.Fx, nullptr);
    EXPECT_TRUE(level.Fx->IsTrailRegistered(statue->m_pTrail));
    EXPECT_EQ(statue->m_pTrail->GetWidth(), 300.0f);
    level.RunUntil([] { return false; }, 10);
    EXPECT_GT(statue->m_pTrail->GetSampleCount(), 0);
    level.RunUntilState(CEnemy_SoldierStatuary::STATE_RECOVER, 100);
    EXPECT_FALSE(statue->m_pTrail->IsActive());
    EXPECT_EQ(statue->m_pTrail->GetSampleCount(), 0);
}

TEST(CEnemyStatueTest, ItsClipsPlayAtPropertyTwoPerCentAndZeroOrLessPlaysAtFull)
{
    struct SCase
    {
        int Property2;
        float Scale;
    };
    const SCase cases[] = {{100, 1.0f}, {50, 0.5f}, {250, 2.5f}, {0, 1.0f}, {-20, 1.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "property 2 = " << c.Property2);
        SStatueLevel level(1, 1, c.Property2);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_SoldierStatuary* statue = level.statue;
        ASSERT_NE(statue, nullptr);
        ASSERT_NE(statue->m_pTimeline, nullptr);
        EXPECT_EQ(statue->m_pTimeline->getScale(), 1.0f) << "standing plays at full speed";
        level.RunUntilState(CEnemy_SoldierStatuary::STATE_SWING, 10);
        EXPECT_EQ(statue->m_pTimeline->getScale(), c.Scale);
        level.RunUntilState(CEnemy_SoldierStatuary::STATE_RECOVER, 400);
        ASSERT_EQ(statue->GetState(), CEnemy_SoldierStatuary::STATE_RECOVER);
        EXPECT_EQ(statue->m_pTimeline->getScale(), c.Scale);
        level.RunUntilState(CEnemy_SoldierStatuary::STATE_IDLE, 400);
        EXPECT_EQ(statue->m_pTimeline->getScale(), 1.0f);
    }
}

TEST(CEnemyStatueTest, ItCanNeitherBeHitNorSavedAndStandsAfterAnyBlow)
{
    SStatueLevel level(1, 30, 100);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_SoldierStatuary* statue = level.statue;
    ASSERT_NE(statue, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(statue->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        EXPECT_FALSE(statue->IsAttackAble(ATTACKTER_TYPE_MECHANISM));
        EXPECT_EQ(statue->GetBeAttackBox(), nullptr);
        const int state = statue->GetState();
        ATTACK_PARAM hit = PorterBlow(10000);
        statue->BeAttacked(&hit);
        EXPECT_EQ(statue->GetState(), state);
        EXPECT_EQ(statue->PROPERTY_GET(1), 30);
        EXPECT_EQ(statue->m_eEnemyState, ENEMY_STATE_NONE);
        statue->EnterState(i == 0 ? CEnemy_SoldierStatuary::STATE_SWING : CEnemy_SoldierStatuary::STATE_RECOVER);
    }
    EXPECT_NE(statue->m_pPhysicsGeom, nullptr);
    int size = -1;
    statue->Save(nullptr, &size);
    EXPECT_EQ(size, 0);
    unsigned char block[4] = {};
    statue->Load(block, &size);
    EXPECT_EQ(size, 0);
}
