// The follow and special modes on content-built routes: back distances, side shift, zones, cart lifts, mirror
// hand-back and the cinematic's priorities.
#include "tests/game/camera/CameraRig.h"

#include "tests/engine/os/CCaptureLogger.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/props/CActor_Mechanisms.h"

using content::CDemoCameraRoutes;
using irr::core::vector3df;
using namespace cameratest;

namespace
{
// Runs the camera over small built routes and checks the mode it picks, its distances and the
// points it wants. The usual course is to build a rig from route points, let SetUp place the hero
// and snap the camera, write hero, node or boss fields directly, then advance by Run and read the
// camera's fields. State carries over from frame to frame, so the number and order of Run calls
// are part of the expected values. Where a missing boss or mirror must be reported once, a capture
// logger counts the matching lines.
int CountLogged(const irr::test::CScopedCaptureLogger& logger, const std::string& text)
{
    int n = 0;
    for (const auto& e : logger->entries)
        n += e.text.find(text) != std::string::npos;
    return n;
}

struct SBackStepCase
{
    float frameMs;
    // The step is 0.75 for each millisecond of frame time: 66.67 ms gives 50 and 33.33 ms gives
    // 25.
    float step;
};
const SBackStepCase BACK_STEP_CASES[] = {{66.666664f, 50.0f}, {33.333332f, 25.0f}};
} // namespace

TEST(CGameCameraFollow, BackDistanceStepsWithTheFrameTime)
{
    for (const SBackStepCase& c : BACK_STEP_CASES)
    {
        CameraRig rig(straightRoute(6, 4000));
        rig.SetUp(vector3df(100, 0, 0), 0x4000);
        rig.m_Hero.m_fFrameTime = c.frameMs;
        CGameCamera& camera = rig.m_Camera;
        // Four steps end at 1800 or 1900, still well above the normal 1300, so each frame shows a
        // full step and no stop at the goal.
        camera.m_fBackDistance = 2000.0f;
        for (int i = 1; i <= 4; ++i)
        {
            rig.Run(vector3df(30, 0, 0));
            EXPECT_NEAR(camera.m_fBackDistance, 2000.0f - c.step * i, 1e-2f) << c.frameMs;
        }
        // Below speed 10 the distance stays.
        rig.Run(vector3df(5, 0, 0), 5.0f);
        EXPECT_NEAR(camera.m_fBackDistance, 2000.0f - c.step * 4, 1e-2f) << c.frameMs;
    }
}

namespace
{
struct SFacingCase
{
    const char* name;
    int facingOffset; // hero facing minus camera yaw
    int nodeFlags;
    float settles; // where the back distance ends
};
// Angles count 0x10000 to a turn, so 0x8000 is a half turn and 0x4000 a quarter. Node flag 0x200
// cancels the pull-back: the same half turn settles at 1300 instead of 2600.
const SFacingCase FACING_CASES[] = {
    {"along the view", 0, 0, 1300.0f},
    {"toward the camera", 0x8000, 0, 2600.0f},
    {"toward the camera on a near node", 0x8000, 0x200, 1300.0f},
    {"across the route", 0x4000, 0, 1800.0f},
};
} // namespace

TEST(CGameCameraFollow, FacingTheCameraPullsItBack)
{
    for (const SFacingCase& c : FACING_CASES)
    {
        CameraRig rig(straightRoute(6, 4000, c.nodeFlags));
        rig.SetUp(vector3df(100, 0, 0), 0x4000);
        rig.m_Hero.m_fFrameTime = 66.666664f;
        CGameCamera& camera = rig.m_Camera;
        camera.m_fBackDistance = 1800.0f;
        // The mask wraps the sum into one turn: 0xC000 + 0x8000 is 0x14000 and becomes 0x4000.
        rig.m_Hero.m_nFacing = (rig.m_Hero.m_nCameraYaw + c.facingOffset) & 0xFFFF;
        // At 50 a frame the longest way, 1800 to 2600, takes 16 frames. The frames left over show
        // that the distance stops exactly on its goal and does not swing around it.
        for (int i = 0; i < 40; ++i)
            rig.Run(vector3df(20, 0, 0));
        EXPECT_EQ(camera.m_fBackDistance, c.settles) << c.name;
    }
}

TEST(CGameCameraFollow, StandingStillKeepsTheSegmentButTurnsTheView)
{
    std::vector<content::SDesignWayPoint> points = straightRoute(4, 4000);
    points[2].Record.Pos[2] = 4000; // the route bends at its third node
    CameraRig rig(points);
    rig.SetUp(vector3df(1000, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    camera.m_fBackDistance = 1800.0f;
    // A known start direction along x lets the turn be read back from the X component alone, as
    // its cosine.
    camera.m_vViewDir = vector3df(1, 0, 0);
    _CameraWayPointNode* a = camera.m_pCurNode;
    for (int i = 0; i < 5; ++i)
        rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_pCurNode, a);
    EXPECT_EQ(camera.m_fBackDistance, 1800.0f);
    // The look-ahead leads around the bend; the view turns toward it by 0.01 rad a 33.3 ms frame.
    ASSERT_GT(camera.m_vLookDir.Z, 0.1f);
    EXPECT_GT(camera.m_vViewDir.Z, 0.0f);
    // Rounding can push X slightly above 1, where acos gives NaN, hence the min. Five frames of
    // 0.01 add up to 0.05 rad.
    EXPECT_NEAR(std::acos(std::min(1.0f, camera.m_vViewDir.X)), 5 * 0.01f, 1e-3f);
    EXPECT_NEAR(camera.m_vViewDir.getLength(), 1.0f, 1e-5f);
}

TEST(CGameCameraFollow, JumpOverAPitKeepsTheHeight)
{
    CameraRig rig(straightRoute(4, 4000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    // Above a drop, jumping below the route height: no lift; rising above it: the jump lifts.
    rig.m_Hero.m_bJumpLike = true;
    // Each pair is the hero's body height and the expected lift of the look point. At -100 it
    // stays at 490; at 300 half the height is added, which gives 640.
    const float cases[][2] = {{-100.0f, 0.0f}, {300.0f, 300.0f * 0.5f}};
    for (const auto& c : cases)
    {
        // The ground lies far below the route in both cases, so a camera that followed the ground
        // point would drop here.
        rig.m_Hero.m_vGroundPoint.Y = -500.0f;
        rig.m_Hero.m_fBodyY = c[0];
        camera.m_fSideOffset = 0.0f;
        rig.m_Hero.m_fSpeed = 0.0f;
        camera.UpdateCamera();
        EXPECT_NEAR(camera.m_vWantedTarget.Y, 490.0f + c[1], 1e-3f) << c[0];
    }
}

TEST(CGameCameraFollow, SideViewShiftsThreeHundredInTenFrames)
{
    CameraRig rig(straightRoute(6, 4000, 0x1));
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    ASSERT_EQ(camera.m_nMode, CAMERAMODE_SIDEVIEW);
    for (int i = 1; i <= 12; ++i)
    {
        rig.Run(vector3df(30, 0, 0));
        // The shift grows by 30 a frame, reaches 300 in frame 10 and must hold there in frames 11
        // and 12.
        EXPECT_EQ(camera.m_fSideOffset, std::min(30.0f * i, 300.0f)) << i;
    }
    EXPECT_NEAR(camera.m_vSideOffset.getLength(), 300.0f, 1e-2f);
}

TEST(CGameCameraFollow, SideShiftDiesAwayWhenTheStretchEnds)
{
    std::vector<content::SDesignWayPoint> points = straightRoute(6, 2000, 0x1);
    // Clearing the flags of two points in the middle leaves a gap in the side-view stretch; the
    // points around it keep theirs.
    points[2].Record.Flags = 0;
    points[3].Record.Flags = 0;
    CameraRig rig(points);
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    for (int i = 0; i < 12; ++i)
        rig.Run(vector3df(30, 0, 0));
    EXPECT_EQ(camera.m_fSideOffset, 300.0f);
    // Walks until the next node no longer carries the side-view flag. The limit of 80 frames lets
    // a camera that never advances fail at the assertion below instead of looping for ever.
    for (int i = 0; i < 80 && camera.m_pNextNode->nFlags & 1; ++i)
        rig.Run(vector3df(30, 0, 0));
    ASSERT_EQ(camera.m_pNextNode->nFlags & 1, 0);
    for (int i = 0; i < 10; ++i)
        rig.Run(vector3df(30, 0, 0));
    EXPECT_EQ(camera.m_fSideOffset, 0.0f);
}

namespace
{
struct SBattleCase
{
    float bossDistance;
    int frames;
    float back;
};
// From a start of 1300, a far boss moves the distance out by 200 in the first frame, to 1500. Nine
// such steps would make 3100, so the last row also checks the stop at 3000. A near boss draws it
// in to 1200.
const SBattleCase BATTLE_CASES[] = {{500.0f, 10, 1200.0f}, {3000.0f, 1, 1500.0f}, {3000.0f, 9, 3000.0f}};
} // namespace

TEST(CGameCameraZones, BattleZoneBackDistanceFollowsTheBoss)
{
    for (const SBattleCase& c : BATTLE_CASES)
    {
        CameraRig rig(straightRoute(4, 4000));
        rig.AddActor(new CBoss_Dragon(), 38);
        rig.SetUp(vector3df(100, 0, 0), 0x4000);
        CGameCamera& camera = rig.m_Camera;
        camera.m_fBackDistance = 1300.0f;
        // The boss is moved only after SetUp, along x from the hero at 100, so the gap between
        // them is exactly the table's distance.
        rig.m_Actors.m_ppActors[0]->m_vPos = vector3df(100 + c.bossDistance, 0, 0);
        camera.m_pCurNode->pWayPoint->m_Record.Disabled = 1; // the script switches the zone on
        for (int i = 0; i < c.frames; ++i)
            rig.Run(vector3df(0, 0, 0), 0.0f);
        EXPECT_EQ(camera.m_nMode, CAMERAMODE_BATTLEZONE);
        EXPECT_EQ(camera.m_pTargetActor, rig.m_Actors.m_ppActors[0]);
        EXPECT_EQ(camera.m_fBackDistance, c.back) << c.bossDistance << " " << c.frames;
        // The battle camera is placed without smoothing.
        EXPECT_EQ(camera.m_vEye, camera.m_vWantedEye);
    }
}

TEST(CGameCameraZones, ZoneWithoutItsBossRunsTheNormalCamera)
{
    // Flag 0 leads to the battle zone and 0x100 to the circle zone; both have to cope with a stage
    // that holds no boss.
    for (int flags : {0, 0x100})
    {
        CameraRig rig(straightRoute(4, 4000, flags));
        rig.SetUp(vector3df(100, 0, 0), 0x4000);
        CGameCamera& camera = rig.m_Camera;
        camera.m_pCurNode->pWayPoint->m_Record.Disabled = 1;
        irr::test::CScopedCaptureLogger logger;
        for (int i = 0; i < 5; ++i)
            rig.Run(vector3df(20, 0, 0));
        // The mode still names the zone although the normal camera does the work, so the mode
        // alone does not tell which camera moved the eye.
        EXPECT_EQ(camera.m_nMode, flags ? CAMERAMODE_CIRCLE : CAMERAMODE_BATTLEZONE);
        EXPECT_EQ(camera.m_pTargetActor, nullptr);
        EXPECT_EQ(CountLogged(logger, "boss"), 1) << flags; // one line, not one a frame
        EXPECT_NE(camera.m_vEye, camera.m_vWantedEye);      // the normal mode's smoothing ran
    }
}

TEST(CGameCameraZones, CircleHandsOverInTheFrameItsZoneEnds)
{
    for (int nextFlags : {0, 0x8})
    {
        std::vector<content::SDesignWayPoint> points = straightRoute(4, 4000, 0x100);
        // The flag goes on the second point, the one ahead of the hero, and decides whether the
        // circle hands over to the reverse view or to the normal mode.
        points[1].Record.Flags |= nextFlags;
        CameraRig rig(points);
        CBoss_Dragon* dragon = new CBoss_Dragon();
        dragon->m_nPhase = 1;
        rig.AddActor(dragon, 198);
        rig.SetUp(vector3df(100, 0, 0), 0x4000);
        CGameCamera& camera = rig.m_Camera;
        // With the hero at x 100 and the dragon at 2000, the look point between them has x 1050.
        dragon->m_vPos = vector3df(2000, 0, 1000);
        CGameObject_WayPoint* zone = camera.m_pCurNode->pWayPoint;
        zone->m_Record.Disabled = 1;
        for (int i = 0; i < 3; ++i)
            rig.Run(vector3df(0, 0, 0), 0.0f);
        ASSERT_EQ(camera.m_nMode, CAMERAMODE_CIRCLE);
        EXPECT_EQ(camera.m_pTargetActor, dragon);
        EXPECT_EQ(camera.m_fLookAhead, 2500.0f);
        // Phase 1 looks between the hero's centre and the dragon.
        EXPECT_NEAR(camera.m_vWantedTarget.X, (100.0f + 2000.0f) / 2.0f, 1.0f);
        // Zero ends the zone, just as 1 started it, whatever the field's name suggests. A single
        // frame follows, so a hand-over that came one frame late would fail.
        zone->m_Record.Disabled = 0;
        rig.Run(vector3df(0, 0, 0), 0.0f);
        EXPECT_EQ(camera.m_nMode, nextFlags ? CAMERAMODE_REVERSEVIEW : CAMERAMODE_NORMAL) << nextFlags;
        EXPECT_EQ(camera.m_nPrevMode, CAMERAMODE_CIRCLE);
    }
}

TEST(CGameCameraSpecial, CartLiftsFallBackBelowTheRoute)
{
    CameraRig rig(straightRoute(4, 4000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000, 174);
    CGameCamera& camera = rig.m_Camera;
    ASSERT_EQ(camera.m_nMode, CAMERAMODE_CART);
    EXPECT_EQ(camera.m_fBackDistance, 1300.0f);
    // The columns are the hero's height, the base height of the eye and the height of the look
    // point. Below the route both stay at 490. At 300 the look point gains 150 and the eye base
    // 200, so the two lifts must not be taken for one value.
    const float cases[][3] = {{-200.0f, 490.0f, 490.0f}, {300.0f, 690.0f, 640.0f}};
    for (const auto& c : cases)
    {
        rig.Place(vector3df(200, c[0], 0));
        rig.Run(vector3df(100, 0, 0), 0.0f);
        const vector3df target = camera.m_pCameraNode->getTarget();
        EXPECT_NEAR(target.Y, c[2], 1e-2f) << c[0];
        const vector3df eye = camera.m_pCameraNode->getPosition();
        // The eye stands 800 further back than the back distance, so 1300 puts it 2100 behind the
        // look point along the view direction.
        const float d = camera.m_fBackDistance + 800.0f;
        EXPECT_NEAR(eye.Y, c[1] + 100.0f - camera.m_vViewDir.Y * d, 1e-2f) << c[0];
        EXPECT_NEAR(target.X - eye.X, camera.m_vViewDir.X * d, 1e-2f) << c[0];
    }
}

TEST(CGameCameraSpecial, MirrorCameraHandsBackWithoutAMirror)
{
    CameraRig rig(straightRoute(4, 4000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    CActor_LaserAid mirror;
    mirror.m_vNormal = vector3df(0, 0, 2);
    rig.m_Hero.m_pHoldActor = &mirror;
    // The mirror mode needs both state 32 and a held actor; the steps below take them away one at
    // a time.
    rig.m_Hero.m_nState = 32;
    rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_HOLDMIRROR);
    EXPECT_EQ(camera.m_fBackDistance, 800.0f);
    // The mirror is gone while the state holds: the camera goes back and stays back.
    irr::test::CScopedCaptureLogger logger;
    rig.m_Hero.m_pHoldActor = nullptr;
    rig.Run(vector3df(0, 0, 0), 0.0f);
    // The second frame is the real check: state 32 still holds, and the camera must neither enter
    // the mirror mode again nor log a second line.
    rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_NORMAL);
    EXPECT_EQ(camera.m_nPrevMode, CAMERAMODE_HOLDMIRROR);
    EXPECT_EQ(camera.m_fBackDistance, 1300.0f);
    EXPECT_EQ(CountLogged(logger, "mirror"), 1);
    // A new hold once the state was left enters the mirror camera again.
    rig.m_Hero.m_nState = 0;
    // One frame with the state left is needed before the next hold, because the camera stays out
    // of the mirror mode for as long as the old state lasts.
    rig.Run(vector3df(0, 0, 0), 0.0f);
    rig.m_Hero.m_pHoldActor = &mirror;
    rig.m_Hero.m_nState = 32;
    rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_HOLDMIRROR);
}

TEST(CGameCameraSpecial, BalanceOnABeamRollsThePicture)
{
    CameraRig rig(straightRoute(4, 4000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    rig.m_Hero.m_nState = 21;
    rig.m_Hero.m_bForward = 1;
    rig.m_Hero.m_nLean = 8192; // a sixth of an eighth of a turn
    rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_BALANCE);
    const vector3df up = camera.m_pCameraNode->getUpVector();
    // The angle between the up vector and the y axis is the size of the roll, here 45 / 6 = 7.5
    // degrees. It does not tell to which side the picture leans.
    EXPECT_NEAR(std::acos(up.Y), 3.14159265f / 4.0f / 6.0f, 1e-3f);
    // Off the beam the balance camera hands over (its last frame still rolls), the normal one stands upright.
    rig.m_Hero.m_nState = 0;
    rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_NORMAL);
    rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_pCameraNode->getUpVector(), vector3df(0, 1, 0));
}

TEST(CGameCameraSpecial, CinematicPriorities)
{
    CameraRig rig(straightRoute(4, 4000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    camera.StartCameraCinematic();
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_CINEMATIC);
    // Entry 0 adds 10 a frame to the position's x, and entry 4 adds 5 a frame to the target's y.
    float speed[7] = {10, 0, 0, 0, 5, 0, 0};
    CTestHero follow;
    follow.m_vPos = vector3df(500, 0, 500);
    CTestHero look;
    look.m_vPos = vector3df(-500, 0, 0);

    camera.SetCameraCinematicPos(0, 100, 0);
    camera.SetCameraCinematicLookAt(0, 0, 100);
    camera.SetCameraCinematicSpeed(speed);
    camera.SetCameraFollowActor(&follow);
    // The offset is the camera position minus the actor's at the moment of the call: (0, 100, 0) -
    // (500, 0, 500). Setting the position afterwards would give another offset.
    EXPECT_EQ(camera.m_vFollowOffset, vector3df(-500, 100, -500));
    camera.SetCameraTargetActor(&look); // clears the follow actor
    EXPECT_EQ(camera.m_pFollowActor, nullptr);
    camera.SetCameraFollowActor(&follow); // clears the look-at actor
    EXPECT_EQ(camera.m_pLookAtActor, nullptr);
    // The follow actor wins for position and target.
    follow.m_vPos = vector3df(600, 0, 500);
    camera.UpdateCamera();
    // The actor moved 100 along x and the camera with it, from 0 to 100. The speed record is not
    // added while following, or x would be 110.
    EXPECT_EQ(camera.GetCameraCinematicPos(), vector3df(100, 100, 0));
    EXPECT_EQ(camera.GetCameraCinematicTarget(), follow.m_vPos);
    // A look-at actor wins the target; the speed record still moves the position.
    camera.SetCameraTargetActor(&look);
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetCameraCinematicPos(), vector3df(110, 100, 0));
    EXPECT_EQ(camera.GetCameraCinematicTarget(), look.m_vPos);
    // Paused: nothing moves, unless a camera move is pending.
    camera.m_bCinematicPaused = 1;
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetCameraCinematicPos(), vector3df(110, 100, 0));
    camera.m_bCinematicMove = 1;
    camera.UpdateCamera();
    EXPECT_EQ(camera.GetCameraCinematicPos(), vector3df(120, 100, 0));
    // In this paused move the speed record also drives the target: it rises by 5 from where the
    // look-at actor had put it, and the actor does not pull it back.
    EXPECT_EQ(camera.GetCameraCinematicTarget(), look.m_vPos + vector3df(0, 5, 0));
    // The end puts the camera back in play without smoothing.
    camera.m_bCinematicPaused = camera.m_bCinematicMove = 0;
    camera.EndCameracinematic();
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_NORMAL);
    EXPECT_EQ(camera.m_pCinematicSpeed, nullptr);
    EXPECT_EQ(camera.m_pLookAtActor, nullptr);
    EXPECT_EQ(camera.m_vEye, camera.m_vWantedEye);
    // The cinematic getter now gives the play camera's eye; the last cinematic position, x 120, is
    // gone.
    EXPECT_EQ(camera.GetCameraCinematicPos(), camera.m_vWantedEye);
}

TEST(CGameCameraSpecial, NestedCinematicReturnsToPlayOnTheSecondEnd)
{
    CameraRig rig(straightRoute(4, 4000));
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    camera.StartCameraCinematic();
    camera.StartCameraCinematic();
    // Starts and ends are counted: after two starts the first end must leave the cinematic
    // running.
    camera.EndCameracinematic();
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_CINEMATIC);
    camera.EndCameracinematic();
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_NORMAL);
}

namespace
{
struct SNodeModeCase
{
    int flags;
    int heroType;
    int mode;
    float back;
    float lookAhead;
};
// The 0x9 row carries both the reverse flag 0x8 and the side flag 0x1 and shows that reverse wins.
// Hero types 174 and 157 choose their modes on a plain node, while 116 keeps the normal mode and
// only stands further back.
const SNodeModeCase NODE_MODE_CASES[] = {
    {0x8, 1, CAMERAMODE_REVERSEVIEW, 2200.0f, 5000.0f}, {0x1, 1, CAMERAMODE_SIDEVIEW, 1700.0f, 5000.0f},
    {0x9, 1, CAMERAMODE_REVERSEVIEW, 2200.0f, 5000.0f}, {0x0, 174, CAMERAMODE_CART, 1300.0f, 2500.0f},
    {0x0, 157, CAMERAMODE_FLY, 1300.0f, 5000.0f},       {0x0, 116, CAMERAMODE_NORMAL, 1900.0f, 5000.0f},
    {0x0, 1, CAMERAMODE_NORMAL, 1300.0f, 5000.0f},
};
} // namespace

TEST(CGameCameraModes, ModeFromTheCurrentNodeAndTheHero)
{
    for (const SNodeModeCase& c : NODE_MODE_CASES)
    {
        CameraRig rig(straightRoute(4, 4000, c.flags));
        rig.m_Hero.m_nType = c.heroType;
        rig.m_Hero.m_nFacing = 0;
        rig.Place(vector3df(100, 0, 0));
        // The route has to be loaded before the actor is set, since SetTargetActor takes the mode
        // and the segment yaw from it. The rig's SetUp is not used, so the distances are those of
        // SetTargetActor alone.
        rig.m_Camera.LoadWP();
        rig.m_Camera.SetTargetActor(&rig.m_Hero);
        EXPECT_EQ(rig.m_Camera.m_nMode, c.mode) << c.flags << " " << c.heroType;
        EXPECT_EQ(rig.m_Camera.m_fBackDistance, c.back) << c.flags << " " << c.heroType;
        EXPECT_EQ(rig.m_Camera.m_fLookAhead, c.lookAhead) << c.flags << " " << c.heroType;
        // The hero steers relative to the segment from the start.
        EXPECT_EQ(rig.m_Hero.m_nCameraYaw, rig.m_Camera.m_nSegmentYaw);
        EXPECT_EQ(rig.m_Hero.m_nFacing, rig.m_Camera.m_nSegmentYaw);
    }
    // A short-view node: 500 for the hero, 1900 for the companion, and 2200 once the stage set-up has run.
    for (int type : {1, 116})
    {
        CameraRig rig(straightRoute(4, 4000, 0x40));
        rig.m_Hero.m_nType = type;
        rig.Place(vector3df(100, 0, 0));
        rig.m_Camera.LoadWP();
        rig.m_Camera.SetTargetActor(&rig.m_Hero);
        EXPECT_EQ(rig.m_Camera.m_fBackDistance, type == 116 ? 1900.0f : 500.0f);
        // The stage set-up replaces the distance for both hero types, so the result depends on
        // whether it has run yet.
        rig.m_Camera.InitBackDis();
        EXPECT_EQ(rig.m_Camera.m_fBackDistance, 2200.0f);
    }
}

TEST(CGameCameraModes, TheNormalModeSetsTheWantedBlendByTheNodeAlsoWhenItTurnsToTheSideView)
{
    struct SCase
    {
        int flags;
        int mode;
        int wanted;
    };
    // Bit 0x80 alone decides the blend, 0 with it and 100 without; bit 0x1 alone decides the mode.
    // The four rows cover each pairing.
    const SCase cases[] = {{0x0, CAMERAMODE_NORMAL, 100},
                           {0x80, CAMERAMODE_NORMAL, 0},
                           {0x1, CAMERAMODE_SIDEVIEW, 100},
                           {0x81, CAMERAMODE_SIDEVIEW, 0}};
    for (const SCase& c : cases)
    {
        CameraRig rig(straightRoute(4, 4000));
        rig.SetUp(vector3df(100, 0, 0), 0x4000);
        CGameCamera& camera = rig.m_Camera;
        ASSERT_EQ(camera.m_nMode, CAMERAMODE_NORMAL);
        // The flags are written on the loaded node after SetUp, so the camera is still in the
        // normal mode when the check below first sees them.
        camera.m_pCurNode->nFlags = c.flags;
        // 50 is neither of the expected results, so a mode change that skipped the blend would
        // show up in every row.
        camera.m_nBlendPercentWanted = 50;
        camera.CheckNeedChangeCameraMode();
        EXPECT_EQ(camera.m_nMode, c.mode) << c.flags;
        EXPECT_EQ(camera.m_nBlendPercentWanted, c.wanted) << c.flags;
    }
}
