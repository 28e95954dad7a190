// The cart hero on its content-built stage: set-up with its riders and shadow, the boost's speed ramp, the swerves
// by tilt and keys, the jump's gravity with and without the boost, hits, the whirlwind's float, death and respawn,
// in both frame modes.
#include "tests/game/hero/CartStage.h"

#include <gtest/gtest.h>

#include "game/actors/CFakeShadowSceneNode.h"
#include "game/common/CRandom.h"
#include "game/flow/CAchievementManager.h"
#include "game/level/CGameObjectManager.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <limits>

using namespace cart_test;
using hero_test::KEY_JUMP;
using hero_test::KEY_LEFT;
using hero_test::KEY_RIGHT;

namespace
{

// The length of a frame over 66.666664 ms: mode 1 runs frames of 30 ms and gives about 0.45, mode
// 0 frames of 60 ms and gives about 0.9. A speed of 180 is thus about 81 a frame in mode 1 and 162
// in mode 0.
float FactorOf(int mode)
{
    return (mode == 1 ? 30.0f : 60.0f) / 66.666664f;
}

// The parameter is the frame mode handed to CCartStage, 1 or 0. Figures that depend on the length
// of a frame are worked out from it in the tests, so a step that is counted in frames and one that
// is counted in time show up differently.
class CCartModes : public ::testing::TestWithParam<int>
{
};

INSTANTIATE_TEST_SUITE_P(Modes, CCartModes, ::testing::Values(1, 0));

} // namespace

// Checks the cart as loaded, before any frame has run, and then the step into Run. The PreWait
// checks have to stand before RunStarted, which moves the cart on.
TEST(CartSetUp, TheLevelMakesTheCartWithItsRidersShadowAndClips)
{
    CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    EXPECT_EQ(cart.m_nType, 174);
    EXPECT_EQ(cart.m_nHP, CART_HP);
    EXPECT_EQ(cart.m_bCompanion, 1);
    EXPECT_EQ(stage.m_AI.GetGameObjectManager()->m_bCompanion, 1);
    EXPECT_FLOAT_EQ(cart.m_fCartSpeed, 180.0f);
    EXPECT_FLOAT_EQ(cart.m_fRunSpeed, 180.0f);
    EXPECT_FLOAT_EQ(cart.m_fAnimSpeed, 1.5f);
    ASSERT_NE(cart.m_pSceneNode, nullptr);
    ASSERT_NE(cart.m_pTimeline, nullptr);
    EXPECT_EQ(cart.m_pTimeline->getClipCount(), 16);
    // Each rider sits under its seat, half a turn about, playing its clip 0 looping.
    const struct
    {
        irr::scene::ISceneNode* Rider;
        irr::scene::ITimelineController* Timeline;
        const char* Seat;
    } riders[] = {{cart.m_pGarvoRider, cart.m_pGarvoRiderTimeline, "garvo01"},
                  {cart.m_pCorlaRider, cart.m_pCorlaRiderTimeline, "corla01"},
                  {cart.m_pCatRider, cart.m_pCatRiderTimeline, "cat01"}};
    for (const auto& r : riders)
    {
        SCOPED_TRACE(r.Seat);
        ASSERT_NE(r.Rider, nullptr);
        ASSERT_NE(r.Timeline, nullptr);
        EXPECT_EQ(r.Rider->getParent(), cart.m_pSceneNode->getSceneNodeFromName(r.Seat));
        const irr::core::quaternion q = r.Rider->getRotation();
        // Half a turn about y is the quaternion (0, 1, 0, 0) or its negative, which is the same
        // rotation, hence the absolute value.
        EXPECT_NEAR(std::fabs(q.Y), 1.0f, 1e-6f);
        EXPECT_EQ(r.Timeline->getCurrentClipIndex(), 0);
        EXPECT_TRUE(r.Timeline->getLoop());
    }
    ASSERT_NE(cart.m_pPlanarShadow, nullptr);
    auto* shadow = static_cast<CFakeShadowSceneNode*>(cart.m_pPlanarShadow);
    EXPECT_EQ(shadow->m_pSource, cart.m_pSceneNode);
    // The light (0.4, -1, 0.3) brought to length 1: its length is the root of 1.25, about 1.118,
    // and 0.4 / 1.118 = 0.3578.
    EXPECT_FLOAT_EQ(shadow->m_vLightDir.X, 0.3577709f);
    EXPECT_FLOAT_EQ(shadow->m_vLightDir.Y, -0.8944272f);
    EXPECT_FLOAT_EQ(shadow->m_vLightDir.Z, 0.2683282f);
    // PreWait, then Run once ready/go has run (no play session: at once), clip 0 with the riders' clip 0.
    EXPECT_EQ(cart.m_nState, HERO_STATE_PREWAIT);
    EXPECT_EQ(cart.m_nCurAnim, 15);
    ASSERT_TRUE(stage.RunStarted());
    EXPECT_EQ(cart.m_nReadyGoStarts, 1);
    EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
    EXPECT_EQ(cart.m_nCurAnim, 0);
    EXPECT_EQ(cart.m_nPartClip, 0);
}

// With the test cart's overlay set to last three frames, the first step starts it and the next two
// leave the cart in PreWait; the third lets it go.
TEST(CartSetUp, PreWaitHoldsWhileReadyGoRuns)
{
    CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    cart.m_nReadyGoFrames = 3;
    stage.Step();
    EXPECT_EQ(cart.m_nReadyGoStarts, 1);
    EXPECT_EQ(cart.m_bReadyGoStarted, 1);
    // The overlay's three frames hold the cart still in PreWait, then it runs.
    for (int i = 0; i < 3; ++i)
    {
        // Checked before the step, so the last pass still sees PreWait and only the step after it
        // brings Run.
        EXPECT_EQ(cart.m_nState, HERO_STATE_PREWAIT) << i;
        EXPECT_FLOAT_EQ(cart.m_fSpeed, 0.0f);
        stage.Step();
    }
    EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
    // Waiting in PreWait does not start the overlay a second time.
    EXPECT_EQ(cart.m_nReadyGoStarts, 1);
}

// The ramp goes by frames and the boost's duration by milliseconds: the climb takes 14 frames in
// both modes, while the 3000 ms last 100 frames in mode 1 and 50 in mode 0.
TEST_P(CCartModes, TheBoostRaisesTheSpeedTo320In14FramesAndLetsItFallAfter3000Ms)
{
    const int mode = GetParam();
    CCartStage stage(mode);
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    stage.Step();
    int on[1] = {1};
    cart.ExecuteMethod(16, 1, on);
    EXPECT_TRUE(cart.Played(329));
    EXPECT_EQ(cart.m_bSpeedUp, 1);
    EXPECT_EQ(cart.m_nAccelerateTime, 3000);
    const int ms = mode == 1 ? 30 : 60;
    // 3000 divides evenly by 30 and by 60, so the timer stands at exactly 0 on the last frame of
    // the loop.
    const int boostFrames = 3000 / ms;
    for (int k = 1; k <= boostFrames; ++k)
    {
        stage.Step();
        ASSERT_EQ(cart.m_nState, HERO_STATE_RUN) << k;
        // 10 more a frame from 180: 310 at k = 13, 320 at k = 14, and held there.
        EXPECT_FLOAT_EQ(cart.m_fCartSpeed, k < 14 ? 180.0f + 10.0f * k : 320.0f) << k;
        EXPECT_FLOAT_EQ(cart.m_fSpeed, cart.m_fCartSpeed * FactorOf(mode)) << k;
        EXPECT_EQ(cart.m_nAccelerateTime, 3000 - k * ms) << k;
        // The riders cheer while the boost lasts.
        EXPECT_EQ(cart.m_nPartClip, k < boostFrames ? 1 : 0) << k;
        // The flag falls in the same frame in which the timer reaches 0. The speed is still 320 in
        // that frame and starts down with the next one.
        EXPECT_EQ(cart.m_bSpeedUp, k < boostFrames ? 1 : 0) << k;
    }
    // The way down mirrors the climb, 310 after one frame and 180 after 14; the two frames beyond
    // show that it stops at 180.
    for (int k = 1; k <= 16; ++k)
    {
        stage.Step();
        EXPECT_FLOAT_EQ(cart.m_fCartSpeed, k < 14 ? 320.0f - 10.0f * k : 180.0f) << k;
        EXPECT_EQ(cart.m_nPartClip, 0);
    }
}

// Switching the boost off clears the flag and the timer inside the call, but the speed comes down
// by the ramp: 180 + 5 x 10 = 230, then 220 a frame later instead of a jump back to 180.
TEST(CartBoost, ScriptMethodsReachTheCartAndTheBoostEndsWhenSwitchedOff)
{
    CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    int on[1] = {1}, off[1] = {0};
    cart.ExecuteMethod(16, 1, on);
    stage.Steps(5);
    EXPECT_FLOAT_EQ(cart.m_fCartSpeed, 230.0f);
    cart.ExecuteMethod(16, 1, off);
    EXPECT_EQ(cart.m_bSpeedUp, 0);
    EXPECT_EQ(cart.m_nAccelerateTime, 0);
    stage.Step();
    EXPECT_FLOAT_EQ(cart.m_fCartSpeed, 220.0f);
    // A method without its argument changes nothing.
    cart.ExecuteMethod(16, 0, nullptr);
    EXPECT_EQ(cart.m_bSpeedUp, 0);
    // Method 8 writes both copies of the hit points.
    int hp[1] = {40};
    cart.ExecuteMethod(8, 1, hp);
    EXPECT_EQ(cart.m_nHP, 40);
    EXPECT_EQ(cart.PROPERTY_GET(0), 40);
    // Sound 369 goes with hit points set to 0, as in the death test below; 40 left must not bring
    // it.
    EXPECT_FALSE(cart.Played(369));
}

namespace
{
// One row of the table: the input held for a few frames and what the cart must show in each of
// them. Negative lean and side speed mean left, positive ones right.
struct SSwerveCase
{
    double Tilt;
    int Key; //!< held side key, 0 none
    int State;
    // For a tilt of 74: v = 16 x 1.5 = 24 and 24 x 120 / 45 = 64, negative because the angle is
    // below 90. At 60 degrees v is 45 and the lean is full; at 30 it is held at 120.
    float TargetLean;
    // The same figure as the target lean, as a whole number. It follows the tilt and not the
    // state: with the left key held at 100 degrees the cart is in the left swerve and still moves
    // to the right by 40.
    int SideSpeed;
    // 3 for riders leaning left, 2 for riders leaning right, 0 when the lean is 60 or less.
    int PartClip;
};

// Lean targets v x 120 / 45 with v = |90 - angle| x 1.5, full at v above 45; the riders lean past 60 only.
const SSwerveCase kSwerves[] = {
    {90.0, 0, HERO_STATE_RUN, 0.0f, 0, 0},
    {80.0, 0, HERO_STATE_CART_SWERVE_L, -40.0f, -40, 0},
    {75.0, 0, HERO_STATE_CART_SWERVE_L, -60.0f, -60, 0}, // exactly 60: no leaning clip
    {74.0, 0, HERO_STATE_CART_SWERVE_L, -64.0f, -64, 3},
    {60.0, 0, HERO_STATE_CART_SWERVE_L, -120.0f, -120, 3},
    {30.0, 0, HERO_STATE_CART_SWERVE_L, -120.0f, -120, 3},
    {105.0, 0, HERO_STATE_CART_SWERVE_R, 60.0f, 60, 0}, // exactly 60
    {106.0, 0, HERO_STATE_CART_SWERVE_R, 64.0f, 64, 2},
    {150.0, 0, HERO_STATE_CART_SWERVE_R, 120.0f, 120, 2},
    // A side key held at level swerves without lean; held against the tilt, the tilt steers.
    {90.0, KEY_LEFT, HERO_STATE_CART_SWERVE_L, 0.0f, 0, 0},
    {90.0, KEY_RIGHT, HERO_STATE_CART_SWERVE_R, 0.0f, 0, 0},
    {100.0, KEY_LEFT, HERO_STATE_CART_SWERVE_L, 40.0f, 40, 0},
    // From Run the left side is asked first: the tilt to the left wins over the right key.
    {70.0, KEY_RIGHT, HERO_STATE_CART_SWERVE_L, -80.0f, -80, 3},
};
} // namespace

TEST(CartSwerve, TiltAndKeysChooseTheSwerveLeanAndRiderClip)
{
    for (const SSwerveCase& c : kSwerves)
    {
        SCOPED_TRACE(testing::Message() << "tilt " << c.Tilt << " key " << c.Key);
        // A stage for each row, so that no lean, side speed or state is carried over from the row
        // before.
        CCartStage stage;
        ASSERT_NE(stage.cart, nullptr);
        CTestCart& cart = *stage.cart;
        ASSERT_TRUE(stage.RunStarted());
        Tilt(stage.m_Device, c.Tilt);
        // Three frames, because the first one makes the change from Run and the later ones must
        // keep it. The target is compared and not the lean itself, which takes several frames to
        // get there.
        for (int i = 0; i < 3; ++i)
        {
            if (c.Key)
                stage.Step({c.Key});
            else
                stage.Step();
            EXPECT_EQ(cart.m_nState, c.State) << i;
            EXPECT_FLOAT_EQ(cart.m_fTargetLean, c.TargetLean) << i;
            EXPECT_EQ(cart.m_nSideSpeed, c.SideSpeed) << i;
            EXPECT_EQ(cart.m_nPartClip, c.PartClip) << i;
        }
    }
}

// Guards the rows of the table that sit exactly on the limit, using the device alone without a
// stage.
TEST(CartSwerve, TheTiltAtExactly75IsTheLeanOf60)
{
    // The table's edge rests on the device giving 75 degrees exactly for the reading of 75.
    CDevice device(nullptr);
    Tilt(device, 75.0);
    // Compared exactly, not nearly: 15 x 1.5 x 120 / 45 is 60 and the leaning clip needs more than
    // 60, so an angle even slightly off could choose the other clip.
    ASSERT_EQ(device.GetAngleY(), 75.0f);
    Tilt(device, 105.0);
    ASSERT_EQ(device.GetAngleY(), 105.0f);
}

// Two different ways home: the side speed loses 40 a frame in both modes, while the lean loses 5
// in a frame of 30 ms and 10 in one of 60 ms, which is the same rate in time.
TEST_P(CCartModes, LevelAgainTheSideSpeedDecaysBy40AndTheLeanReturnsBy10Or5)
{
    const int mode = GetParam();
    CCartStage stage(mode);
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    Tilt(stage.m_Device, 30.0);
    // Enough for the full lean: from 0 it takes 12 frames at 10 a frame in mode 1 and 6 at 20 in
    // mode 0.
    stage.Steps(20);
    ASSERT_EQ(cart.m_nSideSpeed, -120);
    EXPECT_FLOAT_EQ(cart.m_fLean, -120.0f);
    EXPECT_FLOAT_EQ(cart.m_fLeanAngle, -0.6f);
    Tilt(stage.m_Device, 90.0);
    const float home = mode == 1 ? 5.0f : 10.0f;
    // -120 goes to 0 in three frames; the fourth shows that it does not run on to the other side.
    const int sides[] = {-80, -40, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        stage.Step();
        EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
        EXPECT_EQ(cart.m_nSideSpeed, sides[k]) << k;
        // The lean lags behind: after the fourth frame it is still -100 in mode 1 and -80 in mode
        // 0, though the cart has been back in Run since the first and no longer moves sideways.
        EXPECT_FLOAT_EQ(cart.m_fLean, -120.0f + home * static_cast<float>(k + 1)) << k;
        EXPECT_FLOAT_EQ(cart.m_fLeanAngle, cart.m_fLean * 0.6f / 120.0f) << k;
    }
}

// Follows the lean frame by frame against a model of the ramp kept in the test, from full right to
// full left.
TEST_P(CCartModes, TheLeanRampIsFasterOnTheOtherSide)
{
    const int mode = GetParam();
    CCartStage stage(mode);
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    const float fast = mode == 1 ? 20.0f : 40.0f, slow = mode == 1 ? 10.0f : 20.0f;
    Tilt(stage.m_Device, 150.0);
    stage.Steps(30);
    ASSERT_FLOAT_EQ(cart.m_fLean, 120.0f);
    // Swung fully left: down fast while still right, slow once left.
    Tilt(stage.m_Device, 30.0);
    float expect = 120.0f;
    for (int k = 0; k < 30; ++k)
    {
        stage.Step();
        // The lean at the start of the frame picks the step, and 0 already counts as the slow
        // side. In mode 1 that makes 6 frames at 20 and 12 at 10, in mode 0 3 at 40 and 6 at 20.
        expect -= expect > 0.0f ? fast : slow;
        // Once at -120 the lean stays there for the remaining frames, and so must the model.
        if (expect < -120.0f)
            expect = -120.0f;
        ASSERT_FLOAT_EQ(cart.m_fLean, expect) << k;
    }
    EXPECT_FLOAT_EQ(cart.m_fLean, -120.0f);
}

// Measures the way covered between two frames that are both in the same state, so that the frame
// of the change itself is not part of the figure.
TEST_P(CCartModes, TheCartRunsAlongTheRouteAndSwervesSideways)
{
    const int mode = GetParam();
    CCartStage stage(mode);
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    stage.Step();
    // The demo route runs along +x: the cart faces it and moves along it.
    EXPECT_EQ(cart.m_nFacing, 0x4000);
    const vector3df before = cart.m_vPos;
    stage.Step();
    const float step = 180.0f * FactorOf(mode);
    EXPECT_NEAR(cart.m_vPos.X - before.X, step, 0.5f);
    EXPECT_NEAR(cart.m_vPos.Z - before.Z, 0.0f, 0.5f);
    // Full left: 120 a unit of time sideways, scaled by the frame, towards -z (heading 0x4000 + a quarter turn
    // is +z... left is the negative side).
    Tilt(stage.m_Device, 30.0);
    stage.Step();
    const vector3df mid = cart.m_vPos;
    stage.Step();
    // Swerving adds the sideways movement to the run along the route and takes nothing from it: x
    // still moves by the full step.
    EXPECT_NEAR(cart.m_vPos.X - mid.X, step, 0.5f);
    // 120 x 0.45 = 54 in mode 1 and 108 in mode 0. Only the size is compared, not the direction.
    EXPECT_NEAR(std::fabs(cart.m_vPos.Z - mid.Z), 120.0f * FactorOf(mode), 0.5f);
}

// A value that is not a number compares false with every limit and would spread through the lean
// and the side speed into the position, so it has to be caught at the reading, which GetTiltAngle
// gives as exactly 90.
TEST(CartTilt, AReadingThatIsNotANumberCountsAsLevel)
{
    CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    stage.m_Device.SetAccelerometer(nan, nan, nan);
    EXPECT_EQ(cart.GetTiltAngle(), 90.0f);
    stage.Steps(3);
    EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
    EXPECT_EQ(cart.m_nSideSpeed, 0);
    EXPECT_TRUE(std::isfinite(cart.m_fTargetLean));
    // An infinite reading is clamped by the device: a full swerve, every figure finite.
    const double inf = std::numeric_limits<double>::infinity();
    stage.m_Device.SetAccelerometer(inf, -inf, inf);
    stage.Steps(3);
    EXPECT_EQ(cart.m_nState, HERO_STATE_CART_SWERVE_R);
    EXPECT_EQ(cart.m_nSideSpeed, 120);
    EXPECT_TRUE(std::isfinite(cart.m_vPos.X) && std::isfinite(cart.m_vPos.Z));
}

namespace
{
struct SGravityCase
{
    bool Boost;
    bool Held;
    int SubState;
    float Factor; //!< of constant 10 x e
};
const SGravityCase kGravity[] = {
    {false, true, 1, -0.8f}, {false, false, 1, -1.0f}, {true, true, 1, -0.4f}, {true, false, 1, -0.5f},
    {false, true, 2, -0.7f}, {false, false, 2, -0.9f}, {true, true, 2, -0.2f}, {true, false, 2, -0.4f},
};
} // namespace

// Sets the cart into a chosen part of the jump by hand and runs a single frame, so that the change
// in height and speed comes from one step of the formula.
TEST_P(CCartModes, TheBoostWeakensTheJumpsGravityNearTheTopAndFalling)
{
    const int mode = GetParam();
    const float f = FactorOf(mode);
    // About 0.9 in both modes, as 2 x 0.45 equals 0.9: a frame changes the speed by the same
    // amount whether it lasts 30 or 60 ms.
    const float e = mode == 1 ? 2.0f * f : f;
    // The share of the speed that goes into the height in one frame: (0.9 - 1) x 0.8 + 1 = 0.92 in
    // mode 1 and 0.9 x 0.9 = 0.81 in mode 0.
    const float rise = mode == 1 ? (2.0f * f - 1.0f) * 0.8f + 1.0f : 0.9f * f;
    for (const SGravityCase& c : kGravity)
    {
        SCOPED_TRACE(testing::Message() << "boost " << c.Boost << " held " << c.Held << " sub " << c.SubState);
        CCartStage stage(mode);
        ASSERT_NE(stage.cart, nullptr);
        CTestCart& cart = *stage.cart;
        ASSERT_TRUE(stage.RunStarted());
        stage.Step({}, {KEY_JUMP});
        ASSERT_EQ(cart.m_nState, HERO_STATE_JUMP);
        EXPECT_TRUE(cart.Played(324));
        if (c.Boost)
        {
            int on[1] = {1};
            cart.ExecuteMethod(16, 1, on);
        }
        // High in the air, moving up slowly, the clip at its end.
        cart.m_nSubState = c.SubState;
        // Far enough above the ground that the one frame cannot land and leave the jump.
        cart.m_fBodyY = cart.m_vPos.Y + 2000.0f;
        cart.m_fVSpeed = c.SubState == 1 ? 30.0f : -5.0f;
        const float y0 = cart.m_fBodyY, v0 = cart.m_fVSpeed;
        if (c.Held)
            stage.Step({KEY_JUMP});
        else
            stage.Step();
        // The height moves by the speed from before the frame and gravity is applied afterwards.
        // With v0 = 30 that is 27.6 up in mode 1; a swapped order would fail here.
        EXPECT_FLOAT_EQ(cart.m_fBodyY, y0 + rise * v0);
        // The constant is read from the cart, so the test holds for other values of it. Falling
        // with neither key nor boost, the speed changes by -0.9 x 0.9 = -0.81 times the constant.
        EXPECT_NEAR(cart.m_fVSpeed, v0 + cart.m_fConst[10] * c.Factor * e, 1e-3f);
    }
}

// Plays a whole jump without touching the cart's members and gathers what was seen on the way,
// since the frame in which each part begins differs between the modes.
TEST_P(CCartModes, AJumpRisesFallsLandsAndRunsOn)
{
    const int mode = GetParam();
    CCartStage stage(mode);
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    stage.Step({}, {KEY_JUMP});
    ASSERT_EQ(cart.m_nState, HERO_STATE_JUMP);
    EXPECT_EQ(cart.m_nCurAnim, 7);
    // During the jump m_vPos.Y stays on the ground and m_fBodyY carries the height, so this is
    // also the height to land on.
    const float ground = cart.m_vPos.Y;
    float top = ground;
    bool sawTop = false, sawFall = false;
    int frames = 0;
    // The limit turns a jump that does not land into a failed check below instead of an endless
    // loop.
    while (cart.m_nState == HERO_STATE_JUMP && frames < 200)
    {
        stage.Step();
        ++frames;
        top = std::max(top, cart.m_fBodyY);
        sawTop |= cart.m_nSubState == 1 && cart.m_nCurAnim == 8 && cart.m_nPartClip == 5;
        sawFall |= cart.m_nSubState == 2 && cart.m_nCurAnim == 9 && cart.m_nPartClip == 6;
        // The body is drawn at the jump's height, the feet follow it.
        if (cart.m_nState == HERO_STATE_JUMP)
            EXPECT_FLOAT_EQ(cart.m_vFootPos.Y, cart.m_fBodyY);
    }
    EXPECT_TRUE(sawTop);
    EXPECT_GT(top, ground + 100.0f);
    EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
    EXPECT_FLOAT_EQ(cart.m_fBodyY, ground);
    // The falling part may pass without being seen at the end of a frame, so sound 365 is asked
    // for only when it was.
    if (sawFall)
        EXPECT_TRUE(cart.Played(365));
}

// SetState draws the number itself, so the test takes the draw first to know it and then winds the
// generator back, letting SetState draw the same one.
TEST(CartDeath, TheDeathSoundFollowsTheDraw)
{
    // 368 for draws 50 to 100, 367 for 0 to 49: draws are taken until both kinds were seen.
    CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    bool seen[2] = {false, false};
    for (int i = 0; i < 40 && !(seen[0] && seen[1]); ++i)
    {
        // Restart must lead through this state again for the loop below to end: the generator is
        // stepped from its start until it stands where it stood before the draw.
        const unsigned saved = CRandom::GetRandom()->GetState();
        const int draw = CRandom::Random(100);
        CRandom::GetRandom()->Restart();
        // Back to the state before the draw: the same draw comes in SetState.
        while (CRandom::GetRandom()->GetState() != saved)
            CRandom::GetRandom()->Next();
        // Only the sounds of this death may count, not those of an earlier pass.
        cart.m_Played.clear();
        cart.SetState(HERO_STATE_DIE, 0, 0);
        EXPECT_EQ(cart.m_nCurAnim, 14);
        EXPECT_EQ(cart.m_nPartClip, 6);
        EXPECT_TRUE(cart.Played(326));
        // 49 still gives 367 and 50 gives 368.
        EXPECT_EQ(cart.LastPlayedOf({367, 368}), draw > 49 ? 368 : 367) << draw;
        seen[draw > 49 ? 1 : 0] = true;
        cart.SetState(HERO_STATE_RUN, 0, 0);
    }
    // Without both kinds seen, one side of the choice would have gone unchecked.
    EXPECT_TRUE(seen[0] && seen[1]);
}

// Method 8 only writes the hit points and plays 369; the change to Die comes with the cart's next
// frame, and the black screen some frames after that.
TEST_P(CCartModes, NoHitPointsLeftTheCartDiesAndHandsOverToTheBlackScreen)
{
    CCartStage stage(GetParam());
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    int zero[1] = {0};
    cart.ExecuteMethod(8, 1, zero);
    EXPECT_EQ(cart.PROPERTY_GET(0), 0);
    EXPECT_TRUE(cart.Played(369));
    stage.Step();
    ASSERT_EQ(cart.m_nState, HERO_STATE_DIE);
    // The frame's sounds came before its death check: the loop stops with the next frame.
    stage.Step();
    EXPECT_FLOAT_EQ(cart.m_fSpeed, 0.0f);
    EXPECT_FALSE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
    // Ends as soon as the death is handed over; the limit makes a death that is not handed over
    // fail the next check.
    for (int i = 0; i < 200 && !cart.m_bDeathHandled; ++i)
        stage.Step();
    EXPECT_EQ(cart.m_bDeathHandled, 1);
    EXPECT_EQ(cart.m_nDeathOutcome, 1); // lives left
}

TEST(CartRespawn, AtTheCamerasCheckpointElseAtItsLevelRecord)
{
    for (bool checkpoint : {false, true})
    {
        SCOPED_TRACE(checkpoint);
        CCartStage stage;
        ASSERT_NE(stage.cart, nullptr);
        CTestCart& cart = *stage.cart;
        ASSERT_TRUE(stage.RunStarted());
        stage.Steps(10);
        CGameCamera* camera = stage.Camera();
        ASSERT_NE(camera, nullptr);
        // Without one (no routes, or a checkpoint naming a missing node) the level record's place.
        camera->m_pCheckPointNode = checkpoint ? camera->GetCameraWayPointByIndex(2) : nullptr; // "CP1"
        const vector3df expect =
            checkpoint ? camera->m_pCheckPointNode->vPos
                       : vector3df(static_cast<float>(CART_AT[0]), 0.0f, static_cast<float>(CART_AT[1]));
        // A lean and a running boost are set up so that the checks below can see the respawn clear
        // them.
        cart.m_fLean = 50.0f;
        int on[1] = {1};
        cart.ExecuteMethod(16, 1, on);
        const int lives = cart.GetLives();
        cart.Die(0, 1);
        EXPECT_FLOAT_EQ(cart.m_vPos.X, expect.X);
        EXPECT_FLOAT_EQ(cart.m_vPos.Z, expect.Z);
        // The foot position has to move along with the cart, or the two would stand apart after
        // the respawn.
        EXPECT_FLOAT_EQ(cart.m_vFootPos.X, expect.X);
        EXPECT_EQ(cart.m_nFacing, 0x4000);
        EXPECT_EQ(cart.m_nHP, 100);
        EXPECT_EQ(cart.PROPERTY_GET(0), 100);
        EXPECT_EQ(cart.GetLives(), lives - 1);
        EXPECT_TRUE(CAchievementManager::GetInstance()->IsCompleted(0)) << "the lost-life achievement";
        EXPECT_FLOAT_EQ(cart.m_fLean, 0.0f);
        EXPECT_EQ(cart.m_bSpeedUp, 0);
        EXPECT_EQ(cart.m_nAccelerateTime, 0);
        // Respawned in PreWait, which has run once already: ready/go has started again.
        EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
        // One start from the beginning of the stage and one from the respawn.
        EXPECT_EQ(cart.m_nReadyGoStarts, 2);
    }
}

TEST(CartHits, BlowsTheCartCannotShowHurtItAsOrdinaryOnes)
{
    struct
    {
        int Type;
        int Damage;
        // The hit points really lost, which differ from the blow's damage for type 11: 70 there
        // costs only 10, while the other types cost their full 20.
        int Lost;
    } cases[] = {{0, 20, 20}, {11, 70, 10}, {14, 20, 20}, {17, 20, 20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Type);
        // A stage for each blow, since a hurt cart stays invulnerable for a while and would spoil
        // the next case.
        CCartStage stage;
        ASSERT_NE(stage.cart, nullptr);
        CTestCart& cart = *stage.cart;
        ASSERT_TRUE(stage.RunStarted());
        CActorBase enemy;
        ATTACK_PARAM hit;
        hit.Type = c.Type;
        hit.Damage = c.Damage;
        hit.Attacker = &enemy;
        EXPECT_EQ(cart.BeAttacked(&hit), 1);
        EXPECT_EQ(cart.m_nHP, CART_HP - c.Lost);
        // The hit points are held twice, in the member and in property 0, and a blow has to lower
        // both.
        EXPECT_EQ(cart.PROPERTY_GET(0), CART_HP - c.Lost);
        EXPECT_EQ(cart.m_nState, HERO_STATE_HURT);
        EXPECT_EQ(cart.m_nCurAnim, 11);
        EXPECT_EQ(cart.m_nPartClip, 9);
        EXPECT_TRUE(cart.Played(325));
        // Hurt runs on at the cart's speed and ends in Run, invulnerable for 40 frames.
        for (int i = 0; i < 100 && cart.m_nState == HERO_STATE_HURT; ++i)
            stage.Step();
        EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
        EXPECT_GT(cart.m_nInvincible, 0);
    }
}

// A refused state leaves the cart in Run, so the same cart can be asked again for the next one.
TEST(CartHits, StatesTheCartHasNoStepForAreRefused)
{
    CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    for (HERO_STATE s : {HERO_STATE_FAINT, HERO_STATE_HURTHIP, HERO_STATE_BALANCE, HERO_STATE_DEBUGMODE})
    {
        cart.SetState(s, 0, 0);
        EXPECT_EQ(cart.m_nState, HERO_STATE_RUN) << s;
    }
}

// The float state counts the whirlwind hits in effect, 2 at most, and goes back to 0 as the cart
// comes down. Each hit lifts the body by an offset, and a second one starts from the height
// reached so far.
TEST_P(CCartModes, WhirlwindHitsStackTheFloatAndCountDownOncePerLanding)
{
    CCartStage stage(GetParam());
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    CActorBase wind;
    // The attacker's type makes this a whirlwind hit; the blow's own type is left unset.
    wind.m_nType = CActor_HeroCart::WHIRLWIND_TYPE;
    ATTACK_PARAM hit;
    hit.Damage = 5;
    hit.Attacker = &wind;
    cart.BeAttacked(&hit);
    EXPECT_EQ(cart.m_nFloatState, 1);
    stage.Steps(10);
    const float first = cart.m_vFloatOffset.Y;
    EXPECT_GT(first, 0.0f);
    // The body floats, the cart's place stays on the ground.
    EXPECT_FLOAT_EQ(cart.m_pSceneNode->getPosition().Y, cart.m_vPos.Y + first);
    EXPECT_FALSE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
    // The second hit (while invulnerable) starts from the first one's displacement; a third adds nothing.
    cart.BeAttacked(&hit);
    EXPECT_EQ(cart.m_nFloatState, 2);
    EXPECT_FLOAT_EQ(cart.m_vFloatSaved.Y, first);
    cart.BeAttacked(&hit);
    EXPECT_EQ(cart.m_nFloatState, 2);
    float top = 0.0f;
    int frames = 0;
    // A throw of 0.9 per ms is back at its starting height after 2 x 0.9 / 0.00098, about 1837 ms
    // or some 61 frames of 30 ms, so 400 leaves plenty of room.
    while (cart.m_nFloatState != 0 && frames < 400)
    {
        stage.Step();
        ++frames;
        // While two hits are in effect the height is the saved displacement plus the new offset.
        // Taking the first hit's share off again leaves the rise of the second alone, 0.81 /
        // 0.00196 = 413.
        if (cart.m_nFloatState == 2)
            top = std::max(top, cart.m_vFloatOffset.Y + cart.m_vFloatSaved.Y);
    }
    // 0.9 per ms against 0.00098 per ms squared: about 413 up.
    EXPECT_NEAR(top - first, 413.0f, 15.0f);
    EXPECT_EQ(cart.m_nFloatState, 0);
    // The offset and the rolling loop are checked one frame after the state has reached 0.
    stage.Step();
    EXPECT_FLOAT_EQ(cart.m_vFloatOffset.Y, 0.0f);
    EXPECT_TRUE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
}

// Works from the test cart's logs, which pair a frame number with the state entered or the sound
// played, to find how far the clip had run when each step sounded.
TEST_P(CCartModes, FootStepsAndTheRollingLoopSoundWhileTheCartRuns)
{
    CCartStage stage(GetParam());
    ASSERT_NE(stage.cart, nullptr);
    CTestCart& cart = *stage.cart;
    EXPECT_FALSE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
    ASSERT_TRUE(stage.RunStarted());
    stage.Step();
    EXPECT_TRUE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
    // Each step sound first sounds once the running clip is past its mark.
    const int ms = GetParam() == 1 ? 30 : 60;
    // 33 frames of 30 ms or 16 of 60 ms; at 1.5 times the speed the clip gets past 1400 ms, well
    // beyond the last mark at 800.
    stage.Steps(1000 / ms);
    struct
    {
        int Id, Mark;
    } steps[] = {{320, 100}, {321, 300}, {322, 600}, {323, 800}};
    int runFrame = -1;
    for (const auto& s : cart.m_States)
        if (s.second == HERO_STATE_RUN && runFrame < 0)
            runFrame = s.first;
    ASSERT_GE(runFrame, 0);
    for (const auto& s : steps)
    {
        int first = -1;
        // The clip loops and its steps sound again, so only the first time counts.
        for (const auto& p : cart.m_Played)
            if (p.second == s.Id && first < 0)
                first = p.first;
        ASSERT_GE(first, 0) << s.Id;
        // The clip's clock runs at 1.5 times the frame time.
        const int elapsed = static_cast<int>((first - runFrame) * ms * 1.5f);
        EXPECT_GT(elapsed, s.Mark) << s.Id;
        // One frame earlier the clip was not yet past the mark, so the sound is not late. For the
        // mark 100 in mode 1, at 45 ms a frame: it sounds at 135, and 90 was still too early.
        EXPECT_LE(elapsed - static_cast<int>(ms * 1.5f), s.Mark) << s.Id;
    }
    // A cinematic stops the loop and hides the riders.
    cart.m_bInCinematic = 1;
    stage.Step();
    EXPECT_FALSE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
    EXPECT_FALSE(cart.m_pGarvoRider->isVisible());
    cart.m_bInCinematic = 0;
    stage.Step();
    EXPECT_TRUE(cart.m_pGarvoRider->isVisible());
}

// The slide is entered by hand from a full tilt, and its length and the state it ends in are
// checked with and without the left key.
TEST(CartStates, TheSlideEndsInTheSwerveWhileLeftIsHeldElseInRun)
{
    for (bool left : {false, true})
    {
        SCOPED_TRACE(left);
        CCartStage stage;
        ASSERT_NE(stage.cart, nullptr);
        CTestCart& cart = *stage.cart;
        ASSERT_TRUE(stage.RunStarted());
        Tilt(stage.m_Device, 30.0);
        stage.Step();
        ASSERT_NE(cart.m_nSideSpeed, 0);
        // Level again before the slide, so that in the case with the key only the key can lead
        // into the swerve.
        Tilt(stage.m_Device, 90.0);
        cart.SetState(HERO_STATE_SLIDE, 0, 0);
        EXPECT_EQ(cart.m_nCurAnim, 12);
        // Entering the slide sets the side speed to 0 at once instead of letting it fall by 40 a
        // frame as in Run.
        EXPECT_EQ(cart.m_nSideSpeed, 0);
        EXPECT_TRUE(cart.Played(327));
        int frames = 0;
        while (cart.m_nState == HERO_STATE_SLIDE && frames < 100)
        {
            // The key is held in every frame, because what counts is whether it is down when the
            // slide ends.
            if (left)
                stage.Step({KEY_LEFT});
            else
                stage.Step();
            ++frames;
            if (cart.m_nState == HERO_STATE_SLIDE)
                EXPECT_TRUE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
        }
        // The slide's clip of 900 ms at the body's 1.5: 45 ms of it a frame.
        EXPECT_EQ(frames, 20);
        EXPECT_EQ(cart.m_nState, left ? HERO_STATE_CART_SWERVE_L : HERO_STATE_RUN);
    }
}

// One frame is enough for each change: from Wait the left key leads straight into the swerve,
// without a frame of Run in between.
TEST(CartStates, WaitRunsOnADirectionAndJumpsOnTheJumpKey)
{
    struct
    {
        // Held goes into the first list of Step and Pressed into the second; 0 stands for no key.
        int Held, Pressed, State;
    } cases[] = {{0, 0, HERO_STATE_WAIT},
                 {hero_test::KEY_UP, 0, HERO_STATE_RUN},
                 {KEY_LEFT, 0, HERO_STATE_CART_SWERVE_L},
                 {0, KEY_JUMP, HERO_STATE_JUMP}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.State);
        CCartStage stage;
        ASSERT_NE(stage.cart, nullptr);
        CTestCart& cart = *stage.cart;
        ASSERT_TRUE(stage.RunStarted());
        cart.SetState(HERO_STATE_WAIT, 0, 0);
        EXPECT_EQ(cart.m_nCurAnim, 15);
        EXPECT_EQ(cart.m_nPartClip, 0);
        const vector3df at = cart.m_vPos;
        if (c.Held && c.Pressed)
            stage.Step({c.Held}, {c.Pressed});
        else if (c.Held)
            stage.Step({c.Held});
        else if (c.Pressed)
            stage.Step({}, {c.Pressed});
        else
            stage.Step();
        EXPECT_EQ(cart.m_nState, c.State);
        // Only the case without a key stays in Wait, and there the cart must not have moved from
        // where it stood.
        if (c.State == HERO_STATE_WAIT)
        {
            EXPECT_FLOAT_EQ(cart.m_fSpeed, 0.0f);
            EXPECT_FLOAT_EQ(cart.m_vPos.X, at.X);
            EXPECT_FALSE(cart.IsSoundPlaying(CActor_HeroCart::SOUND_ROLL));
        }
    }
}
