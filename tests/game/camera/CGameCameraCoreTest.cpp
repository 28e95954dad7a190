// The camera's smoothing, zoom, focus, swing, roll and rotations, on tables of hand-worked values.
#include "tests/game/camera/CameraRig.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <cmath>

using irr::core::quaternion;
using irr::core::vector3df;
using namespace cameratest;

namespace
{
struct SSmoothCase
{
    float distance;
    float leftAfterOneFrame; // distance still to go after one frame
};

const SSmoothCase SMOOTH_CASES[] = {
    {1000.0f, 240.0f - 1000.0f / 6.0f}, // the catch-up: 73.3 short
    {2000.0f, 0.0f},                    // beyond six catch-up lengths: stops at the point, never past it
    {1440.0f, 0.0f},                    // exactly six: lands on the point as the formula does
    {600.0f, 240.0f - 100.0f},
    {240.0f, 200.0f}, // no catch-up at 240: one sixth
    {100.0f, 100.0f * 5.0f / 6.0f},
    {1.5f, 0.0f}, // within 2: snaps
};
} // namespace

TEST(CGameCameraSmoothing, OneFrameTowardTheWantedPointByDistance)
{
    for (const SSmoothCase& c : SMOOTH_CASES)
    {
        CGameCamera camera;
        camera.Initialize();
        camera.m_vWantedEye = vector3df(0, 0, 0);
        camera.m_vWantedTarget = vector3df(0, 0, 0);
        camera.InterpolateEyePositionToTarget(1, 0);
        camera.m_vWantedEye = vector3df(c.distance, 0, 0);
        camera.m_vWantedTarget = vector3df(0, 0, c.distance);
        camera.InterpolateEyePositionToTarget(0, 0);
        EXPECT_NEAR(c.distance - camera.m_vEye.X, c.leftAfterOneFrame, 0.01f) << c.distance;
        EXPECT_NEAR(c.distance - camera.m_vTarget.Z, c.leftAfterOneFrame, 0.01f) << c.distance;
        // The eye never passes the wanted point.
        EXPECT_LE(camera.m_vEye.X, c.distance) << c.distance;
    }
}

TEST(CGameCameraSmoothing, CloseByOneSixthAFrameThenSnap)
{
    CGameCamera camera;
    camera.Initialize();
    camera.m_vWantedEye = vector3df(1000, 0, 0);
    camera.InterpolateEyePositionToTarget(0, 0);
    float left = 1000.0f - camera.m_vEye.X;
    int frames = 1;
    while (camera.m_vEye.X != 1000.0f && frames < 100)
    {
        camera.InterpolateEyePositionToTarget(0, 0);
        const float now = 1000.0f - camera.m_vEye.X;
        if (now != 0.0f)
            EXPECT_NEAR(now, left * 5.0f / 6.0f, 0.01f);
        else
            EXPECT_LT(left * 5.0f / 6.0f, 2.0f); // the snap comes once within 2
        left = now;
        ++frames;
    }
    EXPECT_EQ(camera.m_vEye.X, 1000.0f);
    EXPECT_LT(frames, 100);
}

TEST(CGameCameraZoom, EnableZoomWithResetFallsHoldsTwelveFramesAndRises)
{
    CGameCamera camera;
    camera.Initialize();
    camera.EnableZoom(1, 1);
    std::vector<float> factors;
    for (int i = 0; i < 40; ++i)
    {
        camera.InterpolateEyePositionToTarget(1, 0);
        factors.push_back(camera.m_fZoomFactor);
    }
    // Eight frames down by 0.05, at 0.6 for the arrival frame and 11 more, then eight frames up.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(factors[i], 0.95f - 0.05f * i, 1e-4f) << i;
    for (int i = 7; i < 19; ++i)
        EXPECT_EQ(factors[i], 0.6f) << i;
    for (int i = 19; i < 27; ++i)
        EXPECT_NEAR(factors[i], 0.65f + 0.05f * (i - 19), 1e-4f) << i;
    EXPECT_EQ(factors[26], 1.0f);
    EXPECT_EQ(factors[39], 1.0f);
    EXPECT_EQ(camera.m_nZoomState, 0);
}

TEST(CGameCameraZoom, ZoomPullsTheNodeTowardThePivot)
{
    CameraRig rig({});
    CGameCamera& camera = rig.m_Camera;
    ASSERT_NE(camera.m_pCameraNode, nullptr);
    camera.m_vPivot = vector3df(0, 0, 0);
    camera.m_vWantedTarget = vector3df(0, 100, 0);
    camera.m_vWantedEye = vector3df(0, 100, -1000);
    camera.EnableZoom(1, 0);
    camera.InterpolateEyePositionToTarget(1, 0); // factor 0.95
    const float z = 0.95f;
    const vector3df target(0, 100 * (1 + z) / 2, 0);
    EXPECT_TRUE(camera.m_pCameraNode->getTarget().equals(target, 1e-3f));
    EXPECT_TRUE(camera.m_pCameraNode->getPosition().equals(target + vector3df(0, 0, -1000) * z, 1e-3f));
    // Zoom off: the factor climbs back and the node stands at the final eye again.
    camera.EnableZoom(0, 0);
    camera.InterpolateEyePositionToTarget(1, 0);
    EXPECT_EQ(camera.m_fZoomFactor, 1.0f);
    EXPECT_EQ(camera.m_pCameraNode->getPosition(), vector3df(0, 100, -1000));
}

TEST(CGameCameraFocus, FocusBlendsToTheFocusEyeAndBack)
{
    CGameCamera camera;
    camera.Initialize();
    camera.m_vWantedEye = vector3df(0, 0, -1000);
    camera.m_vWantedTarget = vector3df(0, 0, 0);
    camera.InterpolateEyePositionToTarget(1, 0);
    const vector3df point(1000, 0, -1000);
    camera.SetFocusPosition(&point, 400.0f);
    for (int i = 1; i <= 10; ++i)
    {
        camera.InterpolateEyePositionToTarget(1, 0);
        EXPECT_NEAR(camera.m_fFocusBlend, 1.0f - 0.1f * i, 1e-4f);
    }
    // At the focus distance from the point, on the line from the former eye, looking at it.
    EXPECT_TRUE(camera.m_vFinalEye.equals(vector3df(600, 0, -1000), 1e-2f));
    EXPECT_TRUE(camera.m_vFinalTarget.equals(point, 1e-2f));
    camera.SetFocusPosition(nullptr, 0.0f);
    for (int i = 1; i <= 10; ++i)
    {
        camera.InterpolateEyePositionToTarget(1, 0);
        EXPECT_NEAR(camera.m_fFocusBlend, 0.1f * i, 1e-4f);
    }
    EXPECT_EQ(camera.m_vFinalEye, vector3df(0, 0, -1000));
    EXPECT_EQ(camera.m_vFinalTarget, vector3df(0, 0, 0));
}

namespace
{
struct SSwingCase
{
    uint32_t at; // ms after the start
    int degrees; // the turn of the node about its target
    bool on;     // the swing still on after the frame
};

const SSwingCase SWING_CASES[] = {
    {125, 315, true}, {600, 270, true}, {1375, 315, true}, {1500, 0, true}, {1999, 0, true}, {2001, 0, false},
};

// The node's heading about its target, in whole degrees of the turn x' = cos dx - sin dz, z' = sin dx + cos dz.
int TurnOf(const vector3df& offset)
{
    double a = std::atan2(offset.Z, offset.X) * 180.0 / 3.14159265358979323846;
    if (a < 0)
        a += 360.0;
    return static_cast<int>(std::lround(a)) % 360;
}
} // namespace

TEST(CGameCameraSwing, QuarterTurnOnTheRealClockInModeEleven)
{
    platform::CVirtualClock clock;
    platform::setSystemClock(&clock);
    clock.waitUntil(10000);
    CameraRig rig({});
    CGameCamera& camera = rig.m_Camera;
    ASSERT_NE(camera.m_pCameraNode, nullptr);
    camera.m_nMode = 11; // no mode update: the node stays where it is put
    camera.StartSwing(250, 1000);
    for (const SSwingCase& c : SWING_CASES)
    {
        clock.waitUntil(10000 + c.at);
        camera.SetCameraCinematicPos(1000, 50, 0);
        camera.SetCameraCinematicLookAt(0, 50, 0);
        camera.UpdateCamera();
        const vector3df pos = camera.m_pCameraNode->getPosition();
        EXPECT_EQ(TurnOf(pos), c.degrees) << c.at;
        EXPECT_NEAR(pos.getLength(), std::sqrt(1000.0f * 1000.0f + 50.0f * 50.0f), 0.1f) << c.at;
        EXPECT_EQ(camera.m_vWantedEye, pos) << c.at;
        EXPECT_EQ(camera.m_bSwingOn != 0, c.on) << c.at;
    }
    platform::setSystemClock(nullptr);
}

TEST(CGameCameraCinematic, RollStepsAddUpInHalfAndWholeDegrees)
{
    for (float step : {0.5f, 1.0f})
    {
        CameraRig rig({});
        CGameCamera& camera = rig.m_Camera;
        ASSERT_NE(camera.m_pCameraNode, nullptr);
        camera.StartCameraCinematic();
        camera.SetCameraCinematicRoateZ(10);
        float speed[7] = {0, 0, 0, 0, 0, 0, step};
        camera.SetCameraCinematicSpeed(speed);
        for (int i = 0; i < 9; ++i)
            camera.UpdateCamera();
        EXPECT_NEAR(camera.GetCameraCinematicRotateZ(), 10.0f + 9 * step, 1e-3f) << step;
    }
}

TEST(CGameCameraCinematic, RollReadsBackWhatWasSet)
{
    const int cases[][2] = {{0, 0}, {30, 30}, {-30, 330}, {90, 90}, {180, 180}, {359, 359}};
    CameraRig rig({});
    for (const auto& c : cases)
    {
        rig.m_Camera.SetCameraCinematicRoateZ(c[0]);
        EXPECT_NEAR(rig.m_Camera.GetCameraCinematicRotateZ(), static_cast<float>(c[1]), 1e-2f) << c[0];
    }
}

TEST(CGameCameraRotation, ShortestArcCases)
{
    // +z onto a direction d: (d.y / s, -d.x / s, 0, s / 2).
    vector3df d(0.6f, 0.0f, 0.8f);
    const float s = std::sqrt(2.0f * (1.0f + 0.8f));
    const quaternion q = CGameCamera::ShortestArc(vector3df(0, 0, 1), d);
    EXPECT_NEAR(q.X, 0.0f, 1e-6f);
    EXPECT_NEAR(q.Y, -0.6f / s, 1e-6f);
    EXPECT_NEAR(q.W, s / 2.0f, 1e-6f);
    // Same direction, opposite direction (a half turn about a perpendicular), and zero directions (identity).
    const quaternion same = CGameCamera::ShortestArc(vector3df(0, 0, 1), vector3df(0, 0, 1));
    EXPECT_EQ(same.W, 1.0f);
    const quaternion half = CGameCamera::ShortestArc(vector3df(0, 0, 1), vector3df(0, 0, -1));
    EXPECT_NEAR(half.W, 0.0f, 1e-6f);
    EXPECT_NEAR(half.X * half.X + half.Y * half.Y + half.Z * half.Z, 1.0f, 1e-5f);
    EXPECT_NEAR(half.Z, 0.0f, 1e-6f);
    for (const quaternion& zero : {CGameCamera::ShortestArc(vector3df(), vector3df(1, 0, 0)),
                                   CGameCamera::ShortestArc(vector3df(1, 0, 0), vector3df())})
    {
        EXPECT_EQ(zero.W, 1.0f);
        EXPECT_EQ(zero.X * zero.X + zero.Y * zero.Y + zero.Z * zero.Z, 0.0f);
    }
}

TEST(CGameCameraRotation, StageWithoutANormalFrameTurnsByTheIdentity)
{
    // A fly stage never runs the normal mode: the start view stays zero, and the turn from it is no turn.
    CameraRig rig(straightRoute(3, 2000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000, 157);
    EXPECT_EQ(rig.m_Camera.m_nMode, CAMERAMODE_FLY);
    EXPECT_EQ(rig.m_Camera.m_bStartViewDirSet, 0);
    const quaternion q = rig.m_Camera.GetCameraRationYFromInit();
    EXPECT_EQ(q.W, 1.0f);
}

TEST(CGameCameraRotation, BillboardFacesTheCamera)
{
    CameraRig rig({});
    rig.m_Camera.SetCameraCinematicPos(0, 0, 1000);
    const quaternion q = rig.m_Camera.GetRationByBillboard(vector3df(0, 0, 0));
    EXPECT_EQ(q.W, 1.0f); // already along +z
    rig.m_Camera.SetCameraCinematicPos(1000, 0, 0);
    const quaternion side = rig.m_Camera.GetRationByBillboard(vector3df(0, 0, 0));
    // The +z axis turned by it is the direction toward the camera.
    const vector3df turned = side * vector3df(0, 0, 1);
    EXPECT_TRUE(turned.equals(vector3df(1, 0, 0), 1e-4f) || turned.equals(vector3df(-1, 0, 0), 1e-4f));
    EXPECT_NEAR(side.W, std::sqrt(2.0f) / 2.0f, 1e-4f);
}

TEST(CGameCameraModes, FovRequestOnlyStoresAndFarClipByFrameMode)
{
    CameraRig rig({});
    CGameCamera& camera = rig.m_Camera;
    ASSERT_NE(camera.m_pCameraNode, nullptr);
    EXPECT_NEAR(camera.m_pCameraNode->getFOV(), 0.7853982f, 1e-6f);
    camera.EnableFOVAnimation(1);
    EXPECT_EQ(camera.m_nFovAnimOn, 1);
    EXPECT_EQ(camera.m_fFovAnimStep, 0.015f);
    camera.UpdateCamera();
    EXPECT_NEAR(camera.m_pCameraNode->getFOV(), 0.7853982f, 1e-6f);
    camera.SetCameraCinematicFov(60);
    EXPECT_NEAR(camera.m_pCameraNode->getFOV(), 60 * 0.017453292f, 1e-6f);

    EXPECT_EQ(camera.GetFarClipDistance(), 10500.0f);
    rig.m_Driver.SetAIFPSMode(AI_FPS_MODE_15HZ);
    EXPECT_EQ(camera.GetFarClipDistance(), 7000.0f);
    rig.m_Hero.m_nType = 116;
    camera.SetTargetActor(&rig.m_Hero);
    EXPECT_EQ(camera.GetFarClipDistance(), 14000.0f);
}

TEST(CGameCameraModes, FreezeHoldsTheNodeUntilReleased)
{
    CameraRig rig(straightRoute(3, 2000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    const vector3df held = camera.m_pCameraNode->getPosition();
    camera.SetLoadSceneInCinematic(1);
    EXPECT_EQ(camera.GetLoadSceneInCinematic(), 1);
    for (int i = 0; i < 5; ++i)
        rig.Run(vector3df(100, 0, 0));
    EXPECT_EQ(camera.m_pCameraNode->getPosition(), held);
    camera.SetLoadSceneInCinematic(0);
    rig.Run(vector3df(100, 0, 0));
    EXPECT_NE(camera.m_pCameraNode->getPosition(), held);
}
