// The state-driven pattern through its first two kinds on a level with the real hero: hits fling the cook and the
// cleaner away (awards only as each says), a flung body is hit no more, contact hurts the hero and the enemy alike,
// the flight ends in the counted removal, and the 20-byte record comes back. The cook wakes when its waiting clip
// ends with the hero near, patrols its chain, lunges at a hero it notices and is flung by touching him.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/common/CVectorHelper.h"
#include "game/enemies/CEnemy_Cleaner.h"
#include "game/enemies/CEnemy_Cook.h"
#include "game/hero/CActor_HeroMule.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
using irr::core::vector3df;
using state_stage::CStateEnemyStage;

//! A cook (120) or cleaner (122) 3000 in front of the hero (or against him when touching): hp, one pair of three
//! coins, wake 1500, scale 100, speed 300, detect 800. The level has no camera route over it: the enemy is kept in
//! view, as a stage's camera keeps the near ones.
struct SStage : CStateEnemyStage
{
    SStage(int type, int hp, bool touching, int mode = 1) : CStateEnemyStage(Plan(type, hp, touching), mode)
    {
        if ((enemy = Get<CEnemy_StateDriven>(1)))
        {
            enemy->m_bNoCameraClip = 1;
            enemy->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(int type, int hp, bool touching)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(1, type, 0, touching ? -1450 : 1500,
                                                    {hp, 0, 3, 0, 0, 1500, 100, 300, 800}));
        plan.Actors.back().Record.WayPoint[0] = -1;
        plan.Models = {CEnemy_Cook::SCENE_FILE, CEnemy_Cleaner::SCENE_FILE};
        return plan;
    }
    CEnemy_StateDriven* enemy = nullptr;
};

//! A cook (30 hit points, wake and detect distances as given, speed 300) at (0, z), its chain (or none) the square
//! (800, 0), (800, 800), (0, 800) after the camera routes' way points 0 to 10; the hero at (0, -1500). Kept in view.
struct SCookStage : CStateEnemyStage
{
    SCookStage(int mode, int z, int wake, int detect, bool chain) : CStateEnemyStage(Plan(z, wake, detect, chain), mode)
    {
        if ((cook = Get<CEnemy_Cook>(1)))
        {
            cook->m_bNoCameraClip = 1;
            cook->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(int z, int wake, int detect, bool chain)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(1, 120, 0, z, {30, 0, 0, 0, 0, wake, 100, 300, detect}));
        plan.Actors.back().Record.Pos[1] = 0;
        plan.Actors.back().Record.WayPoint[0] = chain ? 11 : -1;
        plan.WayPoints = {state_stage::WayPoint(11, 800, 0, 0, 12), state_stage::WayPoint(12, 800, 0, 800, 13),
                          state_stage::WayPoint(13, 0, 0, 800, 11)};
        plan.Models = {CEnemy_Cook::SCENE_FILE};
        return plan;
    }
    //! Frames until the cook is in state, at most limit; the frames run.
    int FramesUntil(int state, int limit)
    {
        int frames = 0;
        for (; frames < limit && cook->GetState() != state; ++frames)
            Frame();
        return frames;
    }
    CEnemy_Cook* cook = nullptr;
};

ATTACK_PARAM Blow(int damage)
{
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_PUNCH;
    hit.Damage = damage;
    return hit;
}
} // namespace

TEST(CEnemyCookCleanerTest, HitsFlingThemAwayWithAwardsAsEachSaysAndAFlungBodyIsHitNoMore)
{
    struct SCase
    {
        int type, hp, damage;
        int flightState;
        int hpAfter;
        size_t awards;
    };
    const SCase cases[] = {
        {120, 30, 10, 5, 20, 0}, // the cook flies off all the same, without awards
        {120, 30, 30, 5, 0, 1},  // the killing hit scatters them
        {120, 30, 45, 5, 0, 1},
        {122, 30, 10, 1, 20, 1}, // the cleaner scatters them on every hit
        {122, 5, 10, 1, -5, 1},
    };
    prop_test::SAwardLog awards;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " hp " << c.hp << " hit " << c.damage);
        awards.Calls.clear();
        SStage level(c.type, c.hp, false);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_StateDriven* enemy = level.enemy;
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetState(), 0);
        ATTACK_PARAM hit = Blow(c.damage);
        ASSERT_TRUE(enemy->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        enemy->BeAttacked(&hit);
        EXPECT_EQ(enemy->GetState(), c.flightState);
        EXPECT_EQ(enemy->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(awards.Calls.size(), c.awards);
        // In flight the body takes no more hits: none restarts the flight or scatters again.
        EXPECT_FALSE(enemy->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM again = Blow(100);
        enemy->BeAttacked(&again);
        EXPECT_EQ(enemy->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(awards.Calls.size(), c.awards);
    }
}

TEST(CEnemyCookCleanerTest, TheFlightEndsInTheCountedRemovalInBothFrameModes)
{
    for (int type : {120, 122})
        for (int mode : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << type << " mode " << mode);
            SStage level(type, 10, false, mode);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_StateDriven* enemy = level.enemy;
            ASSERT_NE(enemy, nullptr);
            ATTACK_PARAM hit = Blow(10);
            enemy->BeAttacked(&hit);
            const irr::core::vector3df from = enemy->m_vPos;
            float farthest = 0.0f;
            int frames = 0;
            for (; frames < 2000 && enemy->m_bActive; ++frames)
            {
                level.Frame();
                farthest = std::max(farthest, enemy->m_vPos.getDistanceFrom(from));
            }
            EXPECT_FALSE(enemy->m_bActive);
            EXPECT_EQ(enemy->m_pPhysicsGeom, nullptr);
            ASSERT_NE(enemy->m_pSceneNode, nullptr);
            EXPECT_FALSE(enemy->m_pSceneNode->isVisible());
            // Flung away from the hero, who stands before it along -z.
            EXPECT_GT(farthest, 1000.0f);
            EXPECT_GT(enemy->m_vPos.Z, 1500.0f);
        }
}

TEST(CEnemyCookCleanerTest, TouchingTheCleanerHurtsTheHeroForTenAndFlingsItByTheSameBlow)
{
    prop_test::SAwardLog awards;
    SStage level(122, 30, true);
    ASSERT_TRUE(level.m_bLoaded);
    ASSERT_NE(level.hero, nullptr);
    auto* cleaner = dynamic_cast<CEnemy_Cleaner*>(level.enemy);
    ASSERT_NE(cleaner, nullptr);
    level.Hold(irr::core::vector3df(0.0f, 0.0f, -1500.0f));
    const int heroHp = level.hero->m_nHP;
    for (int i = 0; i < 5 && cleaner->GetState() == CEnemy_Cleaner::STATE_STAND; ++i)
        level.Frame();
    EXPECT_EQ(cleaner->GetState(), CEnemy_Cleaner::STATE_FLIGHT);
    EXPECT_EQ(level.hero->m_nHP, heroHp - 10);
    EXPECT_EQ(cleaner->PROPERTY_GET(0), 20);
    EXPECT_EQ(awards.Calls.size(), 1u);
}

TEST(CEnemyCookCleanerTest, TheRecordIsTwentyBytesAndBringsTheLivingBackAtTheirPlace)
{
    SStage level(120, 30, false);
    ASSERT_TRUE(level.m_bLoaded);
    auto* cook = dynamic_cast<CEnemy_Cook*>(level.enemy);
    ASSERT_NE(cook, nullptr);
    int size = -1;
    cook->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    unsigned char record[20] = {};
    cook->Save(record, &size);
    int hp = 0;
    int reserved = -1;
    float place[3] = {};
    std::memcpy(&hp, record, 4);
    std::memcpy(&reserved, record + 4, 4);
    std::memcpy(place, record + 8, 12);
    EXPECT_EQ(hp, 30);
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(place[2], cook->m_vPos.Z);

    // Flung and gone, then back by the record: state 0 at the saved place, with its geom.
    ATTACK_PARAM hit = Blow(10);
    cook->BeAttacked(&hit);
    for (int i = 0; i < 2000 && cook->m_bActive; ++i)
        level.Frame();
    ASSERT_FALSE(cook->m_bActive);
    cook->Load(record, &size);
    EXPECT_EQ(size, 20);
    EXPECT_FALSE(cook->IsVisiable()) << "back hidden until the camera sees it";
    EXPECT_TRUE(cook->m_bActive);
    EXPECT_EQ(cook->GetState(), CEnemy_Cook::STATE_WAIT);
    EXPECT_EQ(cook->PROPERTY_GET(0), 30);
    EXPECT_EQ(cook->m_vPos.Z, place[2]);
    EXPECT_NE(cook->m_pPhysicsGeom, nullptr);
    EXPECT_TRUE(cook->IsAttackAble(ATTACKTER_TYPE_COMBAT));

    // A record without hit points keeps it hidden and switched off.
    hp = 0;
    std::memcpy(record, &hp, 4);
    cook->Load(record, &size);
    EXPECT_FALSE(cook->m_bActive);
    EXPECT_FALSE(cook->IsVisiable());
    EXPECT_EQ(cook->PROPERTY_GET(0), 0);
}

TEST(CEnemyCookCleanerTest, TheCookWakesWhenItsWaitingClipEndsWithTheHeroWithinItsWakeDistance)
{
    struct SCase
    {
        int wake;
        bool wakes;
    };
    // The hero 1500 away; a negative distance reaches no one.
    const SCase cases[] = {{1600, true}, {1500, false}, {1400, false}, {-1600, false}};
    for (const SCase& c : cases)
        for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << "wake " << c.wake << ", " << m.Ms << " ms");
            SCookStage level(m.Mode, 0, c.wake, 100, false);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_Cook* cook = level.cook;
            ASSERT_NE(cook, nullptr);
            ASSERT_NE(cook->m_pTimeline, nullptr);
            EXPECT_EQ(cook->m_nCurAnim, 0);
            int ended = -1;
            int woke = -1;
            for (int f = 0; f < 3 * 1600 / m.Ms && woke < 0; ++f)
            {
                level.Frame();
                if (cook->GetState() == CEnemy_Cook::STATE_PATROL)
                    woke = f;
                else if (ended < 0 && cook->m_bAnimEnd)
                    ended = f;
            }
            ASSERT_GE(ended, 0) << "the waiting clip ended";
            EXPECT_GE((ended + 1) * m.Ms, cook->m_pTimeline->getClipLength(0));
            // Woken in the update after its clip reported the end, not before.
            EXPECT_EQ(woke, c.wakes ? ended + 1 : -1);
        }
}

TEST(CEnemyCookCleanerTest, TheWokenCookPatrolsItsChainTurningOnTheSpotAndWalking)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        SCookStage level(m.Mode, 0, 2000, 800, true);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Cook* cook = level.cook;
        ASSERT_NE(cook, nullptr);
        EXPECT_EQ(cook->m_nAngleY, 0x8000) << "looking north";
        level.FramesUntil(CEnemy_Cook::STATE_PATROL, 200);
        ASSERT_EQ(cook->GetState(), CEnemy_Cook::STATE_PATROL);
        // The first way point lies east (facing 0x4000): a quarter turn on the spot at 5.0, whole degrees a update
        // (1 in 30 ms, 3 in 60 ms), the walking clip playing.
        const int turnUpdates = 90 / (m.Ms * 5 / 100);
        for (int i = 0; i < turnUpdates; ++i)
        {
            EXPECT_NE(cook->m_nAngleY, 0x4000) << i;
            level.Frame();
        }
        EXPECT_EQ(cook->m_nAngleY, 0x4000);
        EXPECT_EQ(cook->m_vPos, vector3df(0, 0, 0));
        EXPECT_EQ(cook->m_nCurAnim, 1);
        // Then east, ms × 3 a update handed to the move as a speed per 1/15 s: 90 × 0.45 = 40.5 at 30 ms,
        // 180 × 0.9 = 162 at 60 ms; the leg ends when 800 are counted (9 updates of 90, the last handing on 10;
        // 5 of 180, the last 100).
        const float step = m.Ms == 30 ? 40.5f : 162.0f;
        const int legUpdates = m.Ms == 30 ? 9 : 5;
        const float last = m.Ms == 30 ? 4.5f : 90.0f;
        for (int i = 1; i < legUpdates; ++i)
        {
            level.Frame();
            EXPECT_NEAR(cook->m_vPos.X, step * i, 0.01f) << i;
            EXPECT_NEAR(cook->m_vPos.Z, 0.0f, 0.01f);
            EXPECT_EQ(cook->GetState(), CEnemy_Cook::STATE_PATROL);
        }
        level.Frame();
        const vector3df end = cook->m_vPos;
        EXPECT_NEAR(end.X, step * (legUpdates - 1) + last, 0.01f);
        // On to the second way point (800, 0, 800): the turn starts toward it.
        const int toSecond = CVectorHelper::DegreeFromCoordinate(800.0f - end.X, 800.0f - end.Z);
        const int before = std::abs(CVectorHelper::DegreeDiff(cook->m_nAngleY, toSecond));
        level.Frame();
        EXPECT_LT(std::abs(CVectorHelper::DegreeDiff(cook->m_nAngleY, toSecond)), before);
        EXPECT_EQ(cook->m_vPos, end);
    }
}

TEST(CEnemyCookCleanerTest, TheCookLungesAtAHeroWithinItsDetectDistanceClipTwoThenThree)
{
    struct SCase
    {
        int detect;
        bool lunges;
    };
    // The cook 600 before the hero, without a chain.
    const SCase cases[] = {{800, true}, {600, false}, {500, false}};
    for (const SCase& c : cases)
        for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << "detect " << c.detect << ", " << m.Ms << " ms");
            SCookStage level(m.Mode, -900, 2000, c.detect, false);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_Cook* cook = level.cook;
            ASSERT_NE(cook, nullptr);
            level.Hold(vector3df(0, 0, -1500));
            const int hp = level.hero->m_nHP;
            level.FramesUntil(CEnemy_Cook::STATE_PATROL, 200);
            ASSERT_EQ(cook->GetState(), CEnemy_Cook::STATE_PATROL);
            level.Frame();
            if (!c.lunges)
            {
                for (int i = 0; i < 50; ++i)
                    level.Frame();
                EXPECT_EQ(cook->GetState(), CEnemy_Cook::STATE_PATROL);
                continue;
            }
            ASSERT_EQ(cook->GetState(), CEnemy_Cook::STATE_LUNGE);
            EXPECT_EQ(cook->m_nCurAnim, 2);
            EXPECT_FALSE(cook->m_bAnimLoop);
            EXPECT_EQ(cook->m_nAngleY, 0) << "facing the hero to its south";
            const int lunging = level.FramesUntil(CEnemy_Cook::STATE_AFTER_LUNGE, 200);
            ASSERT_EQ(cook->GetState(), CEnemy_Cook::STATE_AFTER_LUNGE);
            EXPECT_GE((lunging + 1) * m.Ms, cook->m_pTimeline->getClipLength(2));
            EXPECT_EQ(cook->m_nCurAnim, 3);
            EXPECT_TRUE(cook->m_bAnimLoop);
            // Out of reach all the while: no blow either way.
            for (int i = 0; i < 20; ++i)
                level.Frame();
            EXPECT_EQ(cook->GetState(), CEnemy_Cook::STATE_AFTER_LUNGE);
            EXPECT_EQ(level.hero->m_nHP, hp);
            EXPECT_EQ(cook->PROPERTY_GET(0), 30);
        }
}

TEST(CEnemyCookCleanerTest, TouchingTheHeroInTheLungeHurtsHimForTenAndFlingsTheCookByTheSameBlow)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        prop_test::SAwardLog awards;
        // 200 before the hero: its box (±200, -200 to 600 high) meets his from the first update of the lunge.
        SCookStage level(m.Mode, -1300, 2000, 800, false);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Cook* cook = level.cook;
        ASSERT_NE(cook, nullptr);
        level.Hold(vector3df(0, 0, -1500));
        const int hp = level.hero->m_nHP;
        level.FramesUntil(CEnemy_Cook::STATE_LUNGE, 200);
        ASSERT_EQ(cook->GetState(), CEnemy_Cook::STATE_LUNGE);
        EXPECT_EQ(level.hero->m_nHP, hp) << "no blow before the lunge";
        level.Frame();
        EXPECT_EQ(level.hero->m_nHP, hp - 10);
        EXPECT_EQ(cook->PROPERTY_GET(0), 20);
        EXPECT_EQ(cook->GetState(), CEnemy_Cook::STATE_FLIGHT);
        EXPECT_TRUE(awards.Calls.empty()) << "hit points left: no award";
    }
}

TEST(CEnemyCookCleanerTest, TheFlightLeadsAwayFromTheHeroOrAlongTheMulesOwnMovement)
{
    struct SCase
    {
        bool mule;
        irr::core::vector3df heroAt, velocity, want;
    };
    const SCase cases[] = {
        {false, {0.0f, 0.0f, -1000.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {false, {300.0f, 400.0f, 0.0f}, {}, {-0.6f, -0.8f, 0.0f}},
        {false, {0.0f, 0.0f, 0.0f}, {}, {0.0f, 0.0f, 0.0f}}, // on the enemy: no direction, not a NaN
        {true, {0.0f, 0.0f, -1000.0f}, {3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {true, {0.0f, 0.0f, -1000.0f}, {}, {0.0f, 0.0f, 0.0f}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.mule ? "mule" : "hero") << " at " << c.heroAt.X << "," << c.heroAt.Y
                                        << "," << c.heroAt.Z);
        CGameObjectManager objects;
        CGameObject_Actor record;
        record.m_pManager = &objects;
        CActor_HeroMule mule;
        CActor_Hero plain;
        CActor_Hero& hero = c.mule ? static_cast<CActor_Hero&>(mule) : plain;
        hero.m_nType = c.mule ? 116 : 1;
        hero.m_vPos = c.heroAt;
        hero.m_vVelocity = c.velocity;
        objects.m_pHero = &hero;
        CEnemy_Cook cook;
        cook.m_pLevelObject = &record;
        const irr::core::vector3df d = cook.FlightDirection();
        EXPECT_NEAR(d.X, c.want.X, 1e-5f);
        EXPECT_NEAR(d.Y, c.want.Y, 1e-5f);
        EXPECT_NEAR(d.Z, c.want.Z, 1e-5f);
        objects.m_pHero = nullptr;
    }
}
