// The shackle chain on a stage with the real hero and the final boss: lying, carried, thrown, locking, pulling,
// dropped, and the summoned witches that leave the boss's slots when they die.
#include "tests/game/bosses/final/ChainStage.h"

#include "game/actors/CObjectChain.h"
#include "game/enemies/CEnemy_Witch.h"
#include "game/enemies/CEnemy_WitchBesom.h"
#include "game/enemies/CEnemy_WitchChain.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace chain_tests
{
namespace
{

using namespace chain_test;
using irr::core::quaternion;

constexpr float PI = 3.14159265358979f;

//! The middle of the strip's ring of point k: the point itself.
vector3df StripPoint(const CObjectChain& strip, int k)
{
    const vector3df* ring = strip.m_RingVertices + 3 * k;
    return (ring[0] + ring[1] + ring[2]) / 3.0f;
}

float Horizontal(const vector3df& a, const vector3df& b)
{
    return vector3df(b.X - a.X, 0.0f, b.Z - a.Z).getLength();
}

//! Within a hundredth of a unit.
::testing::AssertionResult Near(const vector3df& a, const vector3df& b)
{
    if (a.getDistanceFrom(b) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.X << ", " << a.Y << ", " << a.Z << ") is not (" << b.X << ", "
                                         << b.Y << ", " << b.Z << ")";
}

bool UnderRoot(const CActor_WeaponChain* chain)
{
    return chain->m_pSceneNode && chain->m_pSceneNode->getParent() == CIrrDevice::GetSceneManager()->getRootSceneNode();
}

//! Updates (at most limit) until the chain leaves state; how many it took, or -1.
int StepWhile(CChainStage& stage, CActor_WeaponChain* chain, int state, int limit)
{
    for (int i = 1; i <= limit; ++i)
    {
        stage.Step(chain);
        if (chain->GetState() != state)
            return i;
    }
    return -1;
}

// --- lying --------------------------------------------------------------------------------------------------------

TEST(CWeaponChainTest, ALyingChainShowsItsMarkerAndHint34ForTwentySecondsThenBlinksSixTimesAndGoes)
{
    struct SCase
    {
        int mode;
        int lyingUpdates; //!< updates until the state timer passes 20000 ms
        int blinkUpdates; //!< updates until it passes 500 ms
    };
    const SCase cases[] = {{1, 667, 17}, {0, 334, 9}};
    for (const SCase& c : cases)
    {
        CChainStage stage(c.mode);
        ASSERT_TRUE(stage.m_bLoaded);
        ASSERT_NE(stage.boss, nullptr);
        const vector3df at(300.0f, 50.0f, -300.0f);
        CActor_WeaponChain* chain = stage.LayChain(at);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->m_pBoss, stage.boss);
        EXPECT_EQ(chain->m_vPos, at);
        EXPECT_EQ(stage.m_Hud.m_nHintType, CActor_WeaponChain::HINT_LYING);
        ASSERT_NE(chain->m_pHintNode, nullptr);
        EXPECT_TRUE(chain->m_pHintNode->isVisible());
        EXPECT_EQ(chain->m_pHintNode->getPosition(), at + vector3df(0.0f, 20.0f, 0.0f));
        EXPECT_EQ(chain->GetWeaponSize(), 400.0f);

        stage.Step(chain, c.lyingUpdates - 1);
        EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_ON_GROUND) << c.mode;
        EXPECT_TRUE(chain->IsWeaponActor());
        stage.Step(chain);
        EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_VANISHING) << c.mode;
        // A blinking chain can no longer be picked up; its marker stays.
        EXPECT_FALSE(chain->IsWeaponActor());
        EXPECT_TRUE(chain->m_pHintNode->isVisible());

        for (int toggle = 1; toggle <= 6; ++toggle)
        {
            const bool shown = chain->m_bVisible != 0;
            stage.Step(chain, c.blinkUpdates - 1);
            EXPECT_EQ(chain->m_bVisible != 0, shown) << toggle;
            stage.Step(chain);
            if (toggle < 6)
            {
                EXPECT_EQ(chain->m_bVisible != 0, !shown) << toggle;
                EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_VANISHING) << toggle;
            }
        }
        EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_REMOVED);
        EXPECT_FALSE(chain->IsActivate());
        EXPECT_FALSE(chain->m_pHintNode->isVisible());
        EXPECT_EQ(chain->m_pPhysicsGeom, nullptr);
    }
}

// --- carried ------------------------------------------------------------------------------------------------------

TEST(CWeaponChainTest, CarriedTheChainHangsFromTheHandSwingingInStepsOfPiOver120TurningJustPastPiOver12)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    CActor_WeaponChain* chain = stage.LayChain(CChainStage::HeroAt());
    ASSERT_NE(chain, nullptr);
    stage.Carry(chain);
    ASSERT_NE(chain->m_pHandNode, nullptr);
    EXPECT_FALSE(chain->m_pHintNode->isVisible());

    const float step = PI / 120.0f, limit = PI / 12.0f;
    std::vector<float> angles = {chain->m_fSwingAngle};
    std::vector<float> peaks;
    for (int i = 0; i < 100; ++i)
    {
        stage.Step(chain);
        angles.push_back(chain->m_fSwingAngle);
        const quaternion expected =
            quaternion(0.0f, 30.0f * PI / 180.0f, 75.0f * PI / 180.0f) *
            quaternion().fromAngleAxis(chain->m_fSwingAngle, vector3df(1.0f, 0.0f, 0.0f));
        const quaternion turn = chain->m_pSceneNode->getRotation();
        EXPECT_NEAR(std::fabs(turn.dotProduct(expected)), 1.0f, 1e-5f) << i;
    }
    EXPECT_EQ(chain->m_pSceneNode->getParent(), chain->m_pHandNode);
    EXPECT_EQ(chain->m_pSceneNode->getScale(), vector3df(4.0f, 5.0f, 4.0f));
    EXPECT_NEAR(angles[1], step, 1e-6f);
    for (size_t i = 1; i + 1 < angles.size(); ++i)
    {
        EXPECT_NEAR(std::fabs(angles[i + 1] - angles[i]), step, 1e-5f) << i;
        const bool rising = angles[i] > angles[i - 1];
        const bool nextRising = angles[i + 1] > angles[i];
        // The way turns exactly where the angle has gone past either limit, and nowhere else.
        const bool past = rising ? angles[i] > limit : angles[i] < -limit;
        EXPECT_EQ(nextRising != rising, past) << i;
        if (past)
            peaks.push_back(angles[i]);
    }
    ASSERT_GE(peaks.size(), 3u);
    for (size_t k = 0; k < peaks.size(); ++k)
    {
        EXPECT_GT(std::fabs(peaks[k]), limit) << k;
        EXPECT_LE(std::fabs(peaks[k]), limit + step + 1e-5f) << k;
        EXPECT_EQ(peaks[k] > 0.0f, k % 2 == 0) << k;
    }
}

TEST(CWeaponChainTest, CarriedTheChainRepeatsHint33EveryTenSecondsAndFallsWhenTheHeroStopsCarryingIt)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    CActor_WeaponChain* chain = stage.LayChain(CChainStage::HeroAt());
    ASSERT_NE(chain, nullptr);
    stage.Carry(chain);
    for (int round = 0; round < 2; ++round)
    {
        stage.m_Hud.m_nHintType = CActor_WeaponChain::HINT_LYING;
        stage.Step(chain, 333); // 9990 ms
        EXPECT_EQ(stage.m_Hud.m_nHintType, CActor_WeaponChain::HINT_LYING) << round;
        stage.Step(chain); // 10020 ms
        EXPECT_EQ(stage.m_Hud.m_nHintType, CActor_WeaponChain::HINT_CARRIED) << round;
    }

    // The hero lets go: the chain falls from his hand to the ground below and lies there again.
    stage.hero->m_nState = HERO_STATE_WAIT;
    stage.Step(chain);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_DROPPED);
    EXPECT_EQ(stage.hero->m_pWeaponActor, nullptr);
    EXPECT_TRUE(UnderRoot(chain));
    const float start = chain->m_vPos.Y;
    ASSERT_GT(start, 0.0f);
    // 80 a 1/15 s: 36 a 30-ms update.
    const float fall = 80.0f * 30.0f / 66.666664f;
    const int updates = static_cast<int>(start / fall) + 1;
    stage.Step(chain, updates - 1);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_DROPPED);
    EXPECT_NEAR(chain->m_vPos.Y, start - (updates - 1) * fall, 0.01f);
    stage.Step(chain);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_ON_GROUND);
    EXPECT_EQ(chain->m_vPos.Y, 0.0f);
    EXPECT_TRUE(chain->IsWeaponActor());
    EXPECT_TRUE(chain->m_pHintNode->isVisible());
    EXPECT_EQ(chain->m_pHintNode->getPosition(), vector3df(chain->m_vPos.X, 20.0f, chain->m_vPos.Z));
}

// --- thrown -------------------------------------------------------------------------------------------------------

TEST(CWeaponChainTest, TheChainLeavesTheHandOnlyOnceTheThrowingClipIsPast350MsWithTheChainStillHeld)
{
    struct SCase
    {
        int clipMs;
        bool held;
        bool flies;
    };
    const SCase cases[] = {{350, true, false}, {351, true, true}, {351, false, false}, {1000, true, true}};
    for (const SCase& c : cases)
    {
        CChainStage stage;
        ASSERT_TRUE(stage.m_bLoaded);
        CActor_WeaponChain* chain = stage.LayChain(CChainStage::HeroAt());
        ASSERT_NE(chain, nullptr);
        stage.Carry(chain);
        stage.Step(chain);
        ASSERT_FALSE(UnderRoot(chain));
        stage.hero->m_nAngleY = 0x1234;
        stage.Throw(chain, false, c.clipMs);
        if (!c.held)
            stage.hero->m_pWeaponActor = nullptr;
        stage.Step(chain);
        EXPECT_EQ(chain->GetState(), c.flies ? CActor_WeaponChain::CHAIN_FLYING : CActor_WeaponChain::CHAIN_THROWN)
            << c.clipMs << " " << c.held;
        EXPECT_EQ(UnderRoot(chain), c.flies) << c.clipMs;
        if (c.flies)
        {
            EXPECT_EQ(chain->m_nAngleY, 0x1234);
            EXPECT_EQ(chain->m_pSceneNode->getScale(), vector3df(1.0f, 1.0f, 1.0f));
        }
    }
}

TEST(CWeaponChainTest, TheStripTakesAPointEvery20MsAndPast32PointsSpreadsThe32OverTheWholeFlight)
{
    struct SCase
    {
        int flightMs;
        std::vector<int> times;
    };
    std::vector<int> every20(32), spread700(32);
    for (int k = 0; k < 32; ++k)
    {
        every20[k] = 20 * (k + 1);
        spread700[k] = 700 * (k + 1) / 32;
    }
    const SCase cases[] = {
        {0, {20}},
        {95, {20, 40, 60, 80, 100}},
        {100, {20, 40, 60, 80, 100, 120}},
        {620, every20}, // 620 / 20 + 1 = 32 points: the last one 20 ms past the head
        {640, every20}, // 33 wanted: 32 spread over 640 ms fall on the same times
        {700, spread700},
    };
    for (const SCase& c : cases)
    {
        int times[CObjectChain::MAX_POINTS] = {};
        const int n = CActor_WeaponChain::StripTimes(c.flightMs, times);
        EXPECT_EQ(std::vector<int>(times, times + n), c.times) << c.flightMs;
    }
    int times[CObjectChain::MAX_POINTS] = {};
    ASSERT_EQ(CActor_WeaponChain::StripTimes(700, times), 32);
    EXPECT_EQ(times[31], 700);
}

TEST(CWeaponChainTest, AFlightOf95MsDrawsFivePointsAlongTheArcAndOneOf700Ms32EndingAtTheHead)
{
    struct SCase
    {
        int updates;
        int ms;
        int points;
        int firstMs;
        int lastMs;
    };
    const SCase cases[] = {{1, 95, 5, 20, 100}, {7, 100, 32, 21, 700}};
    for (const SCase& c : cases)
    {
        CChainStage stage;
        ASSERT_TRUE(stage.m_bLoaded);
        // High above, the boss makes an arc long enough for both flights.
        stage.boss->m_vPos.Y = 3000.0f;
        stage.boss->UpdateRotateAndPosition();
        CActor_WeaponChain* chain = stage.ThrowNewChain(true);
        ASSERT_NE(chain, nullptr);
        ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_FLYING);
        const vector3df hand = chain->m_vHandPos;
        EXPECT_EQ(chain->m_vTarget, stage.boss->m_vPos);
        stage.Step(chain, c.updates, c.ms);
        ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_FLYING) << c.ms;
        EXPECT_EQ(chain->m_nFlightTime, c.updates * c.ms);
        const CObjectChain& strip = *chain->m_pStrip;
        ASSERT_EQ(strip.GetPointCount(), c.points);
        // Across, the arc runs at one speed: each point lies as far out as its time says.
        const float last = Horizontal(hand, StripPoint(strip, c.points - 1));
        ASSERT_GT(last, 0.0f);
        EXPECT_NEAR(Horizontal(hand, StripPoint(strip, 0)) / last, static_cast<float>(c.firstMs) / c.lastMs, 1e-3f);
        for (int k = 1; k < c.points; ++k)
            EXPECT_GT(StripPoint(strip, k).Y, hand.Y) << k; // still rising towards the boss high above
        const float head = Horizontal(hand, chain->m_vHead);
        EXPECT_NEAR(last / head, static_cast<float>(c.lastMs) / (c.updates * c.ms), 1e-3f);
        if (c.lastMs == c.updates * c.ms)
        {
            EXPECT_LT(StripPoint(strip, c.points - 1).getDistanceFrom(chain->m_vHead), 0.5f);
        }
        EXPECT_EQ(chain->m_pStrip->m_nRadius, 5);
    }
}

TEST(CWeaponChainTest, AHeadCrossingTheBodyBoxLocksTheBossAndDragsItHomeAt4UnitsAMsForItsQTEFlag)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    CActor_WeaponChain* chain = stage.ThrowNewChain(true);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_FLYING);
    ASSERT_NE(stage.boss->GetState(), CActor_Boss_TarvikPobo::STATE_LOCKED);
    // The hand is the hero's, in front of the boss.
    EXPECT_LT(Horizontal(chain->m_vHandPos, CChainStage::HeroAt()), 200.0f);
    ASSERT_GT(StepWhile(stage, chain, CActor_WeaponChain::CHAIN_FLYING, 200), 0);

    // Locked in flight, before the arc's end.
    ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_PULLING);
    EXPECT_EQ(stage.boss->GetState(), CActor_Boss_TarvikPobo::STATE_LOCKED);
    EXPECT_EQ(chain->m_pPulledBoss, stage.boss);
    EXPECT_EQ(chain->m_vHead, stage.boss->m_vPos + vector3df(0.0f, 400.0f, 0.0f));
    // The chain stays where its head crossed the box until the pull moves it.
    const irr::core::aabbox3df* body = stage.boss->GetBeAttackBox();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(CActor_Enemy::SegmentHitsBox(chain->m_vPrevHead, chain->m_vPos, *body));
    EXPECT_EQ(stage.boss->m_bQTE, 0);

    int updates = 0;
    while (chain->GetState() == CActor_WeaponChain::CHAIN_PULLING && updates < 200)
    {
        const vector3df before = chain->m_vHead;
        const vector3df bossBefore = stage.boss->m_vPos;
        stage.Step(chain);
        ++updates;
        EXPECT_NEAR(before.getDistanceFrom(chain->m_vHead), 4.0f * 30.0f, 0.01f) << updates;
        // High in the open air nothing stops the boss: across, it follows the head's move (its height is the
        // collision world's).
        if (updates <= 3)
        {
            const vector3df moved = stage.boss->m_vPos - bossBefore, pulled = chain->m_vHead - before;
            EXPECT_NEAR(moved.X, pulled.X, 0.01f) << updates;
            EXPECT_NEAR(moved.Z, pulled.Z, 0.01f) << updates;
        }
        if (chain->GetState() == CActor_WeaponChain::CHAIN_PULLING)
        {
            EXPECT_EQ(chain->m_pStrip->GetPointCount(), 2);
            EXPECT_TRUE(Near(StripPoint(*chain->m_pStrip, 1), chain->m_vHead));
        }
    }
    ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_DONE);
    EXPECT_EQ(stage.boss->m_bQTE, 1);
    EXPECT_EQ(chain->m_pPulledBoss, nullptr);
    EXPECT_FALSE(chain->m_bVisible);
    // The head passed the hand on this update: it had come within one step of it.
    EXPECT_LT(Horizontal(chain->m_vHandPos, chain->m_vHead), 4.0f * 30.0f + 1.0f);

    // The hero lets go once the chain is done; left alone it goes after 5 s.
    stage.Step(chain, 166);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_DONE);
    stage.Step(chain);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_REMOVED);
    EXPECT_FALSE(chain->IsActivate());
}

TEST(CWeaponChainTest, AChainThatMissesTheBodyBoxStillPullsFromItsArcsEndAndGivesTheBossItsQTEFlag)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    const int bossState = stage.boss->GetState();
    // Not aimed: the arc ends 1000 ahead of the hero, 100 up, far below the boss's body.
    CActor_WeaponChain* chain = stage.ThrowNewChain(false);
    ASSERT_NE(chain, nullptr);
    const vector3df target = chain->m_vTarget;
    EXPECT_TRUE(Near(target, CChainStage::HeroAt() + vector3df(0.0f, 100.0f, 1000.0f)));
    ASSERT_GT(StepWhile(stage, chain, CActor_WeaponChain::CHAIN_FLYING, 200), 0);
    ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_PULLING);
    EXPECT_EQ(stage.boss->GetState(), bossState);
    EXPECT_EQ(chain->m_pPulledBoss, stage.boss);
    EXPECT_TRUE(Near(chain->m_vHead, target + vector3df(0.0f, 400.0f, 0.0f)));
    ASSERT_GT(StepWhile(stage, chain, CActor_WeaponChain::CHAIN_PULLING, 200), 0);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_DONE);
    EXPECT_EQ(stage.boss->m_bQTE, 1);
    EXPECT_EQ(stage.boss->GetState(), bossState);
}

TEST(CWeaponChainTest, ASwitchedOffBossIsNoTargetNoLockAndNoPullButTheChainStillComesHome)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    stage.boss->EnterState(CActor_Boss_TarvikPobo::STATE_OFF);
    ASSERT_FALSE(stage.boss->IsActivate());
    EXPECT_EQ(stage.boss->GetBeAttackBox(), nullptr);
    const vector3df bossAt = stage.boss->m_vPos;
    CActor_WeaponChain* chain = stage.ThrowNewChain(true);
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(Near(chain->m_vTarget, CChainStage::HeroAt() + vector3df(0.0f, 100.0f, 1000.0f)));
    ASSERT_GT(StepWhile(stage, chain, CActor_WeaponChain::CHAIN_FLYING, 200), 0);
    EXPECT_EQ(chain->m_pPulledBoss, nullptr);
    ASSERT_GT(StepWhile(stage, chain, CActor_WeaponChain::CHAIN_PULLING, 200), 0);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_DONE);
    EXPECT_EQ(stage.boss->m_bQTE, 0);
    EXPECT_EQ(stage.boss->GetState(), CActor_Boss_TarvikPobo::STATE_OFF);
    EXPECT_EQ(stage.boss->m_vPos, bossAt);
}

TEST(CWeaponChainTest, OnlyAChainTakesTheAimAndTheBoxItBlocksWithIsSortedPerAxis)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    CActor_WeaponChain* chain = stage.LayChain(vector3df(100.0f, 50.0f, 100.0f));
    ASSERT_NE(chain, nullptr);
    chain->SetThrowToTarget(5);
    EXPECT_EQ(chain->m_nAimed, 1);
    chain->SetThrowToTarget(0);
    EXPECT_EQ(chain->m_nAimed, 0);
    chain->m_nType = 250;
    chain->SetThrowToTarget(1);
    EXPECT_EQ(chain->m_nAimed, 0);
    const irr::core::aabbox3df* box = chain->GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isPointInside(chain->m_vPos));
    EXPECT_LE(box->MinEdge.X, box->MaxEdge.X);
    EXPECT_LE(box->MinEdge.Y, box->MaxEdge.Y);
    EXPECT_LE(box->MinEdge.Z, box->MaxEdge.Z);
    EXPECT_GT(box->MaxEdge.X - box->MinEdge.X, 2.0f);
}

// --- the summoned witches -----------------------------------------------------------------------------------------

TEST(CFinalBossWitchesTest, SummonedWitchesOfEachKindLeaveTheBossSlotsThatHoldThemWhenTheyDie)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    vector3df at(500.0f, 600.0f, 500.0f);
    auto* witch = dynamic_cast<CEnemy_Witch*>(stage.Actors().CreateTempActor(66));
    auto* besom = dynamic_cast<CEnemy_WitchBesom*>(stage.Actors().CreateTempActor(103));
    auto* chainWitch = dynamic_cast<CEnemy_WitchChain*>(stage.Actors().CreateTempActor(104));
    ASSERT_TRUE(witch && besom && chainWitch);
    witch->InitForCreateByPobo(at);
    besom->InitForCreate(13000, 13000, 5, at);
    chainWitch->InitForCreate(20000, 20000, 3, at);
    auto* other = dynamic_cast<CEnemy_Witch*>(stage.Actors().CreateTempActor(66));
    ASSERT_NE(other, nullptr);
    other->InitForCreateByPobo(at);
    boss->m_Summons.Put(CActor_Boss_TarvikPobo::SLOT_WITCH + 1, witch);
    boss->m_Summons.Put(CActor_Boss_TarvikPobo::SLOT_WITCH + 2, other);
    boss->m_Summons.Put(CActor_Boss_TarvikPobo::SLOT_BESOM, besom);
    boss->m_Summons.Put(CActor_Boss_TarvikPobo::SLOT_CHAIN_WITCH, chainWitch);

    witch->SetEnemyState(ENEMY_STATE_DIE, 0);
    EXPECT_EQ(boss->Summon(CActor_Boss_TarvikPobo::SLOT_WITCH + 1), nullptr);
    EXPECT_EQ(boss->Summon(CActor_Boss_TarvikPobo::SLOT_WITCH + 2), other);
    besom->EnterState(CEnemy_WitchBesom::STATE_DIE);
    EXPECT_EQ(boss->Summon(CActor_Boss_TarvikPobo::SLOT_BESOM), nullptr);
    EXPECT_EQ(boss->Summon(CActor_Boss_TarvikPobo::SLOT_CHAIN_WITCH), chainWitch);
    chainWitch->ProcessDieed();
    EXPECT_EQ(boss->Summon(CActor_Boss_TarvikPobo::SLOT_CHAIN_WITCH), nullptr);
    EXPECT_EQ(boss->Summon(CActor_Boss_TarvikPobo::SLOT_WITCH + 2), other);

    // The chain witch leaves her chain for the boss, 50 above the ground below her, lying with its marker.
    auto* chain = dynamic_cast<CActor_WeaponChain*>(stage.Actors().FindFirstActor(CActor_WeaponChain::SPAWN_ID));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->m_pBoss, boss);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_ON_GROUND);
    EXPECT_EQ(chain->m_vPos, vector3df(at.X, 50.0f, at.Z));
    ASSERT_NE(chain->m_pHintNode, nullptr);
    EXPECT_TRUE(chain->m_pHintNode->isVisible());
    EXPECT_EQ(stage.m_Hud.m_nHintType, CActor_WeaponChain::HINT_LYING);
}

TEST(CFinalBossWitchesTest, AChainWitchDyingAfterTheBossWasSwitchedOffLeavesItsSlotAndNoChain)
{
    CChainStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    auto* chainWitch = dynamic_cast<CEnemy_WitchChain*>(stage.Actors().CreateTempActor(104));
    ASSERT_NE(chainWitch, nullptr);
    vector3df at(500.0f, 600.0f, 500.0f);
    chainWitch->InitForCreate(20000, 20000, 3, at);
    stage.boss->m_Summons.Put(CActor_Boss_TarvikPobo::SLOT_CHAIN_WITCH, chainWitch);
    stage.boss->EnterState(CActor_Boss_TarvikPobo::STATE_OFF);
    chainWitch->ProcessDieed();
    EXPECT_EQ(stage.boss->Summon(CActor_Boss_TarvikPobo::SLOT_CHAIN_WITCH), nullptr);
    EXPECT_EQ(stage.Actors().FindFirstActor(CActor_WeaponChain::SPAWN_ID), nullptr);
}

} // namespace
} // namespace chain_tests
