// The broom witch on a stage with the real hero, at 30 ms (mode 1) and 60 ms (mode 0): she notices him, turns, throws
// at once and again after her chase time, her apples leaving at 500 ms of the throw clip; punched by the hero she is
// hurt, then flung, lands, blinks out and counts as defeated in the stage's result; flung off the stage's edge she is
// gone once fallen out of play, and counts.
#include "tests/game/enemies/WitchOnHeroStage.h"

#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/enemies/CEnemy_WitchBesom.h"
#include "game/flow/CAchievementManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using BesomOnStage = CEnemy_WitchBesom;

//! Without a model: a timeline held at frame 0, the throw clip (clip 4) ending after 1000 ms.
using SWitchBesomStageProbe = witch_stage::SWitchProbe<CEnemy_WitchBesom>;
using CWitchBesomStageApple = witch_stage::CCastCatcher;

//! The hero's stage with a broom witch placed through a level record, facing the hero at the origin.
struct SWitchBesomStage : witch_stage::SPlacedWitch<SWitchBesomStageProbe>
{
    //! Her properties: hit points, no awards, patrol mode 0, radius 800, chase range 5000, chase time 15 (999 ms),
    //! apples, spread.
    SWitchBesomStage(int mode, irr::core::vector3df at, int hp, int apples, int heroX = 0, int heroZ = 0)
        : SPlacedWitch(mode, new SWitchBesomStageProbe(4, 0), 103, at, {at.X, 0, at.Z + 1000},
                       {hp, 0, 0, 0, 0, 0, 0, 800, 5000, 15, apples, 40}, BesomOnStage::APPLE_SPAWN_ID, heroX, heroZ)
    {
    }
};
} // namespace

TEST(CEnemyWitchBesomStageTest, NoticesTheHeroAndThrowsByTheClock)
{
    struct SCase
    {
        int mode;
        // Worked out by hand: frame 1 starts the patrol, frame 2 notices (1200 < 1500) and turns (clip 8, 90 ms);
        // the turn ends when the clock reaches 90 ms and the chase starts; its first frame is in reach with the
        // clock at its limit: throw; 500 ms into the 1000 ms throw clip the apples leave; 999 ms in reach later the
        // next throw.
        int chaseFrame, throwFrame, appleFrame, backToChase, secondThrow;
    };
    const SCase cases[] = {
        {1, 5, 6, 23, 40, 74}, // 30 ms: 90 at frame 5; 17 × 30 = 510; 34 × 30 = 1020 twice
        {0, 4, 5, 14, 22, 39}, // 60 ms: 120 at frame 4; 9 × 60 = 540; 17 × 60 = 1020 twice
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        SWitchBesomStage s(c.mode, irr::core::vector3df(0, 0, -1200), 5, 2);
        std::vector<int> states(1, s.Witch->m_eState);
        for (int f = 1; f <= c.secondThrow; ++f)
        {
            s.Step();
            states.push_back(s.Witch->m_eState);
        }
        EXPECT_EQ(states[1], BesomOnStage::STATE_PATROL);
        EXPECT_EQ(states[2], BesomOnStage::STATE_TURN_TO_CHASE);
        EXPECT_EQ(states[static_cast<size_t>(c.chaseFrame - 1)], BesomOnStage::STATE_TURN_TO_CHASE);
        EXPECT_EQ(states[static_cast<size_t>(c.chaseFrame)], BesomOnStage::STATE_CHASE);
        EXPECT_EQ(states[static_cast<size_t>(c.throwFrame)], BesomOnStage::STATE_THROW);
        EXPECT_EQ(states[static_cast<size_t>(c.backToChase - 1)], BesomOnStage::STATE_THROW);
        EXPECT_EQ(states[static_cast<size_t>(c.backToChase)], BesomOnStage::STATE_CHASE);
        EXPECT_EQ(states[static_cast<size_t>(c.secondThrow - 1)], BesomOnStage::STATE_CHASE);
        EXPECT_EQ(states[static_cast<size_t>(c.secondThrow)], BesomOnStage::STATE_THROW);
        ASSERT_EQ(CWitchBesomStageApple::s_Casts.size(), 2u);
        for (const auto& t : CWitchBesomStageApple::s_Casts)
        {
            EXPECT_EQ(t.Frame, c.appleFrame);
            EXPECT_EQ(t.To, s.Stage.hero->m_vPos);
        }
        // She turns and stops within reach: no step forward.
        EXPECT_EQ(s.Witch->m_vPos, irr::core::vector3df(0, 0, -1200));
        EXPECT_EQ(s.Witch->m_nAngleY, 0x8000); // towards +z, the hero
    }
}

TEST(CEnemyWitchBesomStageTest, PunchedDownSheIsFlungBlinksOutAndCounts)
{
    struct SCase
    {
        int mode;
        // The hero's first punch: pressed on frame 15 its clip starts at 6200 ms (frame 186, no box); its first box
        // is frame 188, reached at 6260: frame 17 at 30 ms (6230 is frame 187), frame 16 at 60 ms.
        int hurtFrame;
        // The blink switches once its timer passes 500 ms: every 17 updates (510) at 30 ms, every 9 (540) at 60 ms.
        int blinkEvery;
    };
    for (const SCase& c : {SCase{1, 17, 17}, SCase{0, 16, 9}})
    {
        const int mode = c.mode;
        SCOPED_TRACE(mode);
        // 12 hit points: the first punch (11, the hero's property 1) hurts, the second (12) kills.
        SWitchBesomStage s(mode, irr::core::vector3df(0, 0, -220), 12, 0);
        // The play session's stage records are not made on this stage: the defeat shows in the enemies count.
        const int before = CAchievementManager::GetInstance()->GetCount(0);
        for (int i = 0; i < 14; ++i)
            s.Step();
        // By now she noticed the hero 220 away, turned and is in her first throw.
        ASSERT_EQ(s.Witch->m_eState, BesomOnStage::STATE_THROW);
        int hurtFrame = 0, dieFrame = 0;
        for (int i = 0; i < 120 && !dieFrame; ++i)
        {
            if (i % 2 == 0)
                s.Step({hero_test::KEY_ATTACK}, {});
            else
                s.Step({}, {hero_test::KEY_ATTACK});
            if (!hurtFrame && s.Witch->m_eState == BesomOnStage::STATE_HURT)
            {
                hurtFrame = s.Frame;
                EXPECT_EQ(s.Witch->m_pProperty[0], 1);
                EXPECT_EQ(s.Witch->m_nCurAnim, 10); // hit while throwing: the first hurt clip
                EXPECT_FALSE(s.Witch->IsAttackAble(ATTACKTER_TYPE(0)));
            }
            if (s.Witch->m_eState == BesomOnStage::STATE_DIE)
                dieFrame = s.Frame;
        }
        EXPECT_EQ(hurtFrame, c.hurtFrame);
        ASSERT_GT(dieFrame, hurtFrame);
        EXPECT_EQ(s.Witch->m_pProperty[0], 0);
        const float startZ = s.Witch->m_vPos.Z;
        int goneFrame = 0;
        std::vector<int> switches;
        for (int i = 0; i < 600 && !goneFrame; ++i)
        {
            const int shown = s.Witch->m_bVisible;
            s.Step();
            if (s.Witch->m_bVisible != shown)
                switches.push_back(s.Frame);
            if (s.Witch->m_eState == BesomOnStage::STATE_GONE)
                goneFrame = s.Frame;
        }
        ASSERT_GT(goneFrame, 0);
        // Ten switches starting from shown: the first changes nothing, nine show; the tenth hides her and ends the
        // death in the same update.
        ASSERT_EQ(switches.size(), 9u);
        for (size_t i = 1; i < switches.size(); ++i)
            EXPECT_EQ(switches[i] - switches[i - 1], c.blinkEvery) << i;
        EXPECT_EQ(goneFrame, switches.back());
        EXPECT_EQ(s.Witch->m_bVisible, 0);
        // Flung away from the hero (along -z) and down onto the plain at height 0.
        EXPECT_LT(s.Witch->m_vPos.Z, startZ - 500.0f);
        EXPECT_FLOAT_EQ(s.Witch->m_vPos.Y, 0.0f);
        EXPECT_EQ(s.Witch->m_bActive, 0);
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), before + 1);
    }
}

TEST(CEnemyWitchBesomStageTest, FlungOffTheEdgeSheIsGoneOnceFallenOutOfPlay)
{
    // The hero stands at x 5000 on the plain east of x 2000 (height -50; no ground east of x 6000), the witch 600
    // further east at his height. Her death flight aims 1000 on, away from him, on an arc that comes back to her
    // height only beyond x 6000: over no ground she falls on, and once more than 800 below where the flight began
    // she is gone (no landing, no blink) and counts.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SWitchBesomStage s(mode, irr::core::vector3df(5600, -50, 500), 5, 0, 5000, 500);
        for (int i = 0; i < 6; ++i)
            s.Step();
        const int before = CAchievementManager::GetInstance()->GetCount(0);
        ATTACK_PARAM hit;
        hit.Damage = 100;
        hit.Attacker = s.Stage.hero;
        EXPECT_EQ(s.Witch->BeAttacked(&hit), 0);
        ASSERT_EQ(s.Witch->m_eState, BesomOnStage::STATE_DIE);
        const auto* die = static_cast<const CActor_AITacticDie*>(s.Witch->m_pDieAI);
        float from = 0.0f;
        bool flying = false, landed = false;
        int goneFrame = 0;
        for (int i = 0; i < 600 && !goneFrame; ++i)
        {
            s.Step();
            if (!flying && die->m_nState == CActor_AITacticDie::STATE_FLY)
            {
                flying = true;
                from = die->m_fFlyFromY;
                EXPECT_FLOAT_EQ(from, -50.0f);
            }
            landed = landed || die->m_nState == CActor_AITacticDie::STATE_LANDED ||
                     die->m_nState == CActor_AITacticDie::STATE_BLINK;
            if (s.Witch->m_eState == BesomOnStage::STATE_GONE)
                goneFrame = s.Frame;
            else if (flying)
            {
                EXPECT_GE(s.Witch->m_vPos.Y, from - 800.0f) << s.Frame;
            }
        }
        ASSERT_TRUE(flying);
        ASSERT_GT(goneFrame, 0) << "she fell on for ever";
        EXPECT_FALSE(landed);
        EXPECT_LT(s.Witch->m_vPos.Y, from - 800.0f);
        EXPECT_GT(s.Witch->m_vPos.X, 6000.0f);
        EXPECT_EQ(s.Witch->m_bActive, 0);
        EXPECT_EQ(s.Witch->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), before + 1);
    }
}

TEST(CEnemyWitchBesomStageTest, CheckpointBringsHerBackWhereSheWasSaved)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SWitchBesomStage s(mode, irr::core::vector3df(0, 0, -1200), 5, 0);
        for (int i = 0; i < 6; ++i)
            s.Step();
        CActorsManager& actors = s.Stage.m_Actors;
        // The hero and the witch stand in the slots of placed actors, which are the ones the checkpoint keeps.
        actors.m_nPlacedCount = actors.m_nActorCount;
        actors.InitiaSavedStatusBuffer();
        actors.SaveStatus();
        ATTACK_PARAM hit;
        hit.Damage = 100;
        s.Witch->BeAttacked(&hit);
        for (int i = 0; i < 400 && s.Witch->IsActivate(); ++i)
            s.Step();
        ASSERT_FALSE(s.Witch->IsActivate());
        EXPECT_LT(s.Witch->m_vPos.Z, -1700.0f); // flung a long way from where she was saved
        actors.LoadStatus();
        EXPECT_TRUE(s.Witch->IsActivate());
        EXPECT_EQ(s.Witch->m_pProperty[0], 5);
        EXPECT_EQ(s.Witch->m_vPos, irr::core::vector3df(0, 0, -1200));
        EXPECT_EQ(s.Witch->m_vHomePos, irr::core::vector3df(0, 0, -1200));
        EXPECT_EQ(s.Witch->m_eState, BesomOnStage::STATE_START);
        // Hidden until shown; once shown she patrols and notices the hero again.
        EXPECT_EQ(s.Witch->m_bVisible, 0);
        s.Witch->SetVisiable(true);
        s.Step();
        EXPECT_EQ(s.Witch->m_eState, BesomOnStage::STATE_PATROL);
        s.Step();
        EXPECT_EQ(s.Witch->m_eState, BesomOnStage::STATE_TURN_TO_CHASE);
    }
}
