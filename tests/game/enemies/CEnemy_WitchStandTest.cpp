// The standing witch on a level with the real hero, at 30 and 60 ms: she throws her apples half a second into her
// throw and flies her chain in straight legs, throws again after half her flight time while the hero stays near (else
// rests), a killing hit throws her along the camera's kept direction with her awards, the hero's catch and throw send
// her off without them, running into her knocks her flying once, the idle witch only idles, a missing or unlinked way
// point leaves her where she stands, and her 20-byte record brings her back at her first way point (also with -100);
// a record taken once she is beaten keeps her beaten and counted once.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/camera/CGameCamera.h"
#include "game/enemies/CEnemy_WitchStand.h"
#include "game/flow/CAchievementManager.h"
#include "game/level/CAIManager.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using state_stage::CStateEnemyStage;
using state_stage::FRAME_MODES;
using state_stage::SFrameMode;
using StandWitch = CEnemy_WitchStand;
using irr::core::vector3df;

//! Her properties: hit points, one pair of three coins, detect, fly time (1/15 s), speed, apples, spread, idle.
struct SStandProps
{
    int Hp = 30;
    int Detect = 5000;
    int FlyTime = 30;
    int Speed = 400;
    int Apples = 3;
    int Spread = 4;
    int Idle = 0;
    std::vector<int32_t> List() const { return {Hp, 0, 3, 0, 0, 0, Detect, FlyTime, Speed, Apples, Spread, Idle}; }
};

//! The first free way-point id after the flat stage's camera routes (ids are places in the list).
constexpr int STAND_FIRST_POINT = 11;

//! The stage's border walls: half its field's width from the origin each way.
const float kStandStageEdge =
    static_cast<float>(content::CDemoStage::baseOptions().TilesX * content::CDemoStage::baseOptions().TileSize / 2);

//! The chain 11 -> 12 -> 13 at height y: north from (0, y, 500) to (0, y, 2500), then east to (2000, y, 2500).
std::vector<content::SDesignWayPoint> StandChain(int y)
{
    return {state_stage::WayPoint(11, 0, y, 500, 12), state_stage::WayPoint(12, 0, y, 2500, 13),
            state_stage::WayPoint(13, 2000, y, 2500, -1)};
}

//! A standing witch (id 1) on her chain (first way point, -1 none), her record's place (x, y, z) used without one.
struct SStandStage : CStateEnemyStage
{
    SStandStage(const SStandProps& props, int mode, std::vector<content::SDesignWayPoint> chain, int firstPoint,
                CActorBase::Factory temporary = nullptr, const int (&at)[3] = {0, 0, 0})
        : CStateEnemyStage(Plan(props, std::move(chain), firstPoint, at), mode, temporary)
    {
        witch = Get<StandWitch>(1);
    }
    static state_stage::SStagePlan Plan(const SStandProps& props, std::vector<content::SDesignWayPoint> chain,
                                        int firstPoint, const int (&at)[3])
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(1, 169, at[0], at[2], props.List()));
        plan.Actors.back().Record.Pos[1] = at[1];
        plan.Actors.back().Record.WayPoint[0] = firstPoint;
        plan.WayPoints = std::move(chain);
        return plan;
    }
    int FramesUntil(int state, int limit = 400) { return CStateEnemyStage::FramesUntil(witch, state, limit); }
    StandWitch* witch = nullptr;
};

ATTACK_PARAM StandBlow(int damage)
{
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_PUNCH;
    hit.Damage = damage;
    return hit;
}

int StandApplesAsked()
{
    int n = 0;
    for (const auto& asked : enemy_play::SpawnRecord().Asked)
        n += asked.second == StandWitch::APPLE_SPAWN_ID ? 1 : 0;
    return n;
}
//! A checkpoint taken once she is beaten keeps her so: its record brings her back neither alive nor counted again.
void ExpectKeptBeatenByHerRecord(SStandStage& s, int defeats)
{
    unsigned char record[20] = {};
    int size = 0;
    s.witch->Save(record, &size);
    s.witch->Load(record, &size);
    EXPECT_FALSE(s.witch->m_bActive);
    EXPECT_FALSE(s.witch->IsVisiable());
    for (int k = 0; k < 20; ++k)
        s.Frame();
    EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_GONE);
    EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats);
}
} // namespace

TEST(CEnemyWitchStandTest, SheThrowsHalfASecondIntoTheThrowAndFliesHerChainInStraightLegs)
{
    struct SCase
    {
        int Apples;
        int Asked;
    };
    // Three apples; none (the throw plays all the same); more than a throw makes (the most, 16).
    const SCase cases[] = {{3, 3}, {0, 0}, {100, StandWitch::MAX_APPLES}};
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << m.Ms << " ms, " << c.Apples << " apples");
            enemy_play::SpawnRecord() = enemy_play::SSpawnRecord();
            SStandProps props;
            props.Apples = c.Apples;
            SStandStage s(props, m.Mode, StandChain(3000), STAND_FIRST_POINT, enemy_play::RecordSpawn);
            ASSERT_TRUE(s.m_bLoaded);
            ASSERT_NE(s.witch, nullptr);
            // The bundle's broom witch model, with her hand node.
            ASSERT_NE(s.witch->m_pTimeline, nullptr);
            EXPECT_EQ(s.witch->m_pTimeline->getClipCount(), 20);
            vector3df hand;
            EXPECT_TRUE(s.witch->NodePosition(StandWitch::APPLE_NODE, hand));
            // Set up at her first way point; the hero (0, 0, -1500) is 3605.55 from it, within 5000.
            EXPECT_EQ(s.witch->m_vPos, vector3df(0.0f, 3000.0f, 500.0f));
            EXPECT_EQ(s.witch->m_nFlyPeriod, 1999); // 30 x 66.666664, cut
            // Frame 1 shows her, frame 2 she sees the hero and throws.
            s.Frame();
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_WAIT);
            s.Frame();
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_THROW);
            EXPECT_EQ(s.witch->m_nCurAnim, 4);
            // The apples leave in the update whose clip time first reaches 500: the 17th (510) at 30 ms, the 9th
            // (540) at 60 ms. Meanwhile she flies 2 units a ms (speed 400 / 200) north along the first leg.
            const int applesAt = m.Ms == 30 ? 17 : 9;
            for (int k = 1; k <= applesAt; ++k)
            {
                enemy_play::SpawnRecord().Frame = k;
                s.Frame();
                EXPECT_EQ(StandApplesAsked(), k < applesAt ? 0 : c.Asked) << k;
                EXPECT_FLOAT_EQ(s.witch->m_vPos.Z, 500.0f + 2.0f * static_cast<float>(m.Ms * k)) << k;
                EXPECT_EQ(s.witch->m_vPos.X, 0.0f);
                EXPECT_EQ(s.witch->m_vPos.Y, 3000.0f);
            }
            for (const auto& asked : enemy_play::SpawnRecord().Asked)
                EXPECT_EQ(asked.first, applesAt);
            // The throw's clip (900 ms, its timeline a frame ahead of her clock) ends within a frame of its end: she
            // is still throwing at 870 ms (840 at 60 ms) and flying two frames later.
            const int lastThrow = (m.Ms == 30 ? 29 : 14) - applesAt;
            for (int k = 0; k < lastThrow; ++k)
                s.Frame();
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_THROW);
            s.FramesUntil(StandWitch::STATE_FLY, 2);
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_FLY);
            EXPECT_EQ(StandApplesAsked(), c.Asked) << "one throw, one set of apples";
        }
}

TEST(CEnemyWitchStandTest, AfterHalfHerFlightTimeSheThrowsAgainWhileTheHeroIsNearElseSheRests)
{
    struct SCase
    {
        const char* What;
        int Y;
        int Detect;
        int HeroZ;
        int Then;
    };
    const SCase cases[] = {
        // The hero within twice 5000 of her: another throw.
        {"near", 3000, 5000, -1500, StandWitch::STATE_THROW},
        // A low chain and a detect distance of 1000: after the throw and a second's flight she is about 3100
        // from the hero at the origin, beyond 2000.
        {"far", 600, 1000, 0, StandWitch::STATE_REST},
    };
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << m.Ms << " ms, " << c.What);
            SStandProps props;
            props.Detect = c.Detect;
            SStandStage s(props, m.Mode, StandChain(c.Y), STAND_FIRST_POINT, enemy_play::RecordSpawn);
            ASSERT_TRUE(s.m_bLoaded);
            s.Hold(vector3df(0.0f, 0.0f, static_cast<float>(c.HeroZ)));
            s.FramesUntil(StandWitch::STATE_FLY);
            ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_FLY);
            EXPECT_EQ(s.witch->m_nFlyElapsed, 0);
            // Half of 1999 ms, cut to 999, must be passed: 34 updates of 30 ms (1020), 17 of 60.
            const int decide = m.Ms == 30 ? 34 : 17;
            for (int k = 1; k < decide; ++k)
            {
                s.Frame();
                ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_FLY) << k;
            }
            s.Frame();
            EXPECT_EQ(s.witch->m_nFlyElapsed, decide * m.Ms);
            EXPECT_EQ(s.witch->GetState(), c.Then);
        }
}

TEST(CEnemyWitchStandTest, AKillingHitThrowsHerAlongTheCamerasKeptDirectionWithHerAwards)
{
    struct SCase
    {
        int Mode;
        //! Updates until she is below 2000 (gone), and her x then: the fall grows by 10 an update (at most 200)
        //! times 0.45 (0.9) a step; she moves 480 (speed 400 x 1.2) x 0.6 x 0.45 (0.9) along x an update.
        int Updates;
        float X;
    };
    // 30 ms: after 21 updates 3000 - 0.45 x 2100 = 2055, after 22 3000 - 0.45 x 2300 = 1965 (below 2000).
    // 60 ms: after 15 updates 3000 - 0.9 x 1050 = 2055, after 16 3000 - 0.9 x 1200 = 1920.
    const SCase cases[] = {{1, 22, 129.6f * 22}, {0, 16, 259.2f * 16}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        prop_test::SAwardLog awards;
        SStandProps props;
        props.Detect = 100; // she waits at her first way point
        SStandStage s(props, c.Mode, StandChain(3000), STAND_FIRST_POINT, enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        CGameCamera* camera = s.m_AI.GetGameCamera();
        ASSERT_NE(camera, nullptr);
        const int defeats = CAchievementManager::GetInstance()->GetCount(0);
        // The kept direction, lifted off the ground: she goes along its level part, (0.6, 0, 0.8).
        camera->m_vViewDir.set(0.6f, 0.5f, 0.8f);
        ASSERT_TRUE(s.witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM hit = StandBlow(30);
        EXPECT_EQ(s.witch->BeAttacked(&hit), 0);
        EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_THROWN);
        EXPECT_EQ(s.witch->PROPERTY_GET(0), 0);
        EXPECT_EQ(awards.Calls.size(), 1u);
        EXPECT_EQ(s.witch->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(s.witch->m_nCurAnim, 19);
        EXPECT_FALSE(s.witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        for (int k = 1; k < c.Updates; ++k)
        {
            s.Frame();
            ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_THROWN) << k;
            ASSERT_TRUE(s.witch->IsVisiable()) << k;
            // Along the kept direction, until the stage's walls hold her in front of them.
            if (k == 1)
            {
                EXPECT_NEAR(s.witch->m_vPos.X, c.X / c.Updates, 0.05f);
                EXPECT_NEAR(s.witch->m_vPos.Z, 500.0f + c.X / c.Updates * 0.8f / 0.6f, 0.05f);
            }
        }
        EXPECT_NEAR(s.witch->m_vPos.Y, 2055.0f, 0.05f);
        s.Frame();
        EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_GONE);
        // Her way (to c.X, 500 + c.X x 0.8 / 0.6) runs out past the north-east corner: she ends in front of both
        // walls.
        EXPECT_LT(s.witch->m_vPos.X, kStandStageEdge);
        EXPECT_GT(s.witch->m_vPos.X, kStandStageEdge - 10.0f);
        EXPECT_LT(s.witch->m_vPos.Z, kStandStageEdge);
        EXPECT_GT(s.witch->m_vPos.Z, kStandStageEdge - 10.0f);
        EXPECT_FALSE(s.witch->m_bActive);
        EXPECT_FALSE(s.witch->m_pSceneNode->isVisible());
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 1);
        EXPECT_EQ(awards.Calls.size(), 1u);
    }
}

TEST(CEnemyWitchStandTest, AHitSheSurvivesHurtsHerAndSheWaitsWhereSheIsThenStartsHerChainAgain)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        prop_test::SAwardLog awards;
        SStandStage s(SStandProps(), m.Mode, StandChain(3000), STAND_FIRST_POINT, enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        s.FramesUntil(StandWitch::STATE_FLY);
        ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_FLY);
        s.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        ATTACK_PARAM hit = StandBlow(10);
        EXPECT_EQ(s.witch->BeAttacked(&hit), 1);
        EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_HURT);
        EXPECT_EQ(s.witch->PROPERTY_GET(0), 20);
        EXPECT_TRUE(awards.Calls.empty());
        EXPECT_EQ(s.witch->m_nCurAnim, 10);
        // Hurt she takes no further blow.
        EXPECT_FALSE(s.witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM again = StandBlow(10);
        s.witch->BeAttacked(&again);
        EXPECT_EQ(s.witch->PROPERTY_GET(0), 20);
        // The hero out of reach (over 5500 off): after the hurt clip she waits where she was hit.
        s.Hold(vector3df(-1900.0f, 0.0f, -1900.0f));
        const vector3df hitAt = s.witch->m_vPos;
        s.FramesUntil(StandWitch::STATE_WAIT, 40);
        ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_WAIT);
        s.Frame();
        EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_WAIT);
        EXPECT_EQ(s.witch->m_vPos, hitAt);
        // Near again (under 4000 off): she throws and her chain starts over from its first way point (2 a ms north
        // of it).
        s.Hold(vector3df(0.0f, 0.0f, 0.0f));
        s.Frame();
        EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_THROW);
        s.Frame();
        EXPECT_EQ(s.witch->m_vPos, vector3df(0.0f, 3000.0f, 500.0f + 2.0f * static_cast<float>(m.Ms)));
    }
}

TEST(CEnemyWitchStandTest, TheHerosCatchHoldsHerAndHisThrowSendsHerOffCountedWithoutAwards)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        prop_test::SAwardLog awards;
        SStandStage s(SStandProps(), m.Mode, StandChain(3000), STAND_FIRST_POINT, enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        s.FramesUntil(StandWitch::STATE_FLY);
        const int defeats = CAchievementManager::GetInstance()->GetCount(0);
        // Caught as the hero's catch will catch her: held, hovering, carried at his hand; touching him there is
        // no run into her.
        s.witch->EnterState(StandWitch::STATE_HELD);
        EXPECT_EQ(s.witch->m_nCurAnim, 2);
        for (int k = 0; k < 5; ++k)
        {
            s.witch->m_vPos = s.hero->m_vPos + vector3df(0.0f, -350.0f, 0.0f);
            s.Frame();
            ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_HELD) << k;
        }
        EXPECT_EQ(s.witch->m_nHP, 1);
        // Thrown from his hand lowered by 500: below 2000 she is gone in her next update.
        s.witch->m_vPos = s.hero->m_vPos + vector3df(0.0f, -350.0f, 0.0f);
        s.witch->EnterState(StandWitch::STATE_THROWN);
        EXPECT_EQ(s.witch->m_pPhysicsGeom, nullptr);
        s.Frame();
        EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_GONE);
        EXPECT_FALSE(s.witch->m_bActive);
        EXPECT_TRUE(awards.Calls.empty());
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 1);
        // Thrown, she is beaten for good.
        ExpectKeptBeatenByHerRecord(s, defeats + 1);
    }
}

TEST(CEnemyWitchStandTest, RunningIntoHerKnocksHerFlyingOnceAndTheIdleWitchOnlyIdles)
{
    struct SCase
    {
        const char* What;
        int Idle;
        //! Her first (only) way point's height and z; the hero stands at (0, 0, -1500).
        int Y, Z;
        bool Knocked;
    };
    const SCase cases[] = {
        // Her box (200 to 800 up, 200 each way) meets the hero's (0 to 300 up, z -1570 to -1430).
        {"idle, low", 1, 0, -1300, true},
        {"awake, low", 0, 0, -1300, true},
        // 1000 up her box starts at 1200: nothing meets; the idle witch stays, never throwing at the hero 1000 off.
        {"idle, high", 1, 1000, -1500, false},
    };
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << m.Ms << " ms, " << c.What);
            enemy_play::SpawnRecord() = enemy_play::SSpawnRecord();
            prop_test::SAwardLog awards;
            SStandProps props;
            props.Idle = c.Idle;
            SStandStage s(props, m.Mode, {state_stage::WayPoint(11, 0, c.Y, c.Z, -1)}, STAND_FIRST_POINT,
                          enemy_play::RecordSpawn);
            ASSERT_TRUE(s.m_bLoaded);
            s.Hold(vector3df(0.0f, 0.0f, -1500.0f));
            const int defeats = CAchievementManager::GetInstance()->GetCount(0);
            unsigned char record[20] = {};
            int size = 0;
            s.witch->Save(record, &size);
            int frames = 0;
            for (; frames < 3 && s.witch->GetState() != StandWitch::STATE_KNOCKED; ++frames)
                s.Frame();
            if (!c.Knocked)
            {
                for (int k = 0; k < 40; ++k)
                    s.Frame();
                EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_WAIT);
                EXPECT_EQ(s.witch->m_nCurAnim, 0);
                EXPECT_TRUE(s.witch->IsVisiable());
                EXPECT_EQ(s.witch->m_vPos, vector3df(0.0f, 1000.0f, -1500.0f));
                EXPECT_EQ(StandApplesAsked(), 0);
                EXPECT_EQ(s.witch->m_nHP, 1);
                // She can still be hit.
                ATTACK_PARAM hit = StandBlow(10);
                s.witch->BeAttacked(&hit);
                EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_HURT);
                continue;
            }
            ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_KNOCKED);
            // The idle witch is updated from the first frame; the awake one is shown in it and knocked in the next.
            EXPECT_EQ(frames, c.Idle ? 1 : 2);
            EXPECT_EQ(s.witch->m_nHP, 0);
            // The flight starts 500 below her and takes her away from the hero (+z), blinking at its end, her ribbon
            // behind her.
            const auto* die = dynamic_cast<const CActor_AITacticDie*>(s.witch->m_pDieAI);
            ASSERT_NE(die, nullptr);
            EXPECT_EQ(die->m_Param.vPos, vector3df(0.0f, -500.0f, static_cast<float>(c.Z)));
            EXPECT_EQ(die->m_Param.vFlyDirection, vector3df(0.0f, 0.0f, 1.0f));
            EXPECT_EQ(die->m_Param.fFlyDistance, 150.0f);
            EXPECT_EQ(die->m_Param.bBlink, 1);
            EXPECT_NE(s.witch->m_pDieTrail, nullptr);
            EXPECT_FALSE(s.witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
            const float fromZ = s.witch->m_vPos.Z;
            s.FramesUntil(StandWitch::STATE_GONE, 600);
            ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_GONE);
            EXPECT_GT(s.witch->m_vPos.Z, fromZ);
            EXPECT_EQ(s.witch->m_pDieTrail, nullptr);
            EXPECT_FALSE(s.witch->m_bActive);
            EXPECT_TRUE(awards.Calls.empty());
            EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 1);
            // Once knocked, the knock-away is spent: nothing in the rest of her flight knocks her again.
            EXPECT_EQ(s.witch->m_nHP, 0);
            ExpectKeptBeatenByHerRecord(s, defeats + 1);
            // Back alive by the record saved before the knock (a checkpoint's respawn), at the same place against
            // the hero: she allows her knock-away again, or a stage her defeat ends could not be won after a death.
            s.witch->Load(record, &size);
            EXPECT_TRUE(s.witch->m_bActive);
            EXPECT_EQ(s.witch->m_nHP, 1);
            for (int k = 0; k < 3 && s.witch->GetState() != StandWitch::STATE_KNOCKED; ++k)
                s.Frame();
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_KNOCKED);
            EXPECT_EQ(s.witch->m_nHP, 0);
            // Beaten again after the reload, she counts again, as any enemy beaten again after a reload does.
            s.FramesUntil(StandWitch::STATE_GONE, 600);
            ASSERT_EQ(s.witch->GetState(), StandWitch::STATE_GONE);
            EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 2);
        }
}

TEST(CEnemyWitchStandTest, AMissingOrUnlinkedWayPointLeavesHerWhereSheStands)
{
    struct SCase
    {
        const char* What;
        std::vector<content::SDesignWayPoint> Chain;
        int First;
        vector3df Stays;
    };
    const vector3df record(500.0f, 2500.0f, 800.0f);
    const vector3df point(0.0f, 3000.0f, 500.0f);
    const SCase cases[] = {
        {"no way point", StandChain(3000), -1, record},
        {"a way point the stage lacks", StandChain(3000), 40, record},
        {"a chain of one", {state_stage::WayPoint(11, 0, 3000, 500, -1)}, STAND_FIRST_POINT, point},
        {"a link the stage lacks", {state_stage::WayPoint(11, 0, 3000, 500, 40)}, STAND_FIRST_POINT, point},
    };
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << m.Ms << " ms, " << c.What);
            const int at[3] = {500, 2500, 800};
            SStandStage s(SStandProps(), m.Mode, c.Chain, c.First, enemy_play::RecordSpawn, at);
            ASSERT_TRUE(s.m_bLoaded);
            EXPECT_EQ(s.witch->m_vPos, c.Stays);
            // She sees the hero and throws; with no leg to fly her flight has ended at once: she rests in place.
            s.Frame();
            s.Frame();
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_THROW);
            s.Frame();
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_REST);
            EXPECT_EQ(s.witch->m_vPos, c.Stays);
            for (int k = 0; k < 10; ++k)
                s.Frame();
            EXPECT_EQ(s.witch->m_vPos, c.Stays);
        }
}

TEST(CEnemyWitchStandTest, HerTwentyByteRecordBringsHerBackAtHerFirstWayPoint)
{
    struct SCase
    {
        int Hp;
        bool Alive;
    };
    // Above 0 or exactly -100 she lives again with those hit points; else she stays gone.
    const SCase cases[] = {{20, true}, {-100, true}, {0, false}, {-5, false}, {-101, false}};
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SStandStage s(SStandProps(), m.Mode, StandChain(3000), STAND_FIRST_POINT, enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        int size = -1;
        s.witch->Save(nullptr, &size);
        EXPECT_EQ(size, 20);
        // Saved in flight, away from her first way point.
        s.FramesUntil(StandWitch::STATE_FLY);
        unsigned char saved[20] = {};
        s.witch->Save(saved, &size);
        int hp = 0, reserved = -1;
        float place[3] = {};
        std::memcpy(&hp, saved, 4);
        std::memcpy(&reserved, saved + 4, 4);
        std::memcpy(place, saved + 8, 12);
        EXPECT_EQ(hp, 30);
        EXPECT_EQ(reserved, 0);
        EXPECT_EQ(vector3df(place[0], place[1], place[2]), s.witch->m_vPos);
        EXPECT_NE(s.witch->m_vPos, vector3df(0.0f, 3000.0f, 500.0f));
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(c.Hp);
            // Gone first (a dead record leaves her so), then back by the record.
            if (s.witch->m_bActive)
            {
                s.witch->EnterState(StandWitch::STATE_THROWN);
                s.FramesUntil(StandWitch::STATE_GONE);
            }
            ASSERT_FALSE(s.witch->m_bActive);
            unsigned char record[20];
            std::memcpy(record, saved, 20);
            std::memcpy(record, &c.Hp, 4);
            s.witch->Load(record, &size);
            EXPECT_EQ(size, 20);
            EXPECT_EQ(s.witch->m_bActive != 0, c.Alive);
            EXPECT_EQ(s.witch->IsVisiable(), c.Alive);
            if (!c.Alive)
            {
                EXPECT_EQ(s.witch->PROPERTY_GET(0), 0);
                continue;
            }
            EXPECT_EQ(s.witch->PROPERTY_GET(0), c.Hp);
            EXPECT_EQ(s.witch->GetState(), StandWitch::STATE_WAIT);
            EXPECT_EQ(s.witch->m_vPos, vector3df(0.0f, 3000.0f, 500.0f));
            EXPECT_NE(s.witch->m_pPhysicsGeom, nullptr);
            EXPECT_EQ(s.witch->m_nFlyElapsed, 1999);
        }
    }
}

TEST(CEnemyWitchStandTest, DamagedRecordsAreTakenWithoutWrapping)
{
    struct SCase
    {
        const char* What;
        int FlyTime, Spread, Hp;
        int Period;
        int HpAfterBlow;
        int StateAfterBlow;
    };
    const SCase cases[] = {
        // 40000000 x 66.666664 is past the int range: the longest flight; a negative spread throws without one.
        {"a flight time past the int range", 40000000, -5, 30, 2147483647, 20, StandWitch::STATE_HURT},
        {"the largest flight time", 2147483647, 2147483647, 30, 2147483647, 20, StandWitch::STATE_HURT},
        // Hit points at the bottom of the int range do not wrap round under a blow: it kills.
        {"hit points at the int range's end", 30, 4, -2147483647 - 1 + 5, 1999, 0, StandWitch::STATE_THROWN},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        enemy_play::SpawnRecord() = enemy_play::SSpawnRecord();
        SStandProps props;
        props.FlyTime = c.FlyTime;
        props.Spread = c.Spread;
        props.Hp = c.Hp;
        SStandStage s(props, 1, StandChain(3000), STAND_FIRST_POINT, enemy_play::RecordSpawn);
        ASSERT_TRUE(s.m_bLoaded);
        EXPECT_EQ(s.witch->m_nFlyPeriod, c.Period);
        // She throws her three apples whatever the spread.
        s.FramesUntil(StandWitch::STATE_FLY);
        EXPECT_EQ(StandApplesAsked(), 3);
        ATTACK_PARAM hit = StandBlow(10);
        s.witch->BeAttacked(&hit);
        EXPECT_EQ(s.witch->GetState(), c.StateAfterBlow);
        EXPECT_EQ(s.witch->PROPERTY_GET(0), c.HpAfterBlow);
    }
}
