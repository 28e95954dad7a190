// Black balls made through the actor manager on a content-built stage with the real hero, in both frame modes: a ball
// falls from 1600 above its point, lands 200 above the ground (above its point where there is no ground), grows from
// 0.9 to 2.5 and rolls after the hero 35 an update, shrinking until it is gone; touching him it hurts him once, knocks
// him away from it (only outside a cinematic) and shrinks out; normal balls stand still in a cinematic while the bomb
// falls on, and the bomb bursts halfway to the camera where it lands; a pausing ball rolls again after 1500 ms.
#include "tests/game/bosses/final/BlackMagicStage.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace black_ball_tests
{
namespace
{

using black_magic_stage::CBlackMagicStage;
using irr::core::vector3df;

constexpr float kUnit = 66.666664f;

float Factor(int ms)
{
    return static_cast<float>(ms) / kUnit;
}

//! Updates of a fall from start by step an update until the height is below limit.
int FallUpdates(float start, float step, float limit)
{
    float y = start;
    int k = 0;
    do
    {
        y -= step;
        ++k;
    } while (!(y < limit));
    return k;
}

//! Updates of growth from 0.9 by 0.06 f an update until the scale passes 2.5.
int GrowUpdates(float f)
{
    float s = 0.9f;
    int k = 0;
    do
    {
        s += 0.06f * f;
        ++k;
    } while (s <= 2.5f);
    return k;
}

//! The half size of the ball's body (its cylinder's box).
float BodyHalf(const CActor_BlackBall* ball)
{
    return ball->m_pPhysicsGeom ? (ball->m_pPhysicsGeom->m_Box.MaxEdge.X - ball->m_pPhysicsGeom->m_Box.MinEdge.X) / 2
                                : -1.0f;
}

TEST(CBlackBallTest, ABallFallsLandsAboveTheGroundGrowsAndRollsAfterTheHeroShrinkingUntilItIsGone)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CBlackMagicStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const int ms = s.FrameMs();
        const float f = Factor(ms);
        s.Stand(0.0f, -1800.0f);
        CActor_BlackBall* ball = s.MakeBall();
        ASSERT_NE(ball, nullptr);
        const vector3df point(300.0f, 50.0f, 200.0f);
        ball->InitForCreate(point, 1000.0f, false);
        EXPECT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_FALL);
        EXPECT_EQ(ball->m_vPos, point + vector3df(0.0f, 1600.0f, 0.0f));
        EXPECT_FLOAT_EQ(ball->m_fScale, 0.9f);
        EXPECT_FLOAT_EQ(ball->m_fSpeed, 35.0f);
        EXPECT_EQ(ball->m_bBomb, 0);
        EXPECT_EQ(ball->m_bNoCameraClip, 1);

        // The fall: 80 a 1/15 s down to 200 above the ground.
        const int fall = FallUpdates(1650.0f, 80.0f * f, 200.0f);
        s.Put(vector3df(0.0f, 0.0f, -1800.0f));
        for (int i = 0; i < fall - 1; ++i)
            s.Frame();
        EXPECT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_FALL);
        EXPECT_GT(ball->m_vPos.Y, 200.0f);
        s.Frame();
        ASSERT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_GROW);
        EXPECT_FLOAT_EQ(ball->m_vPos.Y, 200.0f);
        EXPECT_FLOAT_EQ(ball->m_vPos.X, point.X);
        EXPECT_FLOAT_EQ(ball->m_vPos.Z, point.Z);

        // The growth to 2.5, the body growing with it.
        const int grow = GrowUpdates(f);
        for (int i = 0; i < grow - 1; ++i)
        {
            s.Frame();
            ASSERT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_GROW) << "growing update " << i;
            EXPECT_NEAR(BodyHalf(ball), 250.0f * ball->m_fScale / 2.5f, 0.01f);
        }
        s.Frame();
        ASSERT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_ROLL);
        EXPECT_FLOAT_EQ(ball->m_fScale, 2.5f);
        EXPECT_EQ(ball->m_vPos, vector3df(point.X, 200.0f, point.Z)) << "it grows where it landed";

        // Rolling after a hero who keeps 600 away from it, turning about it: it goes 35 an update towards where he
        // is, keeps its height, shrinks 0.015 a 1/15 s and is gone below 0.5.
        int rolled = 0;
        float turn = 0.0f;
        float scale = 2.5f;
        while (ball->IsActivate() && rolled < 1000)
        {
            turn += 0.1f;
            const vector3df before = ball->m_vPos;
            const vector3df at = before + vector3df(600.0f * std::cos(turn), 0.0f, 600.0f * std::sin(turn));
            s.Put(vector3df(at.X, 0.0f, at.Z));
            s.Frame();
            ++rolled;
            scale -= 0.015f * f;
            EXPECT_FLOAT_EQ(ball->m_fScale, scale);
            if (!ball->IsActivate())
                break;
            ASSERT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_ROLL);
            EXPECT_NEAR(ball->m_vPos.X - before.X, 35.0f * std::cos(turn), 0.05f);
            EXPECT_NEAR(ball->m_vPos.Z - before.Z, 35.0f * std::sin(turn), 0.05f);
            EXPECT_FLOAT_EQ(ball->m_vPos.Y, 200.0f);
            EXPECT_NEAR(BodyHalf(ball), 250.0f * ball->m_fScale / 2.5f, 0.01f);
        }
        EXPECT_LT(rolled, 1000);
        EXPECT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_GONE);
        EXPECT_LT(ball->m_fScale, 0.5f);
        EXPECT_GE(ball->m_fScale + 0.015f * f, 0.5f) << "gone in the first update below 0.5";
        EXPECT_EQ(ball->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(s.hero->m_nHP, 100) << "it never touched him";
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
        // The manager lets it go an update later.
        s.Frames(2);
        EXPECT_TRUE(s.Spawned(10003).empty());
    }
}

TEST(CBlackBallTest, OverNoGroundTheBallLandsAboveThePointItWasDroppedOver)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CBlackMagicStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Stand(0.0f, -1800.0f);
        CActor_BlackBall* ball = s.MakeBall();
        ASSERT_NE(ball, nullptr);
        const vector3df point = black_magic_stage::NO_GROUND;
        ball->InitForCreate(point, 1000.0f, false);
        const int fall = FallUpdates(point.Y + 1600.0f, 80.0f * Factor(s.FrameMs()), point.Y + 200.0f);
        s.Frames(fall);
        ASSERT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_GROW) << "it lands instead of falling for good";
        EXPECT_FLOAT_EQ(ball->m_vPos.Y, point.Y + 200.0f);
        s.Frames(GrowUpdates(Factor(s.FrameMs())));
        EXPECT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_ROLL);
    }
}

TEST(CBlackBallTest, ARollingBallHurtsTheHeroOnceKnocksHimAwayFromItAndShrinksOut)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CBlackMagicStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const float f = Factor(s.FrameMs());
        s.Stand(-200.0f, -1000.0f);
        s.Frame();
        CActor_BlackBall* ball = s.MakeBall();
        ASSERT_NE(ball, nullptr);
        ball->InitForCreate(vector3df(0.0f, 0.0f, 0.0f), 1000.0f, false);
        const int hp = s.hero->m_nHP;
        vector3df heroAt;
        int frames = 0;
        while (ball->GetState() != CActor_BlackBall::BLACKBALL_HIT && ball->IsActivate() && frames < 2000)
        {
            heroAt = s.hero->m_vPos;
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_HIT);
        EXPECT_LT(s.hero->m_nHP, hp) << "hurt";
        const int hurt = s.hero->m_nHP;
        ASSERT_FALSE(s.hero->m_States.empty());
        const auto& knock = s.hero->m_States.back();
        EXPECT_EQ(knock.State, HERO_STATE_STRIKEOUT);
        EXPECT_EQ(knock.A, CVectorHelper::DegreeFromCoordinate(ball->m_vPos.X - heroAt.X, ball->m_vPos.Z - heroAt.Z));
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_STRIKEOUT);

        // It shrinks where it hit, 0.05 a 1/15 s, and is gone below 0.7; the hero flies away from it and is not hurt
        // again.
        const vector3df hitAt = ball->m_vPos;
        float scale = ball->m_fScale;
        const float gap = (s.hero->m_vPos - hitAt).getLength();
        while (ball->IsActivate())
        {
            s.Frame();
            scale -= 0.05f * f;
            EXPECT_FLOAT_EQ(ball->m_fScale, scale);
            EXPECT_EQ(ball->m_vPos, hitAt);
        }
        EXPECT_LT(scale, 0.7f);
        EXPECT_GE(scale + 0.05f * f, 0.7f);
        EXPECT_GT((s.hero->m_vPos - hitAt).getLength(), gap);
        EXPECT_EQ(s.hero->m_nHP, hurt);
    }
}

TEST(CBlackBallTest, TheBlowNeedsTheBodyOnAHeroWhoTakesBlowsAndKnocksHimOnlyOutsideACinematic)
{
    struct SCase
    {
        const char* What;
        float BallX;
        bool Invincible;
        bool Cinematic;
        int Hit;
        bool Knocked;
    };
    // The body at full size reaches 250 about the ball; the hero's hit box 200 to his sides.
    const SCase cases[] = {
        {"touching, in play", 300.0f, false, false, 1, true},
        {"touching, in a cinematic", 300.0f, false, true, 1, false},
        {"1000 away", 1000.0f, false, false, 0, false},
        {"touching a hero who takes no blows now", 300.0f, true, false, 0, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CBlackMagicStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        s.Stand(0.0f, 0.0f);
        s.Frame();
        CActor_BlackBall* ball = s.MakeBall();
        ASSERT_NE(ball, nullptr);
        ball->InitForCreate(vector3df(c.BallX, -1600.0f, 0.0f), 1000.0f, false);
        ball->m_vPos = vector3df(c.BallX, 100.0f, 0.0f);
        ball->UpdateRotateAndPosition();
        s.Cinematics()->m_bRun = c.Cinematic ? 1 : 0;
        if (c.Invincible)
            s.hero->m_nInvincible = 10;
        const int hp = s.hero->m_nHP;
        s.hero->m_States.clear();
        EXPECT_EQ(ball->CheckAttack(), c.Hit);
        EXPECT_EQ(s.hero->m_nHP < hp, c.Hit == 1);
        EXPECT_EQ(s.hero->m_nState == HERO_STATE_STRIKEOUT, c.Knocked);
        bool asked = false;
        for (const auto& r : s.hero->m_States)
            asked = asked || r.State == HERO_STATE_STRIKEOUT;
        EXPECT_EQ(asked, c.Knocked);
        s.Cinematics()->m_bRun = 0;
    }
}

TEST(CBlackBallTest, NormalBallsStandStillInACinematicWhileTheBombFallsOn)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CBlackMagicStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const float f = Factor(s.FrameMs());
        s.Stand(0.0f, -1800.0f);
        CActor_BlackBall* ball = s.MakeBall();
        CActor_BlackBall* bomb = s.MakeBall();
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(bomb, nullptr);
        ball->InitForCreate(vector3df(-500.0f, 0.0f, 0.0f), 10.0f, false);
        bomb->InitForCreate(vector3df(500.0f, 0.0f, 0.0f), 10.0f, true);
        EXPECT_FLOAT_EQ(bomb->m_fScale, 1.5f);
        s.Frames(3);
        s.Cinematics()->m_bRun = 1;
        const vector3df held = ball->m_vPos;
        const float bombY = bomb->m_vPos.Y;
        const int n = 5;
        s.Frames(n);
        EXPECT_EQ(ball->m_vPos, held);
        EXPECT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_FALL);
        float want = bombY;
        for (int i = 0; i < n; ++i)
            want -= 20.0f * f;
        EXPECT_FLOAT_EQ(bomb->m_vPos.Y, want) << "the bomb falls 20 a 1/15 s";
        s.Cinematics()->m_bRun = 0;
        s.Frame();
        EXPECT_FLOAT_EQ(ball->m_vPos.Y, held.Y - 80.0f * f) << "it falls on once the cinematic is over";
    }
}

//! The lava-bomb sprite the effects manager hands out next.
SSfx3DSprite* NextLavaBomb(CSpecialFXManager* fx)
{
    for (const CSpecialFXManager::SSpriteRange& r : CSpecialFXManager::s_SpriteRanges)
        if (r.Cursor == CSpecialFXManager::SPRITE_LAVA_BOMB)
        {
            const int cursor = fx->Get3DSpriteCursor(CSpecialFXManager::SPRITE_LAVA_BOMB);
            return fx->Get3DSprite(cursor < r.First || cursor > r.Last ? r.First : cursor);
        }
    return nullptr;
}

TEST(CBlackBallTest, TheBombFallsSlowlyAndEndsWhereItLandsWithTheBurstHalfwayToTheCamera)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CBlackMagicStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CSpecialFXManager* fx = s.LoadEffects();
        ASSERT_NE(fx, nullptr);
        s.Stand(0.0f, -1800.0f);
        CActor_BlackBall* bomb = s.MakeBall();
        ASSERT_NE(bomb, nullptr);
        const vector3df point(400.0f, 0.0f, 600.0f);
        bomb->InitForCreate(point, 10.0f, true);
        EXPECT_EQ(bomb->m_bBomb, 1);
        const int fall = FallUpdates(1600.0f, 20.0f * Factor(s.FrameMs()), 200.0f);
        s.Frames(fall - 1);
        ASSERT_EQ(bomb->GetState(), CActor_BlackBall::BLACKBALL_FALL);
        SSfx3DSprite* burst = NextLavaBomb(fx);
        ASSERT_NE(burst, nullptr);
        ASSERT_NE(burst->m_pNode, nullptr);
        EXPECT_FALSE(burst->m_pNode->isVisible());
        s.Frame();
        EXPECT_EQ(bomb->GetState(), CActor_BlackBall::BLACKBALL_GONE);
        EXPECT_FALSE(bomb->IsActivate());
        EXPECT_FLOAT_EQ(bomb->m_vPos.Y, 200.0f);
        EXPECT_FLOAT_EQ(burst->m_pNode->getScale().X, 1.8f);
        ASSERT_NE(burst->m_pTimeline, nullptr);
        EXPECT_FLOAT_EQ(burst->m_pTimeline->getScale(), 1.2f);
        EXPECT_FALSE(burst->m_pTimeline->getLoop());
        CGameCamera* camera = s.m_AI.GetGameCamera();
        ASSERT_NE(camera, nullptr);
        const vector3df landed(point.X, 200.0f, point.Z);
        const vector3df d = camera->GetCameraCinematicPos() - landed;
        const float length = d.getLength();
        ASSERT_GT(length, 0.0f);
        const vector3df want = landed + d / length * static_cast<float>(static_cast<int>(length) / 2);
        const vector3df got = burst->m_pNode->getPosition();
        EXPECT_NEAR(got.X, want.X, 0.01f);
        EXPECT_NEAR(got.Y, want.Y, 0.01f);
        EXPECT_NEAR(got.Z, want.Z, 0.01f);
        EXPECT_TRUE(burst->m_pNode->isVisible());
        EXPECT_FALSE(burst->m_bFinished);
        // Without a final boss on the stage nothing else happens: the bomb is let go an update later.
        s.Frames(2);
        EXPECT_TRUE(s.Spawned(10003).empty());
    }
}

TEST(CBlackBallTest, APausingBallRollsAgainAfter1500Ms)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CBlackMagicStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const int ms = s.FrameMs();
        s.Stand(0.0f, -1800.0f);
        CActor_BlackBall* ball = s.MakeBall();
        ASSERT_NE(ball, nullptr);
        ball->InitForCreate(vector3df(0.0f, -1400.0f, 0.0f), 1000.0f, false);
        ball->EnterState(CActor_BlackBall::BLACKBALL_PAUSE);
        // The update whose timer passes 1500 ms rolls on.
        const int wait = 1500 / ms + 1;
        s.Frames(wait - 1);
        EXPECT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_PAUSE);
        s.Frame();
        EXPECT_EQ(ball->GetState(), CActor_BlackBall::BLACKBALL_ROLL);
    }
}

} // namespace
} // namespace black_ball_tests
