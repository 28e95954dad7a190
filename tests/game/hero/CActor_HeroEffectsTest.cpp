// The hero's effects through the stage's effects manager, whose pool holds recording kinds: the landing, running
// and third-punch dust, the water wave, the roar burst, the spin slots, the hurt hip's flame, the flying hero's
// sparkle and the script's spray.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include <cmath>
#include <memory>

using namespace hero_test;
using irr::core::vector3df;

namespace
{
// One record for each Play call on a recording smoke particle. The tests read these records back
// to check when a puff came, where it was put and with which settings.
struct SPuff
{
    int Frame;
    bool Jump; //!< jump smoke, else foot smoke
    vector3df Position, Direction;
    int Strategy;
    float Speed;
};

// Wraps a real smoke particle so that it logs each Play and then still plays. It holds references
// to the log and to the hero's frame counter, so each record gets the counter's value at the time
// of the call, not at construction. Both must be alive whenever Play runs.
template <class Kind> class CRecording : public Kind
{
public:
    CRecording(std::vector<SPuff>& log, const int& frame) : m_Log(log), m_Frame(frame) {}
    void Play(const vector3df& position, const vector3df& direction, bool hold) override
    {
        // Strategy and speed are read before the base Play runs, so the record shows what was set
        // on the particle ahead of the call. The Kind:: prefix is needed because members of a
        // template-dependent base are not found by their bare names.
        m_Log.push_back({m_Frame, std::is_same_v<Kind, CSfxJumpSmokeParticle>, position, direction, Kind::m_nStrategy,
                         Kind::m_fSpeed});
        Kind::Play(position, direction, hold);
    }
    std::vector<SPuff>& m_Log;
    const int& m_Frame;
};

//! The test stage with an effects manager whose foot- and jump-smoke slots record what is played.
class CEffectsStage
{
public:
    // The position is given as z before x: (1, -4000, 1000) is frame mode 1, z -4000, x 1000.
    explicit CEffectsStage(int mode = 1, int z = 0, int x = 0)
    {
        SHeroStageOptions o;
        o.Mode = mode;
        o.Z = z;
        o.X = x;
        stage = std::make_unique<CHeroStage>(o);
        hero = stage->hero;
        // Slots 0 to 31 get foot smoke and 32 to 39 jump smoke. The pool is filled before the
        // stage is given the manager, so no puff can reach a slot without a recorder.
        for (int slot = 0; slot <= 39; ++slot)
        {
            // The two branches yield unrelated pointer types, so one is cast to the common base to
            // give the conditional a single type.
            ISfxParticle* p =
                slot < 32 ? static_cast<ISfxParticle*>(new CRecording<CSfxFootSmokeParticle>(puffs, hero->m_nFrame))
                          : new CRecording<CSfxJumpSmokeParticle>(puffs, hero->m_nFrame);
            fx.SetPoolParticle(slot, p);
        }
        stage->m_AI.SetSpecialFXManager(&fx);
        // Lets the hero settle for 14 frames, then drops whatever was logged on the way, so a
        // test's counts start from zero.
        stage->Frames(14);
        puffs.clear();
    }
    // Detaches the manager while it and the stage are both still alive, so the stage is torn down
    // without a pointer to it.
    ~CEffectsStage() { stage->m_AI.SetSpecialFXManager(nullptr); }

    // Counts the jump puffs for true and the foot puffs for false; each comparison adds 0 or 1.
    int Count(bool jump) const
    {
        int n = 0;
        for (const SPuff& p : puffs)
            n += p.Jump == jump;
        return n;
    }

    // Members are destroyed in reverse order, so fx, declared first, outlives the log and the
    // stage. Keep it ahead of the stage.
    CSpecialFXManager fx{nullptr};
    std::vector<SPuff> puffs;
    std::unique_ptr<CHeroStage> stage;
    // Borrowed from the stage, and valid only as long as the stage is.
    CTestHero* hero = nullptr;
};

TEST(CActor_HeroEffectsTest, EachJumpLandsWithOnePuffOfDust)
{
    CEffectsStage s;
    for (int jump = 0; jump < 2; ++jump)
    {
        s.stage->Frame({KEY_JUMP});
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_JUMP);
        // Waits for sub-state 2 or the end of the jump. The bound of 120 frames makes a jump that
        // never gets there fail the checks below instead of hanging the test.
        for (int i = 0; i < 120 && s.hero->m_nState == HERO_STATE_JUMP && s.hero->m_nSubState != 2; ++i)
            s.stage->Frame();
        s.stage->Frame({}, {KEY_JUMP});
        s.stage->Frames(20);
        // The log is not cleared between rounds, so the total must be 1 and then 2. A second puff
        // during the 20 frames after a landing would fail here as well.
        ASSERT_EQ(s.Count(true), jump + 1) << "one puff for each fall";
        const SPuff& puff = s.puffs.back();
        EXPECT_EQ(puff.Strategy, CSfxJumpSmokeParticle::JUMPSMOKE_LAND);
        EXPECT_FLOAT_EQ(puff.Position.Y, 0.0f);
    }
}

TEST(CActor_HeroEffectsTest, OnWaterTheLandingSpraysAndRunningOpensTheWaterWave)
{
    CEffectsStage s(1, -4000, 1000); // the water north of the plain
    ASSERT_EQ(s.hero->m_nGroundKind, 3);
    s.stage->Frame({KEY_JUMP});
    for (int i = 0; i < 120 && s.hero->m_nSubState != 2; ++i)
        s.stage->Frame();
    s.stage->Frame({}, {KEY_JUMP});
    ASSERT_EQ(s.Count(true), 1);
    EXPECT_EQ(s.puffs.back().Strategy, CSfxJumpSmokeParticle::JUMPSMOKE_WATER);
    s.stage->Frames(20);
    // Standing on water is not enough to open the wave; the run below does that.
    EXPECT_FALSE(s.fx.IsFootWaterWaveOn());
    for (int i = 0; i < 10; ++i)
        s.stage->Frame({KEY_UP});
    ASSERT_EQ(s.hero->m_nState, HERO_STATE_RUN);
    EXPECT_TRUE(s.fx.IsFootWaterWaveOn());
    s.stage->Frame({}, {KEY_UP});
    // The wave stays open in the turning and stopping states too, so the check has to wait until
    // the hero is back in Wait.
    for (int i = 0; i < 60 && s.hero->m_nState != HERO_STATE_WAIT; ++i)
        s.stage->Frame();
    EXPECT_FALSE(s.fx.IsFootWaterWaveOn());
}

TEST(CActor_HeroEffectsTest, RunningDustEveryThirteenFramesAlternatingSidesInFrameMode1)
{
    // From the plain's south edge, so that the run stays on plain ground.
    CEffectsStage s(1, 1900);
    // At one puff every 13 frames, 64 frames leave room for the four puffs required below. The
    // bounds on z catch a run that strays onto other ground, where the puffs could differ.
    for (int i = 0; i < 64; ++i)
    {
        s.stage->Frame({KEY_UP});
        ASSERT_LT(s.hero->m_vPos.Z, 1950.0f);
        ASSERT_GT(s.hero->m_vPos.Z, -2000.0f);
    }
    ASSERT_EQ(s.hero->m_nState, HERO_STATE_RUN);
    std::vector<SPuff> runs;
    for (const SPuff& p : s.puffs)
        if (!p.Jump)
            runs.push_back(p);
    ASSERT_GE(runs.size(), 4u);
    // Starts at the third puff, so the gap between the first two, at the start of the run, is not
    // held to 13.
    for (size_t i = 2; i < runs.size(); ++i)
    {
        EXPECT_EQ(runs[i].Frame - runs[i - 1].Frame, 13) << i;
        EXPECT_FLOAT_EQ(runs[i].Speed, 0.5f) << "type 1 while running";
        EXPECT_EQ(runs[i].Strategy, CSfxFootSmokeParticle::FOOTSMOKE_LAND);
    }
    // Running straight along -z at x 0: the puffs sit 40 to the right and 40 to the left in turn.
    for (size_t i = 1; i < runs.size(); ++i)
    {
        EXPECT_NEAR(std::fabs(runs[i].Position.X), 40.0f, 0.5f) << i;
        // A negative product means that neighbouring puffs lie on opposite sides of x 0.
        EXPECT_LT(runs[i].Position.X * runs[i - 1].Position.X, 0.0f) << i;
    }
}

TEST(CActor_HeroEffectsTest, RunningDustAlgorithmThresholdSidesTypesAndWater)
{
    // AddSmokeEffect is called directly and no frames run, so state, speed, velocity and ground
    // stay as set by hand. The arming call and seven more give the first puff, and each further
    // seven calls give one more.
    CEffectsStage s(0);
    CTestHero* h = s.hero;
    h->m_nState = HERO_STATE_RUN;
    h->m_vPos.set(0, 0, 0);
    h->m_vVelocity.set(0, 0, -50);
    h->m_fSpeed = 84.0f; // under the mode-0 threshold of 85 and not armed: nothing
    for (int i = 0; i < 10; ++i)
        h->AddSmokeEffect();
    EXPECT_TRUE(s.puffs.empty());
    EXPECT_EQ(h->m_nRunSmokeCount, 0);
    h->m_fSpeed = 85.0f; // one frame at the threshold arms it; then any speed above 0 keeps it
    h->AddSmokeEffect();
    h->m_fSpeed = 10.0f;
    for (int i = 0; i < 7; ++i)
        h->AddSmokeEffect();
    ASSERT_EQ(s.puffs.size(), 1u);
    // With the hero at the origin and a velocity of (0, 0, -50), the puff lies 50 along the
    // velocity and 40 to one side, and its direction is the velocity reversed. The next puff takes
    // the other side, at x -40.
    EXPECT_EQ(s.puffs[0].Position, vector3df(40, 0, -50));
    EXPECT_EQ(s.puffs[0].Direction, vector3df(0, 0, 50));
    h->m_nGroundKind = 3;
    h->m_nState = HERO_STATE_DASH;
    for (int i = 0; i < 7; ++i)
        h->AddSmokeEffect();
    ASSERT_EQ(s.puffs.size(), 2u);
    EXPECT_EQ(s.puffs[1].Position, vector3df(-40, 0, -50));
    EXPECT_EQ(s.puffs[1].Strategy, CSfxFootSmokeParticle::FOOTSMOKE_WATER);
    EXPECT_FLOAT_EQ(s.puffs[1].Speed, 1.2f) << "type 2 in Dash";
    h->m_nState = HERO_STATE_STOP;
    for (int i = 0; i < 7; ++i)
        h->AddSmokeEffect();
    ASSERT_EQ(s.puffs.size(), 3u);
    EXPECT_EQ(s.puffs[2].Position, vector3df(0, 0, -50)) << "no side shift in Stop";
    h->m_fSpeed = 0.0f; // a stand disarms it
    // Twenty calls would be enough for two more puffs if the dust were still armed.
    for (int i = 0; i < 20; ++i)
        h->AddSmokeEffect();
    EXPECT_EQ(s.puffs.size(), 3u);
    // The slide's smoke switch follows the state.
    h->m_nState = HERO_STATE_SLIDE;
    h->AddSmokeEffect();
    EXPECT_TRUE(s.fx.m_bCartSmoke);
    h->m_nState = HERO_STATE_WAIT;
    h->AddSmokeEffect();
    EXPECT_FALSE(s.fx.m_bCartSmoke);
}

TEST(CActor_HeroEffectsTest, TheThirdPunchsDustComesWhenTheSummedClockReaches12800)
{
    CEffectsStage s;
    CTestHero* h = s.hero;
    h->m_nState = HERO_STATE_WAIT;
    h->m_nHitSmokeTimer = 0;
    h->m_nHitSmokeAccum = 8100;
    h->m_nAnimTime = 1000;
    // Each call adds the whole animation time to the sum: 8100 + 4 x 1000 = 12100, still under
    // 12800. The fifth call reaches 13100 and plays the puff, sets the timer to -1 and puts the
    // sum to 8666.
    for (int i = 0; i < 4; ++i)
        h->AddSmokeEffect();
    EXPECT_EQ(s.Count(true), 0);
    EXPECT_EQ(h->m_nHitSmokeAccum, 12100);
    h->AddSmokeEffect();
    EXPECT_EQ(s.Count(true), 1);
    EXPECT_EQ(h->m_nHitSmokeTimer, -1);
    EXPECT_EQ(h->m_nHitSmokeAccum, 8666);
    h->AddSmokeEffect();
    EXPECT_EQ(s.Count(true), 1);
}

TEST(CActor_HeroEffectsTest, TheRoarBurstsInItsSixthFrameWithARampedShakeAwayFromTheFacing)
{
    CEffectsStage s;
    CTestHero* h = s.hero;
    h->m_nAngleY = 0;
    h->m_nRoarFrames = 0;
    // The counter goes from 0 to 5 in five calls; the sixth sets off the burst and leaves -1.
    for (int i = 0; i < 5; ++i)
        h->UpdateEffect();
    EXPECT_EQ(h->m_nRoarFrames, 5);
    h->UpdateEffect();
    EXPECT_EQ(h->m_nRoarFrames, -1);
    // Peak 10 over rise 4, hold 12, fall 4 along (0, 0, -1): frame 1 gives -2.5 x the direction.
    s.fx.UpdateShakeScreenSfx();
    // The first update is frame 0 with no offset, the second frame 1: 10 x 1/4 = 2.5, against the
    // direction and so +z.
    s.fx.UpdateShakeScreenSfx();
    const vector3df o = s.fx.GetShakeOffset();
    EXPECT_NEAR(o.X, 0.0f, 1e-5f);
    EXPECT_NEAR(o.Z, 2.5f, 1e-5f);
    // Brings the total to 20 updates, the last being frame 19, where a quarter of the peak is
    // left. The next update ends the shake, and the offset must be exactly zero.
    for (int i = 2; i < 20; ++i)
        s.fx.UpdateShakeScreenSfx();
    EXPECT_NEAR(s.fx.GetShakeOffset().Z, 2.5f, 1e-5f) << "frame 19 of the fall";
    s.fx.UpdateShakeScreenSfx();
    EXPECT_EQ(s.fx.GetShakeOffset(), vector3df(0, 0, 0));
    ASSERT_NE(h->m_pRoarEffect, nullptr);
}

TEST(CActor_HeroEffectsTest, TheWaterWaveOpensWhileWadingAndClosesOtherwise)
{
    CEffectsStage s;
    CTestHero* h = s.hero;
    h->m_nGroundKind = 3;
    // The wave is not closed between the states, so each later state must also keep it open.
    for (int state :
         {HERO_STATE_RUN, HERO_STATE_TURN, HERO_STATE_STOP, HERO_STATE_DASHBRAKE, HERO_STATE_DASH, HERO_STATE_SLIDE})
    {
        h->m_nState = state;
        h->UpdateEffect();
        EXPECT_TRUE(s.fx.IsFootWaterWaveOn()) << state;
    }
    h->m_nState = HERO_STATE_WAIT;
    h->UpdateEffect();
    EXPECT_FALSE(s.fx.IsFootWaterWaveOn());
    h->m_nState = HERO_STATE_RUN;
    // Wading needs both the ground and the state: a run on ground of kind 0 leaves the wave
    // closed, as Wait on water did.
    h->m_nGroundKind = 0;
    h->UpdateEffect();
    EXPECT_FALSE(s.fx.IsFootWaterWaveOn());
}

TEST(CActor_HeroEffectsTest, SpinSlotsStartAndEndTheirTrailAndPuffBeforeTheEnd)
{
    CEffectsStage s;
    CTestHero* h = s.hero;
    h->SetState(HERO_STATE_SPIN, 0, 0); // entering the spin out of a run opens slots 3 and 4
    EXPECT_EQ(h->m_nTrailSlot[3], 0);
    EXPECT_EQ(h->m_nTrailSlot[4], 0);
    // Drops anything logged while entering the spin, so the indexes below count from the first
    // trail event.
    h->m_Trails.clear();
    // Stands in for a frame: it sets the previous and current clip times and lets the trail code
    // act on what lies between them. The just-set flag is cleared so that the step counts as one
    // within a running clip.
    auto clock = [h](int from, int to)
    {
        h->m_bAnimJustSet = 0;
        h->m_nPrevAnimTime = from;
        h->m_nAnimTime = to;
        h->UpdateTrailEffect();
    };
    clock(30, 60);
    EXPECT_TRUE(h->m_Trails.empty());
    // The step from 60 to 90 starts the trail, 880 to 910 passes the puff's 900 ms, and 990 to
    // 1010 ends the trail and sets both slots back to -1, the value of a closed slot.
    clock(60, 90);
    ASSERT_EQ(h->m_Trails.size(), 1u);
    EXPECT_EQ(h->m_Trails[0].Which, 0);
    EXPECT_EQ(h->m_Trails[0].Start, 1);
    clock(880, 910);
    EXPECT_EQ(s.Count(true), 1) << "the puff at 900 ms";
    clock(990, 1010);
    ASSERT_EQ(h->m_Trails.size(), 2u);
    EXPECT_EQ(h->m_Trails[1].Start, 0);
    EXPECT_EQ(h->m_nTrailSlot[3], -1);
    EXPECT_EQ(h->m_nTrailSlot[4], -1);

    // The aerial spin's slot counts frames: the trail starts in its first and ends in its 15th.
    h->m_nState = HERO_STATE_HIPATTACK;
    h->EnterStateEffects(HERO_STATE_HIPATTACK, 3);
    EXPECT_EQ(h->m_nTrailSlot[5], 0);
    h->m_Trails.clear();
    for (int frame = 1; frame <= 15; ++frame)
    {
        // The clip time stands still at 2000, so only the number of calls can move this slot on.
        clock(2000, 2000);
        if (frame == 1)
            EXPECT_EQ(h->m_Trails.size(), 1u);
    }
    ASSERT_EQ(h->m_Trails.size(), 2u);
    EXPECT_EQ(h->m_Trails[1].Start, 0);
    EXPECT_EQ(h->m_nTrailSlot[5], -1);
    // A spin entered with another argument opens nothing.
    h->EnterStateEffects(HERO_STATE_SPIN, 1);
    for (int slot : h->m_nTrailSlot)
        EXPECT_EQ(slot, -1);
}

TEST(CActor_HeroEffectsTest, TheHurtHipsFlameBurnsWhileTheStateLasts)
{
    CEffectsStage s;
    CTestHero* h = s.hero;
    ASSERT_NE(h->m_pFireTail, nullptr);
    h->m_vPos.set(10, 0, 20);
    h->EnterStateEffects(HERO_STATE_HURTHIP, 0);
    EXPECT_TRUE(h->m_pFireTail->m_bPlaying);
    EXPECT_TRUE(h->m_pFireTail->m_bPlayFlag);
    h->EnterStateEffects(HERO_STATE_WAIT, 0);
    EXPECT_FALSE(h->m_pFireTail->m_bPlaying);
    EXPECT_TRUE(h->m_pFireTail->m_bStopped);
    EXPECT_EQ(h->m_pButterfly, nullptr) << "only the flying hero has the sparkle";
    // Type and fly flag are both set before InitGiftEffect, which then makes the sparkle that the
    // ordinary hero lacked above. They are set back to 1 and 0 at the end, so the stage is torn
    // down with an ordinary hero.
    h->m_nType = 157;
    h->m_bFlyStage = 1;
    h->InitGiftEffect();
    ASSERT_NE(h->m_pButterfly, nullptr);
    EXPECT_EQ(h->m_pButterfly->m_nType, 2);
    EXPECT_TRUE(h->m_pButterfly->m_bPlaying);
    EXPECT_FALSE(h->m_pButterfly->m_bPlayFlag);
    h->m_bFlyStage = 0;
    h->m_nType = 1;
}

TEST(CActor_HeroEffectsTest, TheScriptsSprayTakesTheNextFreeSpraySprite)
{
    CEffectsStage s;
    CTestHero* h = s.hero;
    int zero = 0, one = 1;
    // An argument of 0 starts nothing: sprites 89 to 96 all stay finished.
    h->ExecuteMethod(9, 1, &zero);
    for (int i = 89; i <= 96; ++i)
        EXPECT_TRUE(s.fx.Get3DSprite(i)->m_bFinished);
    h->ExecuteMethod(9, 1, &one);
    EXPECT_FALSE(s.fx.Get3DSprite(89)->m_bFinished);
    // No frame runs between the two calls, so sprite 89 is still busy and the second spray has to
    // take 90.
    h->ExecuteMethod(9, 1, &one);
    EXPECT_FALSE(s.fx.Get3DSprite(90)->m_bFinished);
}

//! A hit chip that only records where it was played.
class CHeroEffectsChip : public CSfxHitChipParticle
{
public:
    // Unlike the smoke recorders, it does not call the base Play, so no real chip is started.
    void Play(const vector3df& position, const vector3df& direction, bool) override
    {
        m_Played.push_back({position, direction});
    }
    std::vector<std::pair<vector3df, vector3df>> m_Played;
};

TEST(CActor_HeroEffectsTest, AHurtHeroPlaysTheHitChipAboveAndAheadOfItsFeet)
{
    CEffectsStage s;
    CTestHero* h = s.hero;
    auto* chip = new CHeroEffectsChip();
    s.fx.SetPoolParticle(42, chip); // the first slot of the hit-chip range, where its cursor starts
    h->m_vFootPos.set(30, 5, -40);
    ATTACK_PARAM hit;
    hit.Type = 1;
    hit.Damage = 20;
    EXPECT_EQ(h->BeAttacked(&hit), 1);
    ASSERT_EQ(chip->m_Played.size(), 1u);
    // From the foot position (30, 5, -40) the chip is 250 higher and 100 further along z: 5 + 250
    // = 255 and -40 + 100 = 60.
    EXPECT_EQ(chip->m_Played[0].first, vector3df(30, 255, 60));
    EXPECT_EQ(chip->m_Played[0].second, vector3df(0, 0, 0));
    // An ignored hit (the hero is still invulnerable) plays nothing.
    EXPECT_EQ(h->BeAttacked(&hit), 1);
    EXPECT_EQ(chip->m_Played.size(), 1u);
}

} // namespace
