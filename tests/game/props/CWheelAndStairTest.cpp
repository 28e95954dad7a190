// The rotating wheels and the rising staircases on their content-built stage: the spin and its turns, the arms'
// places from the record's heading, the big wheel's yellow waves, the staircase's climb, cascade, fall and view
// freeze, and their bad input.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "tests/engine/os/CCaptureLogger.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Platform2.h"
#include "game/props/CActor_RiseAndFallPlat.h"
#include "game/props/CActor_RiseAndFallPlat_Group.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"
#include "tools/content/CDemoWheels.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using content::CDemoWheels;
using irr::core::vector3df;

constexpr double kWheelPi = 3.14159265358979323846;

//! Where arm k of a wheel at a place stands after the spin turned by angle (16-bit), by the rule worked out by hand:
//! phi = heading + arm angle + angle x 360 / 65536, the arm at r (cos phi, 0, -sin phi) from the hub.
vector3df HandArmPlace(const int (&at)[3], double heading, double armAngle, double radius, int angle)
{
    const double phi = (heading + armAngle + angle * 360.0 / 65536.0) * kWheelPi / 180.0;
    return vector3df(static_cast<float>(at[0] + radius * std::cos(phi)), static_cast<float>(at[1]),
                     static_cast<float>(at[2] - radius * std::sin(phi)));
}

void ExpectNearVector(const vector3df& got, const vector3df& want, float tolerance)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

struct SWheelStage
{
    explicit SWheelStage(int mode) : s(CDemoWheels::STAGE, mode)
    {
        big = dynamic_cast<CActor_Platform2*>(s.Actor(CDemoWheels::BIG_WHEEL_ID));
        small = dynamic_cast<CActor_Platform2*>(s.Actor(CDemoWheels::SMALL_WHEEL_ID));
        stair = dynamic_cast<CActor_RiseAndFallPlat_Group*>(s.Actor(CDemoWheels::STAIR_ID));
        loop = dynamic_cast<CActor_RiseAndFallPlat_Group*>(s.Actor(CDemoWheels::LOOP_STAIR_ID));
    }
    bool Ready() const { return s.m_bLoaded && big && small && stair && loop; }
    enemy_play::CEnemyPlayStage s;
    CActor_Platform2* big = nullptr;
    CActor_Platform2* small = nullptr;
    CActor_RiseAndFallPlat_Group* stair = nullptr;
    CActor_RiseAndFallPlat_Group* loop = nullptr;
};

TEST(CWheelAndStairTest, TheStagePlacesBothWheelsWithTheirArmsRoundTheHub)
{
    SWheelStage st(1);
    ASSERT_TRUE(st.Ready());
    // The big wheel looks due east: heading 0. The small one looks east and north (-z) alike: RadiusFromCoofdinate
    // (1000, 1000) is pi / 4, 45 degrees.
    EXPECT_FLOAT_EQ(st.big->m_fHeading, 0.0f);
    EXPECT_NEAR(st.small->m_fHeading, 45.0f, 1e-4f);
    struct SCase
    {
        CActor_Platform2* Wheel;
        const int (&At)[3];
        double Heading, Radius;
        float HalfX, HalfZ;
        double Angles[3];
    };
    const SCase cases[] = {
        {st.big, CDemoWheels::BIG_WHEEL_AT, 0.0, 2250.0, 800.0f, 300.0f, {180.0, 145.0, 215.0}},
        {st.small, CDemoWheels::SMALL_WHEEL_AT, 45.0, 1100.0, 400.0f, 300.0f, {180.0, 145.0, 215.0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Wheel->m_nType);
        EXPECT_NE(c.Wheel->m_pSceneNode, nullptr);
        EXPECT_TRUE(c.Wheel->IsActivate());
        EXPECT_TRUE(c.Wheel->IsVisiable());
        EXPECT_EQ(c.Wheel->m_bNoCameraClip, 1) << "no camera test";
        EXPECT_EQ(c.Wheel->m_bRunning, 1);
        for (int k = 0; k < 3; ++k)
        {
            CM3DXPhysicsGeom* arm = c.Wheel->m_pArm[k];
            ASSERT_NE(arm, nullptr);
            EXPECT_EQ(arm->m_pOwner, c.Wheel);
            // Made at rotation 0, which the collision world keeps as a quarter turn with x and z swapped.
            EXPECT_EQ(arm->GetSizeX(), c.HalfZ);
            EXPECT_EQ(arm->GetSizeY(), 300.0f);
            EXPECT_EQ(arm->GetSizeZ(), c.HalfX);
        }
    }
    // Before its first update a wheel's arms stand at its hub; after one of 30 ms at 30 degrees a second the small
    // wheel has turned by int(0.0157080 / 2 pi x 65536) = 163, its arms there.
    EXPECT_EQ(st.small->m_pArm[0]->m_vPosition, st.small->m_vPos);
    st.s.Frame();
    EXPECT_EQ(st.small->m_nAngle, 163);
    EXPECT_EQ(st.small->m_nStepAngle, 163);
    for (int k = 0; k < 3; ++k)
        ExpectNearVector(st.small->m_pArm[k]->m_vPosition,
                         HandArmPlace(CDemoWheels::SMALL_WHEEL_AT, 45.0, cases[1].Angles[k], 1100.0, 163), 0.01f);
    // Arm 0 of the big wheel after one update (360 degrees a second: step int(0.18849556 / 2 pi x 65536) = 1966):
    // phi = 180 + 10.7996; its box turned to 360 - (95 + 10.7996), which the box keeps plus 90.
    EXPECT_EQ(st.big->m_nStepAngle, 1966);
    ExpectNearVector(st.big->m_pArm[0]->m_vPosition, HandArmPlace(CDemoWheels::BIG_WHEEL_AT, 0.0, 180.0, 2250.0, 1966),
                     0.01f);
    EXPECT_NEAR(st.big->m_pArm[0]->m_fRotationY, 360.0 - (95.0 + 1966 * 360.0 / 65536.0) + 90.0, 1e-3);
    EXPECT_NEAR(st.small->m_pArm[2]->m_fRotationY, 360.0 - (45.0 + 125.0 + 163 * 360.0 / 65536.0) + 90.0, 1e-3);
    // Its bounds: half sides 300 (x) and 400 (z) turned by that angle.
    const double t = (360.0 - (45.0 + 125.0 + 163 * 360.0 / 65536.0) + 90.0) * kWheelPi / 180.0;
    const irr::core::aabbox3df& box = st.small->m_pArm[2]->m_Box;
    EXPECT_NEAR(box.MaxEdge.X - box.MinEdge.X, 2.0 * (std::fabs(std::cos(t)) * 300.0 + std::fabs(std::sin(t)) * 400.0),
                0.01);
    EXPECT_NEAR(box.MaxEdge.Z - box.MinEdge.Z, 2.0 * (std::fabs(std::sin(t)) * 300.0 + std::fabs(std::cos(t)) * 400.0),
                0.01);
    EXPECT_EQ(box.MaxEdge.Y - box.MinEdge.Y, 600.0f);
}

TEST(CWheelAndStairTest, At360DegreesASecondTheWheelTurnsOnceASecondInBothFrameModes)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SWheelStage st(mode);
        ASSERT_TRUE(st.Ready());
        CActor_Platform2* w = st.big;
        const irr::core::quaternion q0 = w->m_qInitial;
        // 3000 ms is a whole number of updates in either mode: three whole turns.
        int half = -1;
        for (int f = 0; f < 3000 / st.s.FrameMs(); ++f)
        {
            st.s.Frame();
            if ((f + 1) * st.s.FrameMs() == 1500)
                half = w->m_nAngle;
            EXPECT_EQ(w->m_nStepAngle, mode == 1 ? 1966 : 3932) << "frame " << f;
        }
        EXPECT_NEAR(half, 98304, 1) << "a turn and a half at 1.5 s";
        EXPECT_NEAR(w->m_nAngle, 3 * 65536, 1);
        for (int k = 0; k < 3; ++k)
            ExpectNearVector(w->m_pArm[k]->m_vPosition,
                             HandArmPlace(CDemoWheels::BIG_WHEEL_AT, 0.0, w->Kind().fArmAngle[k], 2250.0, 0), 0.5f);
        // The node's turn is back where it started (the same rotation, up to the quaternion's sign).
        const irr::core::quaternion q = w->m_pSceneNode->getRotation();
        const float dot = q.X * q0.X + q.Y * q0.Y + q.Z * q0.Z + q.W * q0.W;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
        EXPECT_EQ(w->m_pSceneNode->getPosition(), w->m_vPos);
    }
}

TEST(CWheelAndStairTest, AWheelWithASpinOf0StandsStill)
{
    SWheelStage st(1);
    ASSERT_TRUE(st.Ready());
    CActor_Platform2* w = st.small;
    w->m_pProperty[1] = 0;
    // A second set-up keeps the actor's own properties: the spin starts anew at 0 degrees a second.
    w->Initialize();
    st.s.Frame();
    const vector3df arm0 = w->m_pArm[0]->m_vPosition;
    const irr::core::quaternion q = w->m_pSceneNode->getRotation();
    for (int f = 0; f < 40; ++f)
        st.s.Frame();
    EXPECT_EQ(w->m_nAngle, 0);
    EXPECT_EQ(w->m_nStepAngle, 0);
    EXPECT_EQ(w->m_pArm[0]->m_vPosition, arm0);
    ExpectNearVector(arm0, HandArmPlace(CDemoWheels::SMALL_WHEEL_AT, 45.0, 180.0, 1100.0, 0), 0.01f);
    EXPECT_EQ(w->m_pSceneNode->getRotation(), q);
}

//! The wheel stage with the game's effects loaded from the bundle, so that the big wheel's waves have sprites.
struct SWheelEffects
{
    explicit SWheelEffects(int mode) : st(mode), fx(&st.s.m_Game)
    {
        // The effect models live in their own archive, beside the stage's.
        CIrrDevice::GetFileSystem()->addZipFileArchive((testsupport::sharedDemoBundle() / "sfx.bar").string().c_str(),
                                                       true, false);
        fx.Load();
        st.s.m_AI.SetSpecialFXManager(&fx);
    }
    ~SWheelEffects() { st.s.m_AI.SetSpecialFXManager(nullptr); }
    SWheelStage st;
    CSpecialFXManager fx;
};

//! The yellow wave sprite the next take hands out.
SSfx3DSprite* NextYellowWave(CSpecialFXManager& fx)
{
    const int cursor = fx.Get3DSpriteCursor(CSpecialFXManager::SPRITE_WATER_WAVE_YELLOW);
    return fx.Get3DSprite(cursor >= 105 && cursor <= 120 ? cursor : 105);
}

TEST(CWheelAndStairTest, TheBigWheelStirsAYellowWaveEvery300MsUnderItsWaveNode)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SWheelEffects e(mode);
        SWheelStage& st = e.st;
        ASSERT_TRUE(st.Ready());
        CSpecialFXManager* fx = st.big->GetEffects();
        ASSERT_EQ(fx, &e.fx);
        // Timer strictly above 300: at 30 ms the 11th update (330, leaving 30), at 60 ms the 6th (360, leaving 60).
        const int waveAt = mode == 1 ? 11 : 6;
        int waves = 0;
        for (int f = 1; f <= waveAt; ++f)
        {
            SSfx3DSprite* next = NextYellowWave(*fx);
            st.s.Frame();
            if (!next->m_bFinished)
            {
                ++waves;
                EXPECT_EQ(f, waveAt);
                // "Dummy01" sits 260 under the hub, on the turning axis: 600 - 260 - 120.
                ExpectNearVector(next->m_pNode->getPosition(), vector3df(-1600, 220, 0), 0.01f);
                EXPECT_EQ(next->m_pNode->getScale(), vector3df(5, 5, 5));
                EXPECT_TRUE(next->m_pNode->isVisible());
                if (next->m_pTimeline)
                {
                    EXPECT_FALSE(next->m_pTimeline->getLoop());
                }
            }
        }
        EXPECT_EQ(waves, 1);
        EXPECT_EQ(st.big->m_nWaveTimer, mode == 1 ? 30 : 60);
        EXPECT_EQ(st.small->m_nWaveTimer, 0) << "the small wheel stirs none";
    }
}

TEST(CWheelAndStairTest, AWheelWithoutItsWaveNodeKeepsItsWavesAndArmsAtItsOwnPlace)
{
    SWheelEffects e(1);
    SWheelStage& st = e.st;
    ASSERT_TRUE(st.Ready());
    irr::scene::ISceneNode* dummy = st.big->m_pSceneNode->getSceneNodeFromName("Dummy01");
    ASSERT_NE(dummy, nullptr);
    dummy->setName("gone");
    irr::test::CScopedCaptureLogger logger;
    CSpecialFXManager* fx = st.big->GetEffects();
    ASSERT_EQ(fx, &e.fx);
    SSfx3DSprite* first = nullptr;
    SSfx3DSprite* second = nullptr;
    for (int f = 1; f <= 21; ++f)
    {
        SSfx3DSprite* next = NextYellowWave(*fx);
        st.s.Frame();
        if (f == 11)
            first = next;
        if (f == 21)
            second = next;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // At the wheel's place, 120 down, twice; one log line.
    ExpectNearVector(first->m_pNode->getPosition(), vector3df(-1600, 480, 0), 0.01f);
    ExpectNearVector(second->m_pNode->getPosition(), vector3df(-1600, 480, 0), 0.01f);
    int lines = 0;
    for (const auto& entry : logger->entries)
        lines += entry.text.find("Dummy01") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // The arms go on round the hub.
    ExpectNearVector(st.big->m_pArm[1]->m_vPosition,
                     HandArmPlace(CDemoWheels::BIG_WHEEL_AT, 0.0, 145.0, 2250.0, st.big->m_nAngle), 0.01f);
}

TEST(CWheelAndStairTest, AWheelWithoutItsModelStillTurnsItsArmsAboutItsPlace)
{
    SWheelEffects e(1);
    SWheelStage& st = e.st;
    ASSERT_TRUE(st.Ready());
    CActor_Platform2* w = st.big;
    // As if the model had been missing: no node at all.
    w->m_pSceneNode->remove();
    w->m_pSceneNode->drop();
    w->m_pSceneNode = nullptr;
    w->m_pTimeline = nullptr;
    CSpecialFXManager* fx = w->GetEffects();
    ASSERT_EQ(fx, &e.fx);
    SSfx3DSprite* wave = nullptr;
    for (int f = 1; f <= 12; ++f)
    {
        SSfx3DSprite* next = NextYellowWave(*fx);
        st.s.Frame();
        if (f == 11)
            wave = next;
    }
    // 12 updates of 30 ms at 0.0062831855 radians a ms: int(12 x 1966.08).
    EXPECT_NEAR(w->m_nAngle, 12 * 1966.08, 1.0);
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->m_bFinished);
    ExpectNearVector(wave->m_pNode->getPosition(), vector3df(-1600, 480, 0), 0.01f);
    for (int k = 0; k < 3; ++k)
        ExpectNearVector(w->m_pArm[k]->m_vPosition,
                         HandArmPlace(CDemoWheels::BIG_WHEEL_AT, 0.0, w->Kind().fArmAngle[k], 2250.0, w->m_nAngle),
                         0.01f);
}

//! A staircase's boxes: places, states and steps.
struct SStairShot
{
    vector3df Pos[6];
    int State[6] = {};
    int Steps[6] = {};
    bool operator==(const SStairShot& o) const
    {
        for (int i = 0; i < 6; ++i)
            if (!(Pos[i] == o.Pos[i]) || State[i] != o.State[i] || Steps[i] != o.Steps[i])
                return false;
        return true;
    }
};

SStairShot ShootStair(const CActor_RiseAndFallPlat_Group& g)
{
    SStairShot shot;
    for (int i = 0; i < g.m_nBoxCount; ++i)
    {
        shot.Pos[i] = g.m_pBox[i]->m_vPos;
        shot.State[i] = g.m_pBox[i]->m_eState;
        shot.Steps[i] = g.m_pBox[i]->m_nSteps;
    }
    return shot;
}

//! Every box's node and collision box are where the box is.
void ExpectStairFollowed(const CActor_RiseAndFallPlat_Group& g)
{
    for (int i = 0; i < g.m_nBoxCount; ++i)
    {
        const CActor_RiseAndFallPlat& b = *g.m_pBox[i];
        ASSERT_NE(b.m_pNode, nullptr);
        ASSERT_NE(b.m_pGeom, nullptr);
        EXPECT_EQ(b.m_pNode->getPosition(), b.m_vPos) << "box " << i;
        EXPECT_EQ(b.m_pGeom->m_vPosition, b.m_vPos) << "box " << i;
    }
}

TEST(CWheelAndStairTest, TheStagePlacesTheStaircasesBoxesAlongTheirLookFromTheBottom)
{
    SWheelStage st(1);
    ASSERT_TRUE(st.Ready());
    struct SCase
    {
        CActor_RiseAndFallPlat_Group* Group;
        const int (&At)[3];
        int Count, Height, Speed, Wait, Loop;
    };
    // h = 1185 / n: 395 for 3 boxes, 296 for 4.
    const SCase cases[] = {{st.stair, CDemoWheels::STAIR_AT, 3, 395, 500, 400, 0},
                           {st.loop, CDemoWheels::LOOP_STAIR_AT, 4, 296, 600, 300, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Count);
        CActor_RiseAndFallPlat_Group& g = *c.Group;
        EXPECT_EQ(g.m_nBoxCount, c.Count);
        EXPECT_EQ(g.m_nStepHeight, c.Height);
        EXPECT_EQ(g.m_nSpeed, c.Speed);
        EXPECT_EQ(g.m_nWait, c.Wait);
        EXPECT_EQ(g.m_bLoop, c.Loop);
        EXPECT_EQ(g.m_nTop, CDemoWheels::GROUND_Y);
        EXPECT_EQ(g.m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_RUNNING);
        EXPECT_TRUE(g.IsActivate());
        for (int i = 0; i < c.Count; ++i)
        {
            const CActor_RiseAndFallPlat& b = *g.m_pBox[i];
            // 310 (i + 1) east of the group, the whole climb under the ground.
            EXPECT_EQ(b.m_vPos, vector3df(static_cast<float>(c.At[0] + 310 * (i + 1)),
                                          static_cast<float>(c.At[1] - c.Count * c.Height), static_cast<float>(c.At[2])));
            EXPECT_EQ(b.m_nPlace, i == 0 ? 0 : (i == c.Count - 1 ? 2 : 1));
            EXPECT_EQ(b.m_eState, i == 0 ? CActor_RiseAndFallPlat::STATE_WAIT : CActor_RiseAndFallPlat::STATE_IDLE);
            EXPECT_EQ(b.m_bGoUp, 1);
            EXPECT_EQ(b.m_pGroup, &g);
            EXPECT_EQ(b.m_pGeom->m_pOwner, &g);
            EXPECT_EQ(b.m_pGeom->GetSizeX(), 180.0f);
            EXPECT_EQ(b.m_pGeom->GetSizeY(), static_cast<float>(c.Count * c.Height));
            EXPECT_EQ(b.m_pGeom->GetSizeZ(), 180.0f);
            EXPECT_EQ(b.m_pNode->getScale(), vector3df(1, 1, 1));
        }
        ExpectStairFollowed(g);
    }
}

//! The staircases' first update: the camera sees them from its test at the end of it, so nothing has moved yet.
void FirstSight(SWheelStage& st, CActor_RiseAndFallPlat_Group& g)
{
    const vector3df first = g.m_pBox[0]->m_vPos;
    EXPECT_EQ(g.m_bInView, 0);
    st.s.Frame();
    EXPECT_EQ(g.m_bInView, 1);
    EXPECT_TRUE(g.IsVisiable());
    for (int i = 0; i < g.m_nBoxCount; ++i)
        EXPECT_TRUE(g.m_pBox[i]->m_pNode->isVisible());
    EXPECT_EQ(g.m_pBox[0]->m_vPos, first);
    EXPECT_EQ(g.m_pBox[0]->m_fWaitTime, 0.0f);
}

TEST(CWheelAndStairTest, ThreeBoxesWithoutTheLoopFlagStopAsAStaircaseOnceTheLastHasRisenAStepAndWaited)
{
    // Speed 500, wait 400, h 395. At 30 ms: steps of 15, a wait ends in its 14th update (420 > 400), a step takes 27
    // (15 x 27 = 405 >= 395). At 60 ms: steps of 30, 7 updates of waiting, 14 of rising. Each box sets off W + R
    // after the one before it; the last one's first step ends at 3 (W + R) and its wait at 4 W + 3 R.
    struct SCase
    {
        int Mode, W, R;
    };
    for (const SCase& c : {SCase{1, 14, 27}, SCase{0, 7, 14}})
    {
        SCOPED_TRACE(c.Mode);
        SWheelStage st(c.Mode);
        ASSERT_TRUE(st.Ready());
        CActor_RiseAndFallPlat_Group& g = *st.stair;
        FirstSight(st, g);
        int stoppedAt = -1, cascadeAt = -1;
        for (int f = 1; f <= 400 && stoppedAt < 0; ++f)
        {
            st.s.Frame();
            if (cascadeAt < 0 && g.m_eGroupState == CActor_RiseAndFallPlat_Group::STATE_CASCADE)
                cascadeAt = f;
            if (g.m_eGroupState == CActor_RiseAndFallPlat_Group::STATE_STOPPED)
                stoppedAt = f;
            ExpectStairFollowed(g);
        }
        EXPECT_EQ(cascadeAt, c.W + c.R);
        EXPECT_EQ(stoppedAt, 4 * c.W + 3 * c.R);
        // A staircase: the first box at the top, each next one a step lower.
        const SStairShot shot = ShootStair(g);
        EXPECT_EQ(shot.Pos[0].Y, 0.0f);
        EXPECT_EQ(shot.Pos[1].Y, -395.0f);
        EXPECT_EQ(shot.Pos[2].Y, -790.0f);
        EXPECT_EQ(shot.Steps[0], 3);
        EXPECT_EQ(shot.Steps[1], 2);
        EXPECT_EQ(shot.Steps[2], 1);
        EXPECT_EQ(shot.State[0], CActor_RiseAndFallPlat::STATE_IDLE);
        EXPECT_EQ(g.m_pBox[0]->m_bGoUp, 0);
        // For good: nothing moves any more.
        for (int f = 0; f < 100; ++f)
            st.s.Frame();
        EXPECT_TRUE(ShootStair(g) == shot);
        EXPECT_EQ(g.m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_STOPPED);
    }
}

TEST(CWheelAndStairTest, WithTheLoopFlagAllBoxesFallBackAndTheFirstStartsTheNextClimb)
{
    // Four boxes, speed 600, wait 300, h 296. At 30 ms: steps of 18, W = 11 (330 > 300), R = 17 (18 x 17 = 306).
    // At 60 ms: steps of 36, W = 6, R = 9. The last box's wait after its first step ends at 4 (W + R) + W: all fall
    // then. The first box, 4 steps up, comes down in 4 R + 3 W updates: three steps with a wait after each, and in
    // the last one's R-th update step + its depth reaches 1184 (18 x 17 + 888 = 1194, 36 x 9 + 888 = 1212), so it
    // lands there and starts waiting again at once; it rises a step W + R later and the cascade starts over.
    struct SCase
    {
        int Mode, W, R;
    };
    for (const SCase& c : {SCase{1, 11, 17}, SCase{0, 6, 9}})
    {
        SCOPED_TRACE(c.Mode);
        SWheelStage st(c.Mode);
        ASSERT_TRUE(st.Ready());
        CActor_RiseAndFallPlat_Group& g = *st.loop;
        FirstSight(st, g);
        const int fallAt = 4 * (c.W + c.R) + c.W;
        const int backAt = fallAt + 4 * c.R + 3 * c.W;
        const int againAt = backAt + c.W + c.R;
        for (int f = 1; f <= againAt; ++f)
        {
            const int before = g.m_eGroupState;
            st.s.Frame();
            ExpectStairFollowed(g);
            if (f == fallAt - 1)
            {
                EXPECT_EQ(g.m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_CASCADE);
            }
            if (f == fallAt)
            {
                // The order is given and carried out in the same update.
                EXPECT_EQ(before, CActor_RiseAndFallPlat_Group::STATE_CASCADE);
                EXPECT_EQ(g.m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_RUNNING);
                for (int i = 0; i < 4; ++i)
                {
                    EXPECT_EQ(g.m_pBox[i]->m_eState, CActor_RiseAndFallPlat::STATE_FALL);
                    EXPECT_EQ(g.m_pBox[i]->m_bGoUp, 0);
                    EXPECT_EQ(g.m_pBox[i]->m_vPos.Y, static_cast<float>(-296 * i)) << "box " << i;
                }
            }
            if (f == backAt - 1)
            {
                EXPECT_EQ(g.m_pBox[0]->m_eState, CActor_RiseAndFallPlat::STATE_FALL);
            }
            if (f == backAt)
            {
                for (int i = 0; i < 4; ++i)
                {
                    EXPECT_EQ(g.m_pBox[i]->m_vPos.Y, -1184.0f) << "box " << i;
                    EXPECT_EQ(g.m_pBox[i]->m_nSteps, 0);
                    EXPECT_EQ(g.m_pBox[i]->m_bGoUp, 1);
                }
                EXPECT_EQ(g.m_pBox[0]->m_eState, CActor_RiseAndFallPlat::STATE_WAIT);
                EXPECT_EQ(g.m_pBox[1]->m_eState, CActor_RiseAndFallPlat::STATE_IDLE);
                EXPECT_EQ(g.m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_RUNNING);
            }
        }
        EXPECT_EQ(g.m_pBox[0]->m_nSteps, 1);
        EXPECT_EQ(g.m_pBox[0]->m_vPos.Y, -1184.0f + 296.0f);
        EXPECT_EQ(g.m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_CASCADE);
        EXPECT_EQ(g.m_pBox[1]->m_eState, CActor_RiseAndFallPlat::STATE_WAIT) << "the next one sets off";
    }
}

TEST(CWheelAndStairTest, AStaircaseOutOfViewIsHiddenAndFrozenUntilTheCameraSeesItAgain)
{
    SWheelStage st(1);
    ASSERT_TRUE(st.Ready());
    CActor_RiseAndFallPlat_Group& g = *st.loop;
    for (int f = 0; f < 60; ++f)
        st.s.Frame();
    _CameraWayPointNode* routes[3];
    for (int r = 0; r < 3; ++r)
    {
        routes[r] = g.m_pRouteNode[r];
        g.m_pRouteNode[r] = nullptr;
    }
    // This update still runs (the view was last seen); its camera test hides the group.
    st.s.Frame();
    EXPECT_EQ(g.m_bInView, 0);
    EXPECT_FALSE(g.IsVisiable());
    for (int i = 0; i < g.m_nBoxCount; ++i)
        EXPECT_FALSE(g.m_pBox[i]->m_pNode->isVisible());
    const SStairShot frozen = ShootStair(g);
    const float wait = g.m_pBox[0]->m_fWaitTime;
    const int moved = g.m_pBox[1]->m_nMoved;
    for (int f = 0; f < 80; ++f)
        st.s.Frame();
    EXPECT_TRUE(ShootStair(g) == frozen);
    EXPECT_EQ(g.m_pBox[0]->m_fWaitTime, wait);
    EXPECT_EQ(g.m_pBox[1]->m_nMoved, moved);
    ExpectStairFollowed(g);
    for (int r = 0; r < 3; ++r)
        g.m_pRouteNode[r] = routes[r];
    st.s.Frame();
    EXPECT_EQ(g.m_bInView, 1);
    EXPECT_TRUE(g.IsVisiable());
    for (int i = 0; i < g.m_nBoxCount; ++i)
        EXPECT_TRUE(g.m_pBox[i]->m_pNode->isVisible());
    for (int f = 0; f < 40; ++f)
        st.s.Frame();
    EXPECT_FALSE(ShootStair(g) == frozen) << "it moves on";
}

TEST(CWheelAndStairTest, BoxCountsOutsideOneToSixAreKeptInsideWithOneLogLine)
{
    struct SCase
    {
        int Count, Kept;
        bool Logged;
    };
    const SCase cases[] = {{1, 1, false}, {6, 6, false}, {3, 3, false}, {0, 1, true},
                           {-4, 1, true},  {7, 6, true},  {1000, 6, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Count);
        irr::test::CScopedCaptureLogger logger;
        // A bare group: no level, no scene, no collision world; its records are still made.
        CActor_RiseAndFallPlat_Group g;
        g.AllocateProperties(7);
        g.m_pProperty[3] = c.Count;
        g.m_pProperty[4] = 400;
        g.m_vPos.set(0, 500, 0);
        g.Initialize();
        EXPECT_EQ(g.m_nBoxCount, c.Kept);
        EXPECT_EQ(g.m_nStepHeight, 1185 / c.Kept);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(g.m_pBox[i] != nullptr, i < c.Kept) << i;
        EXPECT_EQ(g.m_pBox[0]->m_eState, CActor_RiseAndFallPlat::STATE_WAIT);
        EXPECT_EQ(g.m_pBox[c.Kept - 1]->m_nPlace, CActor_RiseAndFallPlat::PLACE_LAST);
        int lines = 0;
        for (const auto& entry : logger->entries)
            lines += entry.text.find("box count") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, c.Logged ? 1 : 0);
    }
}

TEST(CWheelAndStairTest, ANegativeSpeedLeavesTheBoxesWhereTheyStandWithOneLogLine)
{
    irr::test::CScopedCaptureLogger logger;
    CActor_RiseAndFallPlat_Group g;
    g.AllocateProperties(7);
    g.m_pProperty[3] = 2;
    g.m_pProperty[4] = -300;
    g.m_vPos.set(0, 500, 0);
    g.Initialize();
    EXPECT_EQ(g.m_nSpeed, 0);
    int lines = 0;
    for (const auto& entry : logger->entries)
        lines += entry.text.find("speed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // In view, it waits and then stands: a rise of 0 never reaches the next step.
    g.m_bInView = 1;
    g.m_fFrameTime = 30.0f;
    const vector3df start = g.m_pBox[0]->m_vPos;
    EXPECT_EQ(start.Y, 500.0f - 2 * 592.0f);
    for (int f = 0; f < 100; ++f)
    {
        g.m_bInView = 1;
        g.Update();
    }
    EXPECT_EQ(g.m_pBox[0]->m_eState, CActor_RiseAndFallPlat::STATE_RISE);
    EXPECT_EQ(g.m_pBox[0]->m_vPos, start);
    EXPECT_EQ(g.m_pBox[1]->m_vPos.Y, start.Y);
}

} // namespace
