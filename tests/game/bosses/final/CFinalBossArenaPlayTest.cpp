// The final boss on its content-built arena with the real hero, held at his start by the test every frame, and every
// actor the fight makes by the game's own makers: phase 0's balls and egg volleys to the summons at their frames, and
// the arena's lock event with its scripted blows.
#include "tests/game/bosses/final/FinalArenaStage.h"
#include "tests/game/bosses/final/FinalBossStage.h"

#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CEnemy_WitchStandMagic.h"
#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"
#include "game/bosses/tables/TarvikPoboTables.h"
#include "tools/content/CDemoFinalBossArena.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using final_arena::CFinalArenaStage;
using irr::core::vector3df;
using B = CActor_Boss_TarvikPobo;
using A = content::CDemoFinalBossArena;
namespace t = tarvik_tables;

int ArenaFramesPast(float limit, int ms)
{
    return static_cast<int>(limit) / ms + 1;
}

//! The arena in play with every spawn recorded (and made by the game's makers), the hero held at his start.
struct CArena : CFinalArenaStage
{
    explicit CArena(int mode) : CFinalArenaStage(mode, &final_boss_test::RecordingFactory)
    {
        final_boss_test::Spawns() = final_boss_test::SSpawns();
        boss = dynamic_cast<B*>(Actor(A::BOSS_ID));
        heroAt = vector3df(static_cast<float>(A::HERO_AT[0]), static_cast<float>(A::HERO_AT[1]),
                           static_cast<float>(A::HERO_AT[2]));
    }
    void Step()
    {
        HoldHero(heroAt, vector3df(0.0f, 0.0f, 1.0f));
        ++final_boss_test::Spawns().Frame;
        Frame();
    }
    B* boss = nullptr;
    vector3df heroAt;
};

TEST(CFinalBossArenaPlayTest, PhaseZeroOnTheArenaKeepsItsStepsAtTheirFramesWithTheRealBallsAndEggs)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CArena arena(mode);
        ASSERT_TRUE(arena.m_bLoaded);
        ASSERT_NE(arena.boss, nullptr);
        B* boss = arena.boss;
        const int ms = arena.FrameMs();
        arena.Step();
        ASSERT_EQ(boss->GetState(), B::STATE_ATTACK);
        // The pool is the game's own actors.
        EXPECT_NE(dynamic_cast<CActor_EleCircle*>(boss->Weapon(B::POOL_RING)), nullptr);
        for (int i = 0; i < B::BOLT_COUNT; ++i)
            EXPECT_NE(dynamic_cast<CActor_FlashEle*>(boss->Weapon(B::POOL_BOLT + i)), nullptr);
        for (int i = 0; i < B::CASTER_COUNT; ++i)
            EXPECT_NE(dynamic_cast<CEnemy_WitchStandMagic*>(boss->Weapon(B::POOL_CASTER + i)), nullptr);

        // The frame of each step (the attack counter rising) and of the summons.
        std::vector<int> stepFrames;
        int summons = -1;
        int count = 0;
        const int limit = 200000 / ms;
        for (int f = 0; f < limit && summons < 0; ++f)
        {
            arena.Step();
            if (boss->m_nAttackCount != count)
            {
                count = boss->m_nAttackCount;
                stepFrames.push_back(final_boss_test::Spawns().Frame);
            }
            if (boss->GetState() == B::STATE_MAGIC_BALL)
                summons = final_boss_test::Spawns().Frame;
        }
        ASSERT_EQ(stepFrames.size(), 7u);
        ASSERT_GT(summons, 0);
        const int ball = ArenaFramesPast(t::BALL_STEP_WAIT, ms);
        // The first ball: 1000 ms after the attack began (frame 1).
        EXPECT_EQ(stepFrames[0], 1 + ball);
        for (int k = 0; k < 3; ++k)
        {
            const int b = stepFrames[static_cast<size_t>(3 * k)];
            if (k > 0)
            {
                // A ball waits while the last one rolls: whole 1000-ms waits after the second volley.
                const int gap = b - stepFrames[static_cast<size_t>(3 * k - 1)];
                EXPECT_GE(gap, ball);
                EXPECT_EQ(gap % ball, 0) << "ball " << k;
            }
            if (k == 2)
                break;
            EXPECT_EQ(stepFrames[static_cast<size_t>(3 * k + 1)] - b, ArenaFramesPast(t::EGG_INTERVAL_A, ms));
            EXPECT_EQ(stepFrames[static_cast<size_t>(3 * k + 2)] - stepFrames[static_cast<size_t>(3 * k + 1)],
                      ArenaFramesPast(t::EGG_INTERVAL_B, ms));
        }
        EXPECT_EQ(summons - stepFrames[6], ArenaFramesPast(t::PHASE0_PAUSE, ms));
        // Four volleys of three eggs, in the frames of the egg steps; the casters dropped the balls.
        std::vector<int> eggSteps = {stepFrames[1], stepFrames[2], stepFrames[4], stepFrames[5]};
        EXPECT_EQ(final_boss_test::CFinalBossStage::FramesOf(t::SPAWN_EGG), eggSteps);
        for (int f : eggSteps)
            EXPECT_EQ(final_boss_test::CFinalBossStage::AskedIn(f, t::SPAWN_EGG), 3);
        EXPECT_GE(final_boss_test::CFinalBossStage::FramesOf(t::SPAWN_BLACK_BALL).size(), 3u);
        EXPECT_TRUE(arena.boss->IsActivate());
    }
}

TEST(CFinalBossArenaPlayTest, TheArenasLockEventRunsItsBlowsOnTheIdleHeroAndPutsBothBack)
{
    CArena arena(1);
    ASSERT_TRUE(arena.m_bLoaded && arena.boss);
    B* boss = arena.boss;
    arena.Step();
    boss->EnterState(B::STATE_LOCKED);
    boss->StartQTEFlag();
    const int hp = boss->m_nHP;
    const vector3df bossAt = boss->m_vPos;
    const int facing = boss->m_nAngleY;
    arena.Step();
    EXPECT_EQ(arena.Variable(8), 1);
    EXPECT_EQ(boss->m_bQTE, 0);
    // Methods 3, 4, 5 and 0: the hero hit, 50 and 30 off the boss, both back where the event found them.
    EXPECT_EQ(boss->m_nHP, hp - t::BLOW_DAMAGE_STRONG - t::BLOW_DAMAGE_WEAK);
    EXPECT_EQ(boss->m_vSavedBossPos, bossAt);
    EXPECT_EQ(boss->m_vPos, bossAt);
    EXPECT_EQ(boss->m_nAngleY, (facing + 0x8000) & 0xFFFF);
    EXPECT_EQ(boss->GetCurrentAnimation(), t::CLIP_LOCKED);
}

} // namespace
