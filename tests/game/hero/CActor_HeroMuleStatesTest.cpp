// The companion hero's states: the countdown wait, jumps (held and let go, the boosted chain, the stomp), walking off
// an edge, what it stands on, the slide, and the blob shadow following the jump.
#include "tests/game/hero/MuleStage.h"

#include <gtest/gtest.h>

#include "game/camera/CGameCamera.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/scene/CEmptySceneNode.h"

#include <cmath>

using namespace mule_test;

namespace
{
SMuleStageOptions MuleInMode(int mode)
{
    SMuleStageOptions o;
    o.Mode = mode;
    return o;
}

//! An actor of a level type with a collision box of its own (centre, half height, half length along z; 400 across):
//! something to stand or land on.
struct SMuleBody
{
    SMuleBody(CMuleStage& stage, CActorBase* actor, int type, const vector3df& at, float halfY, float halfZ)
    {
        actor->m_nType = type;
        actor->m_vPos = at;
        // Its box counts while it takes part in the level, seen or not.
        actor->SetActive(true);
        actor->m_bNoCameraClip = 1;
        stage.Add(actor);
        geom = stage.m_pPhysics->AddOnePhysicsGeom(at, 0.0f, 3, 400.0f, halfY, halfZ);
        if (geom)
        {
            geom->m_pOwner = actor;
            geom->UpdateAABB();
        }
    }
    CM3DXPhysicsGeom* geom = nullptr;
};
} // namespace

TEST(CActor_HeroMuleStatesTest, PreWaitShowsTheHintThenRunsAfterTheCountdown)
{
    CMuleStage stage;
    CTestMule* mule = stage.mule;
    HUD hud;
    CGamePlay play;
    mule->m_pHUD = &hud;
    mule->m_pPlay = &play;
    // Set up again with the hint box there: hint 21 opens.
    mule->m_bReadyGoStarted = 0;
    mule->Initialize();
    EXPECT_EQ(hud.m_nHintType, 21);
    EXPECT_TRUE(hud.m_bHintAnimation);
    stage.Frames(3);
    EXPECT_EQ(mule->m_nState, HERO_STATE_PREWAIT) << "waits while the box is open";
    EXPECT_EQ(mule->m_fSpeed, 0.0f);
    // Closed: the ready hint 24 opens; closed again, the countdown starts.
    hud.StopRenderHintAnim();
    stage.Frame();
    EXPECT_EQ(hud.m_nHintType, 24);
    EXPECT_FALSE(mule->m_bReadyGoStarted);
    hud.StopRenderHintAnim();
    stage.Frame();
    EXPECT_TRUE(mule->m_bReadyGoStarted);
    EXPECT_TRUE(play.IsCountdownShowing());
    stage.Frames(5);
    EXPECT_EQ(mule->m_nState, HERO_STATE_PREWAIT) << "waits while the countdown runs";
    play.m_bReadyGo = 0;
    stage.Frame();
    EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
    EXPECT_EQ(play.GetSlowDownFactor(), 1.0f);
}

TEST(CActor_HeroMuleStatesTest, IdleClipsComeAfterFourSecondsInWait)
{
    CMuleStage stage;
    CTestMule* mule = stage.mule;
    stage.Frame({KEY_MANUAL}); // manual run: it stands in Wait without up
    stage.Frames(2);
    ASSERT_EQ(mule->m_nState, HERO_STATE_WAIT);
    ASSERT_EQ(mule->m_nCurAnim, 0);
    // The idle clip's clock passes 3999.9998 ms at 4020 ms, 134 frames of 30 ms after it started.
    int frames = 0;
    while (mule->m_nCurAnim == 0 && frames < 200)
    {
        stage.Frame();
        ++frames;
    }
    EXPECT_EQ(mule->m_nCurAnim, 1);
    EXPECT_EQ(frames, 133);
    // The variation plays once (1500 ms), then the idle clip loops again.
    stage.Frames(1500 / 30);
    EXPECT_EQ(mule->m_nCurAnim, 0);
}

TEST(CActor_HeroMuleStatesTest, HoldingJumpMakesTheRiseLast)
{
    // (mode, jump held, frames in the rise): the held rise loses constant 11 x 0.7 a frame, the free one constant
    // 10 x the factor x 1.4 (mode 1) or constant 10 x the factor (mode 0); it ends below constant 16. The press's
    // own frame counts as held.
    struct SCase
    {
        int Mode;
        bool Held;
        int Rise;
    };
    const SCase cases[] = {{1, true, 10}, {1, false, 5}, {0, true, 6}, {0, false, 3}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << (c.Held ? " held" : " free"));
        CMuleStage stage(MuleInMode(c.Mode));
        CTestMule* mule = stage.mule;
        stage.Frames(3);
        mule->m_Played.clear();
        stage.Frame({KEY_JUMP});
        ASSERT_EQ(mule->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(mule->CountPlayed(324), 1);
        int rise = 1;
        float top = mule->m_fBodyY;
        if (!c.Held)
            stage.Frame({}, {KEY_JUMP}), ++rise;
        while (mule->m_nSubState == 0 && rise < 50)
        {
            top = mule->m_fBodyY;
            stage.Frame();
            ++rise;
        }
        EXPECT_EQ(rise, c.Rise);
        EXPECT_GT(top, 0.0f);
        EXPECT_EQ(mule->m_nSubState, 1);
        EXPECT_EQ(mule->m_nCurAnim, 12);
        // Down again: the landing clip, a puff asked once, then the run.
        bool landed = false;
        for (int i = 0; i < 200 && mule->m_nState == HERO_STATE_JUMP; ++i)
        {
            stage.Frame({}, {KEY_JUMP});
            if (mule->m_nState == HERO_STATE_JUMP && mule->m_nSubState == 3)
            {
                landed = true;
                EXPECT_EQ(mule->m_nCurAnim, 14);
                EXPECT_EQ(mule->m_fBodyY, 0.0f);
            }
            EXPECT_GE(mule->m_fVSpeed, -mule->m_fConst[8]);
        }
        EXPECT_TRUE(landed);
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
    }
}

TEST(CActor_HeroMuleStatesTest, BoostedJumpsChainWithin3000Ms)
{
    // (real ms since the last boosted-jump frame, count, clip, fixed scale): more than 3000 ms starts a new chain.
    struct SStep
    {
        unsigned int Gap;
        int Count, Anim;
        bool Scale;
    };
    const SStep steps[] = {
        {5000, 1, 11, false}, {3000, 2, 23, true}, {2999, 3, 24, true}, {100, 4, 11, false},
        {3001, 1, 11, false}, {0, 2, 23, true},
    };
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CMuleStage stage(MuleInMode(mode));
        CTestMule* mule = stage.mule;
        CGameCamera camera;
        CGamePlay play;
        stage.m_BG.m_pCamera = &camera;
        mule->m_pPlay = &play;
        irr::scene::CEmptySceneNode* light = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(1);
        light->setVisible(false);
        mule->m_pLightNode = light;
        stage.Frames(3);
        for (const SStep& s : steps)
        {
            SCOPED_TRACE(testing::Message() << "count " << s.Count);
            mule->m_nClock = mule->m_nBoostJumpTime + s.Gap;
            camera.m_bSwingOn = 0;
            mule->SetState(HERO_STATE_JUMP, 1, 0);
            EXPECT_EQ(mule->m_nBoostJumpCount, s.Count);
            EXPECT_EQ(mule->m_nCurAnim, s.Anim);
            EXPECT_EQ(mule->m_bAnimLoop, 1);
            EXPECT_EQ(mule->m_bBoostJumpScale, s.Scale ? 1 : 0);
            EXPECT_EQ(mule->m_fSpeed, 120.0f);
            EXPECT_FLOAT_EQ(mule->GetCurFrameUseTimeScaleFactor(),
                            s.Scale ? (mode == 1 ? 0.9f : 1.2f) : stage.FrameMs() / 66.666664f);
            // The top of the arc: slow motion and the camera's swing for the chained ones, the light on the third.
            bool topSeen = false;
            for (int i = 0; i < 300 && mule->m_nState == HERO_STATE_JUMP; ++i)
            {
                const int sub = mule->m_nSubState;
                stage.Frame();
                if (sub == 1 && !topSeen)
                {
                    topSeen = true;
                    EXPECT_EQ(camera.m_bSwingOn, s.Scale ? 1 : 0);
                    EXPECT_EQ(play.GetSlowDownFactor(), s.Scale ? 9.0f : 1.0f);
                    EXPECT_EQ(light->isVisible(), s.Count == 3);
                    EXPECT_EQ(mule->m_bBoostJumpScale, 0);
                    if (s.Scale)
                    {
                        EXPECT_EQ(camera.m_nSwingTime, 250);
                        EXPECT_EQ(camera.m_nSwingHold, 1000);
                    }
                }
                if (mule->m_bBoostJump && mule->m_nState == HERO_STATE_JUMP)
                    EXPECT_EQ(mule->m_nBoostJumpTime, mule->m_nClock) << "each boosted frame keeps the real time";
            }
            EXPECT_TRUE(topSeen);
            EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
            EXPECT_FALSE(light->isVisible()) << "the light goes on landing";
            EXPECT_EQ(play.GetSlowDownFactor(), 1.0f);
        }
        stage.m_BG.m_pCamera = nullptr;
    }
}

TEST(CActor_HeroMuleStatesTest, WalkingOffTheDropFalls)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SMuleStageOptions o = MuleInMode(mode);
        o.Z = DROP_Z + 150;
        CMuleStage stage(o);
        CTestMule* mule = stage.mule;
        stage.Frame();
        float before = mule->m_vPos.Y;
        for (int i = 0; i < 10 && mule->m_nState == HERO_STATE_RUN; ++i)
        {
            before = mule->m_vPos.Y;
            stage.Frame();
        }
        ASSERT_EQ(mule->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(before, 0.0f);
        EXPECT_EQ(mule->m_nSubState, 1);
        EXPECT_EQ(mule->m_fVSpeed, 0.0f);
        EXPECT_EQ(mule->m_fBodyY, 0.0f);
        EXPECT_EQ(mule->m_nCurAnim, 12);
        EXPECT_EQ(mule->m_vPos.Y, -DROP_DEPTH);
        for (int i = 0; i < 200 && mule->m_nState == HERO_STATE_JUMP; ++i)
            stage.Frame();
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
        EXPECT_EQ(mule->m_fBodyY, -DROP_DEPTH);
    }
}

TEST(CActor_HeroMuleStatesTest, StandsOnlyOnCarriagesAndPlatforms)
{
    // (level type under it, whether it stands on it): only types 108 and 37 carry the mule on the ground.
    const std::pair<int, bool> cases[] = {{108, true}, {37, true}, {50, false}, {176, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        SMuleStageOptions o;
        CMuleStage stage(o);
        CTestMule* mule = stage.mule;
        // Its top 10 above the ground from z -400 on.
        SMuleBody body(stage, new CActorBase(), c.first, vector3df(0, -110, -800), 120.0f, 400.0f);
        ASSERT_NE(body.geom, nullptr);
        stage.Frames(12);
        ASSERT_LT(mule->m_vPos.Z, -500.0f);
        EXPECT_EQ(mule->m_vPos.Y, 10.0f);
        EXPECT_EQ(mule->m_pStandActor != nullptr, c.second);
        EXPECT_EQ(mule->m_nGroundKind, 0) << "the mule keeps no ground kind";
    }
}

TEST(CActor_HeroMuleStatesTest, LandingOnAnEnemyStompsItAndBounces)
{
    for (bool attackable : {true, false})
    {
        SCOPED_TRACE(attackable);
        CMuleStage stage;
        CTestMule* mule = stage.mule;
        auto* enemy = new hero_test::CTargetActor();
        enemy->m_bAttackable = attackable;
        stage.Frames(2);
        // The enemy's box (150 high) begins 500 ahead, where the mule is well up in its arc.
        SMuleBody body(stage, enemy, 60, mule->m_vPos + vector3df(0, 0, -2000), 150.0f, 1500.0f);
        ASSERT_NE(body.geom, nullptr);
        stage.Frame({KEY_JUMP});
        mule->m_States.clear();
        for (int i = 0; i < 100 && mule->m_States.empty(); ++i)
            stage.Frame({}, {KEY_JUMP});
        ASSERT_FALSE(mule->m_States.empty());
        EXPECT_EQ(mule->m_States[0].State, HERO_STATE_JUMP);
        EXPECT_EQ(mule->m_States[0].A, 0);
        EXPECT_EQ(mule->m_States[0].B, 1);
        EXPECT_EQ(mule->m_pStandActor, enemy);
        EXPECT_EQ(enemy->m_nHits, attackable ? 1 : 0);
        if (attackable)
        {
            EXPECT_EQ(enemy->m_nLastType, 3);
            EXPECT_EQ(enemy->m_nLastDamage, 25);
        }
        EXPECT_EQ(mule->m_nSubState, 0) << "the bounce rises again";
    }
}

TEST(CActor_HeroMuleStatesTest, SlideLoopsUntilItsTimeOrKey1AndEndsInTheRun)
{
    // (mode, frames before key 1 is held (-1: never), frame the end clip starts, frame the run comes back): the
    // loop starts after 15 (7) frames at rate 0.7 and is asked to end after 80 (40) frames or by key 1; the end
    // clip waits for the loop clip to come round (600 ms at 0.7: 21 or 42 ms a frame).
    struct SCase
    {
        int Mode, KeyAt, EndAt, RunAt;
    };
    const SCase cases[] = {{1, -1, 102, 116}, {1, 20, 45, 59}, {0, -1, 51, 58}, {0, 10, 23, 30}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " key at " << c.KeyAt);
        CMuleStage stage(MuleInMode(c.Mode));
        CTestMule* mule = stage.mule;
        stage.Frames(3);
        mule->m_Played.clear();
        mule->SetState(HERO_STATE_SLIDE, 0, 0);
        EXPECT_EQ(mule->m_nCurAnim, 16);
        EXPECT_EQ(mule->m_bSliding, 1);
        EXPECT_EQ(mule->m_nSideSpeed, 0);
        EXPECT_EQ(mule->CountPlayed(327), 1);
        int endAt = -1, runAt = -1;
        for (int frame = 1; frame <= 200 && runAt < 0; ++frame)
        {
            if (frame == c.KeyAt)
                stage.Frame({KEY_ATTACK});
            else
                stage.Frame();
            if (mule->m_nSlideFrames == (c.Mode == 1 ? 16 : 8) && mule->m_nSlideStep == 1)
            {
                EXPECT_EQ(mule->m_nCurAnim, 20);
                EXPECT_FLOAT_EQ(mule->m_fAnimSpeed, 0.7f);
            }
            if (endAt < 0 && mule->m_nCurAnim == 17)
                endAt = frame;
            if (mule->m_nState == HERO_STATE_RUN)
                runAt = frame;
        }
        EXPECT_EQ(endAt, c.EndAt);
        EXPECT_EQ(runAt, c.RunAt);
        EXPECT_EQ(mule->m_bSliding, 0);
        EXPECT_EQ(mule->m_nSlideFrames, 0);
        EXPECT_EQ(mule->m_fAnimSpeed, 1.5f) << "the run clip's rate follows the side speed again";
    }
}

TEST(CActor_HeroMuleStatesTest, BlobShadowShrinksWithTheJumpAndNeverMirrors)
{
    // (height of the body above the ground, scale): 1.6 x (1 - h / 2000), and nothing (not a mirror) above 2000.
    const std::pair<float, float> cases[] = {{0.0f, 1.6f}, {500.0f, 1.2f}, {1000.0f, 0.8f}, {2000.0f, 0.0f},
                                             {2600.0f, 0.0f}};
    CMuleStage stage;
    CTestMule* mule = stage.mule;
    auto* shadow = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(2);
    mule->m_pShadowNode = shadow;
    stage.Frames(2);
    EXPECT_FLOAT_EQ(shadow->getScale().X, 1.6f) << "standing";
    mule->m_nState = HERO_STATE_JUMP;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        mule->m_fBodyY = mule->m_vPos.Y + c.first;
        mule->UpdateRotateAndPosition();
        EXPECT_NEAR(shadow->getScale().X, c.second, 1e-5f);
        EXPECT_NEAR(shadow->getScale().Z, c.second, 1e-5f);
        EXPECT_FLOAT_EQ(shadow->getPosition().Y, mule->m_vPos.Y + 20.0f);
    }
    // On a slope it lies along the ground: (0, 1, 0) turned onto (-nx, ny, -nz).
    mule->m_vGroundNormal.set(0.6f, 0.8f, 0.0f);
    mule->UpdateRotateAndPosition();
    const vector3df up = shadow->getRotation() * vector3df(0, 1, 0);
    EXPECT_NEAR(up.X, -0.6f, 1e-5f);
    EXPECT_NEAR(up.Y, 0.8f, 1e-5f);
    // Upside down: half a turn about z.
    mule->m_vGroundNormal.set(0.0f, -1.0f, 0.0f);
    mule->UpdateRotateAndPosition();
    const vector3df down = shadow->getRotation() * vector3df(0, 1, 0);
    EXPECT_NEAR(down.Y, -1.0f, 1e-5f);
}
