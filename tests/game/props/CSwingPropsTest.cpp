// The swing point's pendulum and its hanging hero, the rope's wave and ends, the fire vent's bursts, the candlestick's
// blow and the flag's spin, on the hero's test stage in both frame modes (1: 30 ms, 0: 60 ms updates).
#include "tests/game/hero/HeroStage.h"

#include "game/props/CActor_CandleHolder.h"
#include "game/props/CActor_FireHole.h"
#include "game/props/CActor_Rope.h"
#include "game/props/CActor_SwingFlag.h"
#include "game/props/CActor_SwingPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using hero_test::CHeroStage;
using hero_test::SHeroStageOptions;
using irr::core::vector3df;

namespace
{

//! A swing point whose sounds are recorded in order (and stops with a minus sign).
class CSwingPointSounds : public CActor_SwingPoint
{
public:
    std::vector<int> m_Sounds;

protected:
    void PlaySwingSound(int id) override { m_Sounds.push_back(id); }
    void StopSwingSound(int id) override { m_Sounds.push_back(-id); }
};

//! Adds a prop that finds the stage's hero through the stage's level objects.
template <class T> T* AddProp(CHeroStage& s, T* prop)
{
    s.m_Record.m_pManager = &s.m_Objects;
    prop->m_pLevelObject = &s.m_Record;
    return s.Add(prop);
}

SHeroStageOptions SwingStageMode(int mode)
{
    SHeroStageOptions o;
    o.Mode = mode;
    return o;
}

//! A swing point of a type hanging with its pivot 2000 above (x, 0, z), facing 0 (it swings along -z), set up.
CSwingPointSounds* AddSwingPoint(CHeroStage& s, int type, float x = 0.0f, float z = 0.0f)
{
    auto* p = AddProp(s, new CSwingPointSounds());
    p->m_nType = type;
    p->m_vPos.set(x, 0.0f, z);
    p->m_fLength = 1000.0f;
    p->m_vPivot.set(x, 2000.0f, z);
    p->EnterState(ACTOR_SWINGPOINT_IDLE);
    p->m_Sounds.clear();
    return p;
}

//! Puts the pendulum into a swing without the grab's starting speed.
void SetSwing(CActor_SwingPoint* p, float angle, float speed, int pump)
{
    p->m_eState = ACTOR_SWINGPOINT_SWING;
    p->m_fAngle = angle;
    p->m_fAngleSpeed = speed;
    p->m_fPeakAngle = 1.0f;
    p->m_nPump = pump;
}

void HangHero(CHeroStage& s, CActorBase* prop, int state)
{
    s.hero->m_nState = state;
    s.hero->m_pSwingActor = prop;
}

TEST(CSwingPointTest, WithoutPumpingThePullBackIsBaseAtSixtyAndBaseOver2Point2AtThirty)
{
    struct SCase
    {
        int Mode;
        float Angle, Expected;
    };
    // Peak 1.0: base = 1.0 / 50 = 0.02; the pull is against the side the swing is on.
    const SCase cases[] = {{0, 0.5f, -0.02f}, {1, 0.5f, -0.02f / 2.2f}, {0, -0.5f, 0.02f}, {1, -0.5f, 0.02f / 2.2f}};
    for (const SCase& c : cases)
    {
        CHeroStage s(SwingStageMode(c.Mode));
        auto* p = AddSwingPoint(s, 105);
        SetSwing(p, c.Angle, 0.0f, 0);
        p->UpdateSwing();
        EXPECT_FLOAT_EQ(p->m_fAngleSpeed, c.Expected) << "mode " << c.Mode << " angle " << c.Angle;
        EXPECT_FLOAT_EQ(p->m_fAngle, c.Angle + c.Expected);
        // Nobody holds it: it goes back to idle with its sway.
        EXPECT_EQ(p->m_eState, ACTOR_SWINGPOINT_IDLE);
    }
}

TEST(CSwingPointTest, PumpingChangesTheSpeedByTheModesSteps)
{
    struct SCase
    {
        int Mode;
        float Angle, Speed, Expected;
    };
    const SCase cases[] = {
        {0, 0.5f, 0.05f, 0.04f},    // moving out: 0.01
        {0, 0.5f, -0.01f, -0.03f},  // coming back: 0.02
        {1, 0.5f, 0.05f, 0.046f},   // 0.004
        {1, 0.5f, -0.01f, -0.018f}, // 0.008
        {0, -0.5f, -0.05f, -0.04f}, // the mirror image
        {1, -0.5f, 0.01f, 0.018f},
    };
    for (const SCase& c : cases)
    {
        CHeroStage s(SwingStageMode(c.Mode));
        auto* p = AddSwingPoint(s, 105);
        SetSwing(p, c.Angle, c.Speed, 1);
        p->UpdateSwing();
        EXPECT_NEAR(p->m_fAngleSpeed, c.Expected, 1e-6f) << "mode " << c.Mode << " speed " << c.Speed;
    }
}

TEST(CSwingPointTest, SpeedAndAngleStayWithinTheirLimits)
{
    struct SCase
    {
        int Mode;
        float Angle, Speed, Pump, Speed2, Angle2;
    };
    const SCase cases[] = {
        // 0.2 - 0.02 = 0.18, kept at 0.15; 0.5 + 0.15.
        {0, 0.5f, 0.2f, 0, 0.15f, 0.65f},
        // -0.3 + 0.02 / 2.2 kept at -0.1.
        {1, -0.5f, -0.3f, 0, -0.1f, -0.6f},
        // Pumping out at 1.19: 0.15 - 0.01 = 0.14, 1.33 kept at 1.2.
        {0, 1.19f, 0.15f, 1, 0.14f, 1.2f},
        {1, -1.15f, -0.1f, 1, -0.096f, -1.2f},
    };
    for (const SCase& c : cases)
    {
        CHeroStage s(SwingStageMode(c.Mode));
        auto* p = AddSwingPoint(s, 105);
        SetSwing(p, c.Angle, c.Speed, static_cast<int>(c.Pump));
        p->UpdateSwing();
        EXPECT_NEAR(p->m_fAngleSpeed, c.Speed2, 1e-6f) << "mode " << c.Mode << " from " << c.Speed;
        EXPECT_NEAR(p->m_fAngle, c.Angle2, 1e-6f);
    }
    // A long pumped swing in either mode never leaves the bounds.
    for (int mode : {0, 1})
    {
        CHeroStage s(SwingStageMode(mode));
        auto* p = AddSwingPoint(s, 105);
        HangHero(s, p, HERO_STATE_SWING);
        p->EnterState(ACTOR_SWINGPOINT_SWING);
        const float limit = mode == 0 ? 0.15f : 0.1f;
        for (int i = 0; i < 600; ++i)
        {
            p->m_nPump = 1;
            p->UpdateSwing();
            ASSERT_LE(std::fabs(p->m_fAngleSpeed), limit);
            ASSERT_LE(std::fabs(p->m_fAngle), 1.2f);
        }
    }
}

TEST(CSwingPointTest, ACrossingWithoutPumpAddsThePeakAgainstTheSwingAndCountsAHalfSwing)
{
    CHeroStage s(SwingStageMode(0));
    auto* p = AddSwingPoint(s, 105);
    HangHero(s, p, HERO_STATE_SWING);
    SetSwing(p, 0.01f, -0.05f, 0);
    p->m_fPeakAngle = 0.5f; // base 0.01
    p->UpdateSwing();
    // -0.05 - 0.01 = -0.06, angle -0.05: a crossing, then + 0.5 / 50.
    EXPECT_NEAR(p->m_fAngleSpeed, -0.05f, 1e-6f);
    EXPECT_NEAR(p->m_fAngle, -0.05f, 1e-6f);
    EXPECT_EQ(p->m_nHalfSwings, 1);
    // Outward until the speed turns: the turning point becomes the peak.
    SetSwing(p, 0.3f, 0.005f, 0);
    p->UpdateSwing(); // 0.005 - 0.02 = -0.015
    EXPECT_NEAR(p->m_fPeakAngle, 0.285f, 1e-6f);
}

TEST(CSwingPointTest, ASwingAtRestWithTheHeroStillOnItIsHeldAndWithoutHimIdle)
{
    CHeroStage s(SwingStageMode(1));
    auto* p = AddSwingPoint(s, 105);
    HangHero(s, p, HERO_STATE_SWING);
    SetSwing(p, 0.0f, 0.004f, 0);
    p->UpdateSwing();
    EXPECT_EQ(p->m_fAngle, 0.0f);
    EXPECT_EQ(p->m_fAngleSpeed, 0.0f);
    EXPECT_EQ(p->m_eState, ACTOR_SWINGPOINT_HELD);
    // Held still: the angle stays.
    p->m_fAngle = 0.3f;
    p->UpdateSwing();
    EXPECT_EQ(p->m_fAngle, 0.3f);
    // Leaving the swing state lets the prop go idle.
    s.hero->m_nState = HERO_STATE_WAIT;
    p->UpdateSwing();
    EXPECT_EQ(p->m_eState, ACTOR_SWINGPOINT_IDLE);
    EXPECT_FLOAT_EQ(p->m_fSwayVelocity, 0.015f);
}

TEST(CSwingPointTest, ThePropHangsAThousandFromThePivotAlongItsFacing)
{
    CHeroStage s(SwingStageMode(1));
    auto* p = AddSwingPoint(s, 105);
    p->m_eState = ACTOR_SWINGPOINT_HELD; // no sway, no swing
    p->m_fAngle = 0.5f;
    HangHero(s, p, HERO_STATE_SWING);
    p->UpdateSwing();
    // Facing 0 looks along -z: (0, 2000 - 1000 cos 0.5, -1000 sin 0.5), the sine from the table.
    EXPECT_NEAR(p->m_vPos.Y, 2000.0f - 877.5826f, 0.01f);
    EXPECT_NEAR(p->m_vPos.Z, -479.4255f, 1.0f);
    EXPECT_NEAR(p->m_vPos.X, 0.0f, 1e-3f);
}

TEST(CSwingPointTest, TheHangingHeroFollowsHisHandsOrDropsWhereThereIsNoGround)
{
    CHeroStage s(SwingStageMode(1));
    auto* p = AddSwingPoint(s, 105, 100.0f, 200.0f);
    HangHero(s, p, HERO_STATE_SWING);
    s.hero->m_vHandOffset.set(10.0f, 20.0f, 30.0f);
    s.hero->m_fBodyY = 500.0f;
    SetSwing(p, 0.0f, 0.0f, 1); // hanging straight down, pumping: it stays in the swing
    p->UpdateSwing();
    EXPECT_EQ(s.hero->m_vPos.X, 90.0f);
    EXPECT_EQ(s.hero->m_vPos.Z, 170.0f);
    EXPECT_EQ(s.hero->m_fBodyY, 1000.0f - 20.0f - 550.0f);
    EXPECT_EQ(p->m_eState, ACTOR_SWINGPOINT_SWING);

    // Beyond the stage's ground the hero lets go with the swing's speed into a jump.
    auto* far = AddSwingPoint(s, 105, 9000.0f, 0.0f);
    HangHero(s, far, HERO_STATE_SWING);
    SetSwing(far, 0.3f, 0.0f, 1);
    s.hero->m_States.clear();
    far->UpdateSwing(); // pumping out from 0 back towards the centre: 0.3 - 0.008
    ASSERT_FALSE(s.hero->m_States.empty());
    EXPECT_EQ(s.hero->m_States.back().State, HERO_STATE_JUMP);
    EXPECT_EQ(s.hero->m_States.back().A, 0);
    EXPECT_NEAR(s.hero->m_fSpeed, (0.3f - 0.008f) * 100.0f, 1e-4f);
    EXPECT_EQ(far->m_eState, ACTOR_SWINGPOINT_IDLE);
}

TEST(CSwingPointTest, TheLampPlaysOneSoundACrossingByItsSpeedAndTheHeldHeroHisVoice)
{
    struct SCase
    {
        float Speed; // before the update; a pumped crossing down takes 0.02 more
        int Lamp;    // 0: none
    };
    const SCase cases[] = {{-0.09f, 346}, {-0.07f, 347}, {-0.05f, 348}, {-0.035f, 0}};
    for (const SCase& c : cases)
    {
        CHeroStage s(SwingStageMode(0));
        auto* lamp = AddSwingPoint(s, 112);
        SetSwing(lamp, 0.01f, c.Speed, 1);
        lamp->UpdateSwing();
        std::vector<int> expected;
        if (c.Lamp)
            expected.push_back(c.Lamp);
        EXPECT_EQ(lamp->m_Sounds, expected) << c.Speed;

        // Held: the hang voice on the way down above 0.06.
        auto* held = AddSwingPoint(s, 112, 500.0f, 0.0f);
        HangHero(s, held, HERO_STATE_SWING);
        SetSwing(held, 0.01f, c.Speed, 1);
        held->UpdateSwing();
        if (c.Lamp)
            expected.push_back(425);
        EXPECT_EQ(held->m_Sounds, expected) << c.Speed;
    }
    // No crossing, no sound.
    CHeroStage s(SwingStageMode(0));
    auto* lamp = AddSwingPoint(s, 112);
    SetSwing(lamp, 0.5f, 0.1f, 1);
    lamp->UpdateSwing();
    EXPECT_TRUE(lamp->m_Sounds.empty());
}

TEST(CSwingPointTest, GrabAndReleaseSoundsForAllButTheLampAndTheSwingVoiceCrossingUp)
{
    CHeroStage s(SwingStageMode(1));
    auto* ring = AddSwingPoint(s, 105);
    auto* lamp = AddSwingPoint(s, 112, 500.0f, 0.0f);
    HangHero(s, ring, HERO_STATE_SWING);
    ring->EnterState(ACTOR_SWINGPOINT_SWING);
    EXPECT_FLOAT_EQ(ring->m_fAngleSpeed, 0.04f);
    EXPECT_EQ(ring->m_fPeakAngle, 1.0f);
    ring->EnterState(ACTOR_SWINGPOINT_SWING); // no change, no sound
    // Crossing up at -0.07 (pumped: +0.008): above 0.06.
    SetSwing(ring, -0.01f, 0.07f, 1);
    ring->UpdateSwing();
    ring->EnterState(ACTOR_SWINGPOINT_IDLE);
    EXPECT_EQ(ring->m_Sounds, (std::vector<int>{422, 427, 423, -347}));

    HangHero(s, lamp, HERO_STATE_SWING);
    lamp->EnterState(ACTOR_SWINGPOINT_SWING);
    lamp->EnterState(ACTOR_SWINGPOINT_IDLE);
    // The lamp's medium swing sound starts with a held swing and stops with it.
    EXPECT_EQ(lamp->m_Sounds, (std::vector<int>{347, -347}));
}

TEST(CRopeTest, AShakesStepIsLimitedByTheFrameMode)
{
    struct SCase
    {
        int Mode, Amplitude;
        float Step;
    };
    const SCase cases[] = {{1, 3, 2.0f}, {1, 90, 20.0f}, {1, 30, 10.0f}, {0, 3, 2.0f}, {0, 90, 40.0f}, {0, 30, 20.0f}};
    for (const SCase& c : cases)
    {
        CHeroStage s(SwingStageMode(c.Mode));
        auto* rope = s.Add(new CActor_Rope());
        rope->AddWave(0, c.Amplitude);
        EXPECT_FLOAT_EQ(rope->m_fWaveStep, c.Step) << c.Mode << " " << c.Amplitude;
        EXPECT_EQ(rope->m_fWaveBase, 0.0f);
        EXPECT_EQ(rope->m_fWaveAmplitude, static_cast<float>(c.Amplitude));
    }
}

TEST(CRopeTest, TheGrabPointIsOnTheRopeFromEndToEnd)
{
    CHeroStage s(SwingStageMode(1));
    auto* rope = s.Add(new CActor_Rope());
    rope->m_vTop.set(0, 2000, 0);
    rope->m_vBottom.set(0, 2000, 1000);
    for (float z : {0.0f, 500.0f, 1000.0f})
    {
        rope->m_vGrabPos.set(0, 2000, z);
        EXPECT_FALSE(rope->IsGrabPositionOutOfRope()) << z;
    }
    for (float z : {-1.0f, 1001.0f})
    {
        rope->m_vGrabPos.set(0, 2000, z);
        EXPECT_TRUE(rope->IsGrabPositionOutOfRope()) << z;
    }
}

TEST(CRopeTest, AHeldRopeSagsWithAWaveThatDiesAwayAndRestsAtTheSag)
{
    CHeroStage s(SwingStageMode(1));
    auto* rope = AddProp(s, new CActor_Rope());
    HangHero(s, rope, HERO_STATE_ROPE);
    rope->Update();
    EXPECT_EQ(rope->m_eState, ACTOR_ROPE_HELD);
    EXPECT_EQ(rope->m_fWaveBase, 160.0f);
    EXPECT_TRUE(rope->m_bVisible);
    // Rising from 0 by 13.333333 towards 200: the 15th step (199.99...) stays below, the 16th passes and turns.
    for (int i = 1; i < 15; ++i)
        rope->UpdateWave();
    EXPECT_EQ(rope->m_bWaveDown, 0);
    rope->UpdateWave();
    EXPECT_EQ(rope->m_bWaveDown, 1);
    EXPECT_EQ(rope->m_fWave, 200.0f);
    EXPECT_EQ(rope->m_fWaveAmplitude, 35.0f);
    EXPECT_FLOAT_EQ(rope->m_fWaveStep, 8.75f); // 35 x 0.25
    // Down to 160 - 35 = 125 by 8.75: the 9th step passes (200 - 78.75 = 121.25) and lands on the bound.
    for (int i = 1; i < 9; ++i)
        rope->UpdateWave();
    EXPECT_EQ(rope->m_bWaveDown, 1);
    rope->UpdateWave();
    EXPECT_EQ(rope->m_fWave, 125.0f);
    EXPECT_EQ(rope->m_fWaveAmplitude, 30.0f);
    EXPECT_FLOAT_EQ(rope->m_fWaveStep, 7.5f);
    for (int i = 0; i < 200; ++i)
        rope->UpdateWave();
    EXPECT_EQ(rope->m_fWaveAmplitude, 0.0f);
    EXPECT_EQ(rope->m_fWave, 160.0f);
    rope->UpdateWave();
    EXPECT_EQ(rope->m_fWave, 160.0f) << "at rest";
    // Let go: back to a wave about 0.
    s.hero->m_nState = HERO_STATE_WAIT;
    rope->Update();
    EXPECT_EQ(rope->m_eState, ACTOR_ROPE_FREE);
    EXPECT_EQ(rope->m_fWaveBase, 0.0f);
    EXPECT_EQ(rope->m_fWaveAmplitude, 40.0f);
    EXPECT_FLOAT_EQ(rope->m_fWaveStep, 13.333333f);
}

TEST(CRopeTest, ARopeWithoutBothEndsIsLeftOutOfPlay)
{
    CHeroStage s(SwingStageMode(0));
    auto* rope = s.Add(new CActor_Rope());
    rope->m_bActive = 1;
    rope->m_nWayPoint1 = 77; // no such way point on this stage
    rope->Initialize();
    EXPECT_FALSE(rope->IsActivate());
    EXPECT_EQ(rope->m_pTopWayPoint, nullptr);
    EXPECT_FLOAT_EQ(rope->m_fWaveStep, 26.666666f);
    EXPECT_EQ(rope->m_fWaveAmplitude, 40.0f);
}

//! Runs the vent's updates one frame at a time, recording the state after each.
std::vector<int> VentStates(CHeroStage& s, CActor_FireHole* vent, int updates)
{
    std::vector<int> states;
    for (int i = 0; i < updates; ++i)
    {
        vent->m_fFrameTime = static_cast<float>(s.FrameMs());
        vent->UpdateState();
        states.push_back(vent->m_eState);
    }
    return states;
}

TEST(CFireHoleTest, SingleAndRepeatedBurstsWithTheirDelayAndPause)
{
    CHeroStage s(SwingStageMode(0)); // 60 ms updates; no effects manager, so a burst ends in the update after
    auto* vent = s.Add(new CActor_FireHole());
    vent->m_nStartDelay = 0;
    vent->m_nPauseUnit = 40; // a pause of 120 ms
    vent->METHOD_ACTIVATE(0);
    EXPECT_EQ(vent->m_eState, CActor_FireHole::STATE_DELAY);
    // Delay 0: burning in the first update; burnt out; idle.
    EXPECT_EQ(VentStates(s, vent, 4), (std::vector<int>{2, 4, 0, 0}));

    vent->m_nStartDelay = 100;
    vent->METHOD_ACTIVATE(1);
    // Timer 0, 60, 120 (at least 100): burns in the third update; then a pause counted 0, 60, 120 (3 x 40).
    EXPECT_EQ(VentStates(s, vent, 9), (std::vector<int>{1, 1, 2, 4, 5, 5, 5, 2, 4}));
    EXPECT_EQ(vent->m_bRepeat, 1);
    // A new start with 0 makes it a single burst again from its delay.
    vent->METHOD_ACTIVATE(0);
    EXPECT_EQ(VentStates(s, vent, 6), (std::vector<int>{1, 1, 2, 4, 0, 0}));
}

TEST(CFireHoleTest, TheAttackBoxScalesWithTheVent)
{
    CHeroStage s(SwingStageMode(1));
    auto* vent = s.Add(new CActor_FireHole());
    vent->m_vPos.set(1000, 0, -500);
    vent->m_fScale = 2.0f;
    const irr::core::aabbox3df* box = vent->GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MinEdge, vector3df(900, -100, -700));
    EXPECT_EQ(box->MaxEdge, vector3df(1100, 300, -300));
}

TEST(CCandleAndFlagTest, TheCandlestickHitsAnAttackableHeroTouchingItsHead)
{
    CHeroStage s(SwingStageMode(1));
    auto* candle = AddProp(s, new CActor_CandleHolder());
    // Without a model the box stands around the position: (-160, -70, -50) to (160, 140, 50).
    const float box[6] = {-160, -70, -50, 160, 140, 50};
    candle->m_AttackBox = candle->BoxAroundModelNode("Dummy01", box);
    EXPECT_EQ(candle->m_AttackBox.MinEdge, vector3df(-160, -70, -50));
    s.hero->m_nHP = 100;
    s.hero->m_nState = HERO_STATE_DIE; // a dying hero takes no hazard's blow
    candle->UpdateAttackActor();
    EXPECT_EQ(candle->m_bHit, 0);
    EXPECT_EQ(s.hero->m_nHP, 100);
    s.hero->m_nState = HERO_STATE_WAIT;
    candle->UpdateAttackActor();
    EXPECT_EQ(candle->m_bHit, 1);
    EXPECT_LT(s.hero->m_nHP, 100);
    // Out of reach: the hero's body 200 beside the box.
    auto* far = AddProp(s, new CActor_CandleHolder());
    far->m_AttackBox = irr::core::aabbox3df(2000, -70, -50, 2320, 140, 50);
    far->UpdateAttackActor();
    EXPECT_EQ(far->m_bHit, 0);
}

TEST(CCandleAndFlagTest, TheFlagSpinsAnAttackableHeroAndReachesFarAboveAndBelowItsNode)
{
    CHeroStage s(SwingStageMode(0));
    auto* flag = AddProp(s, new CActor_SwingFlag());
    flag->m_vPos.set(0, 1500, 0);
    const float box[6] = {-90, -1200, -30, 90, 700, 30};
    flag->m_AttackBox = flag->BoxAroundModelNode("Dummy01", box);
    EXPECT_EQ(flag->m_AttackBox.MinEdge, vector3df(-90, 300, -30));
    EXPECT_EQ(flag->m_AttackBox.MaxEdge, vector3df(90, 2200, 30));
    s.hero->m_States.clear();
    EXPECT_TRUE(flag->CheckHitHeroActor());
    ASSERT_FALSE(s.hero->m_States.empty());
    EXPECT_EQ(s.hero->m_States.back().State, HERO_STATE_SPINUP);
    EXPECT_EQ(s.hero->m_States.back().A, 0);
    s.hero->m_nState = HERO_STATE_DIE;
    s.hero->m_States.clear();
    EXPECT_FALSE(flag->CheckHitHeroActor());
    EXPECT_TRUE(s.hero->m_States.empty());
}

} // namespace
