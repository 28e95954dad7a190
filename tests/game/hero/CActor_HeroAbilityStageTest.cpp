// The abilities stage of the demo bundle in play with the design's hero, in both frame modes, driven by touch keys:
// from his start he walks onto the rock bridge and balances along it, a jump under the rope leaves him hanging from
// it, the attack at the statue takes it and a push moves it, the chest's lift and shakes pay out its coins, the roar
// turns him to the prison switch, and the ice slope slides him down.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_ClimbWall.h"
#include "game/props/CActor_Rope.h"
#include "game/props/CActor_StautePush.h"
#include "tools/content/CDemoAbilityStage.h"
#include "tools/content/CDemoHeroBank.h"
#include "tools/content/CDemoStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{

using content::CDemoAbilityStage;
using irr::core::vector3df;

constexpr int kAbilityPlayRoarKey = 3;

//! The abilities stage in play; the hero plays every bank clip at its demo length.
class CAbilityPlayStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CAbilityPlayStage(int mode) : CEnemyPlayStage(CDemoAbilityStage::STAGE, mode)
    {
        for (int slot : content::CDemoHeroBank::slots())
            hero_test::BankClips()[slot] = content::CDemoHeroBank::clipOf(slot);
    }

    //! Frames with key held until done says so (at most limitMs); whether it did. The key is let go after.
    bool HoldUntil(int key, const std::function<bool()>& done, int limitMs)
    {
        bool reached = done();
        for (int f = 0; f < limitMs / FrameMs() && !reached; ++f)
        {
            m_Touch.Touch(key);
            Frame();
            reached = done();
        }
        m_Touch.UnTouch(key);
        return reached;
    }

    int State() const { return hero->m_nState; }
};

TEST(CActor_HeroAbilityStageTest, FromHisStartTheHeroWalksOntoTheBridgeAndBalancesAlongIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CAbilityPlayStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df start = s.hero->m_vPos;
        EXPECT_FLOAT_EQ(start.X, static_cast<float>(CDemoAbilityStage::HERO_AT[0]));
        EXPECT_FLOAT_EQ(start.Z, static_cast<float>(CDemoAbilityStage::HERO_AT[1]));
        // Straight ahead (the camera's forward along the route) until he is on the bridge.
        ASSERT_TRUE(s.HoldUntil(
            hero_test::KEY_UP, [&] { return s.State() == HERO_STATE_BALANCE; }, 8000))
            << "state " << s.State() << " at z " << s.hero->m_vPos.Z;
        const _CameraWayPointNode* from = s.hero->m_pBalanceFrom;
        const _CameraWayPointNode* to = s.hero->m_pBalanceTo;
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_FLOAT_EQ(from->vPos.Z, static_cast<float>(CDemoAbilityStage::BEAM_START_Z));
        EXPECT_FLOAT_EQ(to->vPos.Z, static_cast<float>(CDemoAbilityStage::BEAM_END_Z));
        EXPECT_FLOAT_EQ(from->vPos.X, static_cast<float>(CDemoAbilityStage::BEAM_X));
        // He entered within reach of the bridge's first node, on its line.
        EXPECT_LE(std::fabs(s.hero->m_vPos.Z - static_cast<float>(CDemoAbilityStage::BEAM_START_Z)), 200.0f);
        EXPECT_LE(std::fabs(s.hero->m_vPos.X - static_cast<float>(CDemoAbilityStage::BEAM_X)), 100.0f);
        EXPECT_EQ(s.hero->m_bBalanceMet, 1);
        // Walking on along it: he goes forward and stays on the bridge while the lean has not thrown him.
        const float z0 = s.hero->m_vPos.Z;
        for (int f = 0; f < 10; ++f)
        {
            s.m_Touch.Touch(hero_test::KEY_UP);
            s.Frame();
        }
        s.m_Touch.UnTouch(hero_test::KEY_UP);
        EXPECT_EQ(s.State(), HERO_STATE_BALANCE);
        EXPECT_GT(s.hero->m_vPos.Z, z0);
        EXPECT_FLOAT_EQ(s.hero->m_vPos.Y, 0.0f) << "on the bridge, level with the ground";
    }
}

TEST(CActor_HeroAbilityStageTest, AJumpUnderTheRopeLeavesTheHeroHangingFromIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CAbilityPlayStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* rope = dynamic_cast<CActor_Rope*>(s.Actor(CDemoAbilityStage::ROPE_ID));
        ASSERT_NE(rope, nullptr);
        ASSERT_TRUE(rope->IsActivate()) << "both its way points are there";
        const float x = static_cast<float>(CDemoAbilityStage::ROPE_X);
        const float z = static_cast<float>(CDemoAbilityStage::ROPE_Z[0] + CDemoAbilityStage::ROPE_Z[1]) / 2.0f;
        s.Stand(x, z, x, z + 1000.0f);
        s.Press(hero_test::KEY_JUMP);
        ASSERT_EQ(s.State(), HERO_STATE_JUMP);
        ASSERT_TRUE(s.RunUntil([&] { return s.State() != HERO_STATE_JUMP; }, 3000));
        ASSERT_EQ(s.State(), HERO_STATE_ROPE) << "caught on the way down";
        EXPECT_EQ(s.hero->m_pSwingActor, rope);
        EXPECT_EQ(rope->m_eState, ACTOR_ROPE_HELD);
        // Hanging: his hands at the rope, his feet off the ground.
        for (int f = 0; f < 5; ++f)
            s.Frame();
        EXPECT_EQ(s.State(), HERO_STATE_ROPE);
        EXPECT_GT(s.hero->m_fBodyY, 100.0f);
    }
}

TEST(CActor_HeroAbilityStageTest, TheStatueIsTakenByTheAttackAndPushedAlong)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CAbilityPlayStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* statue = dynamic_cast<CActor_StautePush*>(s.Actor(CDemoAbilityStage::STATUE_ID));
        ASSERT_NE(statue, nullptr);
        const vector3df c = statue->m_vPos;
        s.Stand(c.X, c.Z - 400.0f, c.X, c.Z);
        s.Press(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.State(), HERO_STATE_PUSH);
        ASSERT_TRUE(s.RunUntil([&] { return s.hero->m_nSubState == 1; }, 2000)) << "at the hold point, ready";
        s.Press(hero_test::KEY_UP);
        ASSERT_EQ(s.hero->m_nSubState, 2);
        ASSERT_TRUE(s.RunUntil([&] { return s.hero->m_nSubState != 2; }, 3000));
        // A whole push clip at 5 a frame, away from the hero (+z).
        const int frames = (content::CDemoHeroBank::clipOf(162).second + s.FrameMs() - 1) / s.FrameMs();
        EXPECT_NEAR(statue->m_vPos.Z - c.Z, 5.0f * frames, 0.05f);
        EXPECT_NEAR(statue->m_vPos.X, c.X, 0.05f);
    }
}

TEST(CActor_HeroAbilityStageTest, TheChestIsLiftedAndShakenOpenForItsCoins)
{
    CAbilityPlayStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* chest = dynamic_cast<CActor_Chest*>(s.Actor(CDemoAbilityStage::CHEST_ID));
    ASSERT_NE(chest, nullptr);
    // Facing it from the route before it: the only thing within his reach.
    const vector3df c = chest->m_vPos;
    s.Stand(c.X, c.Z - 400.0f, c.X, c.Z);
    ASSERT_EQ(s.hero->m_pHoldActor, chest);
    s.Press(hero_test::KEY_ATTACK);
    ASSERT_EQ(s.State(), HERO_STATE_HOLDCHEST);
    for (int i = 0; i < 400 && chest->m_eChestState != ACTOR_CHEST_STATE_OPEN; ++i)
        if (i % 3 == 0)
            s.Press(hero_test::KEY_ATTACK);
        else
            s.Frame();
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_OPEN);
    EXPECT_EQ(chest->m_nCoinsLeft, 0);
}

TEST(CActor_HeroAbilityStageTest, TheRoarTurnsTheHeroToThePrisonSwitch)
{
    CAbilityPlayStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    // South of the switch in the yard, looking away from it.
    const float sx = static_cast<float>(CDemoAbilityStage::SWITCH_AT[0]);
    const float sz = static_cast<float>(CDemoAbilityStage::SWITCH_AT[1]);
    s.Stand(sx, sz - 600.0f, sx, sz - 2000.0f);
    CActorBase* lever = s.Actor(CDemoAbilityStage::SWITCH_ID);
    ASSERT_NE(lever, nullptr);
    ASSERT_TRUE(lever->IsVisiable());
    s.Press(kAbilityPlayRoarKey);
    ASSERT_EQ(s.State(), HERO_STATE_ROAR);
    EXPECT_EQ(s.hero->m_nFacing, CVectorHelper::DegreeFromCoordinate(0.0f, 600.0f));
}

TEST(CActor_HeroAbilityStageTest, TheIceSlopeSlidesTheHeroDownToTheField)
{
    CAbilityPlayStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    // On the terrace's edge, stepping east onto the ice.
    const float x = static_cast<float>(CDemoAbilityStage::ORIGIN + (CDemoAbilityStage::TERRACE_I1 + 1) * 200 - 50);
    const float z = static_cast<float>(CDemoAbilityStage::ORIGIN + (CDemoAbilityStage::SLOPE_J0 + 3) * 200);
    s.HoldHero(vector3df(x, static_cast<float>(CDemoAbilityStage::TERRACE_Y), z), vector3df(1, 0, 0));
    s.hero->m_fBodyY = static_cast<float>(CDemoAbilityStage::TERRACE_Y);
    s.hero->PutOnGround();
    bool slid = false;
    s.RunUntil(
        [&]
        {
            slid = slid || s.State() == HERO_STATE_SLIDE;
            return slid && s.State() != HERO_STATE_SLIDE;
        },
        8000, true);
    EXPECT_TRUE(slid);
    EXPECT_NE(s.State(), HERO_STATE_SLIDE) << "off the ice at the slope's foot";
    EXPECT_GT(s.hero->m_vPos.X, static_cast<float>(CDemoAbilityStage::ORIGIN + (CDemoAbilityStage::SLOPE_I1 + 1) * 200 - 50));
    EXPECT_LT(s.hero->m_vPos.Y, 10.0f);
}

} // namespace

namespace
{

// Stage 0's field chest stands on firm ground: a hero who walks up to it and attacks takes hold of it and lifts it.
TEST(CActor_HeroAbilityStageTest, StageZerosFieldChestIsLiftedByAHeroWhoWalksUpToIt)
{
    enemy_play::CEnemyPlayStage s(0, 1);
    ASSERT_TRUE(s.m_bLoaded);
    for (int slot : content::CDemoHeroBank::slots())
        hero_test::BankClips()[slot] = content::CDemoHeroBank::clipOf(slot);
    auto* chest = dynamic_cast<CActor_Chest*>(s.Actor(content::CDemoStage::CHEST_ID));
    ASSERT_NE(chest, nullptr);
    const vector3df c = chest->m_vPos;
    s.Stand(c.X - 300.0f, c.Z - 300.0f, c.X, c.Z);
    EXPECT_EQ(s.hero->m_pHoldActor, chest) << "within reach, facing it";
    EXPECT_EQ(s.hero->m_nGroundKind, 0) << "firm ground";
    EXPECT_NE(s.hero->m_nState, HERO_STATE_SLIDE);
    s.Press(hero_test::KEY_ATTACK);
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_HOLDCHEST);
    EXPECT_NE(chest->m_eChestState, ACTOR_CHEST_STATE_IDLE);
}

} // namespace
