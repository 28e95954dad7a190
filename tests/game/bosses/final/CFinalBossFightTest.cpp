// The final boss on its small test stage with the real hero: the phase-0 sequence to the summons at its exact frames,
// the summons and their slots, the watch that starts phase 1 with its extra wait, the event keys with the saved
// positions and the bolts reset, the hit model at 1 and 0 hit points, the script methods, and switching it off with
// the restore and events after it.
#include "tests/game/bosses/final/FinalBossStage.h"

#include "game/bosses/CActor_WeaponChain.h"
#include "game/bosses/CActor_WeaponEgg.h"
#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"
#include "game/bosses/tables/TarvikPoboTables.h"
#include "game/enemies/CEnemy_Witch.h"
#include "game/enemies/CEnemy_WitchBesom.h"
#include "game/enemies/CEnemy_WitchChain.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using final_boss_test::CFinalBossStage;
using irr::core::aabbox3df;
using irr::core::vector3df;
using B = CActor_Boss_TarvikPobo;
namespace t = tarvik_tables;

// The spawns that the sequence tests leave without a class: nothing they make acts, so only the boss's own counting
// and timing is seen.
const std::vector<int> INERT_ALL = {t::SPAWN_FEATHER, t::SPAWN_BOLT,       t::SPAWN_RING, t::SPAWN_BLACK_BALL,
                                    t::SPAWN_BLACK_HOLE, t::SPAWN_CASTER, t::SPAWN_EGG};

//! Frames (of ms each) until a timer that grows by ms passes limit.
int FramesPast(float limit, int ms)
{
    // The timer has to exceed the limit, not just reach it, hence the + 1. With frames of 30 ms a
    // limit of 1000 gives 33 + 1 = 34 (33 frames make 990, 34 make 1020), and a limit of 900 gives
    // 31, since 30 frames make exactly 900.
    return static_cast<int>(limit) / ms + 1;
}

// A stage mode with the frame time the boss's timers are expected to grow by in it. The two must
// match, or each expected frame number is off.
struct SModeCase
{
    int nMode;
    int nMs;
};
// The same sequence is checked at both frame times, so a wait counted in frames instead of
// milliseconds would fail in one of them.
const SModeCase MODES[] = {{1, 30}, {0, 60}};

// Loading gives the body and the hit points, but leaves the boss in its create state. The first
// update moves it on to the attack and asks for the pool, which is why the spawns are looked up in
// frame 1.
TEST(CFinalBossFightTest, TheStageLoadsTheBossWithItsHitPointsBodyAndPool)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded);
    ASSERT_NE(stage.boss, nullptr);
    EXPECT_EQ(stage.boss->m_nHP, final_boss_test::BOSS_HP);
    EXPECT_EQ(stage.boss->GetState(), B::STATE_CREATE);
    EXPECT_EQ(stage.boss->m_nPhase, 0);
    ASSERT_NE(stage.boss->GetBeAttackBox(), nullptr);
    stage.Step();
    EXPECT_EQ(stage.boss->GetState(), B::STATE_ATTACK);
    // The pool asked in its order on the first update: the ring, five bolts, three casters.
    EXPECT_EQ(CFinalBossStage::AskedIn(1, t::SPAWN_RING), 1);
    EXPECT_EQ(CFinalBossStage::AskedIn(1, t::SPAWN_BOLT), 5);
    EXPECT_EQ(CFinalBossStage::AskedIn(1, t::SPAWN_CASTER), 3);
}

// Proves both sides of each wait: one frame short of it the attack counter still has its old
// value, and one frame later it has grown by one. When the seventh step is done, the pause leads
// into the magic ball state instead of an eighth step.
TEST(CFinalBossFightTest, PhaseZeroRunsBallsAndEggVolleysToTheSummonsAtTheirFrames)
{
    for (const SModeCase& mode : MODES)
    {
        SCOPED_TRACE(mode.nMode);
        CFinalBossStage stage(mode.nMode, INERT_ALL);
        ASSERT_TRUE(stage.m_bLoaded && stage.boss);
        stage.Step(); // state 1 entered in frame 1: its timer grows from frame 2
        const int ms = mode.nMs;
        const int ball = FramesPast(t::BALL_STEP_WAIT, ms);
        const int eggA = FramesPast(t::EGG_INTERVAL_A, ms);
        const int eggB = FramesPast(t::EGG_INTERVAL_B, ms);
        // ball, 3 eggs, 3 eggs, three times, then the pause.
        const int steps[] = {ball, eggA, eggB, ball, eggA, eggB, ball};
        // Frame 1 entered the attack, so adding up the step lengths from here gives the number of
        // the frame in which each step falls, as the spawn record counts them.
        int frame = 1;
        std::vector<int> eggFrames;
        for (int i = 0; i < 7; ++i)
        {
            frame += steps[i];
            stage.Step(steps[i] - 1);
            EXPECT_EQ(stage.boss->m_nAttackCount, i) << "step " << i << " came early";
            stage.Step();
            EXPECT_EQ(stage.boss->m_nAttackCount, i + 1) << "step " << i;
            // Steps 0, 3 and 6 are balls; the other four, 1, 2, 4 and 5, are egg volleys.
            if (i % 3 != 0)
                eggFrames.push_back(frame);
        }
        // Each volley: the egg at the hero and two round him (the ground is under all of them).
        EXPECT_EQ(CFinalBossStage::FramesOf(t::SPAWN_EGG), eggFrames);
        for (int f : eggFrames)
            EXPECT_EQ(CFinalBossStage::AskedIn(f, t::SPAWN_EGG), 3) << "frame " << f;
        const int pause = FramesPast(t::PHASE0_PAUSE, ms);
        stage.Step(pause - 1);
        EXPECT_EQ(stage.boss->GetState(), B::STATE_ATTACK);
        stage.Step();
        EXPECT_EQ(stage.boss->GetState(), B::STATE_MAGIC_BALL);
    }
}

// Switches off what stands in the summon slots and skips the empty ones. It doesn't empty the
// slots itself: the boss has to notice on its next updates, so callers must step the stage
// afterwards.
void KillSummons(CActor_Boss_TarvikPobo* boss)
{
    for (int i = 0; i < B::SUMMON_SLOTS; ++i)
        if (CActorBase* witch = boss->Summon(i))
            witch->SetActive(false);
}

// Walks the loop of magic ball, summons and watch three times. The summon counter picks what comes
// next, and a clear field sends the boss back to the magic ball after the first two rounds, but on
// to phase 1 after the third.
TEST(CFinalBossFightTest, ThreeSummonsFillTheirSlotsAndAClearFieldAfterTheThirdStartsPhaseOne)
{
    CFinalBossStage stage(1, INERT_ALL); // the witches are the game's own
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    // Entered by hand to skip the balls and eggs before it. The state's timer starts here, so the
    // frames to the summons are counted from this point.
    boss->EnterState(B::STATE_MAGIC_BALL);
    const int summonAt = FramesPast(t::SUMMON_AT, 30);
    struct SExpected
    {
        int slot;
        bool besom;
        bool witch;
        bool chainWitch;
    };
    // Summons 1 and 2: a besom witch in besom slot 0 and a witch in witch slot 1; summons 3: the chain witch.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        // One frame short of the summons: the boss is still in the state, and the one-shot flag
        // shows that the ball has already been made. The summons clear that flag again, so the
        // next round can make its own ball.
        stage.Step(summonAt - 1);
        EXPECT_EQ(boss->GetState(), B::STATE_MAGIC_BALL);
        EXPECT_EQ(boss->m_bOneShot, 1) << "the magic ball came at 1000 ms";
        stage.Step();
        ASSERT_EQ(boss->GetState(), B::STATE_WATCHING);
        EXPECT_EQ(boss->m_nSummonCount, round + 1);
        EXPECT_EQ(boss->m_bOneShot, 0);
        if (round < 2)
        {
            EXPECT_NE(dynamic_cast<CEnemy_WitchBesom*>(boss->Summon(B::SLOT_BESOM)), nullptr);
            EXPECT_NE(dynamic_cast<CEnemy_Witch*>(boss->Summon(B::SLOT_WITCH + 1)), nullptr);
            EXPECT_EQ(boss->Summon(B::SLOT_CHAIN_WITCH), nullptr);
        }
        else
        {
            EXPECT_NE(dynamic_cast<CEnemy_WitchChain*>(boss->Summon(B::SLOT_CHAIN_WITCH)), nullptr);
            EXPECT_EQ(boss->Summon(B::SLOT_BESOM), nullptr);
        }
        // While a witch lives the boss watches.
        stage.Step(5);
        EXPECT_EQ(boss->GetState(), B::STATE_WATCHING);
        KillSummons(boss);
        // Stops in the very frame the watch ends, so the next round's count begins at the entry
        // into the magic ball state. The limit of 10 frames keeps a boss that never leaves the
        // watch from hanging the test.
        stage.StepUntil([&] { return boss->GetState() != B::STATE_WATCHING; }, 10);
        if (round < 2)
        {
            EXPECT_EQ(boss->GetState(), B::STATE_MAGIC_BALL);
        }
    }
    // The change of phase starts both counters again from 0 and sets the phase-start flag, which
    // gives phase 1 the extra wait before its first volley.
    EXPECT_EQ(boss->GetState(), B::STATE_ATTACK);
    EXPECT_EQ(boss->m_nPhase, 1);
    EXPECT_EQ(boss->m_nSummonCount, 0);
    EXPECT_EQ(boss->m_nAttackCount, 0);
    EXPECT_EQ(boss->m_bPhaseStart, 1);
    EXPECT_EQ(boss->m_bAlternate, 1);
}

// The sequence is one ball, one wait that throws nothing, then volleys of 3, 2 and 5 eggs. The
// extra wait uses up an egg interval without moving the attack counter, so the first volley comes
// two intervals after the ball.
TEST(CFinalBossFightTest, PhaseOneWaitsOnceMoreBeforeItsFirstVolleyAndThrowsThreeTwoAndFive)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    // The field is clear after the third summons of phase 0.
    boss->m_nSummonCount = 3;
    // With three summons counted and no witch in a slot, a single update of the watch is enough to
    // change the phase.
    boss->EnterState(B::STATE_WATCHING);
    stage.Step();
    ASSERT_EQ(boss->m_nPhase, 1);
    ASSERT_EQ(boss->GetState(), B::STATE_ATTACK);
    // The frame that entered the attack. The timer grows from the next one, so the expected frames
    // below are this number plus the waits.
    const int start = final_boss_test::Spawns().Frame;
    const int ball = FramesPast(t::BALL_STEP_WAIT, 30);
    const int eggA = FramesPast(t::EGG_INTERVAL_A, 30);
    const int eggB = FramesPast(t::EGG_INTERVAL_B, 30);
    stage.Step(ball);
    EXPECT_EQ(boss->m_nAttackCount, 1);
    stage.Step(eggA);
    EXPECT_EQ(boss->m_bPhaseStart, 0) << "the extra wait ended";
    EXPECT_EQ(boss->m_nAttackCount, 1);
    // Runs through the three volleys in one go; the spawn record then tells in which frame each
    // fell. The counter ends at 4: the ball and three volleys, with the extra wait left out.
    stage.Step(eggA + eggA + eggB);
    const std::vector<int> expected = {start + ball + 2 * eggA, start + ball + 3 * eggA,
                                       start + ball + 3 * eggA + eggB};
    EXPECT_EQ(CFinalBossStage::FramesOf(t::SPAWN_EGG), expected);
    EXPECT_EQ(CFinalBossStage::AskedIn(expected[0], t::SPAWN_EGG), 3);
    EXPECT_EQ(CFinalBossStage::AskedIn(expected[1], t::SPAWN_EGG), 2);
    EXPECT_EQ(CFinalBossStage::AskedIn(expected[2], t::SPAWN_EGG), 5);
    EXPECT_EQ(boss->m_nAttackCount, 4);
}

// The event runs key 8 in phase 0 and key 11 in phases 1 and 2. The flag set beforehand stays up
// until the hero is idle; the update that finds him so runs the key, saves both positions, resets
// bolts and takes the flag down.
TEST(CFinalBossFightTest, TheLockEventWaitsForTheIdleHeroSavesThePositionsAndResetsFourBolts)
{
    struct SCase
    {
        int nPhase;
        int nKey;
    };
    const SCase cases[] = {{0, 8}, {1, 11}, {2, 11}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nPhase);
        // The bolts are missing from this list on purpose: they must be real actors here, since
        // their states are checked after the event.
        CFinalBossStage stage(1, {t::SPAWN_RING, t::SPAWN_CASTER, t::SPAWN_EGG, t::SPAWN_FEATHER});
        ASSERT_TRUE(stage.m_bLoaded && stage.boss);
        CActor_Boss_TarvikPobo* boss = stage.boss;
        stage.Step();
        std::vector<CActor_FlashEle*> bolts;
        for (int i = 0; i < B::BOLT_COUNT; ++i)
            bolts.push_back(dynamic_cast<CActor_FlashEle*>(boss->Weapon(B::POOL_BOLT + i)));
        for (CActor_FlashEle* bolt : bolts)
            ASSERT_NE(bolt, nullptr);
        boss->m_nPhase = c.nPhase;
        boss->EnterState(B::STATE_LOCKED);
        EXPECT_EQ(boss->GetChaseState(), B::CHASE_HELD);
        boss->StartQTEFlag();
        // A hero busy with something else: the boss waits.
        stage.hero->SetState(HERO_STATE_JUMP, 0, 0);
        stage.Step();
        EXPECT_FALSE(stage.KeyRan(c.nKey));
        EXPECT_EQ(boss->m_bQTE, 1);
        const vector3df heroAt(300.0f, 50.0f, -200.0f);
        stage.HoldHero(heroAt, vector3df(0.0f, 0.0f, 1.0f));
        stage.Step();
        EXPECT_TRUE(stage.KeyRan(c.nKey));
        EXPECT_FALSE(stage.KeyRan(c.nKey == 8 ? 11 : 8));
        EXPECT_EQ(boss->m_bQTE, 0);
        // Where the hero stood at the event (he stands still: on the ground below the place he was put).
        EXPECT_EQ(boss->m_vSavedHeroPos, stage.hero->m_vPos);
        // X and Z are compared with the place he was put, as standing on the ground changes his
        // height alone.
        EXPECT_EQ(boss->m_vSavedHeroPos.X, heroAt.X);
        EXPECT_EQ(boss->m_vSavedHeroPos.Z, heroAt.Z);
        EXPECT_EQ(boss->m_vSavedBossPos, boss->m_vPos);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bolts[static_cast<size_t>(i)]->GetState(), CActor_FlashEle::FLASH_DONE) << "bolt " << i;
        // The reset stops at four, so the fifth bolt of the pool must keep its own state.
        EXPECT_NE(bolts[4]->GetState(), CActor_FlashEle::FLASH_DONE);
    }
}

// Here the phase-start flag serves as the one-shot for key 10: the first update in the hover runs
// the key and clears the flag, and later updates go on with the big light's own timing.
TEST(CFinalBossFightTest, TheBigLightFiresKeyTenOnceWhenItHoversAtTheLastWayPoint)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    boss->m_nPhase = 2;
    boss->m_bPhaseStart = 1;
    boss->SetChaseState(B::CHASE_HOVER);
    boss->EnterState(B::STATE_BIG_LIGHT);
    // Taken before the step, because the event must save the place where the boss stood when the
    // update began.
    const vector3df bossAt = boss->m_vPos;
    stage.Step();
    EXPECT_TRUE(stage.KeyRan(10));
    EXPECT_EQ(boss->m_bPhaseStart, 0);
    EXPECT_EQ(boss->m_vSavedBossPos, bossAt);
    // The event update returns before the timer is moved, so it reads 0 now and 30, one frame's
    // worth, after the next update.
    EXPECT_EQ(boss->m_fStateTimer, 0.0f) << "the update of the event does nothing else";
    stage.ClearKeys();
    stage.Step();
    EXPECT_FALSE(stage.KeyRan(10));
    EXPECT_EQ(boss->m_fStateTimer, 30.0f);
}

// Follows the big light's steps: the wait ends in step 1, step 3 means landed, and when the time
// on the ground is over the state goes back to the attack.
TEST(CFinalBossFightTest, TheBigLightDescendsToFiftyAboveTheGroundAndFliesBackUpAfterFourSeconds)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    boss->m_nPhase = 2;
    boss->SetChaseState(B::CHASE_HOVER);
    boss->EnterState(B::STATE_BIG_LIGHT);
    stage.Step(FramesPast(t::BIG_LIGHT_WAIT, 30));
    EXPECT_EQ(boss->m_nBigLightStep, 1);
    const int landed = stage.StepUntil([&] { return boss->m_nBigLightStep == 3; }, 2000);
    ASSERT_EQ(boss->m_nBigLightStep, 3);
    EXPECT_GT(landed, 1);
    EXPECT_LT(boss->m_vPos.Y, final_boss_test::GROUND_Y + t::GROUND_CLEARANCE);
    // The descent ends in the first frame that finds the boss below the clearance height, so it
    // can overshoot by up to one frame's fall. The speed is per 66.67 ms, so a frame of 30 ms
    // covers 0.45 of it: a speed of 20 would allow 9 units.
    EXPECT_GE(boss->m_vPos.Y, final_boss_test::GROUND_Y + t::GROUND_CLEARANCE - t::DESCEND_SPEED * 30.0f / 66.666664f);
    // The time on the ground is counted from the frame that reached step 3. One frame before it is
    // over the boss must still be down, open to blows.
    stage.Step(FramesPast(t::GROUNDED_TIME, 30) - 1);
    EXPECT_EQ(boss->GetState(), B::STATE_BIG_LIGHT);
    stage.Step();
    EXPECT_EQ(boss->GetState(), B::STATE_ATTACK);
}

// The damage is subtracted in full and the result decides the state: 101 - 100 = 1 hurts, 100 -
// 100 = 0 kills, and 30 - 100 = -70 kills too and stays negative, since nothing clamps it to 0.
TEST(CFinalBossFightTest, AHitTakesTheDamageWithoutAFloorHurtingAtOneAndKillingAtZero)
{
    struct SCase
    {
        int nHp;
        int nDamage;
        int nState;
    };
    const SCase cases[] = {{101, 100, B::STATE_HURT}, {100, 100, B::STATE_DYING}, {30, 100, B::STATE_DYING}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nHp);
        CFinalBossStage stage(1, INERT_ALL);
        ASSERT_TRUE(stage.m_bLoaded && stage.boss);
        CActor_Boss_TarvikPobo* boss = stage.boss;
        stage.Step();
        boss->m_nHP = c.nHp;
        // A copy of the boss's own body box serves as the blow's box, so the two are sure to
        // overlap and the answer is 1, the one for the body.
        aabbox3df body = *boss->GetBeAttackBox();
        ATTACK_PARAM hit;
        hit.Type = 13;
        hit.Damage = c.nDamage;
        EXPECT_EQ(boss->CheckBeAttached(&body, stage.hero, &hit), 1);
        EXPECT_EQ(boss->m_nHP, c.nHp - c.nDamage);
        EXPECT_EQ(boss->GetState(), c.nState);
        // Hurt or dying, it takes nothing more.
        EXPECT_EQ(boss->CheckBeAttached(&body, stage.hero, &hit), 0);
        EXPECT_EQ(boss->m_nHP, c.nHp - c.nDamage);
    }
}

// The body is tested first and answers 1; a blow that misses it is tried on the parts, where part
// i answers 2 + i, so part 3 gives 5. A blow that misses both answers 0 and costs nothing.
TEST(CFinalBossFightTest, ABlowBesideTheBodyIsTestedOnThePartsAndOneMissingAllIsNoHit)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    ASSERT_EQ(boss->m_Skeleton.PartCount(), B::PART_COUNT);
    ATTACK_PARAM hit;
    hit.Damage = 10;
    aabbox3df far(vector3df(5000.0f, 0.0f, 5000.0f), vector3df(5010.0f, 10.0f, 5010.0f));
    EXPECT_EQ(boss->CheckBeAttached(&far, stage.hero, &hit), 0);
    EXPECT_EQ(boss->m_nHP, final_boss_test::BOSS_HP);
    // The parts in order: a box on part i alone answers 2 + i.
    const aabbox3df body = *boss->GetBeAttackBox();
    int tested = 0;
    for (int i = 0; i < B::PART_COUNT; ++i)
    {
        const aabbox3df part = boss->m_Skeleton.PartGeom(i)->m_Box;
        const vector3df c = part.getCenter();
        aabbox3df probe(c - vector3df(1.0f, 1.0f, 1.0f), c + vector3df(1.0f, 1.0f, 1.0f));
        // A part is skipped when its probe also touches the body, which would answer 1, or when
        // another part is found first at that place because the boxes overlap. Neither case could
        // show the part's own answer.
        if (CActorBase::BoxesOverlap(probe, body) || boss->m_Skeleton.HitPart(probe) != i)
            continue;
        // The hit before left the boss hurt, and in that state it takes nothing, so it is put back
        // into the attack for each probe.
        boss->EnterState(B::STATE_ATTACK);
        const int hp = boss->m_nHP;
        EXPECT_EQ(boss->CheckBeAttached(&probe, stage.hero, &hit), 2 + i);
        EXPECT_EQ(boss->m_nHP, hp - 10);
        EXPECT_EQ(boss->GetState(), B::STATE_HURT);
        ++tested;
    }
    // How many parts can be probed depends on the pose. At least one must have been, or the loop
    // would pass without checking anything.
    EXPECT_GE(tested, 1);
}

// A hurt doesn't start the interrupted state's timer afresh. It goes on counting through a hurt
// from the lock or the big light, and stands still through one from the attack or the watch.
TEST(CFinalBossFightTest, AHurtFromTheLockKeepsItsTimerRunningAndOneFromTheAttackPausesIt)
{
    struct SCase
    {
        int nState;
        bool bRuns;
    };
    const SCase cases[] = {{B::STATE_LOCKED, true}, {B::STATE_BIG_LIGHT, true}, {B::STATE_ATTACK, false},
                           {B::STATE_WATCHING, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nState);
        CFinalBossStage stage(1, INERT_ALL);
        ASSERT_TRUE(stage.m_bLoaded && stage.boss);
        CActor_Boss_TarvikPobo* boss = stage.boss;
        stage.Step();
        boss->m_nPhase = c.nState == B::STATE_BIG_LIGHT ? 2 : 0;
        boss->EnterState(static_cast<B::BOSS_TARVIK_POBO_STATE>(c.nState));
        // A value that no fresh timer has, so each outcome can be told apart: 530 after a frame of
        // 30 ms if it runs, 500 if it is paused, and close to 0 if it was reset.
        boss->m_fStateTimer = 500.0f;
        aabbox3df body = *boss->GetBeAttackBox();
        ATTACK_PARAM hit;
        // One point of damage, so that the boss is hurt and doesn't die.
        hit.Damage = 1;
        ASSERT_EQ(boss->CheckBeAttached(&body, stage.hero, &hit), 1);
        ASSERT_EQ(boss->GetState(), B::STATE_HURT);
        stage.Step();
        EXPECT_EQ(boss->m_fStateTimer, c.bRuns ? 530.0f : 500.0f);
        // Back in the state, the timer is the one it left.
        const float kept = boss->m_fStateTimer;
        // Entering a state normally starts its timer at 0; coming back from a hurt must keep the
        // old value instead.
        boss->EnterState(static_cast<B::BOSS_TARVIK_POBO_STATE>(c.nState));
        EXPECT_EQ(boss->m_fStateTimer, kept);
    }
}

// Calls the methods directly, as the key scripts do. The wounds of methods 4 and 5 come off the
// hit points without a hurt, so the boss stays in its attack, and numbers outside the known ones
// change nothing.
TEST(CFinalBossFightTest, ScriptMethodsHitTheHeroWoundTheBossDropTheBombAndIgnoreOthers)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    const int hp = boss->m_nHP;
    boss->METHOD_ACTIVATE(4);
    EXPECT_EQ(boss->m_nHP, hp - t::BLOW_DAMAGE_STRONG);
    boss->METHOD_ACTIVATE(5);
    EXPECT_EQ(boss->m_nHP, hp - t::BLOW_DAMAGE_STRONG - t::BLOW_DAMAGE_WEAK);
    for (int arg : {-1, 7, 100})
    {
        boss->METHOD_ACTIVATE(arg);
        EXPECT_EQ(boss->m_nHP, hp - t::BLOW_DAMAGE_STRONG - t::BLOW_DAMAGE_WEAK);
        EXPECT_EQ(boss->GetState(), B::STATE_ATTACK);
    }
    // No step lies between this and the call, so the ball must be asked for at once, in the
    // current frame, and not in the boss's next update.
    const int frame = final_boss_test::Spawns().Frame;
    boss->METHOD_ACTIVATE(6);
    EXPECT_EQ(CFinalBossStage::AskedIn(frame, t::SPAWN_BLACK_BALL), 1);

    const int heroHp = stage.hero->m_nHP;
    boss->METHOD_ACTIVATE(3);
    EXPECT_LT(stage.hero->m_nHP, heroHp);

    // Method 0 puts both back where the last event saved them and turns the boss half round.
    boss->m_vSavedHeroPos = vector3df(100.0f, 50.0f, 100.0f);
    boss->m_vSavedBossPos = vector3df(-100.0f, 700.0f, 900.0f);
    const int facing = boss->m_nAngleY;
    boss->METHOD_ACTIVATE(0);
    EXPECT_EQ(stage.hero->m_vPos, boss->m_vSavedHeroPos);
    EXPECT_EQ(boss->m_vPos, boss->m_vSavedBossPos);
    // Angles are 16 bits to the full turn, so half a turn is 0x8000 and the mask wraps the sum:
    // 0xC000 + 0x8000 = 0x14000 becomes 0x4000.
    EXPECT_EQ(boss->m_nAngleY, (facing + 0x8000) & 0xFFFF);
}

// Method 1 has to let go of the pool, the body box and the parts together, because the boss object
// itself lives on and can still get a restore, an event or a hit afterwards.
TEST(CFinalBossFightTest, SwitchedOffItForgetsItsPoolBodyAndPartsAndARestoreOrEventAfterIsSafe)
{
    CFinalBossStage stage(1, {t::SPAWN_CASTER, t::SPAWN_EGG, t::SPAWN_FEATHER});
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    // The ring and a bolt are fetched before the switch-off, as the slots are empty after it. Both
    // pointers may be used only until the manager's next updates delete the actors.
    CActor_EleCircle* ring = dynamic_cast<CActor_EleCircle*>(boss->Weapon(B::POOL_RING));
    ASSERT_NE(ring, nullptr);
    CActor_FlashEle* bolt = dynamic_cast<CActor_FlashEle*>(boss->Weapon(B::POOL_BOLT));
    ASSERT_NE(bolt, nullptr);
    boss->METHOD_ACTIVATE(1);
    EXPECT_EQ(boss->GetState(), B::STATE_OFF);
    EXPECT_FALSE(boss->IsActivate());
    EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_DEACTIVATED);
    EXPECT_FALSE(ring->IsActivate());
    for (int i = 0; i < B::POOL_SIZE; ++i)
        EXPECT_EQ(boss->Weapon(i), nullptr) << "slot " << i;
    EXPECT_EQ(boss->GetBeAttackBox(), nullptr);
    EXPECT_EQ(boss->m_Skeleton.PartCount(), 0);
    // The manager deletes what the boss let go of.
    stage.Step(3);
    // Starts at -1 so that a 0 afterwards proves that the call wrote the size.
    int size = -1;
    boss->Load(nullptr, &size);
    EXPECT_EQ(size, 0);
    // With the pool gone there are no bolts to reset, but the event still runs its key, 8 as the
    // phase is still 0.
    boss->OnMessageCallback(0);
    EXPECT_TRUE(stage.KeyRan(8));
    // A box this large would meet a body or part anywhere on the stage, so the answer 0 can come
    // only from the boss having none left.
    aabbox3df anywhere(vector3df(-1e5f, -1e5f, -1e5f), vector3df(1e5f, 1e5f, 1e5f));
    ATTACK_PARAM hit;
    hit.Damage = 100;
    const int hp = boss->m_nHP;
    EXPECT_EQ(boss->CheckBeAttached(&anywhere, stage.hero, &hit), 0);
    EXPECT_EQ(boss->m_nHP, hp);
}

// The boss saves no data of its own: both calls report a size of 0 and take a null buffer. A
// restore keeps the state but resets the first four bolts, just as the lock event does, and leaves
// the fifth alone.
TEST(CFinalBossFightTest, ARestoreWritesNothingAndResetsTheFirstFourBolts)
{
    CFinalBossStage stage(1, {t::SPAWN_CASTER, t::SPAWN_EGG, t::SPAWN_FEATHER});
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    int size = -1;
    boss->Save(nullptr, &size);
    EXPECT_EQ(size, 0);
    size = -1;
    const int state = boss->GetState();
    boss->Load(nullptr, &size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(boss->GetState(), state);
    for (int i = 0; i < B::BOLT_COUNT; ++i)
    {
        CActor_FlashEle* bolt = dynamic_cast<CActor_FlashEle*>(boss->Weapon(B::POOL_BOLT + i));
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(bolt->GetState() == CActor_FlashEle::FLASH_DONE, i < 4) << "bolt " << i;
    }
}

// Indexes are clamped to the list. With two points, 1 from the end is index 1 and 2 from the end
// is index 0; 3 from the end would be -1 and becomes 0. An empty list answers with the boss's own
// position.
TEST(CFinalBossFightTest, CastAndSummonPointsStayInTheListWhenItIsShort)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    const vector3df a(1.0f, 2.0f, 3.0f), b(4.0f, 5.0f, 6.0f);
    boss->m_aWayPoints[0] = a;
    boss->m_aWayPoints[1] = b;
    boss->m_nWayPointCount = 2;
    EXPECT_EQ(boss->WayPointFromEnd(1), b);
    EXPECT_EQ(boss->WayPointFromEnd(2), a);
    EXPECT_EQ(boss->WayPointFromEnd(3), a);
    EXPECT_EQ(boss->WayPoint(-1), a);
    EXPECT_EQ(boss->WayPoint(7), b);
    boss->m_nWayPointCount = 0;
    EXPECT_EQ(boss->WayPointFromEnd(1), boss->m_vPos);
}

// Plain table checks on a boss without a stage. The summon counter wraps at 4, so phase 1 with
// counter 5 reads column 1 and gives 3. The last column is 0: after three summons there is nothing
// more to call.
TEST(CFinalBossFightTest, TheSummonTableEggRadiiAndDelays)
{
    CActor_Boss_TarvikPobo boss;
    const int expected[3][4] = {{2, 2, 1, 0}, {3, 3, 1, 0}, {1, 1, 1, 0}};
    for (int phase = 0; phase < 3; ++phase)
        for (int counter = 0; counter < 8; ++counter)
        {
            boss.m_nPhase = phase;
            boss.m_nSummonCount = counter;
            EXPECT_EQ(boss.SummonCount(), expected[phase][counter % 4]) << phase << " " << counter;
        }
    EXPECT_EQ(B::EggRadius(2), 300.0f);
    EXPECT_EQ(B::EggRadius(3), 400.0f);
    EXPECT_EQ(B::EggRadius(5), 500.0f);
    // The delays rise by 80 from 180, so the egg with index 3 waits 180 + 3 * 80 = 420.
    const float delays[] = {180.0f, 260.0f, 340.0f, 420.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(B::EggDelay(i), delays[i]);
}

// Each thing that keeps the field from being clear is tried by itself, and the field must be clear
// again once it is gone, so no check can pass because of the one before.
TEST(CFinalBossFightTest, TheFieldIsNotClearWhileAWitchLivesAChainLiesAboutOrTheHeroHoldsIt)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    EXPECT_TRUE(boss->FieldClear());
    CActorsManager* actors = stage.m_AI.GetActorsManager();
    CActorBase* witch = actors->CreateTempActor(t::SPAWN_WITCH);
    ASSERT_NE(witch, nullptr);
    boss->m_Summons.Put(B::SLOT_WITCH + 2, witch);
    EXPECT_FALSE(boss->FieldClear());
    // The witch is still among the actors after this; the field is clear because her slot is
    // empty. Witches are counted by slot, whereas a chain on the ground counts without one.
    boss->ClearSummonSlot(witch);
    EXPECT_TRUE(boss->FieldClear());

    CActor_WeaponChain* chain = dynamic_cast<CActor_WeaponChain*>(actors->CreateTempActor(t::SPAWN_CHAIN));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_ON_GROUND);
    EXPECT_FALSE(boss->FieldClear());
    // A spent chain no longer counts as lying about, which leaves the hero's weapon pointer as the
    // one thing that blocks the field.
    chain->EnterState(CActor_WeaponChain::CHAIN_DONE);
    stage.hero->m_pWeaponActor = chain;
    EXPECT_FALSE(boss->FieldClear()) << "the hero still holds the spent chain";
    stage.hero->m_pWeaponActor = nullptr;
    EXPECT_TRUE(boss->FieldClear());
}

// Dying doesn't end by itself: the boss sinks to the ground, plays the death clip out and then
// runs key 9 in each update, until method 1, called by that key's script in the game, switches it
// off.
TEST(CFinalBossFightTest, AtNoHitPointsItSinksAndFiresKeyNineOnEveryUpdateUntilTheScriptSwitchesItOff)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    ASSERT_NE(boss->m_pTimeline, nullptr) << "the goose model and its clips";
    stage.Step();
    boss->METHOD_ACTIVATE(4);
    // Set by hand, so no hit test is involved: the next update has to find the empty hit points
    // and start the dying.
    boss->m_nHP = 0;
    stage.Step();
    ASSERT_EQ(boss->GetState(), B::STATE_DYING);
    EXPECT_EQ(boss->GetCurrentAnimation(), t::CLIP_DIE);
    const float startY = boss->m_vPos.Y;
    stage.Step();
    EXPECT_LT(boss->m_vPos.Y, startY);
    // Down on the ground with the death clip over: the key, again and again.
    stage.StepUntil([&] { return stage.KeyRan(9); }, 2000);
    ASSERT_TRUE(stage.KeyRan(9));
    EXPECT_TRUE(boss->IsAnimationEnd());
    EXPECT_FLOAT_EQ(boss->m_vPos.Y, static_cast<float>(final_boss_test::GROUND_Y));
    for (int i = 0; i < 3; ++i)
    {
        // Cleared before each step, so a key seen afterwards was run by that very update and isn't
        // left over from an earlier one.
        stage.ClearKeys();
        stage.Step();
        EXPECT_TRUE(stage.KeyRan(9)) << i;
    }
    EXPECT_EQ(boss->GetState(), B::STATE_DYING);
    boss->METHOD_ACTIVATE(1);
    stage.ClearKeys();
    stage.Step(3);
    EXPECT_FALSE(stage.KeyRan(9));
    EXPECT_EQ(boss->GetState(), B::STATE_OFF);
}

// A switched-off boss stays in the actor list and a search by type still returns it, so an egg has
// to check that the boss is active before it aims at it.
TEST(CFinalBossFightTest, AnEggThrownAtTheSwitchedOffBossTakesItAsNoneAndFliesStraight)
{
    CFinalBossStage stage(1, {t::SPAWN_CASTER, t::SPAWN_FEATHER});
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    boss->METHOD_ACTIVATE(1);
    stage.Step(3);
    CActorsManager* actors = stage.m_AI.GetActorsManager();
    // Still found by its type: the egg must not take it.
    ASSERT_EQ(actors->FindFirstActor(205), boss);
    CActor_WeaponEgg* egg = dynamic_cast<CActor_WeaponEgg*>(actors->CreateTempActor(t::SPAWN_EGG));
    ASSERT_NE(egg, nullptr);
    const vector3df hero = stage.hero->m_vPos;
    egg->InitForCreate(hero + vector3df(0.0f, 100.0f, 0.0f), hero + vector3df(0.0f, 0.0f, 600.0f), 0.0f, 1);
    // The boss is handed to the egg directly. ActiveBoss() must still answer null, and the throw
    // at the target must then leave the egg unaimed.
    egg->m_pBoss = actors->FindFirstActor(205);
    EXPECT_EQ(egg->ActiveBoss(), nullptr);
    egg->SetThrowToTarget(1);
    EXPECT_EQ(egg->m_nAimed, 0);
    // It flies and lands with nothing of the boss read (the sanitizers watch the freed bolts and bones).
    stage.Step(60);
    EXPECT_EQ(boss->GetState(), B::STATE_OFF);
}

// The steps share one wait. Step 0 makes the hole, steps 1, 4 and 6 throw four feathers, and steps
// 2, 5 and 7 play the cast clip; for step 3 the counter and the absence of holes and feathers are
// checked.
TEST(CFinalBossFightTest, PhaseTwoRunsItsNineStepsEveryThreeSecondsAndWakesTheHoleToWatch)
{
    CFinalBossStage stage(1, INERT_ALL);
    ASSERT_TRUE(stage.m_bLoaded && stage.boss);
    CActor_Boss_TarvikPobo* boss = stage.boss;
    stage.Step();
    boss->m_nPhase = 2;
    boss->EnterState(B::STATE_ATTACK);
    const int start = final_boss_test::Spawns().Frame;
    const int wait = FramesPast(t::PHASE2_STEP_WAIT, 30);
    // Steps 0 to 7 count; step 8 wakes the hole and watches without counting.
    for (int step = 0; step < 8; ++step)
    {
        SCOPED_TRACE(step);
        stage.Step(wait - 1);
        EXPECT_EQ(boss->m_nAttackCount, step);
        stage.Step();
        EXPECT_EQ(boss->m_nAttackCount, step + 1);
        // Step 0 falls one full wait after the attack was entered, hence step + 1.
        const int frame = start + (step + 1) * wait;
        EXPECT_EQ(CFinalBossStage::AskedIn(frame, t::SPAWN_BLACK_HOLE), step == 0 ? 1 : 0);
        const bool feathers = step == 1 || step == 4 || step == 6;
        EXPECT_EQ(CFinalBossStage::AskedIn(frame, t::SPAWN_FEATHER), feathers ? 4 : 0);
        if (feathers)
        {
            EXPECT_EQ(boss->GetCurrentAnimation(), t::CLIP_FEATHER);
        }
        if (step == 2 || step == 5 || step == 7)
        {
            EXPECT_EQ(boss->GetCurrentAnimation(), t::CLIP_CAST);
        }
    }
    stage.Step(wait);
    EXPECT_EQ(boss->m_nAttackCount, 8);
    EXPECT_EQ(boss->GetState(), B::STATE_WATCHING);
    // No hole is left (the inert one is gone): back to the last way point and the big light.
    stage.Step(2);
    EXPECT_EQ(boss->GetState(), B::STATE_BIG_LIGHT);
    EXPECT_EQ(boss->m_nAttackCount, 0);
    EXPECT_EQ(boss->m_bAlternate, 1);
    // The big light starts from the end of the path, so the index must be the last valid one, the
    // count less 1.
    EXPECT_EQ(boss->m_nCurWayPoint, boss->m_nWayPointCount - 1);
}

} // namespace
