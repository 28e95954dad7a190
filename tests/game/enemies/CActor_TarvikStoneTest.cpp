// The rolling stone on a level with the real hero and its content-built model, in 30 and 60 ms frames, on the
// stage's virtual clock: the script's start and restart, the roll of property 2 per update with a rumble at each
// new way point and the screen shake, the stop at the route's end, the touch that hurts the hero and bursts it (still,
// rolling or falling) and the 500 ms burst, routes it cannot roll, blows that pass through it, and its 28-byte record
// that stops it and revives it.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/enemies/CActor_TarvikStone.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cstring>
#include <functional>

namespace
{
using irr::core::vector3df;
using state_stage::FRAME_MODES;
using state_stage::SFrameMode;

constexpr int STONE_ID = 1;
//! Units an update, whatever the frame mode.
constexpr int ROLL_SPEED = 50;

//! The route 11 (-1000, 0, 1000) -> 12 (0, 0, 1000) -> 13 (0, 0, 1500), ending at 13.
std::vector<content::SDesignWayPoint> StoneRoute()
{
    return {state_stage::WayPoint(11, -1000, 0, 1000, 12), state_stage::WayPoint(12, 0, 0, 1000, 13),
            state_stage::WayPoint(13, 0, 0, 1500, -1)};
}

struct SStoneLevel : state_stage::CStateEnemyStage
{
    //! A stone placed at (x, 0, z) on the route from first (-1: none).
    SStoneLevel(int mode, int first, std::vector<content::SDesignWayPoint> route, int x = 500, int z = -500)
        : CStateEnemyStage(Plan(first, std::move(route), x, z), mode)
    {
        if ((stone = Get<CActor_TarvikStone>(STONE_ID)))
        {
            stone->m_bNoCameraClip = 1;
            stone->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(int first, std::vector<content::SDesignWayPoint> route, int x, int z)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(STONE_ID, 221, x, z, {0, 0, ROLL_SPEED}));
        plan.Actors.back().Record.WayPoint[0] = first;
        plan.WayPoints = std::move(route);
        return plan;
    }
    //! The screen shake's offset after one step of the shakes.
    vector3df ShakeStep()
    {
        Fx->UpdateShakeScreenSfx();
        return Fx->GetShakeOffset();
    }
    CActor_TarvikStone* stone = nullptr;
};

} // namespace

TEST(CActorTarvikStoneTest, TheScriptSetsItRollingAlongItsRouteRumblingAtEachWayPointAndItStopsAtTheEnd)
{
    for (const SFrameMode& mode : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        SStoneLevel level(mode.Mode, 11, StoneRoute());
        ASSERT_TRUE(level.m_bLoaded);
        CActor_TarvikStone* stone = level.stone;
        ASSERT_NE(stone, nullptr);
        prop_test::SPropSounds sounds;
        ASSERT_TRUE(sounds.Vaz->IsInitialized());
        // Set up on its first way point, still.
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -1000.0f, 0.0f, 1000.0f));
        EXPECT_EQ(stone->m_vHome, stone->m_vPos);
        level.RunUntil([] { return false; }, 5);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -1000.0f, 0.0f, 1000.0f));
        for (int other : {0, 2, -1})
        {
            stone->METHOD_ACTIVATE(other);
            EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
        }
        EXPECT_EQ(level.ShakeStep(), vector3df(0.0f, 0.0f, 0.0f));

        stone->METHOD_ACTIVATE(1);
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_ROLL);
        // The shake's first frame: its peak of 20 along (0, 0.95782626, 0.28734788).
        const vector3df shake = level.ShakeStep();
        EXPECT_NEAR(shake.X, 0.0f, 1e-4f);
        EXPECT_NEAR(shake.Y, 19.1565252f, 1e-3f);
        EXPECT_NEAR(shake.Z, 5.7469576f, 1e-3f);

        // 1000 to way point 12 at 50 an update: 20 updates; the new segment rumbles.
        level.Frame();
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -950.0f, 0.0f, 1000.0f));
        level.RunUntil([] { return false; }, 18);
        EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(CActor_TarvikStone::ROLL_SOUND));
        level.Frame();
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, 0.0f, 0.0f, 1000.0f));
        EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(CActor_TarvikStone::ROLL_SOUND));
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_ROLL);
        sounds.Vaz->StopSound(CActor_TarvikStone::ROLL_SOUND, true, 0.0f);

        // 500 more to the end: 10 updates, then still there, without a rumble.
        level.RunUntil([] { return false; }, 9);
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_ROLL);
        level.Frame();
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, 0.0f, 0.0f, 1500.0f));
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
        EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(CActor_TarvikStone::ROLL_SOUND));
        level.RunUntil([] { return false; }, 10);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, 0.0f, 0.0f, 1500.0f));

        // Started again, from the first way point; and again in the middle of its roll.
        stone->METHOD_ACTIVATE(1);
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_ROLL);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -1000.0f, 0.0f, 1000.0f));
        level.RunUntil([] { return false; }, 7);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -650.0f, 0.0f, 1000.0f));
        stone->METHOD_ACTIVATE(1);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -1000.0f, 0.0f, 1000.0f));
        level.Frame();
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -950.0f, 0.0f, 1000.0f));
    }
}

TEST(CActorTarvikStoneTest, TouchingTheHeroHurtsHimAndBurstsItForFiveHundredMsWhateverItIsDoing)
{
    // The hero stands 250 ahead of the stone on the route 11 (0, 0, 0) -> 12 (0, 0, 1000).
    enum EDoing
    {
        STILL,
        ROLLING,
        FALLING
    };
    struct SCase
    {
        EDoing Doing;
        int HeroHp, Invincible;
        bool Bursts;
        int HpAfter;
    };
    const SCase cases[] = {
        {STILL, 100, 0, true, 90},
        {ROLLING, 100, 0, true, 90},
        {FALLING, 100, 0, true, 90},
        // It asks only whether the hero has hit points: it bursts on him while he cannot be hurt.
        {STILL, 100, 20, true, 100},
        {STILL, 0, 0, false, 0},
    };
    const std::vector<content::SDesignWayPoint> route = {state_stage::WayPoint(11, 0, 0, 0, 12),
                                                         state_stage::WayPoint(12, 0, 0, 1000, -1)};
    for (const SFrameMode& mode : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << mode.Ms << " ms, doing " << c.Doing << ", hp " << c.HeroHp
                                            << ", invincible " << c.Invincible);
            SStoneLevel level(mode.Mode, 11, route);
            ASSERT_TRUE(level.m_bLoaded);
            CActor_TarvikStone* stone = level.stone;
            ASSERT_NE(stone, nullptr);
            prop_test::SPropSounds sounds;
            const int defeats = level.m_Game.GetStageResult(state_stage::STAGE)[2];
            level.Hold(vector3df(0.0f, 0.0f, 250.0f));
            level.hero->m_nHP = c.HeroHp;
            level.hero->m_nInvincible = c.Invincible;
            if (c.Doing == ROLLING)
                stone->METHOD_ACTIVATE(1);
            if (c.Doing == FALLING)
            {
                stone->SetEnemyState(ENEMY_STATE_SCARED, 0);
                EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_FALL);
                EXPECT_EQ(stone->m_eEnemyState, ENEMY_STATE_DIE);
            }
            const int doing = stone->GetState();
            level.Frame();
            EXPECT_EQ(level.hero->m_nHP, c.HpAfter);
            if (!c.Bursts)
            {
                level.RunUntil([] { return false; }, 5);
                EXPECT_EQ(stone->GetState(), doing);
                continue;
            }
            ASSERT_EQ(stone->GetState(), CActor_TarvikStone::STATE_BURST);
            EXPECT_FALSE(stone->m_pSceneNode->isVisible());
            ASSERT_NE(stone->m_Break.m_pNode, nullptr);
            EXPECT_TRUE(stone->m_Break.m_pNode->isVisible());
            EXPECT_EQ(stone->m_Break.m_pNode->getPosition(), stone->m_vPos);
            EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(CActor_TarvikStone::BURST_SOUND));
            // More than 500 ms of the clock later it is gone: 17 updates of 30 ms (510), 9 of 60 (540).
            const int frames = level.RunUntil([&] { return stone->GetState() != CActor_TarvikStone::STATE_BURST; }, 50);
            EXPECT_EQ(frames, mode.Ms == 30 ? 17 : 9);
            EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_GONE);
            EXPECT_FALSE(stone->m_bActive);
            EXPECT_FALSE(stone->m_Break.m_pNode->isVisible());
            EXPECT_EQ(stone->m_pSceneNode->getParent(), nullptr);
            EXPECT_EQ(stone->m_eEnemyState, ENEMY_STATE_DISAPPEAR);
            // Its end is no defeat.
            EXPECT_EQ(level.m_Game.GetStageResult(state_stage::STAGE)[2], defeats);
        }
}

TEST(CActorTarvikStoneTest, ARouteItCannotRollLeavesItStillWhereItsRecordOrFirstWayPointPutsIt)
{
    struct SCase
    {
        const char* What;
        int First;
        std::vector<content::SDesignWayPoint> Route;
        float X, Z;
    };
    const SCase cases[] = {
        {"no such way point", 30, StoneRoute(), 500.0f, -500.0f},
        {"no way point at all", -1, StoneRoute(), 500.0f, -500.0f},
        {"one way point", 11, {state_stage::WayPoint(11, -800, 0, 700, -1)}, -800.0f, 700.0f},
    };
    for (const SFrameMode& mode : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << mode.Ms << " ms");
            SStoneLevel level(mode.Mode, c.First, c.Route);
            ASSERT_TRUE(level.m_bLoaded);
            CActor_TarvikStone* stone = level.stone;
            ASSERT_NE(stone, nullptr);
            EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, c.X, 0.0f, c.Z));
            stone->METHOD_ACTIVATE(1);
            EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
            EXPECT_EQ(level.ShakeStep(), vector3df(0.0f, 0.0f, 0.0f)) << "no shake for a stone that does not roll";
            level.RunUntil([] { return false; }, 30);
            EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, c.X, 0.0f, c.Z));
            EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
            EXPECT_TRUE(stone->m_bActive);
        }
}

TEST(CActorTarvikStoneTest, BlowsPassThroughItAndOnlyTheScareMakesItFall)
{
    SStoneLevel level(1, 11, StoneRoute());
    ASSERT_TRUE(level.m_bLoaded);
    CActor_TarvikStone* stone = level.stone;
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(stone->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    EXPECT_FALSE(stone->IsAttackAble(ATTACKTER_TYPE_MECHANISM));
    EXPECT_FALSE(stone->IsCanbeScare()) << "the hero's roar never sends it";
    ATTACK_PARAM hit;
    hit.Damage = 10000;
    EXPECT_EQ(stone->BeAttacked(&hit), 1);
    EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
    EXPECT_EQ(stone->PROPERTY_GET(0), 0);
    // Its boxes: 150 to each side in x, 200 in z, from its place up 400.
    const irr::core::aabbox3df* box = stone->GetBeAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MinEdge, vector3df(-1150.0f, 0.0f, 800.0f));
    EXPECT_EQ(box->MaxEdge, vector3df(-850.0f, 400.0f, 1200.0f));
    for (int state : {ENEMY_STATE_DIE, ENEMY_STATE_HURT, ENEMY_STATE_WAIT})
    {
        stone->SetEnemyState(state, 0);
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
    }
    stone->SetEnemyState(ENEMY_STATE_SCARED, 0);
    EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_FALL);
    EXPECT_EQ(stone->GetCurrentAnimation(), 2);
}

TEST(CActorTarvikStoneTest, TheRecordIsTwentyEightBytesAndARestoreLeavesItStillOnItsSavedSegmentWithTheShakeOff)
{
    for (const SFrameMode& mode : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        SStoneLevel level(mode.Mode, 11, StoneRoute());
        ASSERT_TRUE(level.m_bLoaded);
        CActor_TarvikStone* stone = level.stone;
        ASSERT_NE(stone, nullptr);
        int size = -1;
        stone->Save(nullptr, &size);
        EXPECT_EQ(size, 28);
        stone->Load(nullptr, &size);
        EXPECT_EQ(size, 28);

        stone->METHOD_ACTIVATE(1);
        level.RunUntil([] { return false; }, 5);
        unsigned char record[28];
        std::memset(record, 0xCD, sizeof record);
        stone->Save(record, &size);
        int active = -1, state = -1, from = -2, to = -2;
        float place[3] = {};
        std::memcpy(&active, record, 4);
        std::memcpy(place, record + 4, 12);
        std::memcpy(&state, record + 16, 4);
        std::memcpy(&from, record + 20, 4);
        std::memcpy(&to, record + 24, 4);
        EXPECT_EQ(active, 1);
        EXPECT_EQ(place[0], -750.0f);
        EXPECT_EQ(place[1], 0.0f);
        EXPECT_EQ(place[2], 1000.0f);
        EXPECT_EQ(state, CActor_TarvikStone::STATE_ROLL);
        EXPECT_EQ(from, 11);
        EXPECT_EQ(to, 12);

        // Rolled on past way point 12, then restored: still at the saved place, its segment 11 to 12, no shake.
        level.RunUntil([] { return false; }, 20);
        ASSERT_GT(stone->m_vPos.Z, 1000.0f);
        EXPECT_NE(level.ShakeStep(), vector3df(0.0f, 0.0f, 0.0f));
        stone->Load(record, &size);
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -750.0f, 0.0f, 1000.0f));
        ASSERT_NE(stone->m_pFromWayPoint, nullptr);
        ASSERT_NE(stone->m_pToWayPoint, nullptr);
        EXPECT_EQ(stone->m_pFromWayPoint->m_nID, 11);
        EXPECT_EQ(stone->m_pToWayPoint->m_nID, 12);
        EXPECT_EQ(level.ShakeStep(), vector3df(0.0f, 0.0f, 0.0f));
        level.RunUntil([] { return false; }, 10);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -750.0f, 0.0f, 1000.0f));

        // Burst and gone, then restored: back in play, shown, its burst hidden.
        level.Hold(stone->m_vPos + vector3df(0.0f, 0.0f, 250.0f));
        level.RunUntil([&] { return !stone->m_bActive; }, 100);
        ASSERT_FALSE(stone->m_bActive);
        stone->Load(record, &size);
        EXPECT_TRUE(stone->m_bActive);
        EXPECT_TRUE(stone->IsVisiable());
        EXPECT_TRUE(stone->m_pSceneNode->isVisible());
        EXPECT_EQ(stone->m_pSceneNode->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
        EXPECT_FALSE(stone->m_Break.m_pNode->isVisible());
        EXPECT_EQ(stone->GetState(), CActor_TarvikStone::STATE_STILL);
        EXPECT_EQ(stone->m_eEnemyState, ENEMY_STATE_NONE);

        // A record saved at the route's end (no segment) keeps it still there.
        to = -1;
        std::memcpy(record + 24, &to, 4);
        level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        stone->Load(record, &size);
        EXPECT_EQ(stone->m_pToWayPoint, nullptr);
        level.RunUntil([] { return false; }, 10);
        EXPECT_TRUE(state_stage::PlacedAt(stone->m_vPos, -750.0f, 0.0f, 1000.0f));
    }
}
