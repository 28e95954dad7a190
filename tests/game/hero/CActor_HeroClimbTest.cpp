// The hero on a climbing wall of the content-built climbing stage, driven by touch keys in both frame modes (1: 30 ms,
// 0: 60 ms): running into the wall takes hold of it, up climbs 40 a 1/15 s (80 and the clip at twice the rate with
// attack held), the pull over the top edge drops into a jump's fall, sideways steps stay within the wall's span (a
// step out of it is dropped whole), climbing down ends in Wait exactly at the ground, the entry test's limits, the
// prompt raised in every frame, a blow on the wall, and the wall going away under the hero.
#include "tests/game/hero/ClimbStage.h"

#include "game/input/CGamePad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace climb_test;
using hero_test::KEY_ATTACK;
using hero_test::KEY_DOWN;
using hero_test::KEY_JUMP;
using hero_test::KEY_LEFT;
using hero_test::KEY_RIGHT;
using hero_test::KEY_UP;
using hero_test::CTestHero;

constexpr float TOP = static_cast<float>(WALL_HEIGHT);

//! The stage with a pad of the test's own, whose climbing prompt the test reads and clears as the HUD would.
struct SWallStage : CClimbStage
{
    explicit SWallStage(int mode) : CClimbStage(mode), pad(&m_Game)
    {
        if (m_bLoaded)
            hero->m_pGamePad = &pad;
    }
    ~SWallStage()
    {
        if (hero)
            hero->m_pGamePad = nullptr;
    }
    //! One frame; whether the prompt was raised in it.
    bool PromptFrame()
    {
        pad.m_bButton1Prompt = 0;
        Frame();
        return pad.m_bButton1Prompt != 0;
    }
    //! Runs the hero into the wall: the camera looks along +x, so the right key runs towards +z.
    bool RunIntoWall()
    {
        Hold(KEY_RIGHT);
        const bool reached = RunUntil([this] { return hero->m_nState == HERO_STATE_CLIMBWALL; }, 3000);
        Release(KEY_RIGHT);
        return reached;
    }
    //! On the wall at x, the body at bodyY, clinging (sub-state 0, clip 64).
    void Cling(float x, float bodyY)
    {
        hero->m_vPos.X = x;
        hero->m_vPos.Z = static_cast<float>(WALL_AT[1]) - 100.0f;
        hero->m_pClimbWall = wall;
        hero->SetState(HERO_STATE_CLIMBWALL, 0, 0);
        hero->m_fBodyY = bodyY;
        hero->m_nSubState = 0;
        hero->SetCurrentAnimation(64, true);
    }
    CGamePad pad;
};

TEST(CActor_HeroClimbTest, RunningIntoTheWallTakesHoldAndUpClimbsToThePullOverTheTop)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        SWallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_EQ(s.ViewYaw(), 0x4000) << "the stage's camera looks along +x";
        CTestHero* hero = s.hero;
        ASSERT_TRUE(s.RunIntoWall());
        EXPECT_EQ(hero->m_pClimbWall, s.wall);
        EXPECT_EQ(hero->m_nSubState, 2);
        EXPECT_EQ(hero->m_nCurAnim, 87);
        EXPECT_FALSE(hero->m_bAnimLoop);
        EXPECT_EQ(hero->m_nFacing, s.wall->m_nAngleY & 0xFFFF);
        EXPECT_EQ(hero->m_nFacing, 0x8000);
        EXPECT_EQ(hero->m_nTargetFacing, 0x8000);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, hero->m_vPos.Y) << "taken from a run: the body at the feet";
        EXPECT_EQ(s.m_Game.GetSettingInt(SETTING_MEET_CLIMBING), 1);

        // The grab plays out (600 ms), then the hero clings.
        int frames = 0;
        while (hero->m_nSubState == 2 && frames++ < 40)
            EXPECT_TRUE(s.PromptFrame());
        ASSERT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_nCurAnim, 64);
        EXPECT_TRUE(hero->m_bAnimLoop);

        // Up: 40 a 1/15 s at rate 1; with attack 80 at rate 2.
        const float f = s.F();
        s.Hold(KEY_UP);
        float body = hero->m_fBodyY;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_TRUE(s.PromptFrame());
            body += 40.0f * f;
            EXPECT_FLOAT_EQ(hero->m_fBodyY, body);
            EXPECT_EQ(hero->m_nCurAnim, 65);
            EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 1.0f);
        }
        s.Hold(KEY_ATTACK);
        while (hero->m_nSubState == 0)
        {
            EXPECT_TRUE(s.PromptFrame());
            body += 80.0f * f;
            EXPECT_FLOAT_EQ(hero->m_fBodyY, body);
            ASSERT_EQ(hero->m_nState, HERO_STATE_CLIMBWALL);
            if (hero->m_nSubState == 0)
                EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 2.0f);
        }
        EXPECT_GE(hero->m_fBodyY, TOP - 550.0f);
        EXPECT_LT(hero->m_fBodyY - 80.0f * f, TOP - 550.0f) << "the first frame at the top less 550";
        EXPECT_EQ(hero->m_nSubState, 1);
        EXPECT_EQ(hero->m_nCurAnim, 42);
        s.Release(KEY_UP);
        s.Release(KEY_ATTACK);

        // Over the edge: 100 a 1/15 s up and 40 forward, until above the top by 100.
        while (hero->m_nState == HERO_STATE_CLIMBWALL)
        {
            const float z = hero->m_vPos.Z;
            EXPECT_TRUE(s.PromptFrame());
            if (hero->m_nState != HERO_STATE_CLIMBWALL)
                break;
            body += 100.0f * f;
            EXPECT_FLOAT_EQ(hero->m_fBodyY, body);
            EXPECT_FLOAT_EQ(hero->m_fSpeed, 40.0f * f);
            EXPECT_GE(hero->m_vPos.Z, z) << "forward along +z";
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_GT(body + 100.0f * f, TOP + 100.0f);
        EXPECT_EQ(hero->m_nSubState, 1);
        EXPECT_EQ(hero->m_bFromLedge, 1);
        EXPECT_EQ(hero->m_nCurAnim, 12);
        EXPECT_EQ(hero->m_pClimbWall, nullptr);
        EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 1.0f);

        // The climbing sounds: 420 halfway through a cycle, 419 when a new one starts.
        EXPECT_GE(hero->CountPlayed(420), 1);
        EXPECT_GE(hero->CountPlayed(419), 1);
    }
}

TEST(CActor_HeroClimbTest, ClimbingCyclesPlayTheirSoundsAtTheStartAndHalfway)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        SWallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        for (bool fast : {false, true})
        {
            s.Cling(static_cast<float>(WALL_AT[0]), 100.0f);
            hero->m_Played.clear();
            s.Hold(KEY_UP);
            if (fast)
                s.Hold(KEY_ATTACK);
            // The clip is 600 ms; with attack it runs at twice the rate, and the middle is at 600 / (2 x rate).
            const int rate = fast ? 2 : 1;
            const int half = 600 / (2 * rate);
            int lastTime = -1;
            for (int i = 0; i < 12 && hero->m_nSubState == 0; ++i)
            {
                const size_t before = hero->m_Played.size();
                const int cur = hero->m_nCurAnim;
                const bool ended = hero->m_nCurAnim == 65 && hero->m_nAnimTime + s.FrameMs() * rate >= 600;
                s.Frame();
                std::vector<int> now;
                for (size_t k = before; k < hero->m_Played.size(); ++k)
                    now.push_back(hero->m_Played[k].second);
                const bool played419 = std::find(now.begin(), now.end(), 419) != now.end();
                const bool played420 = std::find(now.begin(), now.end(), 420) != now.end();
                EXPECT_EQ(played419, cur == 65 && ended) << "frame " << i;
                // 420 in the frame the clip time first reaches the middle of the cycle.
                const bool crossed = hero->m_nCurAnim == 65 && hero->m_nAnimTime >= half && lastTime < half;
                EXPECT_EQ(played420, crossed) << "frame " << i << " time " << hero->m_nAnimTime;
                lastTime = hero->m_nAnimTime;
            }
            s.Release(KEY_UP);
            s.Release(KEY_ATTACK);
            s.Frame();
            EXPECT_EQ(hero->m_nCurAnim, 64) << "letting go of the keys clings at once";
        }
    }
}

TEST(CActor_HeroClimbTest, SidewaysStepsFollowTheKeysAndAStepOutOfTheSpanIsDroppedWhole)
{
    struct SCase
    {
        std::vector<int> Keys;
        float X;        //!< where the hero clings
        int Anim;       //!< the clip restarted
        float Side;     //!< the step along the wall's quarter turn (+x is its negative), in units of f
        float Up;       //!< the climb, in units of f
        float Rate;
    };
    const float centre = static_cast<float>(WALL_AT[0]);
    // The wall faces +z: its quarter turn points along -x, so the right key moves towards -x. Its ends lie at
    // x -700 and -1300, 600 apart.
    const SCase cases[] = {
        {{KEY_LEFT}, centre, 79, -20.0f, 0.0f, 1.0f},
        {{KEY_RIGHT}, centre, 80, 20.0f, 0.0f, 1.0f},
        {{KEY_LEFT, KEY_ATTACK}, centre, 79, -40.0f, 0.0f, 2.0f},
        {{KEY_RIGHT, KEY_ATTACK}, centre, 80, 40.0f, 0.0f, 2.0f},
        {{KEY_UP, KEY_LEFT}, centre, 65, -20.0f, 40.0f, 1.0f},
        {{KEY_DOWN, KEY_RIGHT}, centre, 66, 20.0f, -40.0f, 1.0f},
        {{KEY_UP, KEY_RIGHT, KEY_ATTACK}, centre, 65, 40.0f, 80.0f, 2.0f},
        // 100 off the wall's line the span reaches 591.6 along x from either end: near the end B (x -1300) a step
        // on beyond it is dropped, one back is taken; near the end A (x -700) the same the other way.
        {{KEY_RIGHT}, -1290.0f, 80, 0.0f, 0.0f, 1.0f},
        {{KEY_LEFT}, -1290.0f, 79, -20.0f, 0.0f, 1.0f},
        {{KEY_LEFT}, -710.0f, 79, 0.0f, 0.0f, 1.0f},
        {{KEY_RIGHT}, -710.0f, 80, 20.0f, 0.0f, 1.0f},
    };
    for (int mode : {1, 0})
    {
        SWallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        const float f = s.F();
        for (const SCase& c : cases)
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + " x " + std::to_string(c.X) + " anim " +
                         std::to_string(c.Anim));
            s.Cling(c.X, 800.0f);
            s.Frame(); // settle the position the move starts from
            const float x = hero->m_vPos.X;
            for (int k : c.Keys)
                s.Hold(k);
            s.Frame();
            for (int k : c.Keys)
                s.Release(k);
            ASSERT_EQ(hero->m_nState, HERO_STATE_CLIMBWALL);
            EXPECT_EQ(hero->m_nCurAnim, c.Anim);
            EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, c.Rate);
            // The step is along -x for a positive side (16-bit sine table: within a hundredth).
            EXPECT_NEAR(hero->m_vPos.X, x - c.Side * f, 0.01f);
            EXPECT_FLOAT_EQ(hero->m_fBodyY, 800.0f + c.Up * f);
            EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.0f);
        }
    }
}

TEST(CActor_HeroClimbTest, ClimbingDownEndsInWaitExactlyAtTheGroundWithTheFramesSideStepStillTaken)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        SWallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        const float f = s.F();
        s.Cling(static_cast<float>(WALL_AT[0]), 150.0f);
        s.Frame();
        const float ground = hero->m_vPos.Y;
        s.Hold(KEY_DOWN);
        s.Hold(KEY_LEFT);
        float body = hero->m_fBodyY;
        int frames = 0;
        while (hero->m_nState == HERO_STATE_CLIMBWALL && frames++ < 40)
        {
            const float x = hero->m_vPos.X;
            s.Frame();
            body -= 40.0f * f;
            EXPECT_NEAR(hero->m_vPos.X, x + 20.0f * f, 0.01f) << "left moves towards +x, also in the last frame";
            if (hero->m_nState == HERO_STATE_CLIMBWALL)
                EXPECT_FLOAT_EQ(hero->m_fBodyY, body);
        }
        s.Release(KEY_DOWN);
        s.Release(KEY_LEFT);
        ASSERT_EQ(hero->m_nState, HERO_STATE_WAIT);
        EXPECT_LE(body, ground + 10.0f);
        EXPECT_GT(body + 40.0f * f, ground + 10.0f);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, ground);
        EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 1.0f);
    }
}

TEST(CActor_HeroClimbTest, TheEntryTestsLimits)
{
    struct SCase
    {
        const char* What;
        float X;
        float FootY;
        int JumpFrames; //!< -1: standing in Wait
        bool Taken[2];  //!< frame mode 0, 1
    };
    const float top = TOP;
    const SCase cases[] = {
        {"standing, below the top less 550", -1000.0f, 0.0f, -1, {true, true}},
        {"the foot at the top less 550", -1000.0f, top - 550.0f, -1, {false, false}},
        {"the foot just below it", -1000.0f, top - 551.0f, -1, {true, true}},
        // 100 off the wall's line (z -900 against -800) the span reaches sqrt(600^2 - 100^2) = 591.6 from either
        // end along x.
        {"within the span near the end B", -1291.0f, 0.0f, -1, {true, true}},
        {"past the span near the end B", -1292.0f, 0.0f, -1, {false, false}},
        {"within the span near the end A", -709.0f, 0.0f, -1, {true, true}},
        {"past the span near the end A", -708.0f, 0.0f, -1, {false, false}},
        {"five frames into a jump", -1000.0f, 500.0f, 5, {false, false}},
        {"six frames into a jump", -1000.0f, 500.0f, 6, {true, false}},
        {"ten frames into a jump", -1000.0f, 500.0f, 10, {true, false}},
        {"eleven frames into a jump", -1000.0f, 500.0f, 11, {true, true}},
    };
    for (int mode : {1, 0})
    {
        SWallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + ", mode " + std::to_string(mode));
            s.HoldHero(vector3df(c.X, 0.0f, -900.0f), vector3df(0, 0, 1));
            hero->m_pClimbWall = nullptr;
            if (c.JumpFrames >= 0)
            {
                hero->SetState(HERO_STATE_JUMP, 0, 0);
                hero->m_nStateFrames = c.JumpFrames;
            }
            hero->m_vFootPos.Y = c.FootY;
            const bool taken = hero->CheckClimbWall(s.wall);
            EXPECT_EQ(taken, c.Taken[mode]);
            EXPECT_EQ(hero->m_nState == HERO_STATE_CLIMBWALL, c.Taken[mode]);
            EXPECT_EQ(hero->m_pClimbWall, c.Taken[mode] ? s.wall : nullptr);
        }
        // Not another kind of actor, and not again while climbing.
        s.HoldHero(vector3df(-1000.0f, 0.0f, -900.0f), vector3df(0, 0, 1));
        hero->m_pClimbWall = nullptr;
        EXPECT_FALSE(hero->CheckClimbWall(s.rope));
        EXPECT_FALSE(hero->CheckClimbWall(nullptr));
        ASSERT_TRUE(hero->CheckClimbWall(s.wall));
        hero->m_States.clear();
        EXPECT_FALSE(hero->CheckClimbWall(s.wall));
        EXPECT_TRUE(hero->m_States.empty());
    }
}

TEST(CActor_HeroClimbTest, JumpingOffRaisesThePromptInItsFrameAndABlowShakesTheHeroOnTheWall)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        SWallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;

        // A blow on the wall: clip 10 once in sub-state 3, then clinging again; a second blow meanwhile is taken
        // without a change.
        s.Cling(static_cast<float>(WALL_AT[0]), 600.0f);
        ATTACK_PARAM hit = {};
        hit.Type = 1;
        hit.Damage = 10;
        EXPECT_EQ(hero->BeAttacked(&hit), 1);
        EXPECT_EQ(hero->m_nState, HERO_STATE_CLIMBWALL);
        EXPECT_EQ(hero->m_nSubState, 3);
        EXPECT_EQ(hero->m_nCurAnim, 10);
        EXPECT_EQ(hero->m_nHP, 90);
        hero->m_nInvincible = 0;
        EXPECT_EQ(hero->BeAttacked(&hit), 1);
        EXPECT_EQ(hero->m_nSubState, 3);
        int frames = 0;
        while (hero->m_nSubState == 3 && frames++ < 40)
            EXPECT_TRUE(s.PromptFrame());
        EXPECT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_nCurAnim, 64);

        // The jump button: Jump, the prompt still raised in that frame.
        s.Hold(KEY_JUMP);
        EXPECT_TRUE(s.PromptFrame());
        s.Release(KEY_JUMP);
        EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_FALSE(s.PromptFrame());
    }
}

TEST(CActor_HeroClimbTest, AWallGoneUnderTheHeroDropsHimOrLeavesHimStanding)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        SWallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CTestHero* hero = s.hero;
        for (float bodyY : {900.0f, 5.0f})
        {
            // A wall of the actors manager's run-time actors, switched off: the manager deletes it in its update.
            auto* gone = s.AddRunTimeActor(new CActor_ClimbWall());
            gone->m_nType = 106;
            gone->m_vPos = s.wall->m_vPos;
            gone->m_nAngleY = s.wall->m_nAngleY;
            gone->m_fHeight = TOP;
            gone->m_vLeftEnd = s.wall->m_vLeftEnd;
            gone->m_vRightEnd = s.wall->m_vRightEnd;
            s.Cling(static_cast<float>(WALL_AT[0]), bodyY);
            hero->m_pClimbWall = gone;
            hero->m_pLastAttacker = gone;
            gone->SetActive(false);
            // The manager deletes it after the hero's update; the hero finds it gone in his next frame.
            s.Frame();
            EXPECT_EQ(hero->m_pLastAttacker, nullptr) << "deleted: every pointer to it cleared";
            EXPECT_EQ(hero->m_pClimbWall, nullptr);
            s.Frame();
            if (bodyY > 100.0f)
            {
                EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
                EXPECT_EQ(hero->m_nSubState, 1);
                EXPECT_EQ(hero->m_nCurAnim, 12);
            }
            else
            {
                EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
            }
            EXPECT_EQ(hero->m_pClimbWall, nullptr);
        }
    }
}

} // namespace
