// The hero taking hold of the chest and the switch on the hold stage, and riding the besom through the cinematic
// actor states, in both frame modes: the chest taken from the front or behind and walked to, shaken by presses (or a
// device shake) with awards on odd frames and another shake asked for only in a shake's second half, opened once
// empty, put down by a direction; the wrench worked from the switch's front; the besom's steps; IsHoldingSomething
// (which the screen flip reads) in each hold state and not merely near a prop.
#include "tests/game/flow/PlayFixture.h"
#include "tests/game/hero/HoldStage.h"

#include "game/level/CActorsManager.h"

#include "game/system/CDevice.h"
#include "platform/CVirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

using hold_test::CHoldStage;
using hold_test::GroundDistance;
using irr::core::vector3df;

//! A virtual process clock, well on, installed for the guard's life.
struct SClockGuard
{
    SClockGuard()
    {
        Clock.advance(5000);
        platform::setSystemClock(&Clock);
    }
    ~SClockGuard() { platform::setSystemClock(nullptr); }
    platform::CVirtualClock Clock;
};

//! The hero standing at the chest's offset (dx, dz) facing it, taking it with the attack button.
void TakeChest(CHoldStage& s, float dx, float dz)
{
    CActor_Chest* chest = s.Chest();
    ASSERT_NE(chest, nullptr);
    const vector3df c = chest->m_vPos;
    s.Stand(c.X + dx, c.Z + dz, c.X, c.Z);
    ASSERT_EQ(s.hero->m_pHoldActor, chest);
    s.Press(hero_test::KEY_ATTACK);
    ASSERT_EQ(s.hero->m_nState, HERO_STATE_HOLDCHEST);
}

//! Chest taken from the front, its taking clip played out, then held (sub-state 2) by an attack press.
void HoldChest(CHoldStage& s)
{
    TakeChest(s, 0.0f, 600.0f);
    for (int i = 0; i < s.FramesToEnd(26); ++i)
        s.Frame();
    ASSERT_EQ(s.hero->m_nSubState, 0);
    s.Press(hero_test::KEY_ATTACK);
    ASSERT_EQ(s.hero->m_nSubState, 2);
}

TEST(CActor_HeroHoldTest, TheChestIsTakenFromTheFrontOrBehindAndWalkedTo)
{
    // The chest faces +z (0x8000). Offsets of the hero from it and whether that is behind (a quarter turn or more
    // from its facing): behind he stands at its back and faces its facing, else at its front facing 0.
    struct SCase
    {
        float Dx, Dz;
        int Behind;
    };
    const SCase cases[] = {{0, 600, 0}, {0, -600, 1}, {300, 500, 0}, {-600, -100, 1}};
    for (int mode : {1, 0})
    {
        for (const SCase& k : cases)
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << k.Dx << "," << k.Dz);
            CHoldStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            TakeChest(s, k.Dx, k.Dz);
            CActor_Chest* chest = s.Chest();
            EXPECT_EQ(s.hero->m_nSubState, 0);
            EXPECT_EQ(s.hero->m_nCurAnim, 26);
            EXPECT_EQ(s.hero->m_fSpeed, 0.0f);
            EXPECT_EQ(s.hero->m_bChestFromBehind, k.Behind);
            EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_LIFTED);
            EXPECT_TRUE(s.hero->IsHoldingSomething());
            const vector3df point = chest->m_vPos + vector3df(0, 0, k.Behind ? -250.0f : 250.0f);
            const int want = k.Behind ? 0x8000 : 0;
            const float step = mode == 1 ? 80.0f : 160.0f;
            float d = GroundDistance(s.hero->m_vPos, point);
            int angle = s.hero->m_nAngleY;
            for (int frame = 1; frame <= 12; ++frame)
            {
                s.Frame();
                if (d > 3.0f)
                    d = d < step ? 0.0f : d - step;
                int diff = CVectorHelper::DegreeDiff(angle, want);
                diff = diff > 4000 ? 4000 : diff < -4000 ? -4000 : diff;
                angle = (angle + diff) & 0xFFFF;
                ASSERT_NEAR(GroundDistance(s.hero->m_vPos, point), d, 0.05f) << frame;
                ASSERT_EQ(s.hero->m_nAngleY, angle) << frame;
            }
            EXPECT_EQ(s.hero->m_nAngleY, want);
            EXPECT_EQ(GroundDistance(s.hero->m_vPos, point), 0.0f);
        }
    }
}

TEST(CActor_HeroHoldTest, PressesShakeTheChestAndEveryOddFrameReleasesAnAward)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode, 50);
        ASSERT_TRUE(s.m_bLoaded);
        TakeChest(s, 0.0f, 600.0f);
        // Nothing until the taking clip has ended, whatever is pressed.
        for (int i = 1; i < s.FramesToEnd(26); ++i)
            s.Press(hero_test::KEY_ATTACK);
        EXPECT_EQ(s.hero->m_nSubState, 0);
        s.Frame();
        // The attack button held down starts holding once; held on, it shakes nothing.
        s.m_Touch.Touch(hero_test::KEY_ATTACK);
        s.Frame();
        ASSERT_EQ(s.hero->m_nSubState, 2);
        EXPECT_EQ(s.hero->m_nCurAnim, 27);
        for (int i = 0; i < 10; ++i)
        {
            s.m_Touch.Touch(hero_test::KEY_ATTACK);
            s.Frame();
            ASSERT_EQ(s.hero->m_nSubState, 2) << i;
        }
        s.m_Touch.UnTouch(hero_test::KEY_ATTACK);
        s.Frame();
        CActor_Chest* chest = s.Chest();
        EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_HELD);
        // A press shakes: clip 30 run on by one frame, then an award on frames 1, 3, 5... of the shake.
        s.Press(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nSubState, 1);
        EXPECT_EQ(s.hero->m_nCurAnim, 30);
        EXPECT_EQ(s.hero->m_nAnimTime, s.FrameMs());
        const int given0 = chest->m_nCoinsGiven;
        const int frames = s.FramesToEnd(30, s.FrameMs());
        EXPECT_EQ(frames, mode == 1 ? 19 : 9);
        for (int frame = 1; frame <= frames; ++frame)
        {
            s.Frame();
            ASSERT_EQ(chest->m_nCoinsGiven - given0, (frame + 1) / 2) << frame;
            ASSERT_EQ(s.hero->m_nChestShakeCount, frame);
            ASSERT_EQ(s.hero->m_nSubState, frame < frames ? 1 : 2) << frame;
        }
        // No second shake asked for: holding again, the clip run on by one frame.
        EXPECT_EQ(s.hero->m_nCurAnim, 27);
        EXPECT_EQ(s.hero->m_nAnimTime, s.FrameMs());
    }
}

TEST(CActor_HeroHoldTest, AnotherShakeIsAskedForOnlyInTheSecondHalf)
{
    // The shake's clock reads one frame more than its frames (it was run on by one): half of 600 ms is reached on
    // frame 9 (300 ms) at 30 ms and frame 4 (300 ms) at 60 ms.
    struct SCase
    {
        int Mode, PressFrame;
        bool Again;
    };
    const SCase cases[] = {{1, 8, false}, {1, 9, true}, {1, 18, true}, {0, 3, false}, {0, 4, true}, {0, 1, false}};
    for (const SCase& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << k.Mode << " frame " << k.PressFrame);
        CHoldStage s(k.Mode, 50);
        ASSERT_TRUE(s.m_bLoaded);
        HoldChest(s);
        s.Press(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nSubState, 1);
        const int frames = s.FramesToEnd(30, s.FrameMs());
        for (int frame = 1; frame <= frames; ++frame)
        {
            if (frame == k.PressFrame)
                s.Press(hero_test::KEY_ATTACK);
            else
                s.Frame();
        }
        EXPECT_EQ(s.hero->m_nSubState, k.Again ? 1 : 2);
        EXPECT_EQ(s.hero->m_nCurAnim, k.Again ? 30 : 27);
        if (k.Again)
        {
            EXPECT_EQ(s.Chest()->m_eChestState, ACTOR_CHEST_STATE_SHAKEN);
            EXPECT_EQ(s.hero->m_nChestShakeCount, frames) << "the count runs on over shakes";
        }
    }
}

TEST(CActor_HeroHoldTest, AnEmptyChestOpensAfterTheShakeEvenWhenAnotherWasAskedFor)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        HoldChest(s);
        CActor_Chest* chest = s.Chest();
        ASSERT_EQ(chest->m_nCoinsLeft, hold_test::CHEST_COINS);
        s.Press(hero_test::KEY_ATTACK);
        const int frames = s.FramesToEnd(30, s.FrameMs());
        for (int frame = 1; frame <= frames; ++frame)
        {
            if (frame == frames - 1)
                s.Press(hero_test::KEY_ATTACK);
            else
                s.Frame();
        }
        EXPECT_EQ(chest->m_nCoinsLeft, 0);
        EXPECT_EQ(chest->m_nCoinsGiven, hold_test::CHEST_COINS);
        ASSERT_EQ(s.hero->m_nSubState, 3);
        EXPECT_EQ(s.hero->m_nCurAnim, 28);
        EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_OPEN);
        for (int frame = 1; frame < s.FramesToEnd(28); ++frame)
        {
            s.Frame();
            ASSERT_EQ(s.hero->m_nState, HERO_STATE_HOLDCHEST) << frame;
            ASSERT_TRUE(s.hero->IsHoldingSomething());
        }
        s.Frame();
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
        EXPECT_FALSE(s.hero->IsHoldingSomething());
    }
}

TEST(CActor_HeroHoldTest, ADirectionPutsTheChestDownAndADeviceShakeShakesIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        {
            CHoldStage s(mode, 50);
            ASSERT_TRUE(s.m_bLoaded);
            HoldChest(s);
            s.m_Touch.Touch(hero_test::KEY_LEFT);
            s.Frame();
            EXPECT_EQ(s.hero->m_nState, HERO_STATE_RUN);
            EXPECT_EQ(s.Chest()->m_eChestState, ACTOR_CHEST_STATE_IDLE);
            EXPECT_FALSE(s.hero->IsHoldingSomething());
        }
        {
            // The device's clock is the process clock: a virtual one, well past the shakes' spacing.
            SClockGuard clock;
            CDevice shaker(nullptr);
            CHoldStage s(mode, 50);
            ASSERT_TRUE(s.m_bLoaded);
            TakeChest(s, 0.0f, 600.0f);
            for (int i = 0; i < s.FramesToEnd(26); ++i)
                s.Frame();
            CDevice* device = &shaker;
            s.hero->m_pShakeDevice = device;
            device->SetAccelerometer(0.0, 0.0, 0.0);
            s.Frame();
            EXPECT_EQ(s.hero->m_nSubState, 0) << "a still device asks for nothing";
            device->SetAccelerometer(2.0, 2.0, 1.0);
            s.Frame();
            EXPECT_EQ(s.hero->m_nSubState, 2) << "shaken: holding";
            device->SetAccelerometer(-2.0, -2.0, -1.0);
            s.Frame();
            EXPECT_EQ(s.hero->m_nSubState, 1) << "shaken again: a shake";
        }
    }
}

TEST(CActor_HeroHoldTest, AChestGoneWhileHeldEndsTheHold)
{
    CHoldStage s(1, 50);
    ASSERT_TRUE(s.m_bLoaded);
    HoldChest(s);
    s.hero->CheckTmpPtrRefrence(s.Chest());
    s.Frame();
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
    // Asked for with no chest at all: Wait.
    s.hero->m_pHoldActor = nullptr;
    s.hero->SetState(HERO_STATE_HOLDCHEST, 0, 0);
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
}

TEST(CActor_HeroHoldTest, TheWrenchIsWorkedFromTheSwitchFront)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_PrisonSwitch* lever = s.Lever();
        ASSERT_NE(lever, nullptr);
        const vector3df c = lever->m_vPos;
        // Off to its side (but before it), facing it.
        s.Stand(c.X + 400.0f, c.Z + 300.0f, c.X, c.Z);
        ASSERT_EQ(s.hero->m_pHoldActor, lever);
        s.Press(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_HOLDWRENCH);
        EXPECT_EQ(s.hero->m_nCurAnim, 81);
        EXPECT_TRUE(s.hero->IsHoldingSomething());
        // 20 a frame to the point 250 before its front (no time factor), then put on it within 20; the turn once
        // he has arrived and the clip has ended.
        const vector3df point = c + vector3df(0, 0, 250.0f);
        float d = GroundDistance(s.hero->m_vPos, point);
        int arrive = 0;
        while (d > 3.0f)
        {
            d = d < 20.0f ? 0.0f : d - 20.0f;
            ++arrive;
        }
        const int turnAt = std::max(arrive, s.FramesToEnd(81));
        for (int frame = 1; frame < turnAt; ++frame)
        {
            s.Frame();
            ASSERT_EQ(s.hero->m_nSubState, 0) << frame;
        }
        s.Frame();
        EXPECT_EQ(s.hero->m_nSubState, 1);
        EXPECT_EQ(GroundDistance(s.hero->m_vPos, point), 0.0f);
        EXPECT_EQ(s.hero->m_nAngleY, 0) << "facing its front";
        s.Frame();
        EXPECT_EQ(s.hero->m_nSubState, 2);
        EXPECT_EQ(s.hero->m_nCurAnim, 73);
        EXPECT_NE(lever->m_eState, CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY) << "turned";
        for (int frame = 1; frame < s.FramesToEnd(73); ++frame)
            s.Frame();
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_HOLDWRENCH);
        s.Frame();
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
    }
}

TEST(CActor_HeroHoldTest, TheCinematicActorStatesDriveTheBesom)
{
    // Cinematic actor state -> sub-state and clip.
    struct SCase
    {
        int Cinematic, Sub, Clip;
    };
    const SCase cases[] = {{2, 0, 196}, {3, 1, 0}, {4, 2, 46}, {5, 3, 197}, {6, 4, 185}, {8, 6, 185}};
    CHoldStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    for (const SCase& k : cases)
    {
        SCOPED_TRACE(k.Cinematic);
        s.hero->SetCinematicActorState(k.Cinematic);
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_HOLDBESOM);
        EXPECT_EQ(s.hero->m_nSubState, k.Sub);
        EXPECT_EQ(s.hero->m_nCurAnim, k.Clip);
        EXPECT_TRUE(s.hero->IsHoldingSomething());
    }
    s.hero->SetCinematicActorState(7);
    EXPECT_EQ(s.hero->m_nSubState, 5);
    EXPECT_EQ(s.hero->m_nCurAnim, 185) << "5 changes no clip";
    s.hero->SetCinematicActorState(9);
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
    EXPECT_FALSE(s.hero->IsHoldingSomething());
}

TEST(CActor_HeroHoldTest, TheBesomIsTakenUpInACinematicAndInHandAt900Ms)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Weapon* broom = s.Broom();
        ASSERT_NE(broom, nullptr);
        const vector3df b = broom->m_vPos;
        s.Stand(b.X, b.Z - 300.0f, b.X, b.Z);
        s.hero->StartCinematic();
        s.hero->m_bInCinematic = 1;
        s.hero->SetCinematicActorState(2);
        EXPECT_EQ(s.hero->m_pWeaponActor, broom) << "looked up within reach";
        EXPECT_EQ(s.hero->m_nCurAnim, 196);
        // Its step runs under the cinematic: in hand in the frame the clip reaches 900 ms, then holding at the end.
        const int inHand = (900 + s.FrameMs() - 1) / s.FrameMs();
        for (int frame = 1; frame <= s.FramesToEnd(196); ++frame)
        {
            s.Frame();
            ASSERT_EQ(broom->GetState() == CActor_Weapon::ACTOR_WEAPON_IN_HAND, frame >= inHand) << frame;
            ASSERT_EQ(s.hero->m_nSubState, frame < s.FramesToEnd(196) ? 0 : 1) << frame;
        }
        EXPECT_EQ(s.hero->m_nCurAnim, 0);
        s.hero->m_bInCinematic = 0;
        s.hero->EndCinematic();
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
    }
}

TEST(CActor_HeroHoldTest, TheBesomStepsAndItsJumps)
{
    // Outside a cinematic the keys reach the step: from 1 a direction rides (2) and the jump mounts (3); from 2, 3,
    // 5 and 6 the jump jumps; 5 with attack held flourishes (6); 4 runs to 5 at its clip's end, 6 to Wait.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CHoldStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.hero->SetState(HERO_STATE_HOLDBESOM, 1, 0);
        s.m_Touch.Touch(hero_test::KEY_UP);
        s.Frame();
        s.m_Touch.UnTouch(hero_test::KEY_UP);
        EXPECT_EQ(s.hero->m_nSubState, 2);
        s.hero->SetState(HERO_STATE_HOLDBESOM, 1, 0);
        s.Press(hero_test::KEY_JUMP);
        EXPECT_EQ(s.hero->m_nSubState, 3);
        EXPECT_EQ(s.hero->m_nCurAnim, 197);
        for (int sub : {2, 3, 5, 6})
        {
            SCOPED_TRACE(sub);
            s.hero->SetState(HERO_STATE_HOLDBESOM, sub, 0);
            s.Frame();
            s.Press(hero_test::KEY_JUMP);
            EXPECT_EQ(s.hero->m_nState, HERO_STATE_JUMP);
            s.RunUntil([&] { return s.hero->m_nState == HERO_STATE_WAIT; }, 3000);
        }
        s.hero->SetState(HERO_STATE_HOLDBESOM, 4, 0);
        for (int frame = 1; frame < s.FramesToEnd(185); ++frame)
            s.Frame();
        EXPECT_EQ(s.hero->m_nSubState, 4);
        s.Frame();
        EXPECT_EQ(s.hero->m_nSubState, 5);
        s.m_Touch.Touch(hero_test::KEY_ATTACK);
        s.Frame();
        s.m_Touch.UnTouch(hero_test::KEY_ATTACK);
        EXPECT_EQ(s.hero->m_nSubState, 6);
        for (int frame = 1; frame < s.FramesToEnd(185); ++frame)
            s.Frame();
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_HOLDBESOM);
        s.Frame();
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
    }
}

TEST(CActor_HeroHoldTest, NearAPropIsNotHolding)
{
    // Within reach of each prop, waiting: offered, not held (the screen may flip).
    CHoldStage s(1, 50);
    ASSERT_TRUE(s.m_bLoaded);
    const struct
    {
        CActorBase* Prop;
        float Dz;
    } near[] = {{s.Chest(), 600.0f}, {s.Lever(), 300.0f}, {s.Mirror(), -500.0f}, {s.Statue(), -500.0f}};
    for (const auto& n : near)
    {
        SCOPED_TRACE(n.Prop->m_nType);
        const vector3df c = n.Prop->m_vPos;
        s.Stand(c.X, c.Z + n.Dz, c.X, c.Z);
        EXPECT_EQ(s.hero->m_pHoldActor, n.Prop);
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT);
        EXPECT_FALSE(s.hero->IsHoldingSomething());
    }
}

TEST(CActor_HeroHoldTest, AnAttackPressNearAPropOfAnUnknownKindIsTakenAndDoesNothing)
{
    // Hold kinds 1 to 4 take the prop; any other kind still takes the press (no punch); with no prop it punches.
    CHoldStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActorBase odd;
    struct SCase
    {
        int Kind; //!< -1: no prop within reach
        int State;
    };
    const SCase cases[] = {{0, HERO_STATE_WAIT}, {7, HERO_STATE_WAIT}, {-1, HERO_STATE_HIT}};
    for (const SCase& k : cases)
    {
        SCOPED_TRACE(k.Kind);
        s.Stand(0.0f, 0.0f, 0.0f, -100.0f);
        ASSERT_EQ(s.hero->m_pHoldActor, nullptr);
        odd.m_nHoldKind = k.Kind;
        // As the last movement step left it.
        s.hero->m_pHoldActor = k.Kind >= 0 ? &odd : nullptr;
        s.Press(hero_test::KEY_ATTACK);
        EXPECT_EQ(s.hero->m_nState, k.State);
        s.hero->m_pHoldActor = nullptr;
        s.RunUntil([&] { return s.hero->m_nState == HERO_STATE_WAIT; }, 3000);
    }
}

//! A game in play on the demo stage: its screen flip reads the stage hero.
class CHeroHoldFlipTest : public PlayFixture
{
};

TEST_F(CHeroHoldFlipTest, TheScreenFlipWaitsInEachHoldStateAndNotMerelyNearAProp)
{
    enterRunningPlay();
    CActor_Hero* hero = m_game->GetAIManager()->GetActorsManager()->GetHero();
    ASSERT_NE(hero, nullptr);
    // A prop within reach in every case: only the four holds keep the screen as it is.
    CActorBase prop;
    struct SCase
    {
        int State;
        bool Waits;
    };
    const SCase cases[] = {{HERO_STATE_HOLDCHEST, true},      {HERO_STATE_HOLDWRENCH, true},
                           {HERO_STATE_HOLDMIRROR, true},     {HERO_STATE_HOLDBESOM, true},
                           {HERO_STATE_PUSH, false},          {HERO_STATE_WAIT, false},
                           {HERO_STATE_WAITWITHWEAPON, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.State);
        hero->m_pHoldActor = &prop;
        hero->m_nState = c.State;
        const int flag = m_game->GetFlipFlag();
        // The device asks for the other orientation.
        g_shouldDidRotate = flag == 0 ? 3 : 4;
        m_game->ApplyFlipScreen(flag != 0);
        EXPECT_EQ(m_game->GetFlipFlag() == flag, c.Waits);
        EXPECT_EQ(g_shouldDidRotate != -1, c.Waits) << "a waiting flip stays asked for";
        // Let go: a waiting flip comes then.
        hero->m_nState = HERO_STATE_WAIT;
        m_game->ApplyFlipScreen(flag != 0);
        EXPECT_NE(m_game->GetFlipFlag(), flag);
        EXPECT_EQ(g_shouldDidRotate, -1);
    }
    hero->m_pHoldActor = nullptr;
}

} // namespace
