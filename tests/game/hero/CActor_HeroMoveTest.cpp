// The hero on the test stage under keys pressed frame by frame: constants, the run ramp, turns, stops, the dash,
// ledges, jumps and falls, in both frame modes.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "game/common/CVectorHelper.h"

#include <cmath>

using namespace hero_test;

namespace
{
float Factor(int ms)
{
    return static_cast<float>(ms) / 66.666664f;
}

} // namespace

TEST(CActor_HeroSetupTest, ConstantsOfBothModesAndAModeChangeMidStage)
{
    CHeroStage one(StageAt(1, 0, 0, 0, -1000));
    ASSERT_TRUE(one.m_bLoaded);
    EXPECT_EQ(one.hero->m_fRunSpeed, 120.0f);
    EXPECT_EQ(one.hero->m_fConst[8], 100.0f);
    EXPECT_EQ(one.hero->m_nHP, 100);
    EXPECT_EQ(one.hero->m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(one.hero->m_nCurAnim, 0);
    CHeroStage zero(StageAt(0, 0, 0, 0, -1000));
    EXPECT_EQ(zero.hero->m_fRunSpeed, 100.0f);
    EXPECT_EQ(zero.hero->m_fConst[8], 190.0f);

    // A mode change rewrites the constants and the working speeds with them; the walk stays 40.
    one.m_AI.SetAIFPSMode(0);
    one.hero->UpdateConstantWithAIFPSMode();
    EXPECT_EQ(one.hero->m_fConst[1], 100.0f);
    EXPECT_EQ(one.hero->m_fRunSpeed, 100.0f);
    EXPECT_EQ(one.hero->m_fDashSpeed, 140.0f);
    EXPECT_EQ(one.hero->m_fWalkSpeed, 40.0f);
}

TEST(CActor_HeroSetupTest, TheOrdinaryHeroClearsTheLevelsCompanionFlag)
{
    CHeroStage stage;
    stage.m_Record.m_pManager = &stage.m_Objects;
    stage.m_Objects.m_bCompanion = 1;
    stage.hero->Initialize();
    EXPECT_EQ(stage.m_Objects.m_bCompanion, 0);
    EXPECT_EQ(stage.hero->m_bCompanion, 0);
    stage.m_Record.m_pManager = nullptr;
}

TEST(CActor_HeroSetupTest, MissingPropertiesAreReadAsZero)
{
    SHeroStageOptions o;
    o.Properties = {};
    CHeroStage stage(o);
    EXPECT_EQ(stage.hero->m_nHP, 0);
    // Without hit points the hero dies at its first frame instead of reading past the record.
    stage.Frame();
    EXPECT_EQ(stage.hero->m_nState, HERO_STATE_DIE);
}

TEST(CActor_HeroMoveTest, PadRunRampsOverFourFramesThenRunsAtFullSpeed)
{
    for (int mode : {1, 0})
    {
        CHeroStage stage(StageAt(mode, 0, 0, 0, -1000));
        CTestHero* hero = stage.hero;
        const float f = Factor(stage.FrameMs());
        const float run = mode == 1 ? 120.0f : 100.0f;
        float z = 0.0f;
        for (int k = 0; k < 7; ++k)
        {
            if (k == 0)
                stage.Frame({KEY_UP});
            else
                stage.Frame();
            float expected = k > 3 ? run : 40.0f + (run - 40.0f) * static_cast<float>(k) * 0.25f;
            expected *= f;
            ASSERT_EQ(hero->m_nState, HERO_STATE_RUN) << k;
            EXPECT_EQ(hero->m_fSpeed, expected) << "mode " << mode << " frame " << k;
            z += CVectorHelper::Vec3FromDegreeAndLen(expected, 0).Z;
            EXPECT_EQ(hero->m_vPos.Z, z) << k;
            EXPECT_EQ(hero->m_vPos.X, 0.0f);
            EXPECT_EQ(hero->m_nFacing, 0);
        }
        EXPECT_EQ(hero->m_nRunFrames, 7);
    }
}

TEST(CActor_HeroMoveTest, TurnsOnTheSpotAt0x6000AndRunsOnAt0x5FFF)
{
    for (int facing : {0, 1})
    {
        CHeroStage stage(StageAt(1, 0, 0, 0, -1000));
        CTestHero* hero = stage.hero;
        stage.Frame({KEY_UP});
        stage.Frame();
        hero->m_nFacing = facing;
        // Down and right: code 10, 0x6000 from the camera's direction.
        stage.Frame({KEY_DOWN, KEY_RIGHT}, {KEY_UP});
        if (facing == 0)
        {
            EXPECT_EQ(hero->m_nState, HERO_STATE_TURN);
            EXPECT_EQ(hero->m_fSpeed, 0.0f);
            // Turn: 8000 x factor a frame, then Run once within 7999.
            stage.Frame();
            EXPECT_EQ(hero->m_nFacing, static_cast<int>(8000.0f * Factor(30)));
            int frames = 1;
            while (hero->m_nState == HERO_STATE_TURN && frames < 20)
            {
                stage.Frame();
                ++frames;
            }
            EXPECT_EQ(hero->m_nState, HERO_STATE_RUN);
        }
        else
        {
            EXPECT_EQ(hero->m_nState, HERO_STATE_RUN);
            EXPECT_EQ(hero->m_nFacing, 1 + static_cast<int>(8000.0f * Factor(30)));
        }
    }
}

TEST(CActor_HeroMoveTest, LettingGoAfter1333MsPlaysTheStopAndBeforeItStandsAtOnce)
{
    for (int frames : {45, 46})
    {
        CHeroStage stage(StageAt(1, -1000, 1900, 0, -1000));
        CTestHero* hero = stage.hero;
        stage.Frame({KEY_UP});
        for (int i = 1; i < frames - 1; ++i)
            stage.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_RUN);
        // The run clip has played 30 ms per frame since the first: 1320 ms, or 1350 ms.
        stage.Frame({}, {KEY_UP});
        if (frames == 45)
        {
            EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
            continue;
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_STOP);
        EXPECT_EQ(hero->m_nCurAnim, 3);
        EXPECT_EQ(hero->m_fSpeed, 85.0f);
        stage.Frame();
        EXPECT_EQ(hero->m_fSpeed, 85.0f - 18.0f * Factor(30));
        int n = 1;
        while (hero->m_nState == HERO_STATE_STOP && n < 100)
        {
            stage.Frame();
            ++n;
        }
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
        // The stop clip is 500 ms: it ends in its 17th frame of 30 ms.
        EXPECT_EQ(n, 17);
    }
}

TEST(CActor_HeroMoveTest, DashReleaseRunsElevenFramesAt25LessThenBrakes)
{
    CHeroStage stage(StageAt(1, 0, 0, 0, -1000));
    CTestHero* hero = stage.hero;
    const float f = Factor(30);
    stage.Frame({KEY_DASH});
    ASSERT_EQ(hero->m_nState, HERO_STATE_DASH);
    EXPECT_EQ(hero->m_fSpeed, 160.0f * f);
    EXPECT_EQ(hero->m_nCurAnim, 2);
    stage.Frame();
    stage.Frame({}, {KEY_DASH});
    for (int i = 0; i < 11; ++i)
    {
        if (i > 0)
            stage.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_DASH) << i;
        EXPECT_EQ(hero->m_fSpeed, (160.0f - 25.0f) * f);
    }
    stage.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_DASHBRAKE);
    // The brake loses 25 x factor a frame down to Wait.
    stage.Frame();
    EXPECT_EQ(hero->m_fSpeed, (160.0f - 25.0f) * f - 25.0f * f);
    int n = 0;
    while (hero->m_nState == HERO_STATE_DASHBRAKE && n < 50)
    {
        stage.Frame();
        ++n;
    }
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(hero->m_fSpeed, 0.0f);
}

TEST(CActor_HeroMoveTest, A51UnitLedgeStartsAFallAndA50UnitStepDoesNot)
{
    for (int z : {-1000, 1000})
    {
        CHeroStage stage(StageAt(1, 1950, z, 1000, 0));
        CTestHero* hero = stage.hero;
        ASSERT_EQ(hero->m_nFacing, 0x4000);
        stage.Frame({KEY_RIGHT});
        int n = 0;
        while (hero->m_vPos.X < 2000.0f && n < 20)
        {
            stage.Frame();
            ++n;
        }
        if (z < 0)
        {
            EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
            EXPECT_EQ(hero->m_nSubState, 1);
            EXPECT_EQ(hero->m_bFromLedge, 1);
            EXPECT_EQ(hero->m_fBodyY, 0.0f);
            EXPECT_EQ(hero->m_vPos.Y, -51.0f);
            n = 0;
            while (hero->m_nSubState != 2 && n < 20)
            {
                stage.Frame();
                ++n;
            }
            EXPECT_EQ(hero->m_nSubState, 2);
            EXPECT_EQ(hero->m_fBodyY, -51.0f);
            EXPECT_EQ(hero->m_nCurAnim, 14);
            EXPECT_TRUE(hero->Played(264)); // landing on grass
        }
        else
        {
            EXPECT_EQ(hero->m_nState, HERO_STATE_RUN);
            EXPECT_EQ(hero->m_vPos.Y, -50.0f);
        }
    }
}

TEST(CActor_HeroMoveTest, FootstepsSoundTwicePerRunCycleByTheGround)
{
    // On stone: the 600 ms run clip steps at 100 ms and 400 ms with sounds 255 and 256.
    CHeroStage stage(StageAt(1, -1000, 2100, 0, 1000));
    CTestHero* hero = stage.hero;
    stage.Frame({KEY_DOWN});
    std::vector<int> at;
    for (int i = 0; i < 25; ++i)
    {
        stage.Frame();
        for (const auto& p : hero->m_Played)
            if (p.first == hero->m_nFrame && (p.second == 255 || p.second == 256))
                at.push_back(hero->m_nAnimTime);
    }
    ASSERT_EQ(hero->m_nGroundKind, GROUND_STONE);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 120); // the first frame past 99 ms
    EXPECT_EQ(at[1], 420); // the first frame at or past 400 ms
    EXPECT_EQ(at[2], 720);
}

TEST(CActor_HeroJumpTest, HoldingJumpSlowsTheRiseLessThanLettingGo)
{
    for (bool held : {true, false})
    {
        CHeroStage stage(StageAt(0, 0, 0, 0, -1000));
        CTestHero* hero = stage.hero;
        const float g = Factor(60);
        const float r = 0.9f * Factor(60);
        stage.Frame({KEY_JUMP});
        ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_TRUE(hero->Played(269));
        float v = 190.0f - g * 28.0f;
        float body = r * v;
        EXPECT_EQ(hero->m_fVSpeed, v);
        EXPECT_EQ(hero->m_fBodyY, body);
        if (held)
            stage.Frame();
        else
            stage.Frame({}, {KEY_JUMP});
        v -= g * (held ? 28.0f : 45.0f);
        body += r * v;
        EXPECT_EQ(hero->m_fVSpeed, v);
        EXPECT_EQ(hero->m_fBodyY, body);
    }
}

TEST(CActor_HeroJumpTest, TheFallSpeedNeverExceedsTheTakeOffSpeed)
{
    for (int mode : {1, 0})
    {
        CHeroStage stage(StageAt(mode, -3950, 0, -1000, 0));
        CTestHero* hero = stage.hero;
        stage.Frame({KEY_LEFT});
        float lowest = 0.0f;
        for (int i = 0; i < 120 && !(hero->m_nState == HERO_STATE_JUMP && hero->m_nSubState == 2); ++i)
        {
            stage.Frame();
            lowest = std::min(lowest, hero->m_fVSpeed);
        }
        EXPECT_EQ(lowest, mode == 1 ? -100.0f : -190.0f);
        EXPECT_EQ(hero->m_fBodyY, -3000.0f);
    }
}

TEST(CActor_HeroJumpTest, JumpStillWorks400MsAfterWalkingOffALedgeAndNot600Ms)
{
    for (int ms : {390, 600})
    {
        CHeroStage stage(StageAt(1, -3990, 0, -1000, 0));
        CTestHero* hero = stage.hero;
        stage.Frame({KEY_LEFT});
        int n = 0;
        while (!hero->m_bFromLedge && n < 20)
        {
            stage.Frame();
            ++n;
        }
        ASSERT_EQ(hero->m_bFromLedge, 1);
        for (int t = 30; t < ms; t += 30)
            stage.Frame();
        stage.Frame({KEY_JUMP});
        if (ms < 500)
        {
            EXPECT_EQ(hero->m_nSubState, 0);
            EXPECT_EQ(hero->m_bFromLedge, 0);
        }
        else
        {
            EXPECT_EQ(hero->m_nSubState, 1);
        }
    }
}

TEST(CActor_HeroJumpTest, LandingOnAnEnemyHitsItAndBounces)
{
    for (bool attackable : {true, false})
    {
        CHeroStage stage(StageAt(1, 0, 0, 0, -1000));
        CTestHero* hero = stage.hero;
        auto* enemy = stage.Add(new CTargetActor());
        enemy->m_vPos.set(0, 0, -300);
        enemy->m_bAttackable = attackable;
        hero->m_pStandActor = enemy;
        hero->SetState(HERO_STATE_JUMP, 0, 0);
        hero->m_nSubState = 1;
        hero->m_fBodyY = 0.0f;
        hero->m_vPos.Y = 0.0f;
        hero->m_fVSpeed = -10.0f;
        hero->ProcessState_Jump();
        EXPECT_EQ(enemy->m_nHits, attackable ? 1 : 0);
        if (attackable)
        {
            EXPECT_EQ(enemy->m_nLastDamage, 16); // property 6
            EXPECT_EQ(enemy->m_nLastType, 3);
        }
        EXPECT_EQ(hero->Played(276), attackable);
        EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(hero->m_nJumpKind, 1);
        EXPECT_EQ(hero->m_nSubState, 1);
        EXPECT_EQ(hero->m_fVSpeed, 40.0f);
    }
}

TEST(CActor_HeroMoveTest, WithoutARunClipTheRunHasNoCycleAndNoSteps)
{
    SHeroStageOptions o = StageAt(1, -1000, 1900, 0, -1000);
    o.MissingSlots = {1};
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    EXPECT_EQ(hero->m_nRunCycle, 0);
    stage.Frame({KEY_UP});
    stage.Frames(30);
    EXPECT_EQ(hero->m_nState, HERO_STATE_RUN);
    EXPECT_LT(hero->m_vPos.Z, 1000.0f); // it runs all the same
    for (int id = 239; id <= 262; ++id)
        EXPECT_FALSE(hero->Played(id)) << id;
}

TEST(CActor_HeroMoveTest, SteepGroundPushesAStandingHeroDownTheSlope)
{
    CHeroStage stage(StageAt(1, 1000, 3000, 0, -1000));
    CTestHero* hero = stage.hero;
    hero->m_vPos.Y = 1600.0f; // the ground is looked for from 1000 above
    hero->PutOnGround();
    EXPECT_NEAR(hero->m_vPos.Y, 1500.0f, 1.0f);
    // The first frame learns the ground kind; the push begins with the next.
    stage.Frame();
    EXPECT_EQ(hero->m_nGroundKind, GROUND_STEEP);
    EXPECT_EQ(hero->m_vPos.Z, 3000.0f);
    const float z0 = hero->m_vPos.Z;
    stage.Frame();
    // The push: n.z m 100 along z, with n the unit normal of a slope rising 3 over 2.
    const float ny = 2.0f / std::sqrt(13.0f), nz = -3.0f / std::sqrt(13.0f);
    EXPECT_NEAR(hero->m_vPos.Z - z0, nz * ny * 100.0f, 0.01f);
    // That drops the ground by more than 50: the hero falls down the slope.
    EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
    stage.Frames(2);
    EXPECT_LT(hero->m_vPos.Z, z0); // the slope rises along +z: down is -z
    EXPECT_EQ(hero->m_vPos.X, 1000.0f);
    EXPECT_LT(hero->m_vPos.Y, 1500.0f);
}

TEST(CActor_HeroMoveTest, TheScriptsBoostMethodLeavesTheOrdinaryHeroAlone)
{
    // The method sounds and arms the boost on any hero; only the flight uses it: the ordinary hero stands on.
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    int on[] = {1};
    hero->ExecuteMethod(16, 1, on);
    EXPECT_TRUE(hero->Played(329));
    EXPECT_EQ(hero->m_fBoostTime, 4000.0f);
    EXPECT_EQ(hero->m_pWindNode, nullptr);
    stage.Frames(5);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(hero->m_fSpeed, 0.0f);
    EXPECT_EQ(hero->m_vPos.X, 0.0f);
    EXPECT_EQ(hero->m_vPos.Z, 0.0f);
}

TEST(CActor_HeroMoveTest, LeavingTheStopEntersTheNextStateWithoutItsFirstStep)
{
    // Wait's exits run the new state's step at once; Stop's leave it to the next frame.
    struct SCase
    {
        int Key;
        HERO_STATE State;
    };
    for (const SCase& c : {SCase{KEY_DASH, HERO_STATE_DASH}, SCase{KEY_UP, HERO_STATE_RUN},
                           SCase{KEY_JUMP, HERO_STATE_JUMP}})
    {
        CHeroStage stage(StageAt(1, -1000, 1900, 0, -1000));
        CTestHero* hero = stage.hero;
        stage.Frame({KEY_UP});
        stage.Frames(44);
        stage.Frame({}, {KEY_UP});
        ASSERT_EQ(hero->m_nState, HERO_STATE_STOP);
        stage.Frame();
        const float speed = hero->m_fSpeed;
        ASSERT_GT(speed, 0.0f);
        stage.Frame({c.Key});
        ASSERT_EQ(hero->m_nState, c.State) << c.Key;
        if (c.State == HERO_STATE_JUMP)
        {
            // No gravity yet and still on the take-off sub-state.
            EXPECT_EQ(hero->m_fVSpeed, hero->m_fConst[8]);
            EXPECT_EQ(hero->m_nSubState, 0);
        }
        else
        {
            // Neither the stop's slow-down nor the new state's speed: the speed of the frame before.
            EXPECT_EQ(hero->m_fSpeed, speed) << c.Key;
        }
        // The next frame is the new state's own.
        stage.Frame();
        if (c.State == HERO_STATE_DASH)
            EXPECT_EQ(hero->m_fSpeed, 160.0f * Factor(30));
        if (c.State == HERO_STATE_JUMP)
            EXPECT_LT(hero->m_fVSpeed, hero->m_fConst[8]);
    }
}

TEST(CActor_HeroMoveTest, FireGroundBurnsTheHipWithItsKindAsTheFirstArgument)
{
    // The request is what the ground asks for (the burnt-bottom jump has its own tests).
    for (int kind : {GROUND_HIP_FIRE, GROUND_HIP_FIRE_2})
    {
        content::SCollisionMesh mesh;
        AddQuad(mesh, -4000, -4000, 4000, 4000, 0, 0, static_cast<uint16_t>(kind));
        content::CCollisionFileWriter writer;
        writer.addMesh(mesh);
        SHeroStageOptions o;
        ASSERT_TRUE(writer.write(o.Collision, nullptr));
        CHeroStage stage(o);
        CTestHero* hero = stage.hero;
        ASSERT_TRUE(stage.m_bLoaded);
        hero->m_States.clear();
        // The ground reports its kind under a moving hero.
        stage.Frame({KEY_UP});
        stage.Frame();
        ASSERT_FALSE(hero->m_States.empty()) << kind;
        const CTestHero::SStateRequest& r = hero->m_States.back();
        EXPECT_EQ(r.State, HERO_STATE_HURTHIP) << kind;
        EXPECT_EQ(r.A, kind == GROUND_HIP_FIRE_2 ? 1 : 0) << kind;
        EXPECT_EQ(r.B, 0) << kind;
    }
}
