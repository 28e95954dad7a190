// The hero caught by the chain witch, whirling her round and let go; the celebration's pause and turns; the free
// flight of key 22; the capped turn; the pointers dropped for a deleted apple. On the hero's small stage (with the
// real chain witch where she takes part) at 30 ms and 60 ms frames.
#include "tests/game/enemies/WitchChainRig.h"
#include "tests/game/hero/HeroStage.h"

#include "game/bosses/projectiles/CActor_WeaponFlyApple.h"
#include "game/common/CVectorHelper.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
using hero_test::CHeroStage;
using hero_test::SHeroStageOptions;
using irr::core::vector3df;
using witch_test::CWitchChainProbe;
using witch_test::CWitchChainRig;

constexpr int KEY_DEBUG = 22;

//! The clips these states play, placed on the test bank's time line.
void AddBoundClips(int celebrateLength = 1800)
{
    auto& c = hero_test::BankClips();
    c[88] = {300000, 600};
    c[89] = {301000, 800};
    c[90] = {302000, 700};
    c[29] = {303000, celebrateLength};
    c[93] = {306000, 1000};
}

//! A foot-dust puff that records where it was played and in which direction.
class CDustProbe : public CSfxFootSmokeParticle
{
public:
    struct SPuff
    {
        int Frame;
        vector3df Position, Direction;
        int Strategy;
    };
    CDustProbe(std::vector<SPuff>& log, const int& frame) : m_Log(log), m_Frame(frame) {}
    void Play(const vector3df& position, const vector3df& direction, bool hold) override
    {
        m_Log.push_back({m_Frame, position, direction, m_nStrategy});
        CSfxFootSmokeParticle::Play(position, direction, hold);
    }
    std::vector<SPuff>& m_Log;
    const int& m_Frame;
};

//! Frames until pred holds (at most limit); the number of frames run, or -1.
template <class Frame, class Pred> int FramesUntil(Frame frame, Pred pred, int limit)
{
    for (int n = 1; n <= limit; ++n)
    {
        frame();
        if (pred())
            return n;
    }
    return -1;
}

struct SBoundMode
{
    int Mode;
    int CaughtFrames; // 600 ms of the caught clip
    int WhirlFrames;  // 127793.25 units at 100 a ms
    std::vector<int> DustFrames;
    int LetGoFrames; // 700 ms of the let-go clip
};
const SBoundMode BOUND_MODES[] = {{1, 20, 43, {11, 21, 31, 41}, 24}, {0, 10, 22, {6, 11, 16, 21}, 12}};
} // namespace

TEST(CActor_HeroBoundTest, CaughtHeroBreaksFreeOnTheThirdPressWhirlsTheWitchRoundAndIsLetGo)
{
    for (const SBoundMode& m : BOUND_MODES)
    {
        SCOPED_TRACE("frame mode " + std::to_string(m.Mode));
        CWitchChainRig rig(m.Mode);
        ASSERT_TRUE(rig.m_Stage.m_bLoaded);
        AddBoundClips();
        std::vector<CDustProbe::SPuff> puffs;
        CSpecialFXManager fx{nullptr};
        hero_test::CTestHero* hero = rig.m_Stage.hero;
        for (int slot = 0; slot < 32; ++slot)
            fx.SetPoolParticle(slot, new CDustProbe(puffs, hero->m_nFrame));
        rig.m_Stage.m_AI.SetSpecialFXManager(&fx);
        CWitchChainProbe* w = rig.witch;

        // Her chain catches him: bound, facing her (she is towards -z, facing 0), the caught clip's first run.
        ASSERT_GT(rig.FramesUntil(CEnemy_WitchChain::STATE_HOLD, 400), 0);
        ASSERT_EQ(hero->m_nState, HERO_STATE_BEBOUND);
        EXPECT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_nFacing, 0);
        EXPECT_EQ(hero->m_nCurAnim, 88);
        EXPECT_TRUE(hero->m_bAnimLoop);
        for (int i = 1; i < m.CaughtFrames; ++i)
        {
            rig.Frame();
            ASSERT_EQ(hero->m_nSubState, 0) << i;
        }
        rig.Frame();
        ASSERT_EQ(hero->m_nSubState, 1);
        EXPECT_EQ(hero->m_nCurAnim, 89);
        EXPECT_EQ(hero->m_nBindPress, 0);

        // Two presses struggle; the third, while she holds, frees him.
        for (int press = 1; press <= 3; ++press)
        {
            rig.Frame({hero_test::KEY_ATTACK});
            EXPECT_EQ(hero->m_nBindPress, press);
            EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.0f);
            if (press < 3)
            {
                EXPECT_EQ(hero->m_nState, HERO_STATE_BEBOUND);
                rig.Frame({}, {hero_test::KEY_ATTACK});
            }
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_WHIRL);
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_WHIRL);
        EXPECT_EQ(hero->m_nCurAnim, 89) << "the struggle's clip goes on";
        rig.Frame({}, {hero_test::KEY_ATTACK});

        // The whirl: 100 units a ms off the facing, one dust puff a 300 ms away from her, the let-go at 127793.25.
        const int e = rig.Ms() * 100;
        int facing = hero->m_nFacing;
        puffs.clear();
        for (int n = 2; n < m.WhirlFrames; ++n)
        {
            rig.Frame();
            facing = (facing - e) & 0xFFFF;
            ASSERT_EQ(hero->m_nState, HERO_STATE_WHIRL) << n;
            EXPECT_EQ(hero->m_nFacing, facing) << n;
            EXPECT_EQ(hero->m_nWhirlTurn, n * e) << n;
        }
        ASSERT_EQ(puffs.size(), m.DustFrames.size());
        const int first = hero->m_nFrame - (m.WhirlFrames - 1);
        for (size_t i = 0; i < puffs.size(); ++i)
        {
            EXPECT_EQ(puffs[i].Frame - first, m.DustFrames[i]) << i;
            EXPECT_EQ(puffs[i].Strategy, CSfxFootSmokeParticle::FOOTSMOKE_LAND);
            EXPECT_EQ(puffs[i].Position, hero->m_vPos);
            EXPECT_NEAR(puffs[i].Direction.getLength(), 1.0f, 1e-5f);
        }
        // The hero's frame alone: she is told to let go (her own frame then flings her off).
        rig.m_Stage.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_BEBOUND);
        EXPECT_EQ(hero->m_nSubState, 2);
        EXPECT_EQ(hero->m_nWhirlTurn, 0);
        EXPECT_EQ(hero->m_nCurAnim, 90);
        EXPECT_FALSE(hero->m_bAnimLoop);
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_WHIRL_LET_GO);
        EXPECT_EQ(hero->m_pBindWitch, nullptr);
        EXPECT_EQ(puffs.size(), m.DustFrames.size()) << "no dust on the last frame";

        EXPECT_EQ(FramesUntil([&] { rig.Frame(); }, [&] { return hero->m_nState != HERO_STATE_BEBOUND; }, 100),
                  m.LetGoFrames);
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
        rig.m_Stage.m_AI.SetSpecialFXManager(nullptr);
    }
}

TEST(CActor_HeroBoundTest, PressesCountOnWhileTheWitchDoesNotHoldAndAWhirlSheLeftTellsHerNothing)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CWitchChainRig rig(mode);
        AddBoundClips();
        hero_test::CTestHero* hero = rig.m_Stage.hero;
        CWitchChainProbe* w = rig.witch;
        // Only the hero runs here: the witch's state is set by hand.
        rig.m_Stage.Frame();
        w->m_eState = CEnemy_WitchChain::STATE_FIRE;
        hero->SetState(HERO_STATE_BEBOUND, 0, 0x1234);
        hero->m_pBindWitch = w;
        EXPECT_EQ(hero->m_nFacing, 0x1234);
        ASSERT_GT(FramesUntil([&] { rig.m_Stage.Frame(); }, [&] { return hero->m_nSubState == 1; }, 100), 0);
        for (int press = 1; press <= 3; ++press)
        {
            rig.m_Stage.Frame({hero_test::KEY_ATTACK});
            rig.m_Stage.Frame({}, {hero_test::KEY_ATTACK});
        }
        EXPECT_EQ(hero->m_nBindPress, 3);
        EXPECT_EQ(hero->m_nState, HERO_STATE_BEBOUND);
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_FIRE);
        // She holds again: the next press frees him.
        w->m_eState = CEnemy_WitchChain::STATE_HOLD;
        rig.m_Stage.Frame({hero_test::KEY_ATTACK});
        EXPECT_EQ(hero->m_nBindPress, 4);
        ASSERT_EQ(hero->m_nState, HERO_STATE_WHIRL);
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_WHIRL);

        // She leaves the whirl (flung off): the end tells her nothing and she stays his until the let-go ends.
        w->m_eState = CEnemy_WitchChain::STATE_FLUNG;
        ASSERT_GT(FramesUntil([&] { rig.m_Stage.Frame(); }, [&] { return hero->m_nState != HERO_STATE_WHIRL; }, 100),
                  0);
        EXPECT_EQ(hero->m_nState, HERO_STATE_BEBOUND);
        EXPECT_EQ(hero->m_nSubState, 2);
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_FLUNG);
        EXPECT_EQ(hero->m_pBindWitch, w);
        ASSERT_GT(FramesUntil([&] { rig.m_Stage.Frame(); }, [&] { return hero->m_nState == HERO_STATE_WAIT; }, 100), 0);
        EXPECT_EQ(hero->m_pBindWitch, nullptr);
    }
}

TEST(CActor_HeroBoundTest, WhirlEndsOnTheFrameItsTurnReaches127793)
{
    struct SCase
    {
        float Ms;
        int EndFrame; // 0: never (within 2000 frames)
    };
    // At 66.67 ms a frame adds 6666: nineteen stay below, the twentieth does not; under 0.01 ms adds nothing.
    const SCase cases[] = {{66.666664f, 20}, {30.0f, 43}, {60.0f, 22}, {13.0f, 99}, {0.005f, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Ms);
        CHeroStage s;
        AddBoundClips();
        CActor_Hero* hero = s.hero;
        s.Frame();
        hero->SetState(HERO_STATE_BEBOUND, 1, 0);
        hero->SetState(HERO_STATE_WHIRL, 0, 0);
        ASSERT_EQ(hero->m_nState, HERO_STATE_WHIRL);
        int ended = 0;
        for (int n = 1; n <= 2000 && !ended; ++n)
        {
            s.m_Pad.UpdateKeyStatus();
            hero->m_fFrameTime = c.Ms;
            hero->Update();
            if (hero->m_nState != HERO_STATE_WHIRL)
                ended = n;
        }
        EXPECT_EQ(ended, c.EndFrame);
        if (c.EndFrame == 0)
        {
            EXPECT_EQ(hero->m_nWhirlTurn, 0);
        }
        else
        {
            EXPECT_EQ(hero->m_nSubState, 2);
        }
    }
}

namespace
{
//! The celebration's facing frame by frame as the turns are described: the step s covers the whole turn in 500 ms;
//! the first 500 ms of the clip turn to the camera, its last 500 ms back, in between it faces the camera.
struct SCelebrateModel
{
    int Facing, Start, Camera, Length;
    float Step;
    static int Turn(int facing, int target, float s)
    {
        const int d = CVectorHelper::DegreeDiff(facing, target);
        if (d == 0)
            return facing;
        if (static_cast<float>(std::abs(d)) < s)
            return target & 0xFFFF;
        return static_cast<int>(static_cast<float>(facing) + (d > 0 ? s : -s)) & 0xFFFF;
    }
    void At(int t)
    {
        const bool to = t < 500;
        const bool back = t > Length - 500;
        if (to)
            Facing = Turn(Facing, Camera, Step);
        if (back)
            Facing = Turn(Facing, Start, Step);
        if (!to && !back)
            Facing = Camera;
    }
};
} // namespace

TEST(CActor_HeroBoundTest, CelebrationPausesTurnsToTheCameraAndBackThenWaits)
{
    struct SCase
    {
        int Mode;
        int Facing;
        int Length; // of the celebration clip
    };
    // Without a camera the control direction is 0 and the camera is faced at 0x8000.
    const SCase cases[] = {{1, 0x2000, 1800}, {0, 0x2000, 1800}, {1, 0xE400, 1800},
                           {1, 0x8000, 1800}, {1, 0x2000, 800},  {0, 0x2000, 800}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + " facing " + std::to_string(c.Facing) + " clip " +
                     std::to_string(c.Length));
        SHeroStageOptions o;
        o.Mode = c.Mode;
        CHeroStage s(o);
        AddBoundClips(c.Length);
        CActor_Hero* hero = s.hero;
        s.Frame();
        hero->m_nFacing = hero->m_nTargetFacing = c.Facing;
        // The key's celebration is pending: Wait's movement step takes it up.
        hero->m_bCelebrate = 1;
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_CELEBERATE);
        EXPECT_EQ(hero->m_bCelebrate, 0);
        EXPECT_EQ(hero->m_nCelebrateFacing, c.Facing);
        EXPECT_EQ(hero->m_nCurAnim, 0);
        EXPECT_FALSE(hero->m_bAnimLoop);

        const int ms = s.FrameMs();
        const int pause = (500 + ms - 1) / ms;
        for (int i = 1; i < pause; ++i)
        {
            s.Frame();
            ASSERT_EQ(hero->m_nCurAnim, 0) << i;
            EXPECT_EQ(hero->m_nFacing, c.Facing) << i;
        }
        SCelebrateModel model{c.Facing, c.Facing, 0x8000, c.Length,
                              static_cast<float>(std::abs(CVectorHelper::DegreeDiff(c.Facing, 0x8000))) *
                                  static_cast<float>(ms) / 500.0f};
        int t = 0;
        bool facedCamera = false;
        for (int n = 0; n < 200 && hero->m_nState == HERO_STATE_CELEBERATE; ++n)
        {
            s.Frame();
            if (hero->m_nState != HERO_STATE_CELEBERATE)
                break;
            ASSERT_EQ(hero->m_nCurAnim, 29);
            EXPECT_EQ(hero->m_nAnimTime, t);
            model.At(t);
            EXPECT_EQ(hero->m_nFacing, model.Facing) << "t " << t;
            EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.0f);
            facedCamera = facedCamera || hero->m_nFacing == 0x8000;
            t = t + ms > c.Length ? c.Length : t + ms;
        }
        // The last frame ends the clip: the turn back is done, then Wait.
        model.At(c.Length);
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
        EXPECT_EQ(hero->m_nFacing, model.Facing);
        EXPECT_EQ(t, c.Length);
        if (c.Length >= 1000)
        {
            EXPECT_TRUE(facedCamera);
            EXPECT_EQ(model.Facing, c.Facing) << "turned all the way back";
        }
        if (c.Facing == 0x8000)
        {
            EXPECT_EQ(hero->m_nFacing, 0x8000) << "facing the camera already: no step";
        }
    }
}

TEST(CActor_HeroBoundTest, CelebrationWaitsForTheHeroToLandAndAMissingPauseClipDoesNotHoldIt)
{
    // Without a clip for the pause its clock stops at once: the pause still ends after 500 ms.
    SHeroStageOptions o;
    o.MissingSlots = {0};
    CHeroStage s(o);
    AddBoundClips();
    CActor_Hero* hero = s.hero;
    s.Frame();
    s.Frame({hero_test::KEY_JUMP});
    ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
    hero->m_bCelebrate = 1;
    s.Frame({}, {hero_test::KEY_JUMP});
    EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP) << "not in the air";
    ASSERT_GT(FramesUntil([&] { s.Frame(); }, [&] { return hero->m_nState == HERO_STATE_CELEBERATE; }, 200), 0);
    EXPECT_EQ(FramesUntil([&] { s.Frame(); }, [&] { return hero->m_nCurAnim == 29; }, 100), 17);
}

TEST(CActor_HeroBoundTest, DebugFlightMovesWithoutCollisionRisesSinksFollowsTheGroundAndKey22Leaves)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        SHeroStageOptions o;
        o.Mode = mode;
        o.X = -3000;
        CHeroStage s(o);
        AddBoundClips();
        CActor_Hero* hero = s.hero;
        s.Frame();
        s.Frame({KEY_DEBUG});
        ASSERT_EQ(hero->m_nState, HERO_STATE_DEBUGMODE);
        EXPECT_EQ(hero->m_nCurAnim, 93);
        EXPECT_TRUE(hero->m_bAnimLoop);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, 0.0f);
        // The debug key is a toggle: its release (switched off) does nothing to the flight.
        s.m_Pad.KeyClick(KEY_DEBUG, false);
        const float f = static_cast<float>(s.FrameMs()) / CActor_Hero::TIME_UNIT;
        const float run = hero->m_fRunSpeed;
        ASSERT_GT(run, 0.0f);

        struct SStep
        {
            std::vector<int> Held;
            float Dx, Dz, Dy; // in units of run x f
        };
        // Left is -x with the control direction 0 (facing 0 is -z); the pad's word takes left over right.
        const SStep steps[] = {{{hero_test::KEY_LEFT}, -3.0f, 0.0f, 0.0f},
                               {{hero_test::KEY_UP, hero_test::KEY_JUMP}, 0.0f, -3.0f, 1.0f},
                               {{hero_test::KEY_LEFT, hero_test::KEY_RIGHT, hero_test::KEY_JUMP}, -3.0f, 0.0f, 1.0f},
                               {{hero_test::KEY_ATTACK}, 0.0f, 0.0f, -1.0f},
                               {{hero_test::KEY_JUMP, hero_test::KEY_ATTACK}, 0.0f, 0.0f, 1.0f}};
        for (const SStep& st : steps)
        {
            for (int k : st.Held)
                s.m_Pad.KeyClick(k, true);
            const vector3df before = hero->m_vPos;
            const float bodyBefore = hero->m_fBodyY;
            s.Frame();
            SCOPED_TRACE(st.Held.size());
            EXPECT_EQ(hero->m_nState, HERO_STATE_DEBUGMODE);
            EXPECT_NEAR(hero->m_vPos.X - before.X, st.Dx * run * f, 0.01f);
            EXPECT_NEAR(hero->m_vPos.Z - before.Z, st.Dz * run * f, 0.01f);
            EXPECT_FLOAT_EQ(hero->m_fBodyY - bodyBefore, st.Dy * run * f);
            EXPECT_EQ(hero->m_vFootPos, vector3df(hero->m_vPos.X, hero->m_fBodyY, hero->m_vPos.Z));
            for (int k : st.Held)
                s.m_Pad.KeyClick(k, false);
        }
        // Direction bits that make no direction (left and right, up and down): no step, but the rise and the
        // ground below still run.
        for (int bits : {CActor_Hero::KEY_LEFT | CActor_Hero::KEY_RIGHT, CActor_Hero::KEY_UP | CActor_Hero::KEY_DOWN})
        {
            const vector3df before = hero->m_vPos;
            const float bodyBefore = hero->m_fBodyY;
            hero->m_nKeyHeld = bits | CActor_Hero::KEY_JUMP;
            hero->ProcessState_DebugMode();
            EXPECT_EQ(hero->m_vPos.X, before.X);
            EXPECT_EQ(hero->m_vPos.Z, before.Z);
            EXPECT_FLOAT_EQ(hero->m_fBodyY - bodyBefore, run * f);
            EXPECT_EQ(hero->m_vPos.Y, 0.0f);
        }
        // Westward past the edge at x -4000: the position follows the ground 3000 below, the body stays up.
        s.m_Pad.KeyClick(hero_test::KEY_LEFT, true);
        const float body = hero->m_fBodyY;
        ASSERT_GT(FramesUntil([&] { s.Frame(); }, [&] { return hero->m_vPos.X < -4100.0f; }, 200), 0);
        EXPECT_FLOAT_EQ(hero->m_vPos.Y, -3000.0f);
        EXPECT_FLOAT_EQ(hero->m_vGroundPoint.Y, -3000.0f);
        EXPECT_EQ(hero->m_pStandActor, nullptr);
        EXPECT_FLOAT_EQ(hero->m_fBodyY, body);
        s.m_Pad.KeyClick(hero_test::KEY_LEFT, false);
        // No state is taken while flying.
        hero->SetState(HERO_STATE_HURT, 0, 0);
        EXPECT_EQ(hero->m_nState, HERO_STATE_DEBUGMODE);

        // Key 22 again: Wait at once without its entry; the flight's clip stays until Wait's step changes it.
        s.m_Pad.KeyClick(hero_test::KEY_JUMP, true);
        const int sub = hero->m_nSubState;
        s.Frame({KEY_DEBUG});
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
        EXPECT_EQ(hero->m_nSubState, sub);
        EXPECT_EQ(hero->m_nCurAnim, 93);
        EXPECT_FALSE(s.m_Pad.IsKeyHold(hero_test::KEY_JUMP)) << "every key put up";
        EXPECT_FALSE(s.m_Pad.IsKeyPressed(KEY_DEBUG));
    }
}

TEST(CActor_HeroBoundTest, StickRotationTurnsByTheRateTimesTheTimeFactorAndReturnsTheDifference)
{
    struct SCase
    {
        int Mode, Facing, Target, Rate;
        int Facing2, Returned;
    };
    // Mode 1: f = 0.45, so 8000 gives 3600; mode 0: f = 0.9, 7200.
    const SCase cases[] = {
        {1, 0, 0x4000, 8000, 3600, 0x4000},         {0, 0, 0x4000, 8000, 7200, 0x4000},
        {1, 0x1000, 0xF000, 8000, 0x01F0, -0x2000}, {1, 0, 1000, 8000, 1000, 1000},
        {1, 0xFF00, 0x0100, 8000, 0x0100, 0x200},   {1, 0x1234, 0x1234, 8000, 0x1234, 0},
        {1, 0x1000, 0x5000, 0, 0x1000, 0x4000},     {1, 0x8000, 0, 1000, 0x8000 - 450, -0x8000},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Facing) + " -> " + std::to_string(c.Target) + " at " + std::to_string(c.Rate));
        SHeroStageOptions o;
        o.Mode = c.Mode;
        CHeroStage s(o);
        s.hero->m_fFrameTime = static_cast<float>(s.FrameMs());
        s.hero->m_nFacing = c.Facing;
        s.hero->m_nTargetFacing = c.Target;
        EXPECT_EQ(s.hero->StickRotationAngleToTarget(c.Rate), c.Returned);
        EXPECT_EQ(s.hero->m_nFacing, c.Facing2);
    }
}

TEST(CActor_HeroBoundTest, AnAppleDeletedElsewhereLeavesItsSlotEmpty)
{
    CHeroStage s;
    CActor_Hero* hero = s.hero;
    CGameObject_Actor record;
    record.m_pManager = &s.m_Objects;
    auto* apple = new CActor_WeaponFlyApple();
    apple->m_pLevelObject = &record;
    auto* other = new CActor_WeaponFlyApple();
    hero->m_pFlyApple[3] = apple;
    hero->m_pFlyApple[5] = other;
    other->m_pTarget = apple;
    // The apple's destructor asks the hero to forget it (its slot, and any apple's target).
    apple->m_pLevelObject = &record;
    delete apple;
    EXPECT_EQ(hero->m_pFlyApple[3], nullptr);
    EXPECT_EQ(hero->m_pFlyApple[5], other);
    EXPECT_EQ(other->m_pTarget, nullptr);
    hero->m_pFlyApple[5] = nullptr;
    delete other;
}

TEST(CActor_HeroBoundTest, ScriptHitPointsBelowZeroAreTakenAsZero)
{
    // Found by fuzzing: a script's -50 left the hero with -50 hit points (saved as such).
    for (int hp : {-50, -1, std::numeric_limits<int>::min()})
    {
        CHeroStage s;
        int args[] = {hp};
        s.hero->ExecuteMethod(8, 1, args);
        EXPECT_EQ(s.hero->m_nHP, 0) << hp;
        EXPECT_EQ(s.hero->PROPERTY_GET(0), 0) << hp;
        EXPECT_EQ(s.hero->CountPlayed(369), 1) << "the loss of the last hit points sounds once";
    }
}
