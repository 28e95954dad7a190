// The dragon on its small test stage with the real hero: the ring it reads (and how it closes chains that loop back,
// break off or are missing), the segments and the shorter way round to the hero, the farthest node, the phases with
// their event keys, the script's marks and the one defeat, the body-part hit model, the burning feet, the volleys'
// geometry and cadence, the hero's respawn putting out fire and laser, and the checkpoint record by stage.
#include "tests/game/bosses/dragon/DragonTestStage.h"

#include "tests/engine/os/CCaptureLogger.h"

#include "game/bosses/CActor_WeaponDragonFireBall.h"
#include "game/bosses/CDragonLaser.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using dragon_test::SDragonStage;
using irr::core::aabbox3df;
using irr::core::vector3df;

const int DRAGON_MODES[] = {1, 0};

int CountDragonLogLines(const irr::test::CCaptureLogger& log, const char* part)
{
    int n = 0;
    for (const auto& e : log.entries)
        if (e.text.find(part) != std::string::npos)
            ++n;
    return n;
}

std::vector<int> RingIds(const CBoss_Dragon& dragon)
{
    std::vector<int> ids;
    const SDragonRingNode* node = dragon.m_pRing;
    for (int i = 0; i < dragon.m_nRingCount && node; ++i, node = node->pNext)
        ids.push_back(node->pWayPoint ? node->pWayPoint->m_Record.ID : -1);
    return ids;
}

int NodeId(const SDragonRingNode* node)
{
    return node && node->pWayPoint ? node->pWayPoint->m_Record.ID : -1;
}

struct SRingCase
{
    int nWayPoint;
    std::vector<int> Ids;
    const char* szLog; //!< a part of the one log line the chain gives, or null for none
};

} // namespace

TEST(CBoss_DragonStageTest, TheStageLoadsWithTheDragonItsRingAndTheCarriedHero)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_NE(s.dragon, nullptr);
    EXPECT_EQ(s.m_AI.GetActorsManager()->GetBossDragon(), s.dragon);
    EXPECT_EQ(s.dragon->m_pHero, s.hero);
    for (int i = 0; i < dragon_test::RING_COUNT; ++i)
    {
        CGameObject_WayPoint* wp = s.dragon->FindWayPoint(dragon_test::RING_FIRST + i);
        ASSERT_NE(wp, nullptr);
        EXPECT_EQ(wp->GetPosition(), dragon_test::RingPoint(i)) << i;
    }
    // As set up: hit points of the air phase, hovering, the camera left alone until the first phase change.
    EXPECT_EQ(s.dragon->m_nPhase, 0);
    EXPECT_EQ(s.dragon->m_nHP, dragon_test::DRAGON_HP[1]);
    EXPECT_EQ(s.dragon->GetState(), CBoss_Dragon::FlyHover);
    EXPECT_EQ(s.dragon->m_bCameraSet, 1);
    EXPECT_EQ(s.dragon->m_nDesignatedPart, -1);
    EXPECT_EQ(s.dragon->m_vStartPos, vector3df(0, 600, 1200));
}

TEST(CBoss_DragonStageTest, TheRingIsReadUntilItsFirstPointComesRoundAndBadChainsCloseOverThePointsRead)
{
    SDragonStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_NE(s.dragon, nullptr);
    const SRingCase cases[] = {
        {dragon_test::RING_FIRST, {11, 12, 13, 14, 15, 16}, nullptr},
        {dragon_test::LOOP_FIRST, {17, 18, 19}, "loops back to way point 18"},
        {dragon_test::BROKEN_FIRST, {20, 21}, "ends at way point 21"},
        {dragon_test::LONE_ID, {22}, "single way point"},
        {-1, {-1}, "no way point -1"},
        {dragon_test::MISSING_ID, {-1}, "no way point 99"},
    };
    for (const SRingCase& c : cases)
    {
        SCOPED_TRACE(c.nWayPoint);
        irr::test::CScopedCaptureLogger log;
        s.dragon->m_nWayPoint1 = c.nWayPoint;
        s.dragon->BuildRing();
        EXPECT_EQ(RingIds(*s.dragon), c.Ids);
        ASSERT_EQ(s.dragon->m_nRingCount, static_cast<int>(c.Ids.size()));
        // Closed both ways: n next links and n previous links come back to the first node.
        const SDragonRingNode* forward = s.dragon->m_pRing;
        const SDragonRingNode* backward = s.dragon->m_pRing;
        for (int i = 0; i < s.dragon->m_nRingCount; ++i)
        {
            EXPECT_EQ(forward->nIndex, i);
            EXPECT_EQ(forward->pNext->pPrev, forward);
            forward = forward->pNext;
            backward = backward->pPrev;
        }
        EXPECT_EQ(forward, s.dragon->m_pRing);
        EXPECT_EQ(backward, s.dragon->m_pRing);
        if (c.Ids.front() == -1)
        {
            EXPECT_EQ(s.dragon->m_pRing->vPos, s.dragon->m_vPos) << "the one node stands at the dragon";
        }
        else
        {
            EXPECT_EQ(s.dragon->m_pRing->vPos, s.dragon->FindWayPoint(c.Ids.front())->GetPosition());
        }
        EXPECT_EQ(CountDragonLogLines(log.get(), "dragon:"), c.szLog ? 1 : 0);
        if (c.szLog)
        {
            EXPECT_EQ(CountDragonLogLines(log.get(), c.szLog), 1);
        }
        // A one-node ring still gives segments: the dragon and the hero share the node.
        s.dragon->DecideApprochHeroRoute();
        EXPECT_NE(s.dragon->m_pDragonSegStart, nullptr);
        EXPECT_NE(s.dragon->m_pHeroSegEnd, nullptr);
    }
}

TEST(CBoss_DragonStageTest, SegmentsAndTheShorterWayRoundFollowTheNearestNodesTiesKeepingTheEarlier)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_NE(s.dragon, nullptr);
    // The dragon at (0, 600, 1200) is as near 12 (850, 1472) as 13 (-850, 1472): 12, the earlier, wins; with 13
    // its next and (12 - dragon) . (12 - 13) = 850 x 1700 > 0 the segment is (12, 13).
    struct SRouteCase
    {
        float x, z;
        int nHeroStart, nHeroEnd, nDirection;
    };
    const SRouteCase cases[] = {
        // Nearest 14; (14 - hero) . (14 - 15) = 170000 + 441600 > 0: (14, 15). Forward from 13: 1 link to
        // 14; backward from 12: 11, 16, 15, 3 links. Forward is shorter.
        {-1500, -300, 14, 15, 1},
        // Nearest 15; (15 - hero) . (15 - 16) = 250 x -1700 < 0: (15's previous, 15) = (14, 15).
        {-1100, -1200, 14, 15, 1},
        // 15 and 16 tie, 15 first: (15, 16). Two links either way: not shorter forward, direction 0.
        {0, -1800, 15, 16, 0},
        // Nearest 11; (11 - hero) . (11 - 12) = 170000 - 441600 < 0: (16, 11). Forward from 13: 14, 15,
        // 16, 3 links; backward from 12: 11, 1 link.
        {1500, -300, 16, 11, 0},
    };
    for (const SRouteCase& c : cases)
    {
        SCOPED_TRACE(c.x);
        s.hero->m_vPos.set(c.x, 0.0f, c.z);
        s.dragon->DecideApprochHeroRoute();
        EXPECT_EQ(NodeId(s.dragon->m_pDragonSegStart), 12);
        EXPECT_EQ(NodeId(s.dragon->m_pDragonSegEnd), 13);
        EXPECT_EQ(NodeId(s.dragon->m_pHeroSegStart), c.nHeroStart);
        EXPECT_EQ(NodeId(s.dragon->m_pHeroSegEnd), c.nHeroEnd);
        EXPECT_EQ(s.dragon->m_nDirection, c.nDirection);
    }
    // The farthest node from the dragon: 15 and 16 both lie sqrt(850^2 + 2672^2 + 600^2) away; 15 comes first.
    EXPECT_EQ(NodeId(s.dragon->FarthestNode()), 15);
    s.dragon->SetState(CBoss_Dragon::GroundFlyAway);
    EXPECT_EQ(NodeId(s.dragon->m_pCurNode), 15);
    EXPECT_EQ(NodeId(s.dragon->m_pTargetNode), 15);
    EXPECT_EQ(s.dragon->m_vTarget, dragon_test::RingPoint(4));
    EXPECT_EQ(s.dragon->m_nSubState, 0);
}

TEST(CBoss_DragonStageTest, PhasesChangeOnHitPointsWithTheirKeysAndTheMarksBookOneDefeat)
{
    for (int mode : DRAGON_MODES)
    {
        SCOPED_TRACE(mode);
        SDragonStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CBoss_Dragon* d = s.dragon;
        ASSERT_NE(d, nullptr);
        s.HoldHero(vector3df(0, 0, -1800), vector3df(0, 0, 1));
        s.ClearKeys();
        s.Frame();
        EXPECT_EQ(d->m_nPhase, 0);

        // Phase 0 runs out: key 8, the ground phase's hit points, the dragon on the start node of its segment.
        d->m_nHP = 0;
        s.Frame();
        EXPECT_TRUE(s.KeyRan(8));
        EXPECT_EQ(d->m_nPhase, 1);
        EXPECT_EQ(d->m_nHP, dragon_test::DRAGON_HP[2]);
        EXPECT_EQ(NodeId(d->m_pCurNode), 12);
        EXPECT_EQ(NodeId(d->m_pTargetNode), 12);
        EXPECT_EQ(d->m_bCameraSet, 0);
        // The next frame sets the ground phase up: waiting on the ground, route flag clear.
        s.Frame();
        EXPECT_EQ(d->m_bCameraSet, 1);
        EXPECT_EQ(d->m_bRoute, 0);
        EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundWait);

        // The first landing ends: key 14, back into the air with the air phase's hit points.
        s.ClearKeys();
        d->m_nHP = -5;
        s.Frame();
        EXPECT_TRUE(s.KeyRan(14));
        EXPECT_FALSE(s.KeyRan(9));
        EXPECT_EQ(d->m_nPhase, 0);
        EXPECT_EQ(d->m_nRepeat, 1);
        EXPECT_EQ(d->m_nHP, dragon_test::DRAGON_HP[1]);
        EXPECT_EQ(d->GetState(), CBoss_Dragon::FlyHover);
        s.Frame();
        EXPECT_EQ(d->m_bRoute, 1) << "phase 0's set-up";
        EXPECT_EQ(d->m_vPos, d->m_vStartPos) << "back at its start in the air";

        // Down again, then the second landing ends: key 9 and the second stage's hit points.
        d->m_nHP = 0;
        s.Frame();
        EXPECT_EQ(d->m_nPhase, 1);
        s.Frame();
        s.ClearKeys();
        d->m_nHP = 0;
        s.Frame();
        EXPECT_TRUE(s.KeyRan(9));
        EXPECT_FALSE(s.KeyRan(14));
        EXPECT_EQ(d->m_nPhase, 2);
        EXPECT_EQ(d->m_nHP, dragon_test::DRAGON_HP[3]);
        s.Frame();
        EXPECT_EQ(d->m_bCameraSet, 1);

        // Phase 2 runs out: key 10, phase 3 with no hit points, no marks, the left hand designated.
        s.ClearKeys();
        d->m_nHP = 0;
        s.Frame();
        EXPECT_TRUE(s.KeyRan(10));
        EXPECT_EQ(d->m_nPhase, 3);
        EXPECT_EQ(d->m_nHP, 0);
        EXPECT_EQ(d->m_bRope[0], 0);
        EXPECT_EQ(d->m_bRope[1], 0);
        EXPECT_EQ(d->m_nDesignatedPart, 0);

        // The script marks the left hand, then the right: the second mark counts the defeat once.
        int* results = s.m_Game.GetStageResult(dragon_test::STAGE);
        ASSERT_NE(results, nullptr);
        const int before = results[2];
        d->METHOD_ACTIVATE(1);
        EXPECT_EQ(d->m_bRope[0], 1);
        EXPECT_EQ(d->m_nDesignatedPart, 1);
        EXPECT_EQ(results[2], before);
        s.Frame();
        EXPECT_EQ(d->m_nPhase, 3) << "one mark is not the end";
        d->METHOD_ACTIVATE(3);
        EXPECT_EQ(d->m_bRope[1], 1);
        EXPECT_EQ(d->m_nDesignatedPart, -1);
        EXPECT_EQ(results[2], before + 1);
        s.ClearKeys();
        s.Frame();
        EXPECT_TRUE(s.KeyRan(11));
        EXPECT_EQ(d->m_nPhase, 4);
        s.ClearKeys();
        s.Frame();
        EXPECT_FALSE(s.KeyRan(11)) << "phase 4 has no further logic";
        EXPECT_EQ(results[2], before + 1);
    }
}

TEST(CBoss_DragonStageTest, TheScriptsActivationMarksDesignatesAndStartsTheSecondStage)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    int* results = s.m_Game.GetStageResult(dragon_test::STAGE);
    ASSERT_NE(results, nullptr);
    struct SActivateCase
    {
        int nMarkA, nMarkB, nDesignated, n;
        int nWantA, nWantB, nWantDesignated, nBooked, nWantPhase;
    };
    // Phase 1 before each call; only n = 10 with the marks not both set changes it (to 2).
    const SActivateCase cases[] = {
        {0, 0, 0, 1, 1, 0, 1, 0, 1},    // marks A, then B is next
        {0, 0, 1, 3, 0, 1, 0, 0, 1},    // marks B; A still clear comes first
        {1, 0, 1, 3, 1, 1, -1, 1, 1},   // the second mark: defeat
        {0, 0, -1, 1, 0, 0, 0, 0, 1},   // none designated marks nothing
        {1, 1, -1, 10, 1, 1, -1, 1, 1}, // both set: any other call only counts the defeat
        {1, 1, -1, 7, 1, 1, -1, 1, 1},
        {0, 0, 0, 10, 0, 0, 0, 0, 2},   // starts the second stage
        {1, 0, 0, 10, 1, 0, 0, 0, 2},
        {0, 0, 0, 5, 0, 0, 0, 0, 1},    // other values do nothing
    };
    for (const SActivateCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nMarkA << c.nMarkB << " " << c.nDesignated << " n=" << c.n);
        d->m_nPhase = 1;
        d->m_nHP = 7;
        d->SetState(CBoss_Dragon::GroundIdle);
        d->m_bRope[0] = c.nMarkA;
        d->m_bRope[1] = c.nMarkB;
        d->m_nDesignatedPart = c.nDesignated;
        const int before = results[2];
        d->METHOD_ACTIVATE(c.n);
        EXPECT_EQ(d->m_bRope[0], c.nWantA);
        EXPECT_EQ(d->m_bRope[1], c.nWantB);
        EXPECT_EQ(d->m_nDesignatedPart, c.nWantDesignated);
        EXPECT_EQ(results[2] - before, c.nBooked);
        EXPECT_EQ(d->m_nPhase, c.nWantPhase);
        if (c.nWantPhase == 2)
        {
            EXPECT_EQ(d->m_nHP, dragon_test::DRAGON_HP[3]);
            EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundWait);
        }
        else
            EXPECT_EQ(d->m_nHP, 7);
    }
}

TEST(CBoss_DragonStageTest, BlowsHitTheFirstPartThenTheBodyAndPassWhileTheDragonCannotBeHurt)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    ASSERT_NE(s.LoadEffects(), nullptr);
    ASSERT_EQ(d->m_Skeleton.PartCount(), 4);
    ASSERT_NE(d->m_pPhysicsGeom, nullptr);
    // The parts and the body apart from one another (a part cylinder is 200 wide, 400 high, 150 deep).
    const vector3df at[5] = {{-3000, 0, 0}, {-2000, 0, 0}, {-1000, 0, 0}, {0, 0, 3000}, {1000, 0, 0}};
    auto place = [&]() {
        for (int i = 0; i < 4; ++i)
            d->m_Skeleton.PlacePart(i, at[i]);
        d->PlaceBodyGeom(at[4], 0.0f);
    };
    auto around = [](const vector3df& p) { return aabbox3df(p - vector3df(10, 10, 10), p + vector3df(10, 10, 10)); };
    struct SBlowCase
    {
        const char* szName;
        int nState;
        int nSubState;
        int nPhase;
        int nDesignated;
        aabbox3df Box;
        int nWant;           //!< the answer
        int nWantState;      //!< the state after
        int nWantClip;       //!< the clip after (-2: as before)
        int nWantKey;        //!< the key run, or -1
    };
    const aabbox3df handAndBody(vector3df(-2010, -10, -10), vector3df(1010, 10, 10)); // right hand to the body
    const SBlowCase cases[] = {
        {"left hand", CBoss_Dragon::GroundWait, 0, 1, -1, around(at[0]), 1, CBoss_Dragon::GroundHurt, 19, -1},
        {"right toe", CBoss_Dragon::GroundWait, 0, 1, -1, around(at[3]), 4, CBoss_Dragon::GroundHurt, 19, -1},
        {"hand before body", CBoss_Dragon::GroundWait, 0, 1, -1, handAndBody, 2, CBoss_Dragon::GroundHurt, 19, -1},
        {"body", CBoss_Dragon::GroundWait, 0, 1, -1, around(at[4]), 5, CBoss_Dragon::GroundHurt, 19, -1},
        {"stomping", CBoss_Dragon::GroundHipAttack, 0, 2, -1, around(at[4]), 5, CBoss_Dragon::GroundHurt, 20, -1},
        {"flying part", CBoss_Dragon::FlyHover, 0, 0, -1, around(at[1]), 2, CBoss_Dragon::FlyHurt, 20, -1},
        {"flying body", CBoss_Dragon::FlyFire, 0, 0, -1, around(at[4]), 5, CBoss_Dragon::FlyHurt, 20, -1},
        {"designated left", CBoss_Dragon::GroundWait, 0, 3, 0, around(at[0]), 1, CBoss_Dragon::GroundWait, -2, 12},
        {"designated right", CBoss_Dragon::GroundWait, 0, 3, 1, around(at[1]), 2, CBoss_Dragon::GroundWait, -2, 13},
        {"other part in 3", CBoss_Dragon::GroundWait, 0, 3, 0, around(at[1]), 2, CBoss_Dragon::GroundHurt, 19, -1},
        {"miss", CBoss_Dragon::GroundWait, 0, 1, -1, around({0, 0, -3000}), 0, CBoss_Dragon::GroundWait, -2, -1},
        {"ground hurt", CBoss_Dragon::GroundHurt, 0, 1, -1, around(at[4]), 0, CBoss_Dragon::GroundHurt, -2, -1},
        {"fly hurt", CBoss_Dragon::FlyHurt, 0, 0, -1, around(at[4]), 0, CBoss_Dragon::FlyHurt, -2, -1},
        {"fleeing", CBoss_Dragon::GroundFlyAway, 0, 1, -1, around(at[4]), 0, CBoss_Dragon::GroundFlyAway, -2, -1},
        {"diving flight", CBoss_Dragon::GroundAirDive, 1, 1, -1, around(at[4]), 0, CBoss_Dragon::GroundAirDive, -2,
         -1},
        {"dive rising", CBoss_Dragon::GroundAirDive, 0, 1, -1, around(at[4]), 5, CBoss_Dragon::GroundHurt, 19, -1},
    };
    for (const SBlowCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        d->SetState(c.nState);
        d->m_nSubState = c.nSubState;
        d->m_nPhase = c.nPhase;
        d->m_nDesignatedPart = c.nDesignated;
        d->m_nHP = 5;
        place();
        s.ClearKeys();
        const int clipBefore = d->m_nCurAnim;
        aabbox3df box = c.Box;
        ATTACK_PARAM hit = s.hero->MakeHit(0, 20);
        EXPECT_EQ(d->CheckBeAttached(&box, nullptr, &hit), c.nWant);
        EXPECT_EQ(d->m_nHP, c.nWant ? -15 : 5) << "the damage comes off, below 0 without effect";
        EXPECT_EQ(d->GetState(), c.nWantState);
        EXPECT_EQ(d->m_nCurAnim, c.nWantClip == -2 ? clipBefore : c.nWantClip);
        for (int key = dragon_test::FIRST_KEY; key <= dragon_test::LAST_KEY; ++key)
            EXPECT_EQ(s.KeyRan(key), key == c.nWantKey) << key;
    }
}

TEST(CBoss_DragonStageTest, TheHerosBlowsChipAndOtherBlowsShowTheSpriteThroughTheManagersTest)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    CSpecialFXManager* fx = s.LoadEffects();
    ASSERT_NE(fx, nullptr);
    // The hit chip's four sprites (121 to 124 of the effects' table) are handed out in turn; asking for one takes it
    // back, so they are looked at directly. The blow starts one of them.
    auto anyChipStarted = [fx]() {
        bool started = false;
        for (int i = 121; i <= 124; ++i)
            started = started || !fx->Get3DSprite(i)->m_bFinished;
        return started;
    };
    d->SetState(CBoss_Dragon::GroundWait);
    d->m_nPhase = 2;
    d->PlaceBodyGeom(vector3df(0, 0, 0), 0.0f);
    for (int i = 0; i < 4; ++i)
        d->m_Skeleton.PlacePart(i, vector3df(5000, 0, 0));
    aabbox3df box(-10, -10, -10, 10, 10, 10);

    // Another attacker (a thrown stone): the sprite starts at the box's centre.
    ASSERT_FALSE(anyChipStarted());
    ATTACK_PARAM stoneHit = d->MakeHit(0, 100); // an attacker that is not the hero
    EXPECT_EQ(d->CheckBeAttached(&box, nullptr, &stoneHit), 5);
    EXPECT_TRUE(anyChipStarted());

    // Through the actor manager a taken hit answers 1 and ends the search.
    d->SetState(CBoss_Dragon::GroundWait);
    const int hp = d->m_nHP;
    ATTACK_PARAM heroHit = s.hero->MakeHit(0, 10);
    EXPECT_EQ(s.m_AI.GetActorsManager()->CheckAttckByAttackBox(&box, s.hero, &heroHit, nullptr, -1, -1), 1);
    EXPECT_EQ(d->m_nHP, hp - 10);
    EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundHurt);
}

TEST(CBoss_DragonStageTest, FireOnTheGroundBurnsTheHerosFeetOnceThroughBothHitPointCopies)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    struct SBurnCase
    {
        const char* szName;
        vector3df vOffset; //!< the fire from the hero's aim point
        int nHeroState;
        int nHp;
        bool bBurst;       //!< the fire's fireball still burning
        int nWantHp;
        bool bWantFireLeft;
    };
    const SBurnCase cases[] = {
        {"on it", {0, 0, 0}, HERO_STATE_WAIT, 100, false, 90, false},
        {"9 above", {0, 9.9f, 0}, HERO_STATE_WAIT, 100, false, 90, false},
        {"10 above", {0, 10, 0}, HERO_STATE_WAIT, 100, false, 100, false},
        {"199 aside", {199, 0, 0}, HERO_STATE_RUN, 100, true, 90, true},
        {"200 aside", {0, 0, 200}, HERO_STATE_WAIT, 100, true, 100, true},
        {"hurt hip", {0, 0, 0}, HERO_STATE_HURTHIP, 100, false, 100, false},
        {"dying", {0, 0, 0}, HERO_STATE_DIE, 100, false, 100, false},
        {"hurt", {0, 0, 0}, HERO_STATE_HURT, 100, false, 100, false},
        {"floored", {0, 0, 0}, HERO_STATE_WAIT, 5, false, 0, false},
    };
    for (const SBurnCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        s.HoldHero(vector3df(0, 0, -1800), vector3df(0, 0, 1));
        s.hero->m_nState = c.nHeroState;
        s.hero->WriteHp(c.nHp);
        for (int k = 0; k < CBoss_Dragon::FIREBALL_COUNT; ++k)
            d->m_aGroundFire[k].bActive = 0;
        d->m_aGroundFire[3].vPos = s.hero->GetAimPoint() + c.vOffset;
        d->m_aGroundFire[3].bActive = 1;
        ASSERT_NE(d->m_pFireBall[3], nullptr);
        d->m_pFireBall[3]->EnterState(c.bBurst ? WEAPON_DRAGONFIRE_STATE_BURST : WEAPON_DRAGONFIRE_STATE_GONE);
        d->CheckHeroHurtFeet();
        EXPECT_EQ(s.hero->m_nHP, c.nWantHp);
        EXPECT_EQ(s.hero->PROPERTY_GET(0), c.nWantHp) << "both copies";
        EXPECT_EQ(d->m_aGroundFire[3].bActive, c.bWantFireLeft ? 1 : 0);
    }
}

TEST(CBoss_DragonStageTest, TheSweepFansTwelveFireballsAThousandApartOnTheVolleysCadence)
{
    for (int mode : DRAGON_MODES)
    {
        SCOPED_TRACE(mode);
        SDragonStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CBoss_Dragon* d = s.dragon;
        ASSERT_NE(d, nullptr);
        for (int side : {1, 0})
        {
            SCOPED_TRACE(side);
            d->m_nPhase = 2; // aimed at the hero's ground point
            d->m_fHeroDistance = 3000.0f;
            d->SetState(CBoss_Dragon::GroundFireSweep);
            d->m_nSide = side;
            d->m_nAnimTime = 150; // before 200 ms nothing leaves
            d->ProcessState_GroundFire();
            EXPECT_EQ(d->m_nFireCount, 0);
            d->m_nAnimTime = 250;
            const vector3df head = d->HeadPosition();
            const vector3df v = s.hero->m_vGroundPoint - head;
            int launched = 0;
            for (int frame = 0; frame < 60; ++frame)
            {
                d->m_Skeleton.SetFramesInState(frame);
                const int k = d->m_nFireCount;
                d->ProcessState_GroundFire();
                const bool cadence = frame % (mode == 1 ? 4 : 2) == 0 && k <= 11;
                ASSERT_EQ(d->m_nFireCount, k + (cadence ? 1 : 0)) << frame;
                if (!cadence)
                    continue;
                ++launched;
                // The rule: V turned by the offset about the vertical axis, in the sense that leads a circling hero
                // (x' = x cos a + z sin a, z' = z cos a - x sin a, see the aimed volley's test), the straight
                // fireball's end 2000 beyond that target.
                const int offset = side == 1 ? (6 - k) * 1000 : k * 1000 - 6000;
                const double a = offset * 2.0 * 3.14159265358979323846 / 65536.0;
                const vector3df target = head + vector3df(static_cast<float>(v.X * std::cos(a) + v.Z * std::sin(a)), v.Y,
                                                          static_cast<float>(v.Z * std::cos(a) - v.X * std::sin(a)));
                vector3df dir = target - head;
                dir.normalize();
                const vector3df end = target + dir * 2000.0f;
                const CActor_WeaponDragonFireBall* ball = d->m_pFireBall[k];
                EXPECT_NEAR(ball->m_vEndPoint.X, end.X, 1.0f) << k;
                EXPECT_NEAR(ball->m_vEndPoint.Y, end.Y, 1.0f) << k;
                EXPECT_NEAR(ball->m_vEndPoint.Z, end.Z, 1.0f) << k;
                EXPECT_TRUE(ball->IsActivate());
            }
            EXPECT_EQ(launched, 12);
            EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundFireSweep);
            // The hero steps within 2000: the volley ends however many left.
            d->m_fHeroDistance = 1999.0f;
            d->m_bRoute = 0;
            d->ProcessState_GroundFire();
            EXPECT_EQ(d->GetState(), CBoss_Dragon::GroundWait);
            EXPECT_EQ(d->m_bRoute, 1);
        }
    }
}

TEST(CBoss_DragonStageTest, TheAimedVolleyLeadsAHeroCirclingTheDragon)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    d->m_nPhase = 2;
    d->m_fHeroDistance = 3000.0f;
    d->SetState(CBoss_Dragon::GroundFireAimed);
    // The hero's angle grew by 2000 since the last frame: the offset is -(2000 x (3..6) + (-1000..1000)), so the
    // fireball leaves 5000 to 13000 ahead of the aim in the hero's sense of motion.
    d->m_nLastHeroAngle = 0x1000;
    d->m_nHeroAngle = 0x1000 + 2000;
    const vector3df head = d->HeadPosition();
    const vector3df v = s.hero->m_vGroundPoint - head;
    for (int k = 0; k < 12; ++k)
    {
        d->m_Skeleton.SetFramesInState(4 * k);
        d->ProcessState_GroundFire();
        const vector3df e = d->m_pFireBall[k]->m_vEndPoint - head;
        const int lead = CVectorHelper::DegreeDiff(CVectorHelper::DegreeFromCoordinate(v.X, v.Z),
                                                   CVectorHelper::DegreeFromCoordinate(e.X, e.Z));
        EXPECT_GE(lead, 5000 - 2) << k;
        EXPECT_LE(lead, 13000 + 2) << k;
    }
    EXPECT_EQ(d->m_nFireCount, 12);
}

TEST(CBoss_DragonStageTest, TheHerosRespawnPutsOutEveryFireballGroundFireAndFireSpot)
{
    // The respawn restores the checkpoint too: the dragon resumes by stage (in the air on stage 20, on the ground
    // elsewhere), with its fire out either way.
    struct SRespawnCase
    {
        int nStage;
        bool bFlying;
        int nWantState;
    };
    const SRespawnCase cases[] = {{20, true, CBoss_Dragon::FlyHover}, {21, false, CBoss_Dragon::GroundIdle}};
    for (const SRespawnCase& c : cases)
    {
        SCOPED_TRACE(c.nStage);
        SDragonStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CBoss_Dragon* d = s.dragon;
        ASSERT_NE(d, nullptr);
        s.Objects()->m_nCurStage = c.nStage;
        s.hero->m_pDragon = d;
        d->m_nPhase = c.bFlying ? 0 : 2;
        d->m_fHeroDistance = 3000.0f;
        d->SetState(c.bFlying ? CBoss_Dragon::FlyFire : CBoss_Dragon::GroundFireAimed);
        for (int k = 0; k < 3; ++k)
        {
            d->m_Skeleton.SetFramesInState(4 * k);
            if (c.bFlying)
                d->ProcessState_FlyFire();
            else
                d->ProcessState_GroundFire();
        }
        ASSERT_EQ(d->m_nFireCount, 3);
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(d->m_pFireBall[k]->IsActivate());
        d->m_aGroundFire[5].bActive = 1;
        ASSERT_NE(d->m_pLaser, nullptr);
        d->m_pLaser->m_Spots[2].bActive = 1;
        d->m_pLaser->m_Spots[2].nAge = 300;
        d->m_nAttackCountdown = 0;

        s.hero->Die(0, 0);
        for (int k = 0; k < CBoss_Dragon::FIREBALL_COUNT; ++k)
        {
            EXPECT_FALSE(d->m_pFireBall[k]->IsActivate()) << k;
            EXPECT_FALSE(d->m_pFireBall[k]->IsVisiable()) << k;
            EXPECT_EQ(d->m_aGroundFire[k].bActive, 0) << k;
        }
        for (const CDragonLaser::SFireSpot& spot : d->m_pLaser->m_Spots)
            EXPECT_EQ(spot.bActive, 0);
        EXPECT_EQ(d->GetState(), c.nWantState);
        // Re-armed: Random(5) + 30 frames of the mode, doubled in 30 ms frames.
        EXPECT_GE(d->m_nAttackCountdown, 60);
        EXPECT_LE(d->m_nAttackCountdown, 70);
        s.Objects()->m_nCurStage = dragon_test::STAGE;
    }
}

TEST(CBoss_DragonStageTest, PuttingOutTheFireHoversAFlyingDragonAndIdlesALandedOne)
{
    SDragonStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    const int flying[] = {CBoss_Dragon::FlyLaser, CBoss_Dragon::FlyFire, CBoss_Dragon::FlyTurn, CBoss_Dragon::FlyHover,
                          CBoss_Dragon::FlyHurt};
    const int landed[] = {CBoss_Dragon::GroundWait,      CBoss_Dragon::GroundRun,       CBoss_Dragon::GroundTurn,
                          CBoss_Dragon::GroundFireAimed, CBoss_Dragon::GroundFireSweep, CBoss_Dragon::GroundFireSpray,
                          CBoss_Dragon::GroundHurt,      CBoss_Dragon::GroundAttack,    CBoss_Dragon::GroundFlyAway,
                          CBoss_Dragon::GroundHipAttack, CBoss_Dragon::GroundAirDive,   CBoss_Dragon::GroundIdle};
    for (bool fly : {true, false})
        for (int state : fly ? std::vector<int>(std::begin(flying), std::end(flying))
                             : std::vector<int>(std::begin(landed), std::end(landed)))
        {
            SCOPED_TRACE(state);
            d->SetState(state);
            d->m_aGroundFire[0].bActive = 1;
            d->m_nAttackCountdown = 0;
            d->DisableAllFireAndLaser();
            EXPECT_EQ(d->GetState(), fly ? CBoss_Dragon::FlyHover : CBoss_Dragon::GroundIdle);
            EXPECT_EQ(d->m_aGroundFire[0].bActive, 0);
            // Random(5) + 30 frames of 60 ms.
            EXPECT_GE(d->m_nAttackCountdown, 30);
            EXPECT_LE(d->m_nAttackCountdown, 35);
        }
}

TEST(CBoss_DragonStageTest, ARestoreResumesTheFirstStageInTheAirAndAnyOtherOnTheGround)
{
    SDragonStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    struct SLoadCase
    {
        int nStage;
        int nWantPhase;
        int nWantHp;
        int nWantState;
    };
    const SLoadCase cases[] = {
        {20, 0, dragon_test::DRAGON_HP[1], CBoss_Dragon::FlyHover},
        {21, 2, dragon_test::DRAGON_HP[3], CBoss_Dragon::GroundIdle},
        {dragon_test::STAGE, 2, dragon_test::DRAGON_HP[3], CBoss_Dragon::GroundIdle},
    };
    for (const SLoadCase& c : cases)
    {
        SCOPED_TRACE(c.nStage);
        d->m_vPos.set(11, 22, 33);
        unsigned char record[16];
        int size = 0;
        d->Save(record, &size);
        ASSERT_EQ(size, 16);
        d->m_vPos.set(0, 0, 0);
        d->m_nPhase = 3;
        d->m_nRepeat = 1;
        d->m_bRope[0] = d->m_bRope[1] = 1;
        d->m_nDesignatedPart = -1;
        d->m_aGroundFire[0].bActive = 1;
        d->SetState(c.nWantState == CBoss_Dragon::FlyHover ? CBoss_Dragon::FlyFire : CBoss_Dragon::GroundRun);
        s.Objects()->m_nCurStage = c.nStage;
        size = 0;
        d->Load(record, &size);
        EXPECT_EQ(size, 16);
        EXPECT_EQ(d->m_vPos, vector3df(11, 22, 33));
        EXPECT_EQ(d->m_nPhase, c.nWantPhase);
        EXPECT_EQ(d->m_nHP, c.nWantHp);
        EXPECT_EQ(d->GetState(), c.nWantState);
        EXPECT_EQ(d->m_nRepeat, 0);
        EXPECT_EQ(d->m_bRope[0], 0);
        EXPECT_EQ(d->m_bRope[1], 0);
        EXPECT_EQ(d->m_nDesignatedPart, 0);
        EXPECT_EQ(d->m_aGroundFire[0].bActive, 0) << "the fire is out";
    }
    s.Objects()->m_nCurStage = dragon_test::STAGE;
}

TEST(CBoss_DragonStageTest, TheCheckpointCarriesTheDragonsPositionThroughTheActorManager)
{
    SDragonStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d, nullptr);
    CActorsManager* actors = s.m_AI.GetActorsManager();
    d->m_vPos.set(-123, 456, 789);
    actors->InitiaSavedStatusBuffer();
    actors->SaveStatus();
    d->m_vPos.set(0, 0, 0);
    d->m_nPhase = 3;
    actors->LoadStatus();
    EXPECT_EQ(d->m_vPos, vector3df(-123, 456, 789));
    EXPECT_EQ(d->m_nPhase, 2) << "not the first stage: the second stage's phase";
}
