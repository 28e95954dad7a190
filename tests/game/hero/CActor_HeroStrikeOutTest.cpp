// The hero struck away by a heavy blow, on the hero's small stage in both frame modes: he flies up and back from
// where the blow came (not along his facing), falls with half gravity no faster than the jump speed, lands into the
// landing clip at twice the rate, slides back 40 a 1/15 s and waits once the clip has ended; the body keeps its height
// when struck in the air, and the direction is taken to 16 bits.
#include "tests/game/hero/HeroStage.h"

#include "game/common/CVectorHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using hero_test::CHeroStage;
using hero_test::SHeroStageOptions;
using irr::core::vector3df;

//! The flight's height as the state is written: the body rises by the speed (times r in frame mode 1), the speed
//! falls by g times the gravity constant while rising and by half of that while falling, never below the jump speed
//! downwards.
struct SFlightModel
{
    float Body;
    float Speed;
    void Step(float f, bool mode1, float gravity, float fastest)
    {
        const float g = mode1 ? 2.0f * f : f;
        Body += mode1 ? ((2.0f * f - 1.0f) * 0.8f + 1.0f) * Speed : Speed;
        if (Speed > 0.0f)
            Speed -= g * gravity;
        else
            Speed += g * gravity * -0.5f;
        if (Speed < -fastest)
            Speed = -fastest;
    }
};

TEST(CActor_HeroStrikeOutTest, TheHeroFliesBackFromTheBlowFallsWithHalfGravityAndSlidesBackOnLanding)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        SHeroStageOptions o;
        o.Mode = mode;
        CHeroStage s(o);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Hero* hero = s.hero;
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_WAIT);
        const float f = static_cast<float>(s.FrameMs()) / CActor_Hero::TIME_UNIT;
        // The blow comes from +x while he faces -z: he is carried towards -x.
        const int dir = CVectorHelper::DegreeFromCoordinate(1.0f, 0.0f);
        const int facing = hero->m_nFacing;
        hero->SetState(HERO_STATE_STRIKEOUT, dir, 0);
        ASSERT_EQ(hero->m_nState, HERO_STATE_STRIKEOUT);
        EXPECT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_nStrikeDir, dir);
        EXPECT_EQ(hero->m_nCurAnim, 16);
        EXPECT_TRUE(hero->m_bAnimLoop);
        EXPECT_FLOAT_EQ(hero->m_fVSpeed, hero->m_fConst[CActor_Hero::CONST_JUMP_SPEED]);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, hero->m_vPos.Y);

        const float gravity = hero->m_fConst[10];
        const float fastest = hero->m_fConst[CActor_Hero::CONST_JUMP_SPEED];
        SFlightModel model{hero->m_fBodyY, hero->m_fVSpeed};
        const vector3df back = CVectorHelper::Vec3FromDegreeAndLen(-hero->m_fConst[0] * f, dir);
        bool sawFalling = false;
        int frames = 0;
        while (hero->m_nSubState == 0 && frames < 400)
        {
            const vector3df before = hero->m_vPos;
            model.Step(f, mode == 1, gravity, fastest);
            s.Frame();
            ++frames;
            if (hero->m_nSubState != 0)
                break;
            ASSERT_EQ(hero->m_nState, HERO_STATE_STRIKEOUT);
            EXPECT_FLOAT_EQ(hero->m_fBodyY, model.Body);
            EXPECT_FLOAT_EQ(hero->m_fVSpeed, model.Speed);
            sawFalling = sawFalling || model.Speed < 0.0f;
            EXPECT_NEAR(hero->m_vPos.X - before.X, back.X, 0.01f);
            EXPECT_NEAR(hero->m_vPos.Z - before.Z, back.Z, 0.01f);
            EXPECT_EQ(hero->m_nFacing, facing);
        }
        ASSERT_LT(frames, 400);
        EXPECT_TRUE(sawFalling);
        EXPECT_GT(hero->m_vPos.X, -4000.0f); // still over the plain
        EXPECT_LT(hero->m_vPos.X, -100.0f);

        // Landed: the body on the ground, the landing clip at twice the rate, sliding back 40 a 1/15 s.
        EXPECT_EQ(hero->m_nSubState, 1);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, hero->m_vPos.Y);
        EXPECT_EQ(hero->m_nCurAnim, 33);
        EXPECT_FALSE(hero->m_bAnimLoop);
        EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 2.0f);
        const vector3df slide = CVectorHelper::Vec3FromDegreeAndLen(-40.0f * f, dir);
        // The landing clip of the test bank lasts 500 ms: 250 at twice the rate.
        const int landFrames = (250 + s.FrameMs() - 1) / s.FrameMs();
        for (int i = 0; i < landFrames - 1; ++i)
        {
            const vector3df before = hero->m_vPos;
            s.Frame();
            ASSERT_EQ(hero->m_nState, HERO_STATE_STRIKEOUT) << "landing frame " << i;
            EXPECT_NEAR(hero->m_vPos.X - before.X, slide.X, 0.01f);
            EXPECT_NEAR(hero->m_vPos.Z - before.Z, slide.Z, 0.01f);
        }
        s.Frame();
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
        EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 1.0f);
        EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.0f);
    }
}

TEST(CActor_HeroStrikeOutTest, StruckInTheAirTheBodyKeepsItsHeightAndTheDirectionIsSixteenBits)
{
    struct SCase
    {
        const char* What;
        HERO_STATE From;
        float BodyY;
        float Want;
    };
    // From Wait the body starts on the ground; from a jump it goes on from where it is.
    const SCase cases[] = {{"from waiting", HERO_STATE_WAIT, 300.0f, 0.0f},
                           {"from a jump", HERO_STATE_JUMP, 300.0f, 300.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CHeroStage s;
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        CActor_Hero* hero = s.hero;
        hero->SetState(c.From, 0, 0);
        ASSERT_EQ(hero->m_nState, c.From);
        hero->m_fBodyY = c.BodyY;
        hero->SetState(HERO_STATE_STRIKEOUT, 0x14000 + 0x1234, 7);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, c.Want);
        EXPECT_EQ(hero->m_nStrikeDir, 0x4000 + 0x1234);
    }
}

} // namespace
