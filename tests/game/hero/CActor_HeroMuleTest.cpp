// The companion hero: its set-up, the automatic run and its steering by keys and tilt, manual run, the speed-up,
// footsteps, hits, death and respawn, script hit points, the be-attack box, the skin's lean and the cinematic bank.
#include "tests/game/hero/MuleStage.h"

#include <gtest/gtest.h>

#include "game/flow/CAchievementManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/scene/CEmptySceneNode.h"

#include <cmath>
#include <limits>

using namespace mule_test;

namespace
{
float MuleFrameFactor(int mode)
{
    return (mode == 1 ? 30.0f : 60.0f) / 66.666664f;
}
} // namespace

TEST(CActor_HeroMuleTest, SetUpTakesTheRecordAndWaitsForReadyGo)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SMuleStageOptions o;
        o.Mode = mode;
        o.Properties = {70, 0, 0, 0, 0, 0, 25};
        CMuleStage stage(o);
        CTestMule* mule = stage.mule;
        ASSERT_TRUE(stage.m_bLoaded);
        EXPECT_EQ(mule->m_nState, HERO_STATE_PREWAIT);
        EXPECT_EQ(mule->m_nCurAnim, 0);
        EXPECT_TRUE(mule->IsMuleSlotLoaded(0));
        for (int slot : {1, 4, 11, 31})
            EXPECT_FALSE(mule->IsMuleSlotLoaded(slot)) << "entry " << slot << " loads on first use";
        EXPECT_EQ(mule->m_fRunSpeed, mode == 1 ? 200.0f : 180.0f);
        EXPECT_EQ(mule->m_nHP, 70);
        EXPECT_EQ(mule->PROPERTY_GET(0), 70);
        EXPECT_EQ(mule->m_bCompanion, 1);
        EXPECT_EQ(stage.m_Objects.m_bCompanion, 1);
        EXPECT_EQ(mule->m_nFormFlag, 1);
        EXPECT_TRUE(mule->IsHero());
        ASSERT_NE(mule->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(mule->m_pPhysicsGeom->m_pOwner, mule);
        EXPECT_FLOAT_EQ(mule->GetCurFrameUseTimeScaleFactor(), 0.0f) << "no frame time before the first frame";

        // Without a hint box the countdown starts at once; it is not running, so the run begins.
        stage.Frame();
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
        EXPECT_EQ(mule->m_nCurAnim, 4);
        EXPECT_TRUE(mule->m_bReadyGoStarted);
        EXPECT_FLOAT_EQ(mule->GetCurFrameUseTimeScaleFactor(), MuleFrameFactor(mode));
        // Its first step: the run speed by the frame's factor, straight along the heading (-z).
        for (int i = 0; i < 5; ++i)
        {
            const vector3df before = mule->m_vPos;
            stage.Frame();
            EXPECT_FLOAT_EQ(mule->m_fSpeed, mule->m_fRunSpeed * MuleFrameFactor(mode));
            EXPECT_NEAR(before.Z - mule->m_vPos.Z, mule->m_fSpeed, 1e-3f);
            EXPECT_FLOAT_EQ(mule->m_vPos.X, before.X);
            EXPECT_FLOAT_EQ(mule->m_vPos.Y, 0.0f);
        }
    }
}

TEST(CActor_HeroMuleTest, ScaleAndAZeroScale)
{
    // Without a scene the skin is absent: the scale is read but nothing is scaled, and nothing breaks.
    for (int scale : {0, 150})
    {
        SCOPED_TRACE(scale);
        SMuleStageOptions o;
        o.Properties = {100, scale, 0, 0, 0, 0, 25};
        CMuleStage stage(o);
        EXPECT_EQ(stage.mule->m_pSceneNode, nullptr);
        stage.Frames(3);
        EXPECT_EQ(stage.mule->m_nState, HERO_STATE_RUN);
    }
}

TEST(CActor_HeroMuleTest, KeysSteerSidewaysInSteps)
{
    // (mode, frames left or right held, side speed after the frame): the keys' speed is -6 x hold at least 30 (up
    // to hold 20), a fifth of it blended with a level tilt, then the frame's factor, truncated at each step.
    struct SCase
    {
        int Mode, Key, Frames, Side;
    };
    const SCase cases[] = {
        {1, KEY_LEFT, 1, -2},  {1, KEY_LEFT, 10, -5},   {1, KEY_LEFT, 25, -10}, {1, KEY_RIGHT, 1, 2},
        {1, KEY_RIGHT, 25, 10}, {0, KEY_LEFT, 1, -5},   {0, KEY_LEFT, 10, -10}, {0, KEY_LEFT, 25, -21},
        {0, KEY_RIGHT, 25, 21},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " key " << c.Key << " frames " << c.Frames);
        SMuleRunning run(c.Mode);
        CTestMule* mule = run.stage.mule;
        run.stage.Frame({c.Key});
        for (int i = 1; i < c.Frames; ++i)
            run.stage.Frame();
        EXPECT_EQ(mule->m_nSideSpeed, c.Side);
        EXPECT_FLOAT_EQ(mule->m_fSideHold, static_cast<float>(c.Frames > 20 ? 20 : c.Frames));
        EXPECT_FLOAT_EQ(mule->m_fRoll, 0.0f) << "a level device's tilt replaces the keys' roll";
        // The sideways step moves the body across the heading: left is -x.
        const float x = mule->m_vPos.X;
        run.stage.Frame();
        EXPECT_EQ(mule->m_vPos.X < x, c.Key == KEY_LEFT);
        // Let go: the hold is forgotten.
        run.stage.Frame({}, {c.Key});
        EXPECT_FLOAT_EQ(mule->m_fSideHold, 0.0f);
    }
}

TEST(CActor_HeroMuleTest, TiltSteersWithAClampedLean)
{
    // (mode, tilt in g, side speeds of the first three frames): tilt x 224 plus a fifth of the last speed, within
    // +-140, then the frame's factor; the roll is the tilt within +-0.7.
    struct SCase
    {
        int Mode;
        double Tilt;
        int Side[3];
        float Roll;
    };
    const SCase cases[] = {
        {1, 0.5, {50, 54, 54}, 0.5f},       {0, 0.5, {100, 118, 121}, 0.5f},   {1, 1.0, {63, 63, 63}, 0.7f},
        {0, -1.0, {-126, -126, -126}, -0.7f}, {1, -0.25, {-25, -27, -27}, -0.25f},
        {1, std::numeric_limits<double>::quiet_NaN(), {0, 0, 0}, 0.0f},
        {0, std::numeric_limits<double>::infinity(), {0, 0, 0}, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " tilt " << c.Tilt);
        SMuleRunning run(c.Mode);
        run.stage.Tilt(c.Tilt);
        for (int i = 0; i < 3; ++i)
        {
            run.stage.Frame();
            EXPECT_EQ(run.stage.mule->m_nSideSpeed, c.Side[i]) << "frame " << i;
            EXPECT_FLOAT_EQ(run.stage.mule->m_fRoll, c.Roll);
        }
    }
}

TEST(CActor_HeroMuleTest, ManualRunTogglesAndStopsWithoutUp)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SMuleRunning run(mode);
        CTestMule* mule = run.stage.mule;
        run.stage.Tilt(0.5);
        run.stage.Frame({KEY_MANUAL}, {});
        EXPECT_EQ(mule->m_bManualRun, 1);
        // No up held: it stands, in the same frame.
        EXPECT_EQ(mule->m_nState, HERO_STATE_WAIT);
        EXPECT_EQ(mule->m_fSpeed, 0.0f);
        run.stage.Frame({}, {KEY_MANUAL});
        EXPECT_EQ(mule->m_nState, HERO_STATE_WAIT);
        // Up held: the full run speed without the frame's factor, and no sideways speed whatever the tilt.
        run.stage.Frame({KEY_UP});
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
        EXPECT_EQ(mule->m_fSpeed, mule->m_fRunSpeed);
        EXPECT_EQ(mule->m_nSideSpeed, 0);
        const float z = mule->m_vPos.Z;
        run.stage.Frame();
        EXPECT_NEAR(z - mule->m_vPos.Z, mule->m_fRunSpeed, 1e-3f);
        run.stage.Frame({}, {KEY_UP});
        EXPECT_EQ(mule->m_nState, HERO_STATE_WAIT);
        // A second press turns it off: the automatic run comes back with up let go.
        run.stage.Frame({KEY_MANUAL});
        EXPECT_EQ(mule->m_bManualRun, 0);
        run.stage.Frame({KEY_UP}, {KEY_MANUAL});
        run.stage.Frame({}, {KEY_UP});
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
        EXPECT_FLOAT_EQ(mule->m_fSpeed, mule->m_fRunSpeed * MuleFrameFactor(mode));
    }
}

TEST(CActor_HeroMuleTest, SpeedUpLasts3500MsAndRestartsOnASecondBread)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SMuleRunning run(mode);
        CTestMule* mule = run.stage.mule;
        const int ms = run.stage.FrameMs();
        mule->SpeedUp();
        EXPECT_EQ(mule->m_fRunSpeed, 290.0f);
        EXPECT_EQ(mule->CountPlayed(329), 1);
        // The window counts frame time and ends once past 3500 ms.
        const int last = 3500 / ms; // the last frame still inside (3500 counts as inside)
        run.stage.Frames(last - 1);
        EXPECT_EQ(mule->m_fRunSpeed, 290.0f);
        // A second bread now restarts the window.
        mule->SpeedUp();
        run.stage.Frames(last);
        EXPECT_EQ(mule->m_fRunSpeed, 290.0f);
        EXPECT_EQ(mule->m_bSpeedUp, 1);
        run.stage.Frame();
        EXPECT_EQ(mule->m_fRunSpeed, mode == 1 ? 200.0f : 180.0f);
        EXPECT_EQ(mule->m_bSpeedUp, 0);
        EXPECT_EQ(mule->m_nSpeedUpTime, 0);
    }
}

TEST(CActor_HeroMuleTest, FootstepsChainTheFourSoundsWhileEachEnds)
{
    SMuleRunning run(1);
    CTestMule* mule = run.stage.mule;
    mule->m_nSoundFrames = 3;
    mule->m_Played.clear();
    const int start = mule->m_nFrame;
    run.stage.Frames(30);
    // The run clip's time is past its start from its first frame on: 320 at once, each next when the last ended.
    std::vector<std::pair<int, int>> steps;
    for (const auto& p : mule->m_Played)
        if (p.second >= 320 && p.second <= 323)
            steps.push_back({p.first - start, p.second});
    ASSERT_GE(steps.size(), 6u);
    const std::pair<int, int> want[] = {{1, 320}, {4, 321}, {7, 322}, {10, 323}, {14, 320}, {17, 321}};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(steps[i], want[i]) << i;
}

TEST(CActor_HeroMuleTest, HitsTakeDamageOrAreIgnored)
{
    // (mode, attack type, damage field, hit points left, state entered, its first argument)
    struct SCase
    {
        int Mode, Type, Damage, HpLeft, State, A;
    };
    const SCase cases[] = {
        {1, 1, 30, 70, HERO_STATE_HURT, 0}, {0, 1, 30, 70, HERO_STATE_HURT, 0}, {1, 11, 90, 90, HERO_STATE_HURT, 0},
        {1, 5, 20, 80, HERO_STATE_HURT, 1}, {1, 1, 100, 0, HERO_STATE_DIE, 0},  {0, 11, 0, 90, HERO_STATE_HURT, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " type " << c.Type << " damage " << c.Damage);
        SMuleRunning run(c.Mode);
        CTestMule* mule = run.stage.mule;
        hero_test::CTargetActor attacker;
        ATTACK_PARAM hit = hero_test::HitOf(c.Type, c.Damage);
        hit.Attacker = &attacker;
        mule->m_States.clear();
        const int result = mule->BeAttacked(&hit);
        EXPECT_EQ(result, c.HpLeft > 0 ? 1 : 0);
        EXPECT_EQ(mule->m_nHP, c.HpLeft);
        EXPECT_EQ(mule->PROPERTY_GET(0), c.HpLeft);
        EXPECT_EQ(mule->m_pLastAttacker, &attacker);
        EXPECT_EQ(mule->CountPlayed(325), 1);
        ASSERT_FALSE(mule->m_States.empty());
        EXPECT_EQ(mule->m_States.back().State, c.State);
        EXPECT_EQ(mule->m_States.back().A, c.A);
        if (c.State == HERO_STATE_DIE)
        {
            EXPECT_EQ(mule->CountPlayed(326), 1);
            EXPECT_EQ(mule->m_nCurAnim, 25);
            continue;
        }
        EXPECT_EQ(mule->m_nCurAnim, 15);
        EXPECT_EQ(mule->m_nSlideStep, 2);
        // 1.2 s of invulnerability either way: a second hit in it changes nothing.
        EXPECT_EQ(mule->m_nInvincible, c.Mode == 1 ? 40 : 20);
        ATTACK_PARAM again = hero_test::HitOf(1, 50);
        EXPECT_EQ(mule->BeAttacked(&again), 1);
        EXPECT_EQ(mule->m_nHP, c.HpLeft);
        // The hurt clip (500 ms) ends in the run.
        const int frames = 500 / run.stage.FrameMs();
        run.stage.Frames(frames);
        EXPECT_EQ(mule->m_nState, HERO_STATE_HURT);
        run.stage.Frame();
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
    }
}

TEST(CActor_HeroMuleTest, TheCheckpointsRespawnThroughTheHeroIsTheMules)
{
    // The checkpoint's resume respawns whatever hero the level has through the hero's interface: the mule comes
    // back its own way (at the record's place, its roll and speed-up gone, the hit points kept).
    SMuleStageOptions o;
    o.X = 300;
    o.Z = 500;
    CMuleStage stage(o);
    CTestMule* mule = stage.mule;
    stage.Frames(10);
    mule->SpeedUp();
    stage.Frame({KEY_LEFT});
    ASSERT_LT(mule->m_vPos.Z, 0.0f);
    ASSERT_EQ(mule->m_bSpeedUp, 1);
    mule->m_fRoll = 0.3f;
    mule->m_nHP = 40;
    static_cast<CActor_Hero*>(mule)->Die(1, 0);
    EXPECT_NEAR(mule->m_vPos.X, 300.0f, 1.0f);
    EXPECT_NEAR(mule->m_vPos.Z, 500.0f, 1.0f);
    EXPECT_EQ(mule->m_fRoll, 0.0f);
    EXPECT_EQ(mule->m_bSpeedUp, 0);
    EXPECT_EQ(mule->m_nHP, 40);
}

TEST(CActor_HeroMuleTest, DeathRespawnsAtTheRecordsPlaceWithoutACheckpoint)
{
    // (mode, lives before): with lives left the iris closes and the respawn takes one; with none the game-over
    // menu is asked for and no respawn comes.
    for (int mode : {1, 0})
        for (int lives : {2, 0})
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " lives " << lives);
            SMuleStageOptions o;
            o.Mode = mode;
            o.X = 300;
            o.Z = 500;
            CMuleStage stage(o);
            CTestMule* mule = stage.mule;
            CBlackScreen black(&stage.m_Game);
            mule->m_pBlackScreen = &black;
            stage.m_Game.SetSettingInt(SETTING_LIVES, lives);
            stage.Frames(10);
            mule->SpeedUp();
            stage.Frame({KEY_LEFT});
            ASSERT_LT(mule->m_vPos.Z, 0.0f);
            ATTACK_PARAM hit = hero_test::HitOf(1, 200);
            EXPECT_EQ(mule->BeAttacked(&hit), 0);
            EXPECT_EQ(mule->m_nState, HERO_STATE_DIE);
            EXPECT_EQ(mule->m_fSpeed, 0.0f);
            EXPECT_EQ(mule->m_nSideSpeed, 0);
            // The death clip (800 ms) plays out first.
            const int dieFrames = (800 + stage.FrameMs() - 1) / stage.FrameMs();
            stage.Frames(dieFrames - 1);
            EXPECT_EQ(mule->m_nDeathOutcome, 0);
            stage.Frame();
            EXPECT_EQ(mule->m_nDeathOutcome, lives > 0 ? 1 : 2);
            if (lives == 0)
            {
                stage.Frames(20);
                EXPECT_EQ(mule->m_nState, HERO_STATE_DIE) << "no respawn after the game over";
                EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_LIVES), 0);
                continue;
            }
            mule->m_States.clear();
            for (int i = 0; i < 100 && mule->m_nState == HERO_STATE_DIE; ++i)
            {
                stage.Frame();
                black.Render(); // the play session's 2D pass steps the iris
            }
            // Wait, then PreWait for the countdown; full health, a life less, the speed-up over.
            ASSERT_GE(mule->m_States.size(), 2u);
            EXPECT_EQ(mule->m_States[0].State, HERO_STATE_WAIT);
            EXPECT_EQ(mule->m_States[1].State, HERO_STATE_PREWAIT);
            EXPECT_EQ(mule->m_nHP, 100);
            EXPECT_EQ(mule->PROPERTY_GET(0), 100);
            EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_LIVES), lives - 1);
            EXPECT_TRUE(CAchievementManager::GetInstance()->IsCompleted(0)) << "the lost-life achievement";
            EXPECT_EQ(mule->m_fRunSpeed, mode == 1 ? 200.0f : 180.0f);
            EXPECT_EQ(mule->m_bSpeedUp, 0);
            EXPECT_EQ(mule->m_fRoll, 0.0f);
            EXPECT_EQ(mule->m_vPos.X, 300.0f);
            EXPECT_EQ(mule->m_vPos.Z, 500.0f);
            EXPECT_EQ(mule->m_vFootPos.Z, 500.0f);
        }
}

TEST(CActor_HeroMuleTest, ScriptHitPointsWriteBothCopies)
{
    SMuleRunning run(1);
    CTestMule* mule = run.stage.mule;
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    const int before = achievements->GetCount(3);
    int args[16] = {40};
    mule->ExecuteMethod(8, 1, args);
    EXPECT_EQ(mule->m_nHP, 40);
    EXPECT_EQ(mule->PROPERTY_GET(0), 40);
    EXPECT_EQ(mule->CountPlayed(369), 0);
    args[0] = 0;
    mule->ExecuteMethod(8, 1, args);
    EXPECT_EQ(mule->m_nHP, 0);
    EXPECT_EQ(mule->PROPERTY_GET(0), 0);
    EXPECT_EQ(mule->CountPlayed(369), 1);
    EXPECT_EQ(achievements->GetCount(3), before + 1);
    // Without its value the call is refused.
    mule->ExecuteMethod(8, 0, nullptr);
    EXPECT_EQ(mule->m_nHP, 0);
    // No hit points: the next frame's death check enters Die.
    run.stage.Frame();
    EXPECT_EQ(mule->m_nState, HERO_STATE_DIE);
}

TEST(CActor_HeroMuleTest, BeAttackBoxTurnsWithTheHeadingAndKeeps200)
{
    // (heading, x extent, z extent about the feet)
    struct SCase
    {
        int Angle;
        float X0, X1, Z0, Z1;
    };
    const SCase cases[] = {
        {0x0000, -100, 100, -170, 170},
        {0x4000, -170, 170, -100, 100},
        {0x8000, -100, 100, -170, 170},
        // 45 degrees: the corners (-80, -170) and (80, 170) turn to (63.64, -176.78) and (-63.64, 176.78).
        {0x2000, -100, 100, -176.7767f, 176.7767f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Angle);
        CMuleStage stage;
        CTestMule* mule = stage.mule;
        mule->m_nAngleY = c.Angle;
        mule->m_vFootPos.set(1000, 50, -2000);
        const irr::core::aabbox3df* box = mule->GetBeAttackBox();
        ASSERT_EQ(box, &mule->m_BeAttackBox);
        EXPECT_NEAR(box->MinEdge.X, 1000 + c.X0, 1e-3f);
        EXPECT_NEAR(box->MaxEdge.X, 1000 + c.X1, 1e-3f);
        EXPECT_NEAR(box->MinEdge.Z, -2000 + c.Z0, 1e-3f);
        EXPECT_NEAR(box->MaxEdge.Z, -2000 + c.Z1, 1e-3f);
        EXPECT_FLOAT_EQ(box->MinEdge.Y, -50.0f);
        EXPECT_FLOAT_EQ(box->MaxEdge.Y, 550.0f);
    }
}

TEST(CActor_HeroMuleTest, TheLeanTurnsTheSkinAboutTheVerticalAxis)
{
    // (heading, roll): the skin turns about y by the heading plus roll / 0.7 x 30 degrees and stays upright.
    struct SCase
    {
        int Angle;
        float Roll;
    };
    const SCase cases[] = {{0x0000, 0.7f}, {0x0000, -0.35f}, {0x4000, 0.7f}, {0xC000, -0.7f}, {0x2000, 0.0f}};
    CMuleStage stage;
    CTestMule* mule = stage.mule;
    ASSERT_EQ(mule->m_pSceneNode, nullptr);
    mule->m_pSceneNode = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(1);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "heading " << c.Angle << " roll " << c.Roll);
        mule->m_nAngleY = c.Angle;
        mule->m_fRoll = c.Roll;
        mule->UpdateRotateAndPosition();
        const float turn = static_cast<float>(c.Angle) * 6.2831855f / 65536.0f + c.Roll / 0.7f * 0.5235988f;
        irr::core::quaternion want;
        want.fromAngleAxis(turn, vector3df(0, 1, 0));
        const irr::core::quaternion got = mule->m_pSceneNode->getRotation();
        for (const vector3df& axis : {vector3df(1, 0, 0), vector3df(0, 1, 0), vector3df(0, 0, 1)})
        {
            const vector3df a = got * axis, b = want * axis;
            EXPECT_NEAR(a.X, b.X, 1e-5f);
            EXPECT_NEAR(a.Y, b.Y, 1e-5f);
            EXPECT_NEAR(a.Z, b.Z, 1e-5f);
        }
    }
}

TEST(CActor_HeroMuleTest, CinematicIndicesOutsideTheBankPlayNothing)
{
    CMuleStage stage;
    CTestMule* mule = stage.mule;
    stage.Frames(3);
    ASSERT_EQ(mule->m_nCurAnim, 4);
    mule->SetCurrentAnimation(16, false);
    mule->SetCurrentAnimation(31, false); // no clip file: the entry stays empty, the index still changes
    EXPECT_EQ(mule->m_nCurAnim, 31);
    EXPECT_FALSE(mule->IsMuleSlotLoaded(31));
    for (int index : {32, -1, 1000, -2147483647 - 1})
    {
        SCOPED_TRACE(index);
        mule->SetCurrentAnimation(index, true);
        EXPECT_EQ(mule->m_nCurAnim, 31) << "nothing plays";
    }
    // The cinematic's end releases what it loaded (all but the idle clip) and waits for the countdown.
    EXPECT_TRUE(mule->IsMuleSlotLoaded(16));
    mule->EndCinematic();
    EXPECT_EQ(mule->m_nState, HERO_STATE_PREWAIT);
    EXPECT_EQ(mule->m_nCurAnim, 0);
    EXPECT_TRUE(mule->IsMuleSlotLoaded(0));
    for (int slot = 1; slot < CActor_HeroMule::MULE_ANIM_SLOTS; ++slot)
        EXPECT_FALSE(mule->IsMuleSlotLoaded(slot)) << slot;
}

TEST(CActor_HeroMuleTest, MissingClipsEndAtOnce)
{
    // A bank without the hurt clip: the hurt ends in its first frame instead of waiting for ever.
    SMuleStageOptions o;
    o.MissingSlots = {15};
    CMuleStage stage(o);
    CTestMule* mule = stage.mule;
    stage.Frames(2);
    ATTACK_PARAM hit = hero_test::HitOf(1, 10);
    mule->BeAttacked(&hit);
    EXPECT_EQ(mule->m_nState, HERO_STATE_HURT);
    stage.Frame();
    EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
}
