// The hero on slippery ground, on a stage of the hero's test collision: an ice slope falling towards -z onto plain
// ground, wet level ground ending in burning ground, and an ice shelf 400 above the plain. He slides downhill (clip 9
// and loop 273 on ice, 91 and 274 on wet ground), his speed rising 4 a frame to the slide speed, steered off the slope
// by the pad (the side keys 1.414 times faster) or the stick (up to the square root of 2 at an eighth of a turn),
// jumps out, and leaves the slide into Stop on firm ground, into HurtFeet on burning ground, or stopped dead and
// falling over an edge. The roar and the raft on a content-built stage of level ground: the roar turns the hero to
// the nearest prison switch within 2000 and can be cut short by a run or a jump only after 600 ms; on the raft the
// attack button takes the hero to the side the raft asks to be paddled from, and each held stroke pushes it.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/common/CVectorHelper.h"
#include "game/props/CActor_PlatformRaft.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "tools/content/CDemoPlatforms.h"

#include "tests/game/hero/HeroTouchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

using namespace hero_test;
using irr::core::vector3df;

namespace
{

enum
{
    GROUND_ICE = 1,
    GROUND_WET = 4,
};

//! The slope: x -3000..3000, z 0..4000, rising 1 in 2 towards +z (downhill is facing 0).
constexpr float kSlopeRise = 0.5f;
//! Wet ground x 4000..6000, z 0..2000; burning ground north of it up to z 3000.
constexpr int kWetX = 5000;
//! The ice shelf x -7000..-4000, z 0..2000, 400 above the plain.
constexpr int kShelfX = -5500;
constexpr int kShelfY = 400;

std::vector<uint8_t> BuildSlideCollision()
{
    content::SCollisionMesh mesh;
    AddQuad(mesh, -8000, -4000, 8000, 0, 0, 0, GROUND_PLAIN);
    AddQuad(mesh, -3000, 0, 3000, 4000, 0, 2000, GROUND_ICE);
    AddQuad(mesh, 4000, 0, 6000, 2000, 0, 0, GROUND_WET);
    AddQuad(mesh, 4000, 2000, 6000, 3000, 0, 0, GROUND_BURNING);
    AddQuad(mesh, -7000, 0, -4000, 2000, kShelfY, kShelfY, GROUND_ICE);
    return CollisionOfMesh(mesh);
}

//! The slide stage in a frame mode with the hero at (x, z) looking along (lookX, lookZ).
SHeroStageOptions SlideOptions(int mode, int x, int z, int lookX, int lookZ)
{
    SHeroStageOptions o = StageAt(mode, x, z, lookX, lookZ);
    o.Collision = BuildSlideCollision();
    return o;
}

void Stand(CHeroStage& s, float y)
{
    BankClips()[91] = {12000, 800};
    s.hero->m_vPos.Y = y;
    s.hero->PutOnGround();
}

//! The slide's speed limit without steering: the slide constant times the time factor.
float SlideLimit(const CHeroStage& s)
{
    return s.hero->m_fSlideSpeed * static_cast<float>(s.FrameMs()) / CActor_Hero::TIME_UNIT;
}

struct SFrameMode
{
    int Mode;
    int Ms;
};
constexpr SFrameMode kModes[2] = {{1, 30}, {0, 60}};

TEST(CActor_HeroSlideTest, DownTheIceSlopeTheSpeedRisesFourAFrameAndFirmGroundStopsTheSlide)
{
    for (const SFrameMode& m : kModes)
    {
        SCOPED_TRACE("frame mode " + std::to_string(m.Mode));
        CHeroStage s(SlideOptions(m.Mode, 0, 1000, 1000, 0)); // looking along +x, across the slope
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        Stand(s, 1000.0f);
        ASSERT_NEAR(hero->m_vPos.Y, 1000.0f * kSlopeRise, 0.5f);

        // The first frame finds the ice: Slide, facing downhill, the ice clip looping.
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_SLIDE);
        EXPECT_EQ(hero->m_nGroundKind, GROUND_ICE);
        EXPECT_EQ(hero->m_nFacing, 0);
        EXPECT_EQ(hero->m_nTargetFacing, 0);
        EXPECT_EQ(hero->m_nCameraYaw, 0);
        EXPECT_EQ(hero->m_nCurAnim, 9);
        EXPECT_TRUE(hero->m_bAnimLoop);

        const float limit = SlideLimit(s);
        float want = 0.0f;
        int frames = 0;
        while (hero->m_nState == HERO_STATE_SLIDE && frames < 200)
        {
            const vector3df before = hero->m_vPos;
            s.Frame();
            ++frames;
            if (hero->m_nState != HERO_STATE_SLIDE)
                break;
            want = std::min(want + 4.0f, limit);
            ASSERT_FLOAT_EQ(hero->m_fSpeed, want) << "slide frame " << frames;
            // Straight down the slope: along -z, none along x.
            EXPECT_NEAR(before.Z - hero->m_vPos.Z, want, 0.05f) << frames;
            EXPECT_NEAR(hero->m_vPos.X, 0.0f, 0.01f);
            if (hero->m_vPos.Z > 0.0f)
                EXPECT_EQ(hero->m_nGroundKind, GROUND_ICE);
        }
        // The ice loop plays from the first slide step, once; the last step, off the ice, asks for the other loop
        // before it stops both.
        EXPECT_EQ(hero->CountPlayed(273), 1);
        for (const auto& played : hero->m_Played)
            if (played.second == 274)
                EXPECT_EQ(played.first, hero->m_nFrame);
        // Down on the plain the slide ends in Stop, both loops silent.
        ASSERT_LT(frames, 200);
        EXPECT_EQ(hero->m_nState, HERO_STATE_STOP);
        EXPECT_LT(hero->m_vPos.Z, 0.0f);
        EXPECT_FALSE(hero->IsSoundPlaying(273));
        EXPECT_FALSE(hero->IsSoundPlaying(274));
        EXPECT_EQ(hero->m_fSpeed, hero->m_fStopSpeed);
    }
}

TEST(CActor_HeroSlideTest, ThePadPullsAnEighthOfATurnOffTheSlopeAndItsSideKeysSpeedTheSlideUp)
{
    // Keys held on the slope, the speed one short of the limit: the wanted facing, and the limit it stops on.
    struct SCase
    {
        const char* What;
        int Key;
        int Target;
        float Boost;
    };
    const SCase cases[] = {
        {"no key", 0, 0, 1.0f},
        {"right", KEY_RIGHT, 0x2000, 1.414f},
        {"left", KEY_LEFT, 0xE000, 1.414f},
        {"up (downhill)", KEY_UP, 0, 1.0f},
        {"down (uphill: more than 0x6FFF away)", KEY_DOWN, 0, 1.0f},
    };
    for (const SFrameMode& m : kModes)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + ", frame mode " + std::to_string(m.Mode));
            CHeroStage s(SlideOptions(m.Mode, 0, 3000, 0, -1000));
            ASSERT_TRUE(s.m_bLoaded);
            CTestHero* hero = s.hero;
            Stand(s, 3000.0f);
            s.Frame();
            ASSERT_EQ(hero->m_nState, HERO_STATE_SLIDE);
            const float limit = SlideLimit(s) * c.Boost;
            hero->m_fSpeed = limit - 1.0f;
            if (c.Key)
                s.Frame({c.Key});
            else
                s.Frame();
            ASSERT_EQ(hero->m_nState, HERO_STATE_SLIDE);
            EXPECT_EQ(hero->m_nTargetFacing, c.Target);
            EXPECT_FLOAT_EQ(hero->m_fSpeed, limit);
            s.Frame();
            EXPECT_FLOAT_EQ(hero->m_fSpeed, limit); // it stays on it
            // The facing turns at most 8000 x f a frame towards the pulled facing.
            const int step = static_cast<int>(8000.0f * static_cast<float>(m.Ms) / CActor_Hero::TIME_UNIT);
            const int turned = std::abs(CVectorHelper::DegreeDiff(0, hero->m_nFacing));
            EXPECT_EQ(turned, std::min(2 * step, std::abs(CVectorHelper::DegreeDiff(0, c.Target))));
        }
}

TEST(CActor_HeroSlideTest, WetGroundSlidesWithItsOwnClipAndLoopAndBurningGroundBurnsTheFeet)
{
    for (const SFrameMode& m : kModes)
    {
        SCOPED_TRACE("frame mode " + std::to_string(m.Mode));
        // Level wet ground has no downhill: the hero slides on the way he was looking, towards the burning ground.
        CHeroStage s(SlideOptions(m.Mode, kWetX, 1000, 0, 1000));
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        Stand(s, 0.0f);
        const int facing = hero->m_nFacing;
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_SLIDE);
        EXPECT_EQ(hero->m_nGroundKind, GROUND_WET);
        EXPECT_EQ(hero->m_nFacing, facing);
        EXPECT_EQ(hero->m_nCurAnim, 91);
        s.Frame();
        EXPECT_TRUE(hero->IsSoundPlaying(274));
        EXPECT_FALSE(hero->Played(273));
        const int hp = hero->m_nHP;
        int frames = 0;
        while (hero->m_nState == HERO_STATE_SLIDE && frames < 200)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_HURTFEET);
        EXPECT_GT(hero->m_vPos.Z, 2000.0f);
        EXPECT_FALSE(hero->IsSoundPlaying(274));
        EXPECT_EQ(hero->m_nHP, hp - 10);
        EXPECT_EQ(hero->PROPERTY_GET(0), hp - 10);
    }
}

TEST(CActor_HeroSlideTest, AJumpLeavesTheSlideAndAnEdgeStopsItDeadBeforeTheFall)
{
    for (const SFrameMode& m : kModes)
    {
        SCOPED_TRACE("frame mode " + std::to_string(m.Mode));
        {
            CHeroStage s(SlideOptions(m.Mode, 0, 3000, 0, -1000));
            ASSERT_TRUE(s.m_bLoaded);
            Stand(s, 3000.0f);
            s.Frames(3);
            ASSERT_EQ(s.hero->m_nState, HERO_STATE_SLIDE);
            s.Frame({KEY_JUMP});
            EXPECT_EQ(s.hero->m_nState, HERO_STATE_JUMP);
            EXPECT_FALSE(s.hero->IsSoundPlaying(273));
        }
        // Off the shelf's edge (400 down): speed 0 at the edge, then the fall from the shelf's height.
        CHeroStage s(SlideOptions(m.Mode, kShelfX, 300, 0, -1000));
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        Stand(s, static_cast<float>(kShelfY));
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_SLIDE);
        int frames = 0;
        while (hero->m_nState == HERO_STATE_SLIDE && frames < 100)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(hero->m_nSubState, 1);
        EXPECT_EQ(hero->m_bFromLedge, 1);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, static_cast<float>(kShelfY));
        EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.0f);
        EXPECT_LT(hero->m_vPos.Z, 0.0f);
    }
}

// The stick on the on-screen pad, through the game's touch queue.
int s_nSlideFinger = 0; // a finger identity: only its address counts

class CHeroSlideStickTest : public CHeroTouchFixture
{
protected:
    SHeroStageOptions StageOptions() const override { return SlideOptions(1, 0, 3000, 0, -1000); }
    void SetUp() override
    {
        CHeroTouchFixture::SetUp();
        if (m_pStage)
            Stand(*m_pStage, 3000.0f);
    }
};

TEST_F(CHeroSlideStickTest, TheStickSteersAtMostAnEighthOfATurnAndAcrossTheSlopeTheLimitGrowsToTheSquareRootOfTwo)
{
    CTestHero* hero = m_pStage->hero;
    Frame();
    ASSERT_EQ(hero->m_nState, HERO_STATE_SLIDE);
    const float m = hero->m_fSlideSpeed * 30.0f / CActor_Hero::TIME_UNIT;
    // The stick's centre is fixed by the first move; then pushed by (dx, dy) layout units.
    struct SCase
    {
        const char* What;
        int Dx, Dy;
        int Steer;
        float Limit;
    };
    const SCase cases[] = {
        {"up: straight down the slope", 0, -45, 0, m},
        // A side push folds to a quarter turn and is held to an eighth: 45 degrees off, sqrt(2) faster.
        {"right", 45, 0, 0x2000, m / std::fabs(std::cos(0x2000 * 6.2831855f / 65536.0f))},
        {"left", -45, 0, -0x2000, m / std::fabs(std::cos(0x2000 * 6.2831855f / 65536.0f))},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        Events().PadTouchEvent(Px(60), Px(255), &s_nSlideFinger);
        Frame();
        Events().PadMoveEvent(Px(60), Px(255), &s_nSlideFinger);
        Frame();
        Events().PadMoveEvent(Px(60 + c.Dx), Px(255 + c.Dy), &s_nSlideFinger);
        hero->m_fSpeed = c.Limit - 1.0f;
        Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_SLIDE);
        EXPECT_EQ(CVectorHelper::DegreeDiff(0, hero->m_nTargetFacing), c.Steer);
        EXPECT_FLOAT_EQ(hero->m_fSpeed, c.Limit);
        Events().PadUntouchEvent(Px(60 + c.Dx), Px(255 + c.Dy), &s_nSlideFinger);
        Frame();
    }
    // The steered limit is the square root of 2 times the plain one.
    EXPECT_NEAR(cases[1].Limit / m, std::sqrt(2.0f), 1e-5f);
}

// --- the roar and the raft, on a content-built stage -------------------------------------------------------------

//! The stage's pad keys.
constexpr int PAD_ATTACK = 1;
constexpr int PAD_ROAR = 3;
constexpr int PAD_UP = 10;

//! Clip lengths the roar and paddle tests count frames by (ms).
constexpr int kRoarClipMs = 1500;
constexpr int kStrokeClipMs = 600;
constexpr int kPaddleClipMs = 300;

//! The roar's clip is resident (the default bank's 1500 ms); the paddle clips load when played.
void AddAbilityClips()
{
    for (int slot = 114; slot <= 121; ++slot)
        BankClips()[slot] = {310000 + (slot - 114) * 2000, slot <= 115 ? kStrokeClipMs : kPaddleClipMs};
}

//! Level ground of kind 0 everywhere (the generator's own ice and wet patches would make the hero slide).
content::SStageClearing PlainGround()
{
    content::SStageClearing c;
    c.I0 = c.J0 = 1;
    c.I1 = c.J1 = 22;
    c.Group = 0;
    return c;
}

//! The hero at (0, 0, -1500); prison switches at the given places; a raft (stroke 15) looking along +z at (0, -, 600).
state_stage::SStagePlan AbilityPlan(const std::vector<std::array<int, 2>>& switches, bool raft)
{
    state_stage::SStagePlan plan;
    plan.Clearings = {PlainGround()};
    int id = 1;
    for (const auto& at : switches)
        plan.Actors.push_back(state_stage::Standing(id++, 114, at[0], at[1], {}));
    if (raft)
    {
        const int place[3] = {0, 0, 600};
        content::SDesignActor r = content::CDemoPlatforms::placed(id++, 151, place, {0, 0, 15});
        r.Record.LookAt[0] = place[0];
        r.Record.LookAt[2] = place[2] + 1000;
        plan.Actors.push_back(r);
    }
    return plan;
}

TEST(CActor_HeroRoarTest, TheRoarTurnsTheHeroToTheNearestSwitchWithin2000Only)
{
    struct SCase
    {
        const char* What;
        std::vector<std::array<int, 2>> Switches;
        bool Turns;
        std::array<int, 2> Towards;
    };
    // The hero stands at (0, -1500) looking along +z.
    const SCase cases[] = {
        {"a switch 1500 east", {{1500, -1500}}, true, {1500, -1500}},
        {"the nearer of two", {{-1800, -1500}, {0, -2700}}, true, {0, -2700}},
        {"a switch 2100 away", {{2100, -1500}}, false, {0, 0}},
        {"nothing about", {}, false, {0, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        state_stage::CStateEnemyStage s(AbilityPlan(c.Switches, false), 1);
        ASSERT_TRUE(s.m_bLoaded);
        AddAbilityClips();
        CTestHero* hero = s.hero;
        s.Hold(vector3df(0, 0, -1500));
        s.Frame(); // every actor measures its distance to the hero
        const int facing = hero->m_nFacing;
        s.m_Touch.Touch(PAD_ROAR);
        s.Frame();
        s.m_Touch.UnTouch(PAD_ROAR);
        ASSERT_EQ(hero->m_nState, HERO_STATE_ROAR);
        EXPECT_EQ(hero->m_nCurAnim, 20);
        EXPECT_FALSE(hero->m_bAnimLoop);
        EXPECT_TRUE(hero->Played(280));
        EXPECT_EQ(hero->m_fSpeed, 0.0f);
        const int want = c.Turns ? CVectorHelper::DegreeFromCoordinate(static_cast<float>(c.Towards[0]),
                                                                       static_cast<float>(c.Towards[1] + 1500))
                                 : facing;
        EXPECT_EQ(hero->m_nFacing, want);
        EXPECT_EQ(hero->m_nTargetFacing, want);
        EXPECT_EQ(hero->m_nAngleY, want);
    }
}

TEST(CActor_HeroRoarTest, ARunOrAJumpCutsTheRoarShortOnlyAfter600MsAndTheMouthBurstsInTheSixthFrame)
{
    struct SCase
    {
        const char* What;
        int Key; // held from the roar on (0: none)
        HERO_STATE Then;
    };
    const SCase cases[] = {{"a direction", PAD_UP, HERO_STATE_RUN},
                           {"jump", hero_test::KEY_JUMP, HERO_STATE_JUMP},
                           {"nothing: the whole clip", 0, HERO_STATE_WAIT}};
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + ", frame mode " + std::to_string(m.Mode));
            state_stage::CStateEnemyStage s(AbilityPlan({}, false), m.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            AddAbilityClips();
            CTestHero* hero = s.hero;
            s.Hold(vector3df(0, 0, -1500));
            s.Frame();
            s.m_Touch.Touch(PAD_ROAR);
            s.Frame();
            s.m_Touch.UnTouch(PAD_ROAR);
            ASSERT_EQ(hero->m_nState, HERO_STATE_ROAR);
            EXPECT_EQ(hero->m_nRoarFrames, 1);
            if (c.Key)
                s.m_Touch.Touch(c.Key);
            // The clip's clock passes 600 ms in frame 600 / ms + 1 after the roar's; the whole clip ends in frame
            // 1500 / ms.
            const int last = c.Key ? 600 / m.Ms + 1 : kRoarClipMs / m.Ms;
            for (int k = 1; k < last; ++k)
            {
                s.Frame();
                ASSERT_EQ(hero->m_nState, HERO_STATE_ROAR) << "frame " << k;
                if (k == 4)
                    EXPECT_EQ(hero->m_nRoarFrames, 5);
                if (k == 5)
                    EXPECT_EQ(hero->m_nRoarFrames, -1); // the burst
            }
            s.Frame();
            EXPECT_EQ(hero->m_nState, c.Then);
            if (c.Key)
                s.m_Touch.UnTouch(c.Key);
        }
}

TEST(CActor_HeroThrashTest, TheAttackButtonTakesTheHeroToTheRaftsSideAndHeldStrokesPushItUntilADirectionLeaves)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE("frame mode " + std::to_string(m.Mode));
        state_stage::CStateEnemyStage s(AbilityPlan({}, true), m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        AddAbilityClips();
        CTestHero* hero = s.hero;
        auto* raft = s.Get<CActor_PlatformRaft>(1);
        ASSERT_NE(raft, nullptr);
        // Aboard on its front right (+x): the raft asks him to paddle from that side (its "left").
        s.Hold(raft->m_vPos + vector3df(250, 300, 300));
        hero->PutOnGround();
        s.Frame();
        s.Frame();
        ASSERT_EQ(hero->m_pStandActor, raft);
        ASSERT_EQ(hero->m_bThrash, 1);
        ASSERT_EQ(hero->m_bThrashLeft, 1);
        ASSERT_EQ(hero->m_nState, HERO_STATE_WAIT);

        s.m_Touch.Touch(PAD_ATTACK);
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_THRASH);
        EXPECT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_bThrash, 0);
        EXPECT_EQ(raft->m_bThrashing, 1);
        // The raft's side axis is (-1, 0, 0): the left side is +x, a third of its depth ahead.
        const vector3df hold = hero->m_vHoldPoint;
        EXPECT_NEAR(hold.X - raft->m_vPos.X, 400.0f, 0.5f);
        EXPECT_NEAR(hold.Z - raft->m_vPos.Z, 800.0f / 3.0f, 0.5f);
        EXPECT_NEAR(hero->m_vHoldDir.X, 0.70710677f, 1e-5f);
        EXPECT_NEAR(hero->m_vHoldDir.Z, 0.70710677f, 1e-5f);

        // Steps of 50 until within 60 of the hold point, facing the hold direction.
        int steps = 0;
        while (hero->m_nSubState == 0 && steps < 20)
        {
            const vector3df before = hero->m_vPos;
            s.Frame();
            ++steps;
            EXPECT_EQ(hero->m_nFacing, CVectorHelper::DegreeFromCoordinate(1.0f, 1.0f));
            if (hero->m_nSubState == 0)
                EXPECT_NEAR((hero->m_vPos - before).getLength(), 50.0f, 1.0f) << steps;
        }
        ASSERT_EQ(hero->m_nSubState, 1);
        EXPECT_EQ(hero->m_nCurAnim, 116);
        vector3df off = hero->m_vPos - hold;
        off.Y = 0.0f;
        EXPECT_LE(off.getLength(), 60.0f);

        // Attack still held: a stroke, the raft pushed each frame of it, then the pause and the next stroke.
        const float pushed = raft->m_vPushOffset.X;
        s.Frame();
        ASSERT_EQ(hero->m_nSubState, 2);
        EXPECT_EQ(hero->m_nCurAnim, 114);
        const int strokeFrames = kStrokeClipMs / m.Ms;
        for (int k = 1; k < strokeFrames; ++k)
        {
            s.Frame();
            ASSERT_EQ(hero->m_nSubState, 2) << k;
        }
        s.Frame();
        EXPECT_EQ(hero->m_nSubState, 3);
        EXPECT_EQ(hero->m_nCurAnim, 118);
        EXPECT_FLOAT_EQ(raft->m_vPushOffset.X - pushed, -15.0f * static_cast<float>(strokeFrames));
        s.Frame();
        EXPECT_EQ(hero->m_nSubState, 2); // back to back

        // Let go and push a direction: the hero leaves with the leaving clip and waits; the raft is free again.
        s.m_Touch.UnTouch(PAD_ATTACK);
        s.Frame();
        s.m_Touch.Touch(PAD_UP);
        for (int k = 0; k < 40 && hero->m_nSubState != 4; ++k)
            s.Frame();
        ASSERT_EQ(hero->m_nSubState, 4);
        EXPECT_EQ(hero->m_nCurAnim, 120);
        s.m_Touch.UnTouch(PAD_UP);
        for (int k = 0; k < kPaddleClipMs / m.Ms; ++k)
            s.Frame();
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
        EXPECT_EQ(raft->m_bThrashing, 0);
    }
}

TEST(CActor_HeroThrashTest, OffTheRaftThePaddleIsRefusedAndARaftGoneMidStrokeEndsIt)
{
    state_stage::CStateEnemyStage s(AbilityPlan({}, true), 1);
    ASSERT_TRUE(s.m_bLoaded);
    AddAbilityClips();
    CTestHero* hero = s.hero;
    auto* raft = s.Get<CActor_PlatformRaft>(1);
    ASSERT_NE(raft, nullptr);
    // On the ground with a stale request: nothing is entered and the request is dropped.
    s.Hold(vector3df(0, 0, -1500));
    s.Frame();
    hero->m_bThrash = 1;
    hero->SetState(HERO_STATE_THRASH, 0, 1);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(hero->m_bThrash, 0);

    // Aboard and stroking, the raft goes: the paddling ends as its own end does.
    s.Hold(raft->m_vPos + vector3df(250, 300, 300));
    hero->PutOnGround();
    s.Frame();
    s.Frame();
    ASSERT_EQ(hero->m_pStandActor, raft);
    hero->SetState(HERO_STATE_THRASH, 2, 0);
    ASSERT_EQ(hero->m_nState, HERO_STATE_THRASH);
    raft->RemoveBodyGeom();
    hero->CheckTmpPtrRefrence(raft);
    hero->m_States.clear();
    s.Frame();
    // Waiting, and with nothing under him he falls.
    ASSERT_FALSE(hero->m_States.empty());
    EXPECT_EQ(hero->m_States.front().State, HERO_STATE_WAIT);
    EXPECT_NE(hero->m_nState, HERO_STATE_THRASH);
}

} // namespace
