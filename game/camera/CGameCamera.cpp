// The camera's life cycle, per-frame order, mode switching, smoothing, swing and the queries others ask of it.
#include "game/camera/CGameCamera.h"

#include "game/actors/CActorBase.h"
#include "game/actors/ai/AIMath.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <cmath>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
// Distances are in scene units; the zoom and focus steps are added once per
// InterpolateEyePositionToTarget call and are not scaled by the frame time.
const float CATCH_UP_DISTANCE = 240.0f;
const float SNAP_DISTANCE = 2.0f;
const float SMOOTH_FACTOR = 0.16666667f;
const float ZOOM_MIN = 0.6f;
const float ZOOM_STEP = 0.05f;
const float FOCUS_STEP = 0.1f;
const double RAD_TO_DEG = 57.29577951308232;

// One smoothing step of C toward W.
vector3df SmoothToward(const vector3df& c, const vector3df& w, int noCatchUp)
{
    const vector3df delta = w - c;
    const float d = delta.getLength();
    // Covering a sixth of the rest each step would never quite arrive, so the last 2 units are
    // jumped.
    if (d < SNAP_DISTANCE)
        return w;
    // A point left too far behind is first pulled to 240 from W and then moved on by a sixth of
    // the whole gap. With d = 600 it ends 240 - 100 = 140 short of W; without the catch-up it
    // would still be 500 short.
    if (noCatchUp == 0 && d > CATCH_UP_DISTANCE)
    {
        // Past six catch-up lengths the catch-up would carry the point beyond W: it stops there.
        if (d / 6.0f >= CATCH_UP_DISTANCE)
            return w;
        return w - delta * (CATCH_UP_DISTANCE / d) + delta * SMOOTH_FACTOR;
    }
    return c + delta * SMOOTH_FACTOR;
}

} // namespace

float CGameCamera::StepToward(float value, float wanted, float step)
{
    if (value < wanted)
        return value + step >= wanted ? wanted : value + step;
    return value - step <= wanted ? wanted : value - step;
}

CGameCamera::CGameCamera() = default;

CGameCamera::~CGameCamera()
{
    ShowNearActors();
    FreeRoutes();
}

void CGameCamera::Initialize()
{
    m_fBackDistance = 1300.0f;
    m_fZoomFactor = 1.0f;
    m_nZoomState = 1;
    // Turns the state 1 set just above into 0, so the camera starts with no zoom in progress.
    EnableZoom(0, 0);
    m_nFocusMode = 0;
    // A blend of 1 means no focus at all, 0 means the focus has taken over fully.
    m_fFocusBlend = 1.0f;
    m_bFreeze = 0;
    FreeRoutes();
    m_fLookAhead = 5000.0f;
}

void CGameCamera::AddCameraSceneNode()
{
    if (!m_pSceneManager)
    {
        irr::os::Printer::log("game camera: no scene manager, the camera node is not made", irr::ELL_WARNING);
        return;
    }
    m_pCameraNode = m_pSceneManager->addCameraSceneNode(nullptr, vector3df(0, 400, -1000), vector3df(0, 0, 0));
    if (!m_pCameraNode)
        return;
    m_pSceneManager->setActiveCamera(m_pCameraNode);
    // 45 degrees in radians; m_fFov below holds the same value.
    m_pCameraNode->setFOV(0.7853982f);
    m_pCameraNode->setNearValue(10.0f);
    m_pCameraNode->setFarValue(60000.0f);
    m_fFov = 0.7853982f;
    m_fFovAnimProgress = 0.0f;
}

// The order decides who wins: a freeze beats everything, then an activated zone may change the
// mode, then the hero's state may change it again, and the mode chosen last is the one that runs.
// The swing comes at the end because it turns the pose the mode has just placed.
void CGameCamera::UpdateCamera()
{
    if (m_bFreeze)
    {
        PlaceNode(m_vFreezePos, m_vFreezeTarget);
        return;
    }
    // A script-activated zone on the current node.
    if (m_nMode != CAMERAMODE_CINEMATIC && m_pCurNode && m_pCurNode->pWayPoint &&
        m_pCurNode->pWayPoint->m_Record.Disabled != 0)
    {
        if (m_pCurNode->nFlags & CAMNODE_CIRCLE_ZONE)
        {
            // Switching resets the mode's step, so it is done on entry and not again while the
            // mode runs.
            if (m_nMode != CAMERAMODE_CIRCLE)
            {
                SwitchMode(CAMERAMODE_CIRCLE);
                LookUpTargetActor(CAMERAMODE_CIRCLE);
            }
        }
        else if (m_nMode != CAMERAMODE_BATTLEZONE)
        {
            SwitchMode(CAMERAMODE_BATTLEZONE);
            LookUpTargetActor(CAMERAMODE_BATTLEZONE);
        }
    }
    if (m_pHero)
    {
        // The flag blocks a return to the mirror mode while the hero is still in state 32; leaving
        // that state clears it.
        if (m_pHero->m_nState != 32)
            m_bMirrorLost = 0;
        if (m_pHero->m_nState == 21 && m_pHero->m_nBalanceKind == 0 && m_nMode != CAMERAMODE_BALANCE)
            SwitchMode(CAMERAMODE_BALANCE);
        else if (m_pHero->m_nState == 32 && m_nMode != CAMERAMODE_HOLDMIRROR && !m_bMirrorLost)
            SwitchMode(CAMERAMODE_HOLDMIRROR);
    }
    // Kept from before the update, which may itself switch modes; the start view must come from a
    // pose the normal mode made.
    const int ran = m_nMode;
    RunModeUpdate();
    // Taken once, as the heading GetCameraRationYFromInit measures its turn from.
    if (ran == CAMERAMODE_NORMAL && m_pHero && !m_bStartViewDirSet)
    {
        m_vStartViewDir = GetCameraCurView();
        m_bStartViewDirSet = 1;
    }
    UpdataCamera_Spcial();
}

void CGameCamera::RunModeUpdate()
{
    switch (m_nMode)
    {
    case CAMERAMODE_NORMAL:
        UpdateCamera_Normal();
        break;
    case CAMERAMODE_SIDEVIEW:
        UpdateCamera_SideView();
        break;
    case CAMERAMODE_CINEMATIC:
        UpdateCamera_Cinematic();
        break;
    case CAMERAMODE_BATTLEZONE:
        UpdateCamera_BattleZone();
        break;
    case CAMERAMODE_REVERSEVIEW:
        UpdateCamera_ReverseView();
        break;
    case CAMERAMODE_BALANCE:
        UpdateCamera_Balance();
        break;
    case CAMERAMODE_CART:
        UpdateCamera_Cart();
        break;
    case CAMERAMODE_FLY:
        UpdateCamera_Fly();
        break;
    case CAMERAMODE_CIRCLE:
    case CAMERAMODE_CIRCLE2:
        UpdateCamera_Circle();
        break;
    case CAMERAMODE_HOLDMIRROR:
        UpdataCamera_HoldMirror();
        break;
    default:
        break;
    }
}

// Remembers the mode being left, so that EndCameracinematic can go back to it, and restarts the
// new mode at step 0. Switching to the running mode would overwrite the remembered one with
// itself. The target actor is not looked up here; zone and circle modes need LookUpTargetActor
// after it.
void CGameCamera::SwitchMode(int mode)
{
    m_nPrevMode = m_nMode;
    m_nMode = mode;
    m_nModeStep = 0;
    if (mode == CAMERAMODE_NORMAL)
        m_nBlendPercent = m_nBlendPercentWanted = 100;
    m_bBossMissingLogged = 0;
}

// Finds the actor that the zone and circle modes work with. A battle zone tries type 38 and falls
// back on 212; the pointer may end up null. Other modes leave the earlier pointer as it is.
void CGameCamera::LookUpTargetActor(int mode)
{
    if (!m_pActorsManager)
        return;
    if (mode == CAMERAMODE_BATTLEZONE)
    {
        m_pTargetActor = m_pActorsManager->FindFirstActor(38);
        if (!m_pTargetActor)
            m_pTargetActor = m_pActorsManager->FindFirstActor(212);
    }
    else if (mode == CAMERAMODE_CIRCLE || mode == CAMERAMODE_CIRCLE2)
        m_pTargetActor = m_pActorsManager->FindFirstActor(198);
}

void CGameCamera::SetCameraMode(int mode)
{
    SwitchMode(mode);
    LookUpTargetActor(mode);
}

void CGameCamera::StartCameraCinematic()
{
    m_pCinematicSpeed = nullptr;
    // Started during another cinematic, this stores the cinematic mode as the previous one, a case
    // EndCameracinematic checks for.
    m_nPrevMode = m_nMode;
    m_nModeStep = 0;
    m_nMode = CAMERAMODE_CINEMATIC;
}

// Goes back to play in four steps: find the place on the route again, choose the mode, drop the
// cinematic's actors and speed, then run one update and snap to its result. The node must be
// settled before the mode is chosen, because its flags take part in the choice.
void CGameCamera::EndCameracinematic()
{
    // With an activated zone on the current node the node is kept, so that the update below can
    // enter that zone's mode.
    const bool zoneOn = m_pCurNode && m_pCurNode->pWayPoint && m_pCurNode->pWayPoint->m_Record.Disabled != 0;
    if (!zoneOn && m_pHero)
    {
        // Fewer than two nodes make no segment, so the direction comes from the hero's facing
        // instead.
        if (m_Routes[0].nNodeCount < 2)
            m_vSegDir = CVectorHelper::Vec3FromDegreeAndLen(1.0f, m_pHero->m_nFacing);
        else if (_CameraWayPointNode* nearest = NearestOnRoute(0, m_pHero->m_vPos))
        {
            m_pCurNode = nearest;
            m_pNextNode = nearest->pNext;
        }
    }
    // The hero may have been moved during the cinematic, and the node just picked can be a check
    // point not yet reached.
    if (m_pCurNode && m_pCurNode->bCheckPoint && !m_pCurNode->bReached)
        PassCheckPoint(m_pCurNode);

    const int flags = CurFlags();
    const int prev = m_nPrevMode;
    // A cinematic that began inside another stays in the cinematic mode; with normal now stored as
    // the previous mode, the next end leads back to play.
    if (prev == CAMERAMODE_CINEMATIC)
    {
        m_nMode = CAMERAMODE_CINEMATIC;
        m_nPrevMode = CAMERAMODE_NORMAL;
        m_nModeStep = 0;
    }
    else
    {
        int next = prev;
        // The normal and reverse modes are chosen afresh from the node's flags, reverse before
        // side view; other modes come back as they were.
        if (prev == CAMERAMODE_REVERSEVIEW || prev == CAMERAMODE_NORMAL)
            next = (flags & CAMNODE_REVERSE)    ? CAMERAMODE_REVERSEVIEW
                   : (flags & CAMNODE_SIDEVIEW) ? CAMERAMODE_SIDEVIEW
                                                : CAMERAMODE_NORMAL;
        SwitchMode(next);
        LookUpTargetActor(next);
    }
    m_pFollowActor = nullptr;
    m_pLookAtActor = nullptr;
    m_pCinematicSpeed = nullptr;
    // The update works out where the camera should be, and the snap puts it there at once; without
    // the snap it would glide over from the cinematic's last pose.
    UpdateCamera();
    StickCameraDirToWPDir(1);
    InterpolateEyePositionToTarget(1, 0);
}

void CGameCamera::SetLoadSceneInCinematic(int on)
{
    // The pose is copied when the freeze begins, and UpdateCamera puts it back each frame until
    // the freeze is lifted.
    if (on && m_pCameraNode)
    {
        m_vFreezePos = m_pCameraNode->getPosition();
        m_vFreezeTarget = m_pCameraNode->getTarget();
    }
    m_bFreeze = on ? 1 : 0;
}

// State 0 eases back to full distance, 1 zooms in and stays until switched off, 2 zooms in and
// ends by itself after a count of frames. Switching off acts on state 1 alone, so a self-ending
// zoom runs its course.
void CGameCamera::EnableZoom(int on, int reset)
{
    if (on)
    {
        m_nZoomState = reset ? 2 : 1;
        if (reset)
            m_nZoomFrames = 0;
    }
    else if (m_nZoomState == 1)
        m_nZoomState = 0;
}

// Copies the point, so the caller's vector need not outlive the call. Null lets go of the focus,
// and the blend then returns to 1 over up to ten steps.
void CGameCamera::SetFocusPosition(const vector3df* point, float distance)
{
    if (point)
    {
        m_nFocusMode = 1;
        m_vFocusPoint = *point;
        m_fFocusDistance = distance;
    }
    else
        m_nFocusMode = 0;
}

void CGameCamera::EnableFOVAnimation(int on)
{
    m_nFovAnimOn = on;
    m_fFovAnimStep = 0.015f;
    m_fFovAnimProgress = 0.0f;
}

void CGameCamera::StartSwing(int timeMs, int holdMs)
{
    m_bSwingOn = 1;
    m_nSwingTime = timeMs;
    m_nSwingHold = holdMs;
    // Real time, so the swing runs by the clock and not by the number of frames; a second call
    // starts it over.
    m_nSwingStart = static_cast<int>(irr::os::Timer::getRealTime());
}

// The pose passes through stages: wanted, smoothed (m_vEye, m_vTarget), final after the focus,
// then the local pair after the zoom, which goes to the node. Focus and zoom are not written back
// into the smoothed pair, or the next step would smooth from an already altered pose and the
// effects would pile up.
void CGameCamera::InterpolateEyePositionToTarget(int snap, int noCatchUp)
{
    if (snap)
    {
        m_vEye = m_vFinalEye = m_vWantedEye;
        m_vTarget = m_vFinalTarget = m_vWantedTarget;
    }
    else
    {
        m_vEye = SmoothToward(m_vEye, m_vWantedEye, noCatchUp);
        m_vTarget = SmoothToward(m_vTarget, m_vWantedTarget, noCatchUp);
    }
    UpdateFocusMode();
    UpdateZoom();
    vector3df eye = m_vFinalEye;
    vector3df target = m_vFinalTarget;
    if (m_fZoomFactor < 1.0f)
    {
        // At a zoom of 0.6 the target sits 0.8 of the way from the pivot to the final target, and
        // the eye keeps its direction at 0.6 of its distance from the target.
        const float z = m_fZoomFactor;
        target = m_vPivot + (m_vFinalTarget - m_vPivot) * ((1.0f + z) / 2.0f);
        eye = target + (m_vFinalEye - m_vFinalTarget) * z;
    }
    // A focus turns the eye to what it shows, away from the hero.
    if (m_nMode != CAMERAMODE_CINEMATIC && m_fFocusBlend >= 1.0f)
        HoldPlacedEye(eye, target);
    PlaceNode(eye, target);
}

void CGameCamera::UpdateFocusMode()
{
    m_fFocusBlend =
        m_nFocusMode == 1 ? StepToward(m_fFocusBlend, 0.0f, FOCUS_STEP) : StepToward(m_fFocusBlend, 1.0f, FOCUS_STEP);
    // Decimal steps drift: land on the ends exactly.
    if (m_fFocusBlend < 1e-4f)
        m_fFocusBlend = 0.0f;
    if (m_fFocusBlend > 1.0f - 1e-4f)
        m_fFocusBlend = 1.0f;
    if (m_fFocusBlend >= 1.0f)
    {
        m_vFinalEye = m_vEye;
        m_vFinalTarget = m_vTarget;
        return;
    }
    // The focus eye lies on the line from the smoothed eye to the focus point, m_fFocusDistance
    // short of the point.
    vector3df u = m_vFocusPoint - m_vEye;
    u.normalize();
    vector3df focusEye = m_vFocusPoint - u * m_fFocusDistance;
    // Drawn back from what it looks at, the eye still keeps over the fenced ground.
    KeepInField(focusEye);
    // A plain mix by the blend: at 0.3 the result is 0.7 focus pose and 0.3 smoothed pose.
    m_vFinalTarget = m_vFocusPoint - (m_vFocusPoint - m_vTarget) * m_fFocusBlend;
    m_vFinalEye = focusEye - (focusEye - m_vEye) * m_fFocusBlend;
}

// Runs the states set by EnableZoom. From 1 to 0.6 takes eight steps of 0.05, and the small
// tolerances make float drift end exactly on the limits. InterpolateEyePositionToTarget relies on
// that, since it skips the zoom at 1.
void CGameCamera::UpdateZoom()
{
    if (m_nZoomState == 0)
    {
        m_fZoomFactor = StepToward(m_fZoomFactor, 1.0f, ZOOM_STEP);
        if (m_fZoomFactor > 1.0f - 1e-4f)
            m_fZoomFactor = 1.0f;
        return;
    }
    if (m_fZoomFactor > ZOOM_MIN)
    {
        m_fZoomFactor = StepToward(m_fZoomFactor, ZOOM_MIN, ZOOM_STEP);
        if (m_fZoomFactor < ZOOM_MIN + 1e-4f)
            m_fZoomFactor = ZOOM_MIN;
        return;
    }
    // Counted only once the zoom is fully in: the eleventh such frame sets state 0, and the way
    // back starts with the next call.
    if (m_nZoomState == 2 && ++m_nZoomFrames > 10)
        m_nZoomState = 0;
}

void CGameCamera::PlaceNode(const vector3df& eye, const vector3df& target)
{
    if (!m_pCameraNode)
        return;
    m_pCameraNode->setPosition(eye);
    m_pCameraNode->setTarget(target);
    // Brings the absolute position up to date at once, so that GetRationByBillboard reads this
    // pose and not the last one.
    m_pCameraNode->updateAbsolutePosition(false);
}

void CGameCamera::SetUpVector(const vector3df& up)
{
    if (m_pCameraNode)
        m_pCameraNode->setUpVector(up);
}

// Turns the placed eye about its target by a quarter, holds it there and turns it back. With a
// turn of 400 ms and a hold of 1000, the angle is 315 at 200 ms, 270 at 900 and 315 again at 1600.
// The swing is switched off once 1000 ms more than the hold have passed, so both turns fit when
// each takes 500 ms or less.
void CGameCamera::UpdataCamera_Spcial()
{
    if (!m_bSwingOn)
        return;
    // Subtracting unsigned values keeps the elapsed time right when the millisecond counter wraps
    // round.
    const int e = static_cast<int>(irr::os::Timer::getRealTime() - static_cast<irr::u32>(m_nSwingStart));
    const int a = m_nSwingTime;
    const int h = m_nSwingHold;
    int angle = 0;
    // A swing without a turning time only holds.
    if (a > 0 && e <= a)
        angle = 360 - 90 * e / a;
    else if (e <= a + h)
        angle = 270;
    else if (a > 0 && e <= 2 * a + h)
        angle = 270 + 90 * (e - a - h) / a;
    if (e > h + 1000)
        m_bSwingOn = 0;
    if (!m_pCameraNode)
        return;
    const vector3df target = m_pCameraNode->getTarget();
    const vector3df d = m_pCameraNode->getPosition() - target;
    const double r = angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(r));
    const float s = static_cast<float>(std::sin(r));
    // A turn about the vertical axis: X and Z change while the height over the target stays.
    vector3df pos(target.X + c * d.X - s * d.Z, target.Y + d.Y, target.Z + s * d.X + c * d.Z);
    // Turned about its target, the eye still keeps over the fenced ground.
    KeepInField(pos);
    PlaceNode(pos, target);
    m_vWantedEye = pos;
    m_vPivot = pos;
}

// Goes by the visibility flags of the actor's route nodes, not by the view volume: one visible
// node is enough, and an actor with no nodes counts as out of view.
bool CGameCamera::IsActorInView(const CActorBase* actor) const
{
    if (!actor)
        return false;
    for (const _CameraWayPointNode* node : actor->m_pRouteNode)
        if (node && node->pVisible && *node->pVisible)
            return true;
    return false;
}

bool CGameCamera::IsBGSegmentInView(const _BGSegmentNode* segment) const
{
    return segment && segment->m_bVisible != 0;
}

// Works out the distance afresh on each call and leaves the node's own far value alone. With no AI
// manager the 30 Hz distance applies; a hero of type 116 at 15 Hz gets 14000.
float CGameCamera::GetFarClipDistance()
{
    const int fpsMode = m_pAIManager ? m_pAIManager->GetAIFPSMode() : AI_FPS_MODE_30HZ;
    m_fFarClip = fpsMode == AI_FPS_MODE_30HZ ? 10500.0f : 7000.0f;
    if (m_pHero && m_pHero->m_nType == 116 && fpsMode == AI_FPS_MODE_15HZ)
        m_fFarClip *= 2.0f;
    return m_fFarClip;
}

vector3df CGameCamera::GetCameraCurView() const
{
    if (!m_pCameraNode)
        return vector3df();
    vector3df v = m_pCameraNode->getTarget() - m_pCameraNode->getPosition();
    v.normalize();
    return v;
}

// Gives the rotation between two directions, which must be unit length or zero, since the dot
// product is used as the cosine of the angle.
quaternion CGameCamera::ShortestArc(const vector3df& a, const vector3df& b)
{
    // A zero direction has no rotation: the identity keeps every product it enters a unit rotation.
    if (a.getLengthSQ() == 0.0f || b.getLengthSQ() == 0.0f)
        return quaternion();
    const float c = a.dotProduct(b);
    if (c >= 1.0f)
        return quaternion();
    // Within rounding of opposite (a unit vector and its negation can give -0.99999994) the cross product that names
    // the axis is lost: take the half turn.
    if (c <= -1.0f + 1e-6f)
    {
        // Any axis square to a will do for a half turn. If a runs along X the first cross product
        // vanishes, so Y is tried.
        vector3df n = a.crossProduct(vector3df(1, 0, 0));
        if (n.getLengthSQ() < 1e-6f)
            n = a.crossProduct(vector3df(0, 1, 0));
        n.normalize();
        return quaternion(n.X, n.Y, n.Z, 0.0f);
    }
    // Half-angle form without trigonometry: for directions at 90 degrees c is 0, s is 1.414 and
    // the last component 0.707, the cosine of 45 degrees. The cross product is b by a; swapped,
    // the rotation would go the other way.
    const float s = std::sqrt(2.0f * (1.0f + c));
    const vector3df x = b.crossProduct(a) / s;
    return quaternion(x.X, x.Y, x.Z, s / 2.0f);
}

quaternion CGameCamera::GetRationByBillboard(const vector3df& p) const
{
    if (!m_pCameraNode)
        return quaternion();
    vector3df d = m_pCameraNode->getAbsolutePosition() - p;
    d.normalize();
    return ShortestArc(vector3df(0, 0, 1), d);
}

quaternion CGameCamera::GetCameraRationYFromInit() const
{
    // Heights are dropped from both directions, so the result holds the change of heading and no
    // pitch. With no camera node the second direction stays zero and ShortestArc returns the
    // identity.
    vector3df from(m_vStartViewDir.X, 0, m_vStartViewDir.Z);
    from.normalize();
    vector3df to;
    if (m_pCameraNode)
    {
        const vector3df v = m_pCameraNode->getTarget() - m_pCameraNode->getPosition();
        to.set(v.X, 0, v.Z);
        to.normalize();
    }
    return ShortestArc(from, to);
}

void CGameCamera::SetCameraCinematicPos(float x, float y, float z)
{
    if (m_pCameraNode)
    {
        // The cinematic setters write straight to the node, past the smoothing, focus and zoom.
        m_pCameraNode->setPosition(vector3df(x, y, z));
        m_pCameraNode->updateAbsolutePosition(false);
    }
}

void CGameCamera::SetCameraCinematicLookAt(float x, float y, float z)
{
    if (m_pCameraNode)
        m_pCameraNode->setTarget(vector3df(x, y, z));
}

void CGameCamera::SetCameraCinematicFov(int degrees)
{
    m_fFov = static_cast<float>(degrees) * AIMath::DEG_TO_RAD_F;
    if (m_pCameraNode)
        m_pCameraNode->setFOV(m_fFov);
}

void CGameCamera::SetCameraCinematicRoateZ(int degrees)
{
    m_fCinematicRoll = static_cast<float>(degrees);
    // A quaternion takes half the angle: a roll of 90 degrees uses the sine and cosine of 45.
    const float h = m_fCinematicRoll * AIMath::DEG_TO_RAD_F * 0.5f;
    if (m_pCameraNode)
        m_pCameraNode->setRotation(quaternion(0.0f, 0.0f, std::sin(h), std::cos(h)));
}

// Looking at an actor and following one exclude each other: setting either clears the other, while
// passing null clears just its own pointer.
void CGameCamera::SetCameraTargetActor(CActorBase* actor)
{
    m_pLookAtActor = actor;
    if (actor)
        m_pFollowActor = nullptr;
}

void CGameCamera::SetCameraFollowActor(CActorBase* actor)
{
    m_pFollowActor = actor;
    if (!actor)
        return;
    m_pLookAtActor = nullptr;
    // The offset is measured at the moment of the call, so the camera has to be in its place
    // beforehand.
    if (m_pCameraNode)
        m_vFollowOffset = m_pCameraNode->getPosition() - actor->m_vPos;
}

vector3df CGameCamera::GetCameraCinematicPos() const
{
    return m_pCameraNode ? m_pCameraNode->getPosition() : vector3df();
}

vector3df CGameCamera::GetCameraCinematicTarget() const
{
    return m_pCameraNode ? m_pCameraNode->getTarget() : vector3df();
}

float CGameCamera::GetCameraCinematicRotateZ() const
{
    if (!m_pCameraNode)
        return 0.0f;
    // The engine's matrix is the transpose of the column-vector one: rows and columns are read swapped so that the
    // angle SetCameraCinematicRoateZ gave comes back.
    const irr::core::CMatrix4 m = m_pCameraNode->getRotation().getMatrix();
    const double m00 = m(0, 0), m01 = m(1, 0), m02 = m(2, 0), m10 = m(0, 1), m11 = m(1, 1);
    // Rounding can push the element just past 1, where asin has no result, hence the clamp. When
    // this cosine is nearly 0 the usual pair of elements vanishes and the roll is read from
    // another pair.
    const double c = std::cos(std::asin(m02 > 1.0 ? 1.0 : (m02 < -1.0 ? -1.0 : m02)));
    const double roll = std::fabs(c) > 1e-8 ? std::atan2(m01 / c, m00 / c) : std::atan2(-m10, m11);
    double degrees = roll * RAD_TO_DEG;
    // Angles come back from 0 up to 360, so a roll set as -30 reads as 330.
    if (degrees < 0.0)
        degrees += 360.0;
    return static_cast<float>(degrees);
}

float CGameCamera::HeroFrameTime() const
{
    return m_pHero ? m_pHero->m_fFrameTime : 0.0f;
}

int CGameCamera::CurFlags() const
{
    // No current node reads as no flags set, which lets callers test bits without a null check.
    return m_pCurNode ? m_pCurNode->nFlags : 0;
}
