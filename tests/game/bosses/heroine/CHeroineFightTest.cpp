// The heroine's fight on her content-built arena (stage 19), the real hero held by the test each frame 2000 in front
// of her start, at 30 ms and 60 ms frames, the real-time clock moved by the frame time. The entry script wakes her
// while the stage loads (clock 100000). The frames are worked out from her rules: a wait of N ms on the real-time
// clock ends in the first frame whose clock is more than N past the stamp; a clip of L ms (scale 1) started in the
// step of frame k, or between frames k - 1 and k, is seen ended in frame k + floor(L / ms) + 1 (the scene advances
// each frame after the step).
#include "tests/game/bosses/heroine/HeroineArena.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Bonus.h"
#include "game/sfx/CSfxShockWave.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using heroine_arena::CHeroineArena;
using Corla = CBoss_Corla;
using irr::core::vector3df;

//! The frames (1-based) of a run in which her state changed to state.
std::vector<int> EntriesOf(const std::vector<int>& states, int state)
{
    std::vector<int> frames;
    for (size_t i = 1; i < states.size(); ++i)
        if (states[i] == state && states[i - 1] != state)
            frames.push_back(static_cast<int>(i));
    return frames;
}

TEST(CHeroineFightTest, DashesFiveTimesThenTheWindowAndWithoutABlowTheLeaps)
{
    struct SCase
    {
        int mode;
        // Idle 3000 ms from 100000: first frame past it. Each dash: 1000 ms wind-up, the 800 ms dash clip, a 2000 ms
        // pause. The sixth entry opens the window in the next frame's check; 7000 ms later it closes (11), the
        // 1000 ms get-up clip ends and the leaps start (the last attack phase was the dash).
        std::vector<int> dashes;
        int pause1, window, getUp, jump;
    };
    const SCase cases[] = {
        // 30 ms: 101 (3030); wind-up to 135 (1020), clip 27 frames (810) -> 162, pause 67 frames (2010) -> 229.
        {1, {101, 229, 357, 485, 613, 741}, 162, 742, 976, 1010},
        // 60 ms: 51 (3060); wind-up 17 frames -> 68, clip 14 frames (840) -> 82, pause 34 frames (2040) -> 116.
        {0, {51, 116, 181, 246, 311, 376}, 82, 377, 494, 511},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CHeroineArena s(c.mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.Boss, nullptr);
        EXPECT_EQ(s.Boss->GetState(), Corla::STATE_IDLE);
        EXPECT_TRUE(s.Boss->IsVisiable());
        std::vector<int> states(1, s.Boss->GetState());
        int lowestHeroHp = 100;
        for (int f = 1; f <= c.jump + 2; ++f)
        {
            s.HoldHeroFacingHer();
            s.Step();
            states.push_back(s.Boss->GetState());
            lowestHeroHp = std::min(lowestHeroHp, s.hero->m_nHP);
        }
        EXPECT_EQ(states[static_cast<size_t>(c.dashes[0] - 1)], Corla::STATE_IDLE);
        EXPECT_EQ(EntriesOf(states, Corla::STATE_DASH), c.dashes);
        EXPECT_EQ(EntriesOf(states, Corla::STATE_PAUSE).front(), c.pause1);
        EXPECT_EQ(EntriesOf(states, Corla::STATE_PAUSE).size(), 5u);
        EXPECT_EQ(EntriesOf(states, Corla::STATE_WINDOW), std::vector<int>{c.window});
        EXPECT_EQ(EntriesOf(states, Corla::STATE_GET_UP), std::vector<int>{c.getUp});
        EXPECT_EQ(EntriesOf(states, Corla::STATE_JUMP), std::vector<int>{c.jump});
        // No blow landed: no round. Her dashes ran through the hero: contact hurt him.
        EXPECT_EQ(s.Boss->m_nRound, 0);
        EXPECT_LT(lowestHeroHp, 100);
        // Nothing in the fight touches her hit points.
        EXPECT_EQ(s.Boss->m_nHP, Corla::START_HP);
    }
}

//! Steps with the hero held until she is in state (at most limit frames); whether she got there.
bool StepUntilState(CHeroineArena& s, int state, int limit)
{
    s.StepUntil(
        [&]
        {
            s.HoldHeroFacingHer();
            return s.Boss->GetState() == state;
        },
        limit);
    return s.Boss->GetState() == state;
}

TEST(CHeroineFightTest, TwoBlowsOf60CloseTheWindowWithARoundAndRefusedBlowsRecoilTheHero)
{
    CHeroineArena s(1);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 800));
    const int w = s.Frames;
    EXPECT_EQ(w, 742);
    const uint32_t windowStart = s.Boss->m_nWindowStart;
    EXPECT_EQ(windowStart, 100000u + 742u * 30u);

    // The blow hurts her; the 610 ms hurt clip ends 21 frames on and she is back in the window, its clock kept.
    EXPECT_EQ(s.Blow(60), 1);
    EXPECT_EQ(s.Boss->GetState(), Corla::STATE_HURT);
    EXPECT_EQ(s.Boss->m_nWindowDamage, 60);
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 40));
    EXPECT_EQ(s.Frames, w + 22);
    EXPECT_EQ(s.Boss->m_nWindowStart, windowStart);
    EXPECT_EQ(s.Blow(60), 1);
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 40));
    EXPECT_EQ(s.Frames, w + 44);
    // 120 >= 100: the next window step closes it with a round.
    s.HoldHeroFacingHer();
    s.Step();
    EXPECT_EQ(s.Boss->GetState(), Corla::STATE_GET_UP);
    EXPECT_EQ(s.Boss->m_nRound, 1);
    EXPECT_EQ(s.Boss->m_nWindowDamage, 0);
    // The get-up clip (1000 ms, 34 frames), then the leaps: the dash was the last attack phase.
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_JUMP, 40));
    EXPECT_EQ(s.Frames, w + 45 + 34);

    // A blow on her while she leaps is refused: the hero recoils (his state 19), no damage is taken.
    EXPECT_EQ(s.Blow(60), 1);
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_RECOIL);
    EXPECT_EQ(s.Boss->m_nWindowDamage, 0);
    EXPECT_EQ(s.Boss->GetState(), Corla::STATE_JUMP);

    // Three leaps onto the hero, then the window; let it pass without a blow: no round, and the dashes come next.
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 400));
    EXPECT_NEAR(s.Boss->m_vPos.Z, -1000.0f, 150.0f);
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_GET_UP, 300));
    EXPECT_EQ(s.Boss->m_nRound, 1);
    // The leaps left her timeline at 0.6: the 1000 ms get-up clip takes 56 frames (56 x 18 > 1000).
    const int getUp = s.Frames;
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_DASH, 80));
    EXPECT_EQ(s.Frames - getUp, 56);
}

TEST(CHeroineFightTest, TheHurtTakesBlowsFrom200MsAndTheThirdOfACombinationKnocksHerAway)
{
    CHeroineArena s(1);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 800));
    const uint32_t windowStart = s.Boss->m_nWindowStart;
    s.Blow(10);
    ASSERT_EQ(s.Boss->GetState(), Corla::STATE_HURT);
    struct SCase
    {
        int frames;  //!< frames in the hurt before the blow (30 ms each added to the hurt time)
        int damage;  //!< window damage after the blow
    };
    // 6 frames: 180 ms, refused; the 7th: 210 ms, taken (and she is hurt anew, her hurt time back at 0).
    const SCase cases[] = {{0, 10}, {6, 10}, {7, 20}};
    int stepped = 0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.frames);
        for (; stepped < c.frames; ++stepped)
        {
            s.HoldHeroFacingHer();
            s.Step();
        }
        s.Blow(10);
        EXPECT_EQ(s.Boss->m_nWindowDamage, c.damage);
    }
    ASSERT_EQ(s.Boss->GetState(), Corla::STATE_HURT);
    // Past 200 ms again, the third blow of a combination: the flight.
    for (int f = 0; f < 7; ++f)
    {
        s.HoldHeroFacingHer();
        s.Step();
    }
    s.Blow(10, true);
    ASSERT_EQ(s.Boss->GetState(), Corla::STATE_FLY);
    EXPECT_EQ(s.Boss->m_nWindowDamage, 30);
    const uint32_t flyStart = s.Boss->m_nFlyStart;
    EXPECT_EQ(flyStart, s.Now());
    // 13 frames: t = 390, height (-0.16 x 152100 + 128 x 390) / 50 = 511.68 above the ground she last stood on.
    for (int f = 0; f < 13; ++f)
    {
        s.HoldHeroFacingHer();
        s.Step();
    }
    EXPECT_NEAR(s.Boss->m_fFlyHeight, 511.68f, 0.01f);
    const float ground = static_cast<float>(s.Boss->m_nGroundY);
    EXPECT_NEAR(s.Boss->m_vPos.Y, ground + 511.68f, 0.5f);
    // A blow in the flight is neither taken nor refused.
    s.Blow(10);
    EXPECT_EQ(s.Boss->m_nWindowDamage, 30);
    EXPECT_EQ(s.Boss->GetState(), Corla::STATE_FLY);
    // t = 810 at frame 27: down, the 500 ms landing clip (17 frames), the 610 ms getting up (21): the window again at
    // frame 65 of the flight, its clock kept.
    const int flightStart = s.Frames - 13;
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 80));
    EXPECT_EQ(s.Frames - flightStart, 65);
    EXPECT_EQ(s.Boss->m_nWindowStart, windowStart);
    EXPECT_NEAR(s.Boss->m_vPos.Y, ground, 0.5f);
}

TEST(CHeroineFightTest, AtHomeWithin499TheVolleyStartsInPlaceAt500SheLeapsHomeFirst)
{
    CHeroineArena s(1);
    ASSERT_TRUE(s.m_bLoaded);
    const vector3df home = s.Boss->HomePosition();
    EXPECT_EQ(home, vector3df(0, 0, 1000));
    struct SCase
    {
        float away;
        int phase;
    };
    const SCase cases[] = {{0.0f, 2}, {499.0f, 2}, {500.0f, 1}, {1500.0f, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.away);
        s.Boss->m_vPos = home - vector3df(0, 0, c.away);
        s.Boss->EnterState(Corla::STATE_EMIT);
        EXPECT_EQ(s.Boss->m_nEmitPhase, c.phase);
    }
}

TEST(CHeroineFightTest, AVolleyAsks31ClonesEvery300MsThenChargesAndReleasesThreeRings)
{
    // Spawns are recorded and none is made: her volley skips every clone the table could not make and goes on.
    enemy_play::SpawnRecord() = {};
    CHeroineArena s(1, &enemy_play::RecordSpawn);
    ASSERT_TRUE(s.m_bLoaded);
    s.HoldHeroFacingHer();
    s.Step();
    s.Boss->m_pTarget = s.hero;
    s.Boss->m_vPos = s.Boss->HomePosition();
    s.Boss->EnterState(Corla::STATE_EMIT);
    ASSERT_EQ(s.Boss->m_nEmitPhase, 2);
    const int start = s.Frames;
    enemy_play::SpawnRecord().Asked.clear();
    // A clone whenever more than 300 ms have passed: every 11 frames (330 ms), the 31st at frame 341; then the
    // charge (8) next frame, 5000 ms (167 frames) to the waves (9) at 509.
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_CHARGE, 400));
    EXPECT_EQ(s.Frames - start, 342);
    std::vector<int> clones;
    for (const auto& asked : enemy_play::SpawnRecord().Asked)
        if (asked.second == CBoss_CorlaFlash::SPAWN_ID)
            clones.push_back(asked.first - start);
    ASSERT_EQ(clones.size(), 31u);
    for (size_t i = 0; i < clones.size(); ++i)
        EXPECT_EQ(clones[i], 11 * static_cast<int>(i + 1));
    EXPECT_TRUE(s.Boss->ChargeNode() == nullptr || s.Boss->ChargeNode()->isVisible());
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WAVES, 200));
    EXPECT_EQ(s.Frames - start, 509);
    EXPECT_TRUE(s.Boss->ChargeNode() == nullptr || !s.Boss->ChargeNode()->isVisible());

    // Clip 12 from 41000: past 42200 after 41 frames (1230 ms) ring A; B more than 1000 ms later (34 frames), C more
    // than 2000 ms after A (67 frames), and with the third the window.
    int released[3] = {0, 0, 0};
    for (int f = 0; f < 120 && s.Boss->GetState() == Corla::STATE_WAVES; ++f)
    {
        s.HoldHeroFacingHer();
        s.Step();
        for (int r = 0; r < 3; ++r)
            if (!released[r] && s.Boss->Ring(r)->m_bActive)
                released[r] = s.Frames - start;
    }
    EXPECT_EQ(released[0], 509 + 41);
    EXPECT_EQ(released[1], 509 + 41 + 34);
    EXPECT_EQ(released[2], 509 + 41 + 67);
    EXPECT_EQ(s.Boss->GetState(), Corla::STATE_WINDOW);
    EXPECT_EQ(s.Frames - start, 509 + 41 + 67);
}

TEST(CHeroineFightTest, ARingHitsTheHeroOnTheGroundInsideItsBandOnly)
{
    struct SCase
    {
        const char* what;
        float distance; //!< from her, along -z
        float lift;     //!< the height of the hero's feet above the ground he last stood on
        bool hit;
    };
    // Ring A just released: inner radius 0, outer 1000 (its first advance, 30 ms, makes them 60 and 1075).
    const SCase cases[] = {
        {"inside the band", 600.0f, 0.0f, true},
        {"lifted 9", 600.0f, 9.0f, true},
        {"lifted 10", 600.0f, 10.0f, false},
        {"jumping over it", 600.0f, 300.0f, false},
        {"beyond the outer edge", 1500.0f, 0.0f, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHeroineArena s(1);
        ASSERT_TRUE(s.m_bLoaded);
        s.HoldHeroFacingHer();
        s.Step();
        s.Boss->m_pTarget = s.hero;
        s.Boss->m_vPos = s.Boss->HomePosition();
        s.Boss->EnterState(Corla::STATE_WAVES);
        s.Boss->m_pTimeline->jumpTo(Corla::RING_MOMENT + 50);
        s.Boss->ProcessState_JumpHit();
        ASSERT_TRUE(s.Boss->Ring(0)->m_bActive);
        const vector3df at = s.Boss->m_vPos - vector3df(0, 0, c.distance);
        s.HoldHero(at, vector3df(0, 0, 1000));
        s.hero->m_vGroundPoint = at;
        // As in a jump: his position stays on the ground under him while his feet rise.
        s.hero->m_vFootPos = s.hero->m_vPos;
        s.hero->m_vFootPos.Y += c.lift;
        // The distance as her frame measures it.
        s.Boss->CalculateToHeroDistance();
        s.Boss->UpdateAttack2();
        EXPECT_EQ(s.hero->m_nHP < 100, c.hit);
    }
}

TEST(CHeroineFightTest, AfterTheFourthRoundABlowDefeatsHerOnceAndHerGoneScriptRuns)
{
    std::vector<SAwardBounsCall> awards;
    CActor_Bonus::s_pAwardLog = &awards;
    CHeroineArena s(1);
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 800));
    const int defeatsBefore = state_stage::CRealTimeEnemyStage::Defeats(s.Boss);
    // Two rounds counted: the first blow after the second round drops one heart, once.
    s.Boss->m_nRound = 2;
    s.Blow(10);
    EXPECT_EQ(awards.size(), 1u);
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 40));
    s.Blow(10);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].nKind, 1);
    EXPECT_EQ(awards[0].nCount, 1);
    EXPECT_EQ(s.Boss->m_nHeartGiven, 1);
    // Four rounds: the next blow defeats her (16), counted once however many blows follow.
    s.Boss->m_nRound = 4;
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_WINDOW, 40));
    s.Blow(10);
    EXPECT_EQ(s.Boss->GetState(), Corla::STATE_DEFEATED);
    const int defeatFrame = s.Frames;
    s.HoldHeroFacingHer();
    s.Step();
    s.Blow(10);
    EXPECT_EQ(s.Boss->GetState(), Corla::STATE_DEFEATED);
    EXPECT_EQ(state_stage::CRealTimeEnemyStage::Defeats(s.Boss), defeatsBefore + 1);
    EXPECT_EQ(s.Variable(content::CDemoHeroineBoss::GONE_VARIABLE), 0);
    const CGameObject_Application* app = s.m_AI.GetGameObjectManager()->GetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->m_bLevelEndScene, 0);
    // The 1510 ms defeat clip, started between frames, ends in the 51st frame after (1530 ms, more than 1300 ms
    // counted): gone, her script run.
    ASSERT_TRUE(StepUntilState(s, Corla::STATE_GONE, 80));
    EXPECT_EQ(s.Frames - defeatFrame, 52);
    EXPECT_FALSE(s.Boss->IsVisiable());
    EXPECT_FALSE(s.Boss->IsActivate());
    EXPECT_EQ(s.Boss->m_eEnemyState, ENEMY_STATE_DISAPPEAR);
    EXPECT_EQ(s.Variable(content::CDemoHeroineBoss::GONE_VARIABLE), 1);
    // Her defeat's script also ends the stage: the deferred change to level 9's first stage.
    EXPECT_EQ(app->m_bLevelEndScene, 1);
    EXPECT_EQ(app->m_nLevelEndStage, content::CDemoHeroineBoss::NEXT_STAGE);
    CActor_Bonus::s_pAwardLog = nullptr;
}

//! Clones made for real and counted.
int g_nHeroineFightClones = 0;
CActorBase* MakeCountedClone(int id)
{
    if (id != CBoss_CorlaFlash::SPAWN_ID)
        return nullptr;
    ++g_nHeroineFightClones;
    return new CBoss_CorlaFlash();
}

TEST(CHeroineFightTest, TheWholeFightRunsThroughFourRoundsToHerDefeat)
{
    // The hero lands two blows of 60 in every window (it closes at 100 damage); after the fourth round the first
    // blow of the next window defeats her.
    std::vector<SAwardBounsCall> awards;
    CActor_Bonus::s_pAwardLog = &awards;
    g_nHeroineFightClones = 0;
    CHeroineArena s(1, &MakeCountedClone);
    ASSERT_TRUE(s.m_bLoaded);
    std::vector<int> phases;       // attack phases in order: 14 dash, 5 jump, 13 volley
    std::vector<int> roundsAtGetUp; // the round counter as each window closed
    std::vector<int> volleyPhase;   // the emission phase each volley started with (1: home first)
    int rings = 0;
    int last = s.Boss->GetState();
    bool wasActive[3] = {false, false, false};
    for (int f = 0; f < 8000 && s.Boss->GetState() != Corla::STATE_GONE; ++f)
    {
        s.HoldHeroFacingHer();
        s.Step();
        const int state = s.Boss->GetState();
        if (state != last)
        {
            if ((state == Corla::STATE_DASH && last != Corla::STATE_PAUSE) || state == Corla::STATE_EMIT ||
                (state == Corla::STATE_JUMP && last == Corla::STATE_GET_UP))
                phases.push_back(state);
            if (state == Corla::STATE_EMIT)
                volleyPhase.push_back(s.Boss->m_nEmitPhase);
            if (state == Corla::STATE_GET_UP)
                roundsAtGetUp.push_back(s.Boss->m_nRound);
            last = state;
        }
        for (int r = 0; r < 3; ++r)
        {
            const bool active = s.Boss->Ring(r)->m_bActive;
            if (active && !wasActive[r])
                ++rings;
            wasActive[r] = active;
        }
        if (state == Corla::STATE_WINDOW && s.Boss->m_nWindowDamage < 100)
        {
            s.Blow(60);
            last = s.Boss->GetState();
        }
    }
    ASSERT_EQ(s.Boss->GetState(), Corla::STATE_GONE);
    EXPECT_EQ(phases, (std::vector<int>{Corla::STATE_DASH, Corla::STATE_JUMP, Corla::STATE_EMIT, Corla::STATE_EMIT,
                                        Corla::STATE_EMIT}));
    EXPECT_EQ(roundsAtGetUp, (std::vector<int>{1, 2, 3, 4}));
    // After the leaps she stands by the hero, 2000 from home: she leaps home first; later volleys start at home.
    EXPECT_EQ(volleyPhase, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(g_nHeroineFightClones, 3 * 31);
    EXPECT_EQ(rings, 3 * 3);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].nKind, 1);
    EXPECT_EQ(s.Variable(content::CDemoHeroineBoss::GONE_VARIABLE), 1);
    EXPECT_EQ(state_stage::CRealTimeEnemyStage::Defeats(s.Boss), 1);
    EXPECT_EQ(s.Boss->m_nHP, Corla::START_HP);
    CActor_Bonus::s_pAwardLog = nullptr;
}

TEST(CHeroineFightTest, ACheckpointRestoresHerAtHomeInTheSavedStateWithoutItsEntry)
{
    struct SCase
    {
        const char* what;
        int32_t state;
        int expected;
    };
    const SCase cases[] = {
        {"the dash", Corla::STATE_DASH, Corla::STATE_DASH},
        {"the window", Corla::STATE_WINDOW, Corla::STATE_WINDOW},
        {"a state outside her table", 42, Corla::STATE_IDLE},
        {"a negative state", -3, Corla::STATE_IDLE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHeroineArena s(1);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_TRUE(StepUntilState(s, Corla::STATE_PAUSE, 200));
        int size = 0;
        s.Boss->Save(nullptr, &size);
        ASSERT_EQ(size, 12);
        Corla::SRecord record{};
        s.Boss->Save(&record, &size);
        EXPECT_EQ(record.nActive, 1);
        EXPECT_EQ(record.nState, Corla::STATE_PAUSE);
        EXPECT_EQ(record.bVisible, 1);
        record.nState = c.state;
        s.Boss->m_nRound = 3;
        s.Boss->m_nWindowStart = 1234;
        s.Boss->Load(&record, &size);
        EXPECT_EQ(size, 12);
        EXPECT_EQ(s.Boss->GetState(), c.expected);
        EXPECT_EQ(s.Boss->m_vPos, vector3df(0, 0, 1000));
        EXPECT_EQ(s.Boss->m_nRound, 0);
        // The window's entry would have stamped its clock.
        EXPECT_EQ(s.Boss->m_nWindowStart, 1234u);
        EXPECT_TRUE(s.Boss->IsActivate());
        EXPECT_TRUE(s.Boss->IsVisiable());
    }
}

TEST(CHeroineFightTest, AHomeNamingNoWayPointIsHerStartAndSheSleepsUntilActivated)
{
    // Her record names way point 99, which the stage lacks; nothing activates her.
    state_stage::SStagePlan plan;
    content::SDesignActor corla = state_stage::Standing(1, 212, 300, 400, {0});
    corla.Record.WayPoint[0] = 99;
    plan.Actors = {corla};
    state_stage::CRealTimeEnemyStage s(plan, 1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Corla* boss = s.Get<CBoss_Corla>(1);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->HomePosition(), vector3df(300, 0, 400));
    EXPECT_EQ(boss->GetState(), Corla::STATE_DORMANT);
    for (int f = 0; f < 120; ++f)
        s.Step();
    // Dormant and hidden she does nothing (the idle's 3000 ms would have passed).
    EXPECT_EQ(boss->GetState(), Corla::STATE_DORMANT);
    EXPECT_FALSE(boss->IsVisiable());
    EXPECT_FALSE(boss->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    // Values other than 1 wake nothing; 1 wakes her into the idle.
    boss->METHOD_ACTIVATE(2);
    EXPECT_EQ(boss->GetState(), Corla::STATE_DORMANT);
    boss->METHOD_ACTIVATE(1);
    EXPECT_EQ(boss->GetState(), Corla::STATE_IDLE);
    EXPECT_TRUE(boss->IsVisiable());
    EXPECT_TRUE(boss->IsActivate());
    EXPECT_EQ(s.m_Game.GetSettingByte(SETTING_BOSS2_FLAG), 1);
    // A checkpoint brings her back to her start.
    boss->m_vPos = vector3df(-900, 0, -900);
    Corla::SRecord record{1, Corla::STATE_WINDOW, 1, {0, 0, 0}};
    int size = 0;
    boss->Load(&record, &size);
    EXPECT_EQ(boss->m_vPos, vector3df(300, 0, 400));
    EXPECT_EQ(boss->GetState(), Corla::STATE_WINDOW);
}

} // namespace
