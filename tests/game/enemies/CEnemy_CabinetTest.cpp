// The walking cabinet and its scissors on a level with the real hero: it wakes when the hero comes near, turns and
// walks its chain with the gait flipped on every leg (walking without coins or throws, running with a coin every
// 700 ms of real time up to seven and a fan of three scissors at a near hero), is hurt without awards, dies in two
// states, stands at the end of an open or missing chain, keeps a 20-byte record of its hit points; the scissors fly
// on their arc, fall past their point while the hero is near and cut him once.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"
#include "tests/game/props/PropSounds.h"

#include "game/enemies/CEnemy_Cabinet.h"
#include "game/enemies/CEnemy_CabinetScissor.h"
#include "game/enemies/tables/CabinetAttack.h"
#include "game/flow/CGame.h"
#include "game/props/CActor_GiftCircle.h"

#include <gtest/gtest.h>

#include "engine/io/IFileSystem.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using irr::core::vector3df;
using state_stage::CStateEnemyStage;
using Cabinet = CEnemy_Cabinet;
using Scissor = CEnemy_CabinetScissor;

constexpr int CABINET_ID = 1;
//! The square chain's corners, 3200 apart: the first leg runs north along x -1600, then east, south and west. A way
//! point's id is its place in the design (the camera routes take 0 to 10).
constexpr int CABINET_CHAIN = 11;
const int CABINET_SQUARE[4][2] = {{-1600, -1600}, {-1600, 1600}, {1600, 1600}, {1600, -1600}};

//! How the cabinet's chain is laid: the closed square, a missing first way point, or an open chain of one leg.
enum ECabinetChain
{
    CHAIN_SQUARE,
    CHAIN_MISSING,
    CHAIN_OPEN
};

//! A cabinet (hit points 30, wake distance as given) at the chain's first corner, the hero at a place; the level
//! has no camera route over it, so the cabinet is kept in view as a stage's camera keeps the near ones.
struct SCabinetStage : CStateEnemyStage
{
    SCabinetStage(int mode, ECabinetChain chain, const int (&heroAt)[2], int wake = 2500,
                  CActorBase::Factory temporary = nullptr)
        : CStateEnemyStage(Plan(chain, heroAt, wake), mode, temporary)
    {
        if ((cabinet = Get<Cabinet>(CABINET_ID)))
        {
            cabinet->m_bNoCameraClip = 1;
            cabinet->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(ECabinetChain chain, const int (&heroAt)[2], int wake)
    {
        state_stage::SStagePlan plan;
        plan.HeroAt[0] = heroAt[0];
        plan.HeroAt[1] = heroAt[1];
        plan.Actors.push_back(
            state_stage::Standing(CABINET_ID, 101, CABINET_SQUARE[0][0], CABINET_SQUARE[0][1], {30, 0, 0, 0, 0, wake}));
        plan.Actors.back().Record.Pos[1] = 0;
        plan.Actors.back().Record.WayPoint[0] = chain == CHAIN_MISSING ? CABINET_CHAIN + 50 : CABINET_CHAIN;
        const int corners = chain == CHAIN_OPEN ? 2 : 4;
        for (int i = 0; i < corners; ++i)
        {
            const int next = i + 1 < corners ? CABINET_CHAIN + i + 1 : chain == CHAIN_SQUARE ? CABINET_CHAIN : -1;
            plan.WayPoints.push_back(
                state_stage::WayPoint(CABINET_CHAIN + i, CABINET_SQUARE[i][0], 0, CABINET_SQUARE[i][1], next));
        }
        plan.Models = {Cabinet::SCENE_FILE, Scissor::SCENE_FILE};
        return plan;
    }
    //! The scissors in play, in the order they were made.
    std::vector<Scissor*> Scissors() const
    {
        std::vector<Scissor*> made;
        CActorsManager* actors = Actors();
        for (int i = actors->m_nPlacedCount; i < actors->m_nActorCount; ++i)
            if (Scissor* s = dynamic_cast<Scissor*>(actors->m_ppActors[i]))
                made.push_back(s);
        return made;
    }
    //! Frames until the cabinet is in state, at most limit; the frames run (the hero kept out of harm's way when
    //! shielded).
    int FramesUntil(int state, int limit, bool shielded = false)
    {
        int frames = 0;
        for (; frames < limit && cabinet->GetState() != state; ++frames)
        {
            if (shielded)
                hero->m_nInvincible = 1000;
            Frame();
        }
        return frames;
    }
    float ClipSpeed() const { return cabinet->m_pTimeline ? cabinet->m_pTimeline->getScale() : 0.0f; }
    //! The level and the cabinet are there.
    bool Ready() const { return m_bLoaded && cabinet; }
    //! Frames run (the hero shielded as in FramesUntil).
    void Run(int frames, bool shielded = false)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (shielded)
                hero->m_nInvincible = 1000;
            Frame();
        }
    }
    //! Woken, turned and into its first leg.
    void WakeAndWalk(bool shielded = false)
    {
        Run(1, shielded);
        FramesUntil(Cabinet::STATE_WALK, 200, shielded);
    }
    //! To the end of the leg and through the turn into the next.
    void NextLeg(bool shielded = false)
    {
        FramesUntil(Cabinet::STATE_TURN, 1000, shielded);
        FramesUntil(Cabinet::STATE_WALK, 200, shielded);
    }
    //! Through its first leg and turn into the second.
    void IntoSecondLeg(bool shielded = false)
    {
        WakeAndWalk(shielded);
        NextLeg(shielded);
    }

    Cabinet* cabinet = nullptr;
};

const int CABINET_HERO_MIDDLE[2] = {0, 0};
const int CABINET_HERO_FAR[2] = {0, 1900};

ATTACK_PARAM CabinetBlow(int damage)
{
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_PUNCH;
    hit.Damage = damage;
    return hit;
}

//! A spawn id no table lists: the test's temporary factory makes a bare actor for it, to take actor slots.
constexpr int CABINET_FILLER_ID = -9981;
CActorBase* CabinetSlotFiller(int id)
{
    return id == CABINET_FILLER_ID ? new CActorBase() : nullptr;
}

//! Frames (whole) of a mode until more than ms have passed: the real-time waits of the cabinet.
int FramesBeyond(int ms, int frameMs)
{
    return ms / frameMs + 1;
}

} // namespace

TEST(CEnemyCabinetTest, ItWakesTurnsAndWalksItsFirstLegInGaitOneWithoutCoinsOrScissors)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        prop_test::SAwardLog awards;
        // The hero 2262.74 from the first corner: woken (2500) but out of the throws' reach all the while.
        SCabinetStage level(m.Mode, CHAIN_SQUARE, CABINET_HERO_MIDDLE);
        ASSERT_TRUE(level.Ready());
        Cabinet* c = level.cabinet;
        EXPECT_EQ(c->GetState(), Cabinet::STATE_WAIT);
        EXPECT_EQ(c->m_nHP, 30);
        EXPECT_EQ(c->m_pPhysicsGeom, nullptr) << "no collision geom";
        EXPECT_EQ(c->m_pShadowNode, nullptr) << "no shadow";
        ASSERT_NE(c->m_pSceneNode, nullptr);
        EXPECT_FLOAT_EQ(c->m_pSceneNode->getScale().X, 1.5f);
        // The first leg: north from the first corner to the second, 3200 long.
        EXPECT_EQ(c->m_vLineStart, vector3df(-1600, 0, -1600));
        EXPECT_EQ(c->m_vLineEnd, vector3df(-1600, 0, 1600));
        EXPECT_FLOAT_EQ(c->m_fLineSpeed, 45.0f);

        level.Frame();
        EXPECT_EQ(c->GetState(), Cabinet::STATE_TURN);
        EXPECT_EQ(c->m_pTarget, level.hero);
        // North is the facing 0x8000 (a facing f looks along (sin f, 0, -cos f)): the cabinet already looks there
        // but waits for its standing clip to end.
        EXPECT_EQ(c->m_nTargetAngle, 0x8000);
        const int turning = level.FramesUntil(Cabinet::STATE_WALK, 200);
        ASSERT_EQ(c->GetState(), Cabinet::STATE_WALK);
        const int standMs = c->m_pTimeline->getClipLength(0);
        EXPECT_GE((turning + 1) * m.Ms, standMs);
        EXPECT_EQ(c->m_nGait, 1);
        EXPECT_EQ(c->m_nCurAnim, 1);
        EXPECT_FLOAT_EQ(level.ClipSpeed(), 1.0f);
        EXPECT_EQ(c->m_nMoveSpeed, 45);

        // 45 a 1/15 s: 20.25 an update at 30 ms, 40.5 at 60 ms, straight north.
        const float step = 45.0f * m.Ms / 66.666664f;
        const vector3df from = c->m_vPos;
        level.Frame();
        EXPECT_NEAR(c->m_vPos.Z - from.Z, step, 0.01f);
        EXPECT_NEAR(c->m_vPos.X, -1600.0f, 0.01f);

        // The leg ends once 3200 are walked: the turn east; no coin and no scissors on the way.
        const int walking = level.FramesUntil(Cabinet::STATE_TURN, 1000);
        ASSERT_EQ(c->GetState(), Cabinet::STATE_TURN);
        const int legUpdates = static_cast<int>(std::ceil(3200.0f / step));
        EXPECT_EQ(walking + 2, legUpdates + 1);
        EXPECT_TRUE(awards.Calls.empty());
        EXPECT_TRUE(level.Scissors().empty());
        // The next leg, east from the second corner.
        EXPECT_EQ(c->m_vLineStart, vector3df(-1600, 0, 1600));
        EXPECT_EQ(c->m_vLineEnd, vector3df(1600, 0, 1600));
        EXPECT_EQ(c->m_nTargetAngle, 0x4000);
        EXPECT_FLOAT_EQ(level.ClipSpeed(), 1.0f);
    }
}

TEST(CEnemyCabinetTest, ItWakesOnlyWithTheHeroNearerThanItsWakeDistance)
{
    struct SCase
    {
        int wake;
        bool wakes;
    };
    // The hero 2262.74 from the first corner (1600 √2); a negative distance reaches no one.
    const SCase cases[] = {{2500, true}, {2263, true}, {2262, false}, {-2500, false}};
    for (const SCase& k : cases)
        for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << "wake " << k.wake << ", " << m.Ms << " ms");
            SCabinetStage level(m.Mode, CHAIN_SQUARE, CABINET_HERO_MIDDLE, k.wake);
            ASSERT_TRUE(level.Ready());
            level.Run(1);
            EXPECT_EQ(level.cabinet->GetState(), k.wakes ? Cabinet::STATE_TURN : Cabinet::STATE_WAIT);
            level.Run(100);
            if (!k.wakes)
            {
                EXPECT_EQ(level.cabinet->GetState(), Cabinet::STATE_WAIT);
                EXPECT_EQ(level.cabinet->m_vPos, vector3df(-1600, 0, -1600));
            }
        }
}

TEST(CEnemyCabinetTest, RunningLegsDropACoinEvery700MsAndSevenInItsLifeEachLasting5000Ms)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        prop_test::SAwardLog awards;
        // The hero north of the square, 300 from the middle of its east leg (shielded against the scissors there).
        SCabinetStage level(m.Mode, CHAIN_SQUARE, CABINET_HERO_FAR, 5000);
        ASSERT_TRUE(level.Ready());
        Cabinet* c = level.cabinet;
        // The first (walking) leg, then the turn east.
        level.IntoSecondLeg(true);
        ASSERT_EQ(c->GetState(), Cabinet::STATE_WALK);
        EXPECT_EQ(c->m_nGait, 0);
        EXPECT_EQ(c->m_nCurAnim, 6);
        EXPECT_FLOAT_EQ(level.ClipSpeed(), 2.0f);

        // Drops while running, each more than 700 ms of real time after the last: 24 frames of 30 ms, 12 of 60. The
        // east leg (3200 at 45 a 1/15 s: 4740 ms) holds six, the west one the seventh, the last for good.
        const int period = FramesBeyond(700, m.Ms);
        // A coin lies 5000 ms: still there 5000 ms after its drop, gone in the next update.
        const int coinLife = 5000 / m.Ms;
        std::vector<int> dropFrames;
        float lastDropHeroDistance = 0.0f;
        CActorBase* firstCoin = nullptr;
        const int frames = 32000 / m.Ms;
        for (int frame = 0; frame < frames; ++frame)
        {
            const size_t before = awards.Calls.size();
            level.hero->m_nInvincible = 1000;
            level.Frame();
            if (awards.Calls.size() > before)
            {
                dropFrames.push_back(frame);
                lastDropHeroDistance = c->m_vPos.getDistanceFrom(level.hero->m_vPos);
                EXPECT_EQ(c->m_nGait, 0) << "no coin while walking";
                if (dropFrames.size() == 1)
                    for (int i = level.Actors()->m_nPlacedCount; i < level.Actors()->m_nActorCount; ++i)
                        if (level.Actors()->m_ppActors[i]->m_nType == 10)
                            firstCoin = level.Actors()->m_ppActors[i];
            }
            if (!dropFrames.empty() && frame == dropFrames[0] + coinLife)
            {
                ASSERT_NE(firstCoin, nullptr);
                EXPECT_TRUE(firstCoin->IsActivate());
            }
            // Switched off now, it is deleted by the manager soon after: not looked at again.
            if (!dropFrames.empty() && frame == dropFrames[0] + coinLife + 1)
            {
                EXPECT_FALSE(firstCoin->IsActivate());
            }
        }
        ASSERT_EQ(dropFrames.size(), 7u);
        EXPECT_EQ(dropFrames[0], period - 1) << "the first 700 ms after the leg began";
        for (size_t i = 1; i < 6; ++i)
            EXPECT_EQ(dropFrames[i] - dropFrames[i - 1], period) << "drop " << i;
        EXPECT_EQ(c->m_nAwardCount, 7);
        EXPECT_GT(lastDropHeroDistance, 2000.0f) << "the west leg's coin drops with the hero far off";
        for (const SAwardBounsCall& call : awards.Calls)
        {
            EXPECT_EQ(call.nKind, 0);
            EXPECT_EQ(call.nCount, 1);
            EXPECT_EQ(call.nLifeTime, 5000);
            // Thrown from the cabinet away from the hero.
            const vector3df away = call.vFrom - level.hero->m_vPos;
            EXPECT_NEAR(call.vDirection.X, away.X, 0.01f);
            EXPECT_NEAR(call.vDirection.Z, away.Z, 0.01f);
        }
    }
}

TEST(CEnemyCabinetTest, AThrowIsAFanOfThreeScissorsAHundredAndTwentyDegreesApartAtANearHero)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        prop_test::SAwardLog awards;
        // The hero 1000 east of the first corner; the cabinet's last leg was a walk, so its first one runs.
        const int heroAt[2] = {-600, -1600};
        SCabinetStage level(m.Mode, CHAIN_SQUARE, heroAt);
        ASSERT_TRUE(level.Ready());
        Cabinet* c = level.cabinet;
        c->m_nGait = 1;
        level.WakeAndWalk(true);
        ASSERT_EQ(c->m_nGait, 0);
        const int period = FramesBeyond(700, m.Ms);
        for (int i = 0; i < period - 1; ++i)
        {
            level.hero->m_nInvincible = 1000;
            level.Frame();
            EXPECT_TRUE(level.Scissors().empty());
        }
        const vector3df at = c->m_vPos;
        const vector3df heroPos = level.hero->m_vPos;
        level.hero->m_nInvincible = 1000;
        level.Frame();
        const std::vector<Scissor*> fan = level.Scissors();
        ASSERT_EQ(fan.size(), 3u);
        EXPECT_EQ(awards.Calls.size(), 1u) << "a coin with the throw";
        // The first aims 200 above the hero, the others that point turned about the cabinet by 120 and 240 degrees.
        const double dx = heroPos.X - at.X, dz = heroPos.Z - at.Z;
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const double a = i * 120.0 * 3.14159265358979 / 180.0;
            EXPECT_NEAR(fan[i]->m_vStart.X, at.X, 0.01);
            EXPECT_NEAR(fan[i]->m_vStart.Y, at.Y + 200.0f, 0.01);
            EXPECT_NEAR(fan[i]->m_vStart.Z, at.Z, 0.01);
            EXPECT_NEAR(fan[i]->m_vTarget.X, at.X + std::cos(a) * dx - std::sin(a) * dz, 0.05);
            EXPECT_NEAR(fan[i]->m_vTarget.Y, heroPos.Y + 200.0f, 0.01);
            EXPECT_NEAR(fan[i]->m_vTarget.Z, at.Z + std::sin(a) * dx + std::cos(a) * dz, 0.05);
            EXPECT_EQ(fan[i]->m_nSpeed, 100);
            EXPECT_EQ(fan[i]->GetState(), Scissor::STATE_FLYING);
            EXPECT_TRUE(fan[i]->IsVisiable());
            // Each is as far from the cabinet as the hero is.
            const vector3df off = fan[i]->m_vTarget - fan[i]->m_vStart;
            EXPECT_NEAR(std::sqrt(off.X * off.X + off.Z * off.Z), std::sqrt(dx * dx + dz * dz), 0.05);
        }
    }
}

TEST(CEnemyCabinetTest, AScissorTheLevelCannotMakeIsLeftOutAndTheCabinetRunsOn)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        const int heroAt[2] = {-600, -1600};
        SCabinetStage level(m.Mode, CHAIN_SQUARE, heroAt, 2500, &CabinetSlotFiller);
        ASSERT_TRUE(level.Ready());
        Cabinet* c = level.cabinet;
        c->m_nGait = 1;
        level.WakeAndWalk(true);
        ASSERT_EQ(c->m_nGait, 0);
        // Every actor slot taken before the first throw: no scissor can be made.
        std::vector<CActorBase*> fillers;
        while (CActorBase* filler = level.Actors()->CreateTempActor(CABINET_FILLER_ID))
        {
            filler->SetActive(true);
            fillers.push_back(filler);
        }
        ASSERT_EQ(level.Actors()->m_nActorCount, CActorsManager::MAX_ACTORS);
        level.Run(FramesBeyond(700, m.Ms), true);
        EXPECT_TRUE(level.Scissors().empty());
        EXPECT_EQ(c->GetState(), Cabinet::STATE_WALK);
        // It runs on along its leg; with the slots free again its next throw is whole.
        const vector3df at = c->m_vPos;
        for (CActorBase* filler : fillers)
            filler->SetActive(false);
        level.Run(FramesBeyond(700, m.Ms), true);
        EXPECT_EQ(c->GetState(), Cabinet::STATE_WALK);
        EXPECT_GT(c->m_vPos.Z, at.Z);
        EXPECT_EQ(level.Scissors().size(), 3u);
    }
}

TEST(CEnemyCabinetTest, AHurtRefusesHitsFor300MsAndRestartsTheLegWithTheOtherGait)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        prop_test::SAwardLog awards;
        SCabinetStage level(m.Mode, CHAIN_SQUARE, CABINET_HERO_MIDDLE);
        ASSERT_TRUE(level.Ready());
        Cabinet* c = level.cabinet;
        level.WakeAndWalk();
        level.Run(20);
        ASSERT_EQ(c->m_nGait, 1);
        const vector3df legStart = c->m_vLineStart;
        EXPECT_TRUE(c->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM hit = CabinetBlow(10);
        EXPECT_EQ(c->BeAttacked(&hit), 1);
        EXPECT_EQ(c->GetState(), Cabinet::STATE_HURT);
        EXPECT_EQ(c->m_nHP, 20);
        EXPECT_EQ(c->PROPERTY_GET(0), 20);
        EXPECT_EQ(c->m_nMoveSpeed, 0);
        EXPECT_EQ(c->m_nCurAnim, 3);
        // 300 ms of hurt: 10 updates of 30 ms, 5 of 60; a blow before is refused and changes nothing.
        const int guard = 300 / m.Ms;
        for (int i = 0; i < guard; ++i)
        {
            EXPECT_FALSE(c->IsAttackAble(ATTACKTER_TYPE_COMBAT)) << i;
            ATTACK_PARAM early = CabinetBlow(5);
            c->BeAttacked(&early);
            EXPECT_EQ(c->m_nHP, 20);
            level.Frame();
        }
        EXPECT_TRUE(c->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        // When the hurt clip ends the leg goes on from where it began, running.
        level.FramesUntil(Cabinet::STATE_WALK, 200);
        ASSERT_EQ(c->GetState(), Cabinet::STATE_WALK);
        EXPECT_EQ(c->m_nGait, 0);
        EXPECT_EQ(c->m_nCurAnim, 6);
        EXPECT_EQ(c->m_vLineStart, legStart);
        EXPECT_TRUE(awards.Calls.empty()) << "no award for a hurt";
    }
}

TEST(CEnemyCabinetTest, AKillingBlowDiesInItsClipThenLeavesPlayCountedWithoutAnAward)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        prop_test::SAwardLog awards;
        SCabinetStage level(m.Mode, CHAIN_SQUARE, CABINET_HERO_MIDDLE);
        ASSERT_TRUE(level.Ready());
        Cabinet* c = level.cabinet;
        int* results = level.m_Game.GetStageResult(c->GetCurrentStage());
        ASSERT_NE(results, nullptr);
        const int defeated = results[2];
        ATTACK_PARAM hit = CabinetBlow(30);
        EXPECT_EQ(c->BeAttacked(&hit), 1);
        EXPECT_EQ(c->GetState(), Cabinet::STATE_DYING);
        EXPECT_EQ(c->m_nHP, 0);
        EXPECT_EQ(c->PROPERTY_GET(0), 0);
        EXPECT_EQ(c->m_nCurAnim, 5);
        EXPECT_FALSE(c->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        EXPECT_FALSE(c->IsAttackAble(ATTACKTER_TYPE_MECHANISM));
        const int dying = level.FramesUntil(Cabinet::STATE_GONE, 500);
        ASSERT_EQ(c->GetState(), Cabinet::STATE_GONE);
        EXPECT_GE((dying + 1) * m.Ms, c->m_pTimeline->getClipLength(5));
        EXPECT_FALSE(c->m_bActive);
        EXPECT_FALSE(c->m_pSceneNode->isVisible());
        EXPECT_EQ(c->m_eEnemyState, ENEMY_STATE_DISAPPEAR);
        EXPECT_EQ(results[2], defeated + 1);
        EXPECT_TRUE(awards.Calls.empty());
        EXPECT_FALSE(c->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    }
}

TEST(CEnemyCabinetTest, WithoutAChainOrAtTheEndOfAnOpenOneItStandsAndWalksNoFurtherLeg)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        {
            SCOPED_TRACE("missing");
            SCabinetStage level(m.Mode, CHAIN_MISSING, CABINET_HERO_MIDDLE);
            ASSERT_TRUE(level.Ready());
            Cabinet* c = level.cabinet;
            EXPECT_FALSE(c->HasLeg());
            const vector3df at = c->m_vPos;
            const int facing = c->m_nAngleY;
            level.Run(150);
            EXPECT_EQ(c->GetState(), Cabinet::STATE_TURN);
            EXPECT_EQ(c->m_vPos, at);
            EXPECT_EQ(c->m_nAngleY, facing);
            // A hurt ends standing, not walking.
            ATTACK_PARAM hit = CabinetBlow(10);
            c->BeAttacked(&hit);
            level.FramesUntil(Cabinet::STATE_TURN, 200);
            EXPECT_EQ(c->GetState(), Cabinet::STATE_TURN);
            level.Run(50);
            EXPECT_EQ(c->GetState(), Cabinet::STATE_TURN);
            EXPECT_EQ(c->m_vPos, at);
        }
        {
            SCOPED_TRACE("open");
            SCabinetStage level(m.Mode, CHAIN_OPEN, CABINET_HERO_MIDDLE);
            ASSERT_TRUE(level.Ready());
            Cabinet* c = level.cabinet;
            EXPECT_TRUE(c->HasLeg());
            level.WakeAndWalk();
            level.FramesUntil(Cabinet::STATE_TURN, 1000);
            ASSERT_EQ(c->GetState(), Cabinet::STATE_TURN);
            EXPECT_FALSE(c->HasLeg()) << "the second corner has no link";
            const vector3df end = c->m_vPos;
            EXPECT_NEAR(end.X, -1600.0f, 0.01f);
            EXPECT_GE(end.Z, 1600.0f);
            level.Run(200);
            EXPECT_EQ(c->GetState(), Cabinet::STATE_TURN);
            EXPECT_EQ(c->m_vPos, end);
        }
    }
}

TEST(CEnemyCabinetTest, TheRecordIsTwentyBytesOfHitPointsAndBringsItBackToItsFirstLegWithoutCoins)
{
    prop_test::SAwardLog awards;
    SCabinetStage level(1, CHAIN_SQUARE, CABINET_HERO_FAR, 5000);
    ASSERT_TRUE(level.Ready());
    Cabinet* c = level.cabinet;
    // Into the running leg, with a coin dropped and a blow taken.
    level.IntoSecondLeg(true);
    level.Run(30);
    ASSERT_EQ(c->m_nAwardCount, 1);
    ATTACK_PARAM hit = CabinetBlow(8);
    c->BeAttacked(&hit);
    ASSERT_EQ(c->m_nHP, 22);

    int size = -1;
    c->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    unsigned char record[20];
    std::memset(record, 0xAB, sizeof record);
    c->Save(record, &size);
    int words[5] = {};
    std::memcpy(words, record, sizeof record);
    EXPECT_EQ(words[0], 22);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(words[i], 0) << "word " << i;

    const vector3df standing = c->m_vPos;
    c->Load(record, &size);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(c->GetState(), Cabinet::STATE_WAIT);
    EXPECT_EQ(c->m_nHP, 22);
    EXPECT_EQ(c->PROPERTY_GET(0), 22);
    EXPECT_EQ(c->m_vPos, standing) << "the record keeps no place";
    EXPECT_TRUE(c->m_bActive);
    EXPECT_FALSE(c->IsVisiable());
    EXPECT_EQ(c->m_nAwardCount, 0);
    EXPECT_EQ(c->m_vLineStart, vector3df(-1600, 0, -1600));
    EXPECT_EQ(c->m_pPhysicsGeom, nullptr);

    // A record without hit points: hidden and switched off.
    words[0] = 0;
    std::memcpy(record, words, sizeof record);
    c->Load(record, &size);
    EXPECT_FALSE(c->m_bActive);
    EXPECT_FALSE(c->IsVisiable());
    EXPECT_EQ(c->m_nHP, 0);
    EXPECT_EQ(c->PROPERTY_GET(0), 0);
}

TEST(CEnemyCabinetTest, BoxesSnapsAndOperationsAreTheCabinetsOwn)
{
    SCabinetStage level(1, CHAIN_SQUARE, CABINET_HERO_FAR);
    ASSERT_TRUE(level.Ready());
    Cabinet* c = level.cabinet;
    ASSERT_NE(c->m_pTimeline, nullptr);
    EXPECT_FALSE(c->IsCanbeScare());
    EXPECT_EQ(c->GetScareDistance(), 1000);
    EXPECT_TRUE(c->IsInFrontOfHero());
    const vector3df at = c->m_vPos;
    const irr::core::aabbox3df* body = c->GetBeAttackBox();
    EXPECT_EQ(body->MinEdge, at + vector3df(-120, 0, -120));
    EXPECT_EQ(body->MaxEdge, at + vector3df(120, 400, 120));

    // The snap's box at frame 102 (3400 ms), facing north (no turn: the facing and half a turn make a whole one):
    // the centre (7.2599, 174.322, 176.499), half sizes 68.4085 × (0.9319, 0.4685, 0.9319) with 70 more in z, all
    // times 1.5.
    ASSERT_EQ(c->m_nAngleY, 0x8000);
    const float hx = 68.4085f * 0.9319f, hy = 68.4085f * 0.4685f, hz = 68.4085f * 0.9319f + 70.0f;
    c->m_pTimeline->CurrentTime = 3400;
    const irr::core::aabbox3df* snap = c->GetAttackBox();
    ASSERT_NE(snap, nullptr);
    EXPECT_NEAR(snap->MinEdge.X, at.X + 1.5f * (7.2599f - hx), 0.01f);
    EXPECT_NEAR(snap->MaxEdge.X, at.X + 1.5f * (7.2599f + hx), 0.01f);
    EXPECT_NEAR(snap->MinEdge.Y, at.Y + 1.5f * (174.322f - hy), 0.01f);
    EXPECT_NEAR(snap->MaxEdge.Y, at.Y + 1.5f * (174.322f + hy), 0.01f);
    EXPECT_NEAR(snap->MinEdge.Z, at.Z + 1.5f * (176.499f - hz), 0.01f);
    EXPECT_NEAR(snap->MaxEdge.Z, at.Z + 1.5f * (176.499f + hz), 0.01f);
    // Frame 112 (3733 ms): the last, its centre at (3.0610, 174.322, 177.801).
    c->m_pTimeline->CurrentTime = 3733;
    snap = c->GetAttackBox();
    ASSERT_NE(snap, nullptr);
    EXPECT_NEAR(snap->MinEdge.X, at.X + 1.5f * (3.0610f - hx), 0.01f);
    EXPECT_NEAR(snap->MaxEdge.Z, at.Z + 1.5f * (177.801f + hz), 0.01f);
    // Facing east (0x4000): the box turned a quarter, its reach now along +x.
    c->m_nAngleY = 0x4000;
    snap = c->GetAttackBox();
    ASSERT_NE(snap, nullptr);
    EXPECT_GT(snap->MinEdge.X, at.X);
    EXPECT_NEAR(snap->MaxEdge.X - snap->MinEdge.X, 3.0f * hz, 0.05f);
    c->m_nAngleY = 0x8000;
    // No box outside frames 102 to 112.
    for (int t : {0, 3366, 3767, 5000})
    {
        c->m_pTimeline->CurrentTime = t;
        EXPECT_EQ(c->GetAttackBox(), nullptr) << t;
    }

    // The snap check: the hero before it within the near rows' reach (a box without the 1.5) is snapped at (0);
    // far off, nothing and the facing kept.
    level.Hold(at + vector3df(0, 0, 250));
    level.hero->CalculateToHeroDistance();
    c->CalculateToHeroDistance();
    EXPECT_EQ(c->CheckAttackTo(level.hero), 0);
    level.Hold(at + vector3df(0, 0, 1500));
    c->CalculateToHeroDistance();
    c->m_nAngleY = 0x4000;
    EXPECT_EQ(c->CheckAttackTo(level.hero), -1);
    EXPECT_EQ(c->m_nAngleY, 0x4000);
}

TEST(CEnemyCabinetTest, ACinematicsEffectZeroShowsTheRingAtTheCabinetUntilItsClipEnds)
{
    SCabinetStage level(1, CHAIN_SQUARE, CABINET_HERO_FAR);
    ASSERT_TRUE(level.Ready());
    Cabinet* c = level.cabinet;
    ASSERT_NE(c->m_pGiftCircle, nullptr);
    irr::scene::ISceneNode* ring = c->m_pGiftCircle->m_pSceneNode;
    ASSERT_NE(ring, nullptr) << "the pickups' ring model";
    // Other effects, or effect 0 switched off, do nothing.
    c->SetEffect(1, true);
    c->SetEffect(0, false);
    EXPECT_FALSE(c->m_bGiftCircleOn);
    EXPECT_FALSE(ring->isVisible());

    c->m_bInCinematic = 1;
    c->SetEffect(0, true);
    EXPECT_TRUE(c->m_bGiftCircleOn);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(c->m_pGiftCircle->m_vPos, vector3df(-1600, 0, -1600));
    int frames = 0;
    for (; frames < 500 && c->m_bGiftCircleOn; ++frames)
    {
        level.Frame();
        if (c->m_bGiftCircleOn)
        {
            EXPECT_EQ(ring->getPosition(), c->m_vPos);
        }
    }
    EXPECT_FALSE(c->m_bGiftCircleOn);
    EXPECT_FALSE(ring->isVisible());
    // The ring's clip played through first.
    ASSERT_NE(c->m_pGiftCircle->m_pTimeline, nullptr);
    EXPECT_GE(frames * 30, c->m_pGiftCircle->m_pTimeline->getClipLength(0));

    // Started again and the cinematic over: hidden at the next update.
    c->SetEffect(0, true);
    c->m_bInCinematic = 0;
    level.Frame();
    EXPECT_FALSE(ring->isVisible());
}

TEST(CEnemyCabinetTest, WalkingAndRunningPlayTheirSoundsAndTheCollapseItsOwn)
{
    SCabinetStage level(1, CHAIN_SQUARE, CABINET_HERO_FAR, 5000);
    ASSERT_TRUE(level.Ready());
    prop_test::SPropSounds sounds;
    ASSERT_TRUE(sounds.Vaz->IsInitialized());
    Cabinet* c = level.cabinet;
    level.WakeAndWalk(true);
    level.Frame();
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(Cabinet::SOUND_WALK));
    EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(Cabinet::SOUND_RUN));
    level.NextLeg(true);
    level.Frame();
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(Cabinet::SOUND_RUN));
    ATTACK_PARAM hit = CabinetBlow(30);
    c->BeAttacked(&hit);
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(Cabinet::SOUND_DIE));
}

TEST(CEnemyCabinetTest, WalkingItSmokesEvery600MsAndRunningEvery450Ms)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        SCabinetStage level(m.Mode, CHAIN_SQUARE, CABINET_HERO_FAR, 5000);
        ASSERT_TRUE(level.Ready());
        Cabinet* c = level.cabinet;
        level.WakeAndWalk(true);
        for (int gait : {1, 0})
        {
            SCOPED_TRACE(gait);
            ASSERT_EQ(c->m_nGait, gait);
            const unsigned int start = c->m_nSmokeTime;
            const int period = FramesBeyond(gait == 1 ? 600 : 450, m.Ms);
            std::vector<unsigned int> puffs;
            for (int i = 0; i < 3 * period; ++i)
            {
                const unsigned int before = c->m_nSmokeTime;
                level.hero->m_nInvincible = 1000;
                level.Frame();
                if (c->m_nSmokeTime != before)
                    puffs.push_back(c->m_nSmokeTime - start);
            }
            ASSERT_EQ(puffs.size(), 3u);
            for (size_t i = 0; i < puffs.size(); ++i)
                EXPECT_EQ(puffs[i], static_cast<unsigned int>((i + 1) * period * m.Ms)) << i;
            level.NextLeg(true);
        }
    }
}

// --- the scissors --------------------------------------------------------------------------------------------------

namespace
{
//! A level with a sleeping cabinet far off (its wake distance 1) and the hero at a place, for scissors thrown by
//! the test.
struct SScissorStage : SCabinetStage
{
    SScissorStage(int mode, const int (&heroAt)[2]) : SCabinetStage(mode, CHAIN_SQUARE, heroAt, 1) {}
    Scissor* Throw(const vector3df& from, const vector3df& to)
    {
        Scissor* s = Scissor::CreateTempActor(&m_AI);
        if (s)
            s->InitForTemp(from, to, 100.0f);
        return s;
    }
};
} // namespace

TEST(CEnemyCabinetTest, ScissorsFlyAnArcOverTheirPathAndGoAsTheHeroAndTheGroundSay)
{
    struct SCase
    {
        const char* name;
        int heroAt[2];
        vector3df from, to;
        //! The update in which the scissor goes; 0 for none within 40.
        int goneAt;
        //! Its height at the path's middle (update 5) over a path of 1000.
        float middleY;
    };
    // Paths along the axes, 1000 long at 100 an update: the end in update 10 (the arc 0 there), the middle's arc
    // int(2000 × 0.5 − 2000 × 0.25) = 500. Past the end the arc falls: at update 11 (1.1) 200 + int(2200 − 2420)
    // = −20, under the ground. A path of no length has no arc and never reaches the ground.
    const SCase cases[] = {
        {"hero far: gone at the end", {0, -1900}, {-500, 200, 1500}, {500, 200, 1500}, 10, 700.0f},
        {"hero near: on past the end, down in the next", {0, 1200}, {-500, 200, 1500}, {500, 200, 1500}, 11, 700.0f},
        {"no length, hero far: gone at once", {0, -1900}, {0, 200, 1500}, {0, 200, 1500}, 1, 200.0f},
        {"no length, hero near: hangs", {0, 1000}, {0, 200, 1500}, {0, 200, 1500}, 0, 200.0f},
    };
    for (const SCase& c : cases)
        for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << c.name << ", " << m.Ms << " ms");
            SScissorStage level(m.Mode, c.heroAt);
            ASSERT_TRUE(level.m_bLoaded);
            Scissor* s = level.Throw(c.from, c.to);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->m_vPos, c.from);
            EXPECT_TRUE(s->m_bTempActor);
            EXPECT_FALSE(s->IsAttackAble(ATTACKTER_TYPE_COMBAT));
            int gone = 0;
            for (int u = 1; u <= 40 && !gone; ++u)
            {
                level.hero->m_nInvincible = 1000;
                level.Frame();
                if (u == 5 && s->GetState() == Scissor::STATE_FLYING)
                {
                    EXPECT_NEAR(s->m_vPos.Y, c.middleY, 0.01f);
                    EXPECT_TRUE(std::isfinite(s->m_vPos.X) && std::isfinite(s->m_vPos.Z));
                }
                if (s->GetState() == Scissor::STATE_GONE)
                {
                    gone = u;
                    EXPECT_FALSE(s->m_bActive);
                    EXPECT_FALSE(s->m_pSceneNode && s->m_pSceneNode->isVisible());
                    EXPECT_EQ(s->m_eEnemyState, ENEMY_STATE_DISAPPEAR);
                }
            }
            EXPECT_EQ(gone, c.goneAt);
            if (!gone)
            {
                EXPECT_EQ(s->m_vPos, c.from);
                EXPECT_TRUE(s->m_bActive);
            }
        }
}

TEST(CEnemyCabinetTest, AScissorCutsTheHeroForTenOnceAndGoes)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        // Thrown from 1000 north of the hero at 200 above him: its box (±50) meets his (x ±200, y 0 to 300, z ±70)
        // first at update 10, when it is back on the line at his place (at 9 it is 180 above it, too high).
        const int heroAt[2] = {0, -1500};
        SScissorStage level(m.Mode, heroAt);
        ASSERT_TRUE(level.m_bLoaded);
        level.Hold(vector3df(0, 0, -1500));
        const int hp = level.hero->m_nHP;
        Scissor* s = level.Throw(vector3df(0, 200, -500), vector3df(0, 200, -1500));
        ASSERT_NE(s, nullptr);
        int cutAt = 0;
        for (int u = 1; u <= 20 && !cutAt; ++u)
        {
            level.Frame();
            if (level.hero->m_nHP != hp)
                cutAt = u;
        }
        EXPECT_EQ(cutAt, 10);
        EXPECT_EQ(level.hero->m_nHP, hp - 10);
        EXPECT_EQ(s->GetState(), Scissor::STATE_GONE);
        EXPECT_FALSE(s->m_bActive);
    }
}

TEST(CEnemyCabinetTest, AStruckScissorStopsWhereItIsAndKeepsNoRecord)
{
    const int heroAt[2] = {0, -1900};
    SScissorStage level(1, heroAt);
    ASSERT_TRUE(level.m_bLoaded);
    Scissor* s = level.Throw(vector3df(-500, 300, 1500), vector3df(500, 300, 1500));
    ASSERT_NE(s, nullptr);
    for (int u = 0; u < 3; ++u)
        level.Frame();
    const vector3df at = s->m_vPos;
    ATTACK_PARAM hit = CabinetBlow(10);
    EXPECT_EQ(s->BeAttacked(&hit), 1);
    EXPECT_EQ(s->GetState(), Scissor::STATE_STOPPED);
    for (int u = 0; u < 10; ++u)
        level.Frame();
    EXPECT_EQ(s->m_vPos, at);
    EXPECT_TRUE(s->m_bActive);
    const irr::core::aabbox3df* box = s->GetBeAttackBox();
    EXPECT_EQ(box->MinEdge, at + vector3df(-200, -100, -200));
    EXPECT_EQ(box->MaxEdge, at + vector3df(200, 150, 200));
    int size = -1;
    s->Save(nullptr, &size);
    EXPECT_EQ(size, 0);
}

TEST(CEnemyCabinetTest, TheModelsCarryTheClipsAndNodesTheKindsPlay)
{
    SCabinetStage level(1, CHAIN_SQUARE, CABINET_HERO_FAR);
    ASSERT_TRUE(level.m_bLoaded);
    struct SCase
    {
        const char* File;
        std::vector<int> Clips;
        std::vector<const char*> Nodes;
        const char* Texture;
    };
    // The cook: wait, walk, lunge, after the lunge, flung; the cleaner: stand, flung; the cabinet: stand, walk,
    // snap, hurt, shake, collapse, spin; the scissors: their spin.
    const SCase cases[] = {
        {"Actors/cook_anim.bdae", {1600, 1000, 700, 800, 800}, {"Bip01", "Bip01_R_Hand"}, "Actors/cook.tga"},
        {"Actors/cleaner_anim.bdae", {1600, 800}, {"Bip01", "Bip01_R_Hand"}, "Actors/cleaner.tga"},
        {"Actors/cabinet_anim.bdae",
         {1600, 1200, 1100, 600, 800, 1200, 1000},
         {"body", "doorL", "doorR", "legFL", "legFR", "legBL", "legBR"},
         "Actors/cabinet_anim.tga"},
        {"Actors/scissors.bdae", {400}, {"pivot", "bladeA", "bladeB"}, "Actors/scissors.tga"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.File);
        irr::scene::ISceneNode* node = CIrrDevice::GetSceneManager()->loadColladaScene(c.File);
        ASSERT_NE(node, nullptr);
        const auto& animators = node->getAnimators();
        irr::scene::ITimelineController* timeline =
            animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
        std::vector<int> clips;
        for (int i = 0; timeline && i < timeline->getClipCount(); ++i)
            clips.push_back(timeline->getClipLength(i));
        EXPECT_EQ(clips, c.Clips);
        for (const char* name : c.Nodes)
            EXPECT_NE(node->getSceneNodeFromName(name), nullptr) << name;
        EXPECT_TRUE(CIrrDevice::GetFileSystem()->existFile(c.Texture));
        node->drop();
    }

    // The cabinet's snap holds its attack frames 102 to 112 (3400 to 3733 ms) with its doors flung wide open: each
    // door's free edge (76 from its hinge) stands well out before the front; standing, they are shut.
    irr::scene::ISceneNode* cabinet = CIrrDevice::GetSceneManager()->loadColladaScene(Cabinet::SCENE_FILE);
    ASSERT_NE(cabinet, nullptr);
    irr::scene::ISceneNodeAnimator* animator = *cabinet->getAnimators().begin();
    irr::scene::ITimelineController* timeline = animator->getTimelineCtrl();
    ASSERT_NE(timeline, nullptr);
    EXPECT_LE(timeline->getClipStart(2), 3383);
    EXPECT_GE(timeline->getClipEnd(2), 3750);
    irr::scene::ISceneNode* left = cabinet->getSceneNodeFromName("doorL");
    irr::scene::ISceneNode* right = cabinet->getSceneNodeFromName("doorR");
    ASSERT_TRUE(left && right);
    unsigned int clock = 0;
    const auto outAt = [&](int clip, int time)
    {
        timeline->setClip(clip);
        timeline->setLoop(false);
        timeline->jumpTo(time);
        animator->animateNode(cabinet, ++clock);
        return std::min((left->getRotation() * vector3df(76, 0, 0)).Z, (right->getRotation() * vector3df(-76, 0, 0)).Z);
    };
    for (int time : {3400, 3567, 3733})
        EXPECT_GT(outAt(2, time), 70.0f) << time;
    EXPECT_LT(outAt(0, 0), 1.0f);
    cabinet->drop();
}
