// The follow modes: the camera stands behind the hero on the route (normal, side view, reverse view, balance,
// battle zone, circle, hold mirror) and hands its wanted eye and target to the smoothing.
#include "game/camera/CGameCamera.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/CActor_Mechanisms.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
// HeroFrameTime() is divided by this unit, so an APPROACH_STEP of 50 belongs to one full unit. A
// frame time of 33.3 gives half of it, a step of 25.
const float FRAME_UNIT_MS = 66.666664f;
const float APPROACH_STEP = 50.0f;

// Angles are 16 bits to the full turn: 0x4000 is a quarter and 0x8000 a half. Both are masked
// first because the hero's fields may hold values outside that range. The callers take the result
// as signed, so 0 means the hero faces along the camera's view.
int FacingDifference(const CActor_Hero* hero)
{
    return CVectorHelper::DegreeDiff(hero->m_nFacing & 0xFFFF, hero->m_nCameraYaw & 0xFFFF);
}

// The flag reads against its name: a nonzero Disabled means the zone is on. A null node or a node
// without a way point counts as off, which makes the circle and battle zone modes fall back to
// another mode.
bool IsActivated(const _CameraWayPointNode* node)
{
    // The way point's script switch: method 0 with argument 0 turns its zone on.
    return node && node->pWayPoint && node->pWayPoint->m_Record.Disabled != 0;
}
} // namespace

// Projects the frame's movement onto the segment direction in the ground plane, so height changes
// from jumps and slopes do not count. No movement gives 0 and goes to FindNextWP. Either call also
// refreshes m_vSegDir and m_nSegmentYaw.
void CGameCamera::RouteStepByMovement()
{
    const vector3df m = m_pHero->m_vPos - m_pHero->m_vPrevPos;
    if (m.X * m_vSegDir.X + m.Z * m_vSegDir.Z < 0.0f)
        FindPrevWP();
    else
        FindNextWP();
}

// Moves the back distance toward the wanted one at a pace tied to the frame time. With needSpeed a
// hero slower than 10 leaves it alone; callers pass false where the distance must also change
// while he stands.
void CGameCamera::Approach(float wanted, bool needSpeed)
{
    if (needSpeed && m_pHero->m_fSpeed < 10.0f)
        return;
    const float step = HeroFrameTime() / FRAME_UNIT_MS * APPROACH_STEP;
    // A frame without elapsed time leaves the distance as it is.
    if (step <= 0.0f)
        return;
    m_fBackDistance = StepToward(m_fBackDistance, wanted, step);
}

// The back distance by how the hero faces the camera: along the view (near, or shortValue / 2200 on the look-ahead
// node's flags), facing it (far), across it (unchanged). Speed below 10 changes nothing.
void CGameCamera::BackDistanceByFacing(float nearValue, float farValue, int shortFlags, float shortValue)
{
    if (m_pHero->m_fSpeed < 10.0f)
        return;
    // m_pSideNode marks a change between side view and ordinary nodes within the look-ahead. It
    // was set by the previous StickCameraDirToWPDir, since the callers turn the camera after this
    // method. 1700 is the distance SetCameraModeByCurrentNode gives the side view.
    if (m_pSideNode)
    {
        Approach(1700.0f);
        return;
    }
    const int n = m_pAheadNode ? m_pAheadNode->nFlags : 0;
    // With 32768 as half a turn, 8999 is about 49 degrees. The other limit is its mirror, 32768 -
    // 8999 = 23769, so the cones for walking away from the camera and toward it are equally wide.
    const int d = std::abs(FacingDifference(m_pHero));
    if (d <= 8999)
    {
        // KEEP_HEIGHT and FAR win over the caller's own flags. A caller passing 0 as shortFlags,
        // such as the reverse view, switches the shortValue branch off.
        if (n & (CAMNODE_KEEP_HEIGHT | CAMNODE_FAR))
            Approach(2200.0f);
        else if (n & shortFlags)
            Approach(shortValue);
        else
            Approach(nearValue);
    }
    else if (d > 23768)
        Approach(farValue);
}

// Turns the hero's height over the route into lifts for eye and target. It needs the m_vRouteProj
// of this frame, so it has to run after StickCameraDirToWPDir or, in the circle, after the
// projection is set by hand.
void CGameCamera::HeightLifts(float& eyeLift, float& targetLift) const
{
    const float y0 = m_vRouteProj.Y;
    const bool jumping = m_pHero->IsCurrentJumpLikeState();
    const float bodyY = jumping ? m_pHero->m_fBodyY : m_pHero->m_vPos.Y;
    float h = 0.0f;
    eyeLift = targetLift = 0.0f;
    // Ground at most 20 below the route, or above it: the body's height counts in full, even when
    // negative. Over deeper ground a jump counts only while the body is above the route, and
    // standing on an actor counts as well. In the remaining cases both lifts stay 0, so the camera
    // does not sink with the hero.
    if (m_pHero->m_vGroundPoint.Y >= y0 - 20.0f)
        h = bodyY - y0;
    else if (jumping)
    {
        h = m_pHero->m_fBodyY - y0;
        if (h < 0.0f)
            return;
    }
    else if (m_pHero->m_pStandActor)
        h = m_pHero->m_vPos.Y - y0;
    else
        return;
    // The eye rises more than the target, so the view tips downward as the hero climbs: a height
    // of 300 lifts the eye by 200 and the target by 150.
    eyeLift = h * 2.0f / 3.0f;
    targetLift = h * 0.5f;
}

// Moves the percentage by up to 10 per call, stopping exactly at the wanted one, then mixes the
// two centres: 0 is the route projection and 100 the hero's ground point. At 30, a route X of 0
// and a ground X of 400 give 120. The height stays that of the route.
void CGameCamera::UpdateCentreBlend(vector3df& centre)
{
    if (m_nBlendPercent < m_nBlendPercentWanted)
        m_nBlendPercent = m_nBlendPercent + 10 > m_nBlendPercentWanted ? m_nBlendPercentWanted : m_nBlendPercent + 10;
    else if (m_nBlendPercent > m_nBlendPercentWanted)
        m_nBlendPercent = m_nBlendPercent - 10 < m_nBlendPercentWanted ? m_nBlendPercentWanted : m_nBlendPercent - 10;
    const vector3df& g = m_pHero->m_vGroundPoint;
    const float p = static_cast<float>(m_nBlendPercent) / 100.0f;
    centre.set(m_vRouteProj.X + (g.X - m_vRouteProj.X) * p, m_vRouteProj.Y,
               m_vRouteProj.Z + (g.Z - m_vRouteProj.Z) * p);
}

// Callers set m_fSideOffsetWanted first. The offset moves 30 per call, so a mode that wants 0 lets
// an offset left by the side view run out instead of jumping. It lies across the current view,
// which is why the view direction must be up to date.
void CGameCamera::UpdateHeroOffsetInSideView()
{
    m_fSideOffset = StepToward(m_fSideOffset, m_fSideOffsetWanted, 30.0f);
    if (m_fSideOffset == 0.0f)
    {
        m_vSideOffset = vector3df();
        return;
    }
    vector3df across(-m_vViewDir.Z, 0.0f, m_vViewDir.X);
    across.normalize();
    m_vSideOffset = across * m_fSideOffset;
}

// Eye, target and pivot get the same offset, so shaking and the side offset shift the picture
// without turning it. HoldWantedEye comes last because it works on the finished values.
void CGameCamera::SetWanted(const vector3df& eye, const vector3df& target, const vector3df& pivot)
{
    const vector3df offsets = m_vShakeOffset + m_vSideOffset;
    m_vWantedEye = eye + offsets;
    m_vWantedTarget = target + offsets;
    m_vPivot = pivot + offsets;
    HoldWantedEye();
}

void CGameCamera::UpdateCamera_Normal()
{
    if (!m_pHero)
        return;
    const float speed = m_pHero->m_fSpeed;
    if (HasSegment())
    {
        // In state 21 the way along the route comes from m_bForward instead of the measured
        // movement. State 37 is still tested by movement, even at speed 0.
        if (m_pHero->m_nState == 21)
            m_pHero->m_bForward ? FindNextWP() : FindPrevWP();
        else if (m_pHero->m_nState == 37 || speed != 0.0f)
            RouteStepByMovement();
    }
    // Uses the look-ahead node and side node left by the previous frame. The next call replaces
    // them, and also sets the projection that HeightLifts and the centre blend need.
    BackDistanceByFacing(1300.0f, (CurFlags() & CAMNODE_KEEP_NEAR) ? 1300.0f : 2600.0f, CAMNODE_SHORT, 1900.0f);
    StickCameraDirToWPDir(0);
    float e = 0.0f, g = 0.0f;
    HeightLifts(e, g);
    m_fSideOffsetWanted = 0.0f;
    UpdateHeroOffsetInSideView();
    vector3df c;
    UpdateCentreBlend(c);
    const bool companion = m_pHero->m_bCompanion != 0;
    // The eye is 790 above the route either way, 690 + 100 or 490 + 300. With a companion just the
    // target is 200 higher, which flattens the view.
    const float l = companion ? 690.0f : 490.0f;
    const float k = companion ? 100.0f : 300.0f;
    const float d = m_fBackDistance;
    const vector3df& v = m_vViewDir;
    const float y0 = m_vRouteProj.Y;
    SetWanted(vector3df(c.X - v.X * d, y0 + e + l + k - v.Y * d, c.Z - v.Z * d), vector3df(c.X, y0 + l + g, c.Z),
              vector3df(c.X, y0, c.Z));
    // Takes out any roll left by the balance camera.
    SetUpVector(vector3df(0, 1, 0));
    InterpolateEyePositionToTarget(0, 0);
}

void CGameCamera::UpdateCamera_SideView()
{
    if (!m_pHero)
        return;
    // Measures how far the hero's facing is from straight across the segment. The fold makes both
    // sides equal: a difference of 0x7000 becomes 0x1000. So 0 is straight across and 0x4000 is
    // along the route.
    int a = std::abs(CVectorHelper::DegreeDiff(m_pHero->m_nFacing & 0xFFFF, (m_nSegmentYaw + 0x4000) & 0xFFFF));
    if (a > 0x4000)
        a = 0x8000 - a;
    float s = 0.0f;
    bool stepped = false;
    if (HasSegment())
    {
        const int state = m_pHero->m_nState;
        if (state == 37 || state == 21)
        {
            stepped = true;
            s = m_pHero->m_bForward ? 300.0f : -300.0f;
            m_pHero->m_bForward ? FindNextWP() : FindPrevWP();
        }
        else if (std::fabs(m_pHero->m_fSpeed) > 2.0f)
        {
            // The same movement test as in RouteStepByMovement, but here its sign also picks the
            // side toward which the picture is shifted.
            stepped = true;
            const vector3df m = m_pHero->m_vPos - m_pHero->m_vPrevPos;
            if (m.X * m_vSegDir.X + m.Z * m_vSegDir.Z < 0.0f)
            {
                s = -300.0f;
                FindPrevWP();
            }
            else
            {
                s = 300.0f;
                FindNextWP();
            }
        }
    }
    // The shift is renewed while the hero moves and faces more than about 1.6 degrees off straight
    // across. Standing still keeps the last one. The next test comes afterwards so that it can
    // cancel the shift before the side view ends.
    if (stepped && a > 300)
        m_fSideOffsetWanted = s;
    if (!m_pNextNode || !(m_pNextNode->nFlags & CAMNODE_SIDEVIEW))
        m_fSideOffsetWanted = 0.0f;

    // Facing is compared as an absolute angle here, not against the camera yaw. The range 23769 to
    // 41767 is centred on half a turn, 32768.
    if (m_pHero->m_fSpeed >= 10.0f)
    {
        const int facing = m_pHero->m_nFacing & 0xFFFF;
        if (m_pAheadNode && (m_pAheadNode->nFlags & CAMNODE_SHORT))
            Approach(2200.0f);
        else if (facing <= 8999 || (facing >= 23769 && facing <= 23769 + 17998))
            Approach(1700.0f);
    }
    if (m_pHero->m_nState == 21)
        Approach(2200.0f, false);

    StickCameraDirToWPDir(0);
    float e = 0.0f, g = 0.0f;
    HeightLifts(e, g);
    UpdateHeroOffsetInSideView();
    FollowGroundPoint(e, g);
}

// X and Z follow the hero's ground point while the height comes from the route, so uneven ground
// moves the camera through the two lifts alone. With a level view and a distance of 1700 the eye
// is 1700 behind and 790 up, looking at a point 490 up.
void CGameCamera::FollowGroundPoint(float eyeLift, float targetLift)
{
    const vector3df& gp = m_pHero->m_vGroundPoint;
    const vector3df& v = m_vViewDir;
    const float d = m_fBackDistance;
    const float y0 = m_vRouteProj.Y;
    SetWanted(vector3df(gp.X - v.X * d, y0 + eyeLift + 490.0f + 300.0f - v.Y * d, gp.Z - v.Z * d),
              vector3df(gp.X, y0 + targetLift + 490.0f, gp.Z), vector3df(gp.X, y0, gp.Z));
    InterpolateEyePositionToTarget(0, 0);
}

void CGameCamera::UpdateCamera_ReverseView()
{
    if (!m_pHero)
        return;
    if (m_pHero->m_fSpeed != 0.0f)
    {
        if (HasSegment())
            RouteStepByMovement();
        if (m_pHero->m_fSpeed >= 10.0f)
        {
            // The route step checks the mode when it changes nodes; this also checks it while the
            // hero stays within one segment. A changed mode already applies to the
            // StickCameraDirToWPDir below.
            CheckNeedChangeCameraMode();
            BackDistanceByFacing(2600.0f, 2600.0f, 0, 0.0f);
        }
    }
    StickCameraDirToWPDir(0);
    float e = 0.0f, g = 0.0f;
    HeightLifts(e, g);
    m_fSideOffsetWanted = 0.0f;
    UpdateHeroOffsetInSideView();
    FollowGroundPoint(e, g);
}

void CGameCamera::UpdateCamera_Balance()
{
    if (!m_pHero)
        return;
    if (HasSegment())
        m_pHero->m_bForward ? FindNextWP() : FindPrevWP();
    CheckNeedChangeCameraMode();
    // Unlike Approach, this moves 50 per call whatever the frame time.
    if (m_pSideNode)
        m_fBackDistance = StepToward(m_fBackDistance, 1700.0f, 50.0f);
    else
    {
        const int f = FacingDifference(m_pHero);
        const int n = m_pAheadNode ? m_pAheadNode->nFlags : 0;
        if (f >= -8999 && f <= 8999)
            Approach((n & (CAMNODE_KEEP_HEIGHT | CAMNODE_FAR)) ? 2200.0f : 1300.0f, false);
        else if (std::abs(f) >= 23769)
            Approach(2600.0f, false);
    }
    StickCameraDirToWPDir(0);
    // The picture rolls with a sixth of the hero's lean, about the view direction.
    const double angle = m_pHero->m_nLean * 3.14159265358979323846 / 32768.0 / 6.0;
    // A lean of 8192, an eighth of a turn or 45 degrees, rolls the picture by 7.5 degrees. The
    // axis must have length 1 for the rotation below.
    vector3df axis = m_vViewDir;
    axis.normalize();
    const vector3df up0(0, 300, 0);
    const float c = static_cast<float>(std::cos(angle));
    const float s = static_cast<float>(std::sin(angle));
    // Rotates the 300 long up vector about the view axis. The result serves twice: as the eye's
    // offset above the 490 line, which is 790 up without lean, and normalized as the camera's up
    // vector.
    const vector3df u = up0 * c + axis.crossProduct(up0) * s + axis * (axis.dotProduct(up0) * (1.0f - c));
    m_fSideOffsetWanted = 0.0f;
    UpdateHeroOffsetInSideView();
    const vector3df& gp = m_pHero->m_vGroundPoint;
    const vector3df& v = m_vViewDir;
    const float d = m_fBackDistance;
    const float y0 = m_vRouteProj.Y;
    SetWanted(vector3df(gp.X + u.X - v.X * d, y0 + 490.0f + u.Y - v.Y * d, gp.Z + u.Z - v.Z * d),
              vector3df(gp.X, y0 + 490.0f, gp.Z), vector3df(gp.X, y0, gp.Z));
    InterpolateEyePositionToTarget(0, 0);
    vector3df up = u;
    up.normalize();
    SetUpVector(up);
}

void CGameCamera::UpdateCamera_Circle()
{
    if (!m_pHero)
        return;
    // The zone was turned off: the mode changes and the new mode's update runs in the same call,
    // so this frame still gets a wanted eye and target.
    if (!IsActivated(m_pCurNode))
    {
        if (m_pNextNode && (m_pNextNode->nFlags & CAMNODE_REVERSE))
        {
            SwitchMode(CAMERAMODE_REVERSEVIEW);
            UpdateCamera_ReverseView();
        }
        else
        {
            SwitchMode(CAMERAMODE_NORMAL);
            UpdateCamera_Normal();
        }
        return;
    }
    // Without a boss the normal update runs each frame while the mode itself stays. The flag keeps
    // the warning to one line.
    if (!m_pTargetActor)
    {
        if (!m_bBossMissingLogged)
            irr::os::Printer::log("circle camera: the stage has no boss to circle, normal camera instead",
                                  irr::ELL_WARNING);
        m_bBossMissingLogged = 1;
        UpdateCamera_Normal();
        return;
    }
    const CBoss_Dragon* dragon = dynamic_cast<const CBoss_Dragon*>(m_pTargetActor);
    const bool phase1 = dragon && dragon->m_nPhase == 1;
    Approach(phase1 ? 2600.0f : 1700.0f, false);
    // The current way point is the centre of the circle. The view runs from the hero to it, so the
    // eye stands behind the hero on the outer side and swings round as he does.
    // StickCameraDirToWPDir is not used, so projection, look-ahead node, directions and yaws are
    // set here, without a limit on the turn.
    _CameraWayPointNode* a = m_pCurNode;
    m_vRouteProj = a->vPos;
    m_fLookAhead = 2500.0f;
    m_pAheadNode = a;
    m_vLookDir = a->vPos - m_pHero->m_vPos;
    m_vLookDir.normalize();
    GetFarClipWP();
    m_vViewDir = m_vLookDir;
    m_vSegDir = m_vLookDir;
    m_nSegmentYaw = m_nViewYaw = CVectorHelper::DegreeFromCoordinate(m_vLookDir.X, m_vLookDir.Z);
    float e = 0.0f, g = 0.0f;
    HeightLifts(e, g);
    m_fSideOffsetWanted = 0.0f;
    UpdateHeroOffsetInSideView();
    vector3df c;
    UpdateCentreBlend(c);
    const float l = m_pHero->m_bCompanion ? 690.0f : 490.0f;
    const float y0 = m_vRouteProj.Y;
    const vector3df& v = m_vViewDir;
    const float d = m_fBackDistance;
    const vector3df boss = m_pTargetActor->m_vPos;
    // In the dragon's phase 1 the camera looks midway between hero and boss, in the other cases at
    // the hero's centre.
    const vector3df target =
        phase1 ? vector3df((c.X + boss.X) / 2.0f, y0 + l + g, (c.Z + boss.Z) / 2.0f) : vector3df(c.X, y0 + l + g, c.Z);
    SetWanted(vector3df(c.X - v.X * d, y0 + e + l - v.Y * d, c.Z - v.Z * d), target, vector3df(c.X, y0, c.Z));
    SetUpVector(vector3df(0, 1, 0));
    InterpolateEyePositionToTarget(0, 0);
}

void CGameCamera::UpdateCamera_BattleZone()
{
    if (!m_pHero)
        return;
    if (!IsActivated(m_pCurNode))
    {
        SwitchMode(CAMERAMODE_NORMAL);
        UpdateCamera_Normal();
        return;
    }
    if (!m_pTargetActor)
    {
        if (!m_bBossMissingLogged)
            irr::os::Printer::log("battle camera: the stage has no boss, normal camera instead", irr::ELL_WARNING);
        m_bBossMissingLogged = 1;
        UpdateCamera_Normal();
        return;
    }
    const vector3df boss = m_pTargetActor->m_vPos;
    const vector3df hero = m_pHero->m_vPos;
    // The distance on the ground between hero and boss becomes the wanted back distance, but at
    // least 1200: 3000 apart asks for 3000, 500 apart for 1200. It moves by 200 per call.
    const float apart = std::sqrt((boss.X - hero.X) * (boss.X - hero.X) + (boss.Z - hero.Z) * (boss.Z - hero.Z));
    const float h = apart > 1200.0f ? apart : 1200.0f;
    m_fBackDistance = StepToward(m_fBackDistance, h, 200.0f);
    // In this mode the call puts m_vRouteProj on the current way point, so y0 below is that
    // point's height.
    StickCameraDirToWPDir(0);
    m_fSideOffsetWanted = 0.0f;
    UpdateHeroOffsetInSideView();
    const vector3df mid((hero.X + boss.X) / 2.0f, 0.0f, (hero.Z + boss.Z) / 2.0f);
    const float y0 = m_vRouteProj.Y;
    const float bodyY = m_pHero->IsCurrentJumpLikeState() ? m_pHero->m_fBodyY : hero.Y;
    const float hh = bodyY - y0;
    const vector3df& v = m_vViewDir;
    const vector3df target(mid.X, y0 + hh * 0.5f + 490.0f, mid.Z);
    const float eyeY = y0 + hh * 2.0f / 3.0f + 490.0f + 300.0f;
    // For type 212 the eye moves with the middle between the two and stands 800 farther back. For
    // other types it is placed from the current way point, and just the target follows the middle.
    if (m_pTargetActor->m_nType == 212)
    {
        const float d = m_fBackDistance + 800.0f;
        SetWanted(vector3df(mid.X - v.X * d, eyeY - v.Y * d, mid.Z - v.Z * d), target, vector3df(mid.X, y0, mid.Z));
    }
    else
    {
        const float d = m_fBackDistance;
        const vector3df& a = m_pCurNode->vPos;
        SetWanted(vector3df(a.X - v.X * d, eyeY - v.Y * d, a.Z - v.Z * d), target, vector3df(mid.X, y0, mid.Z));
    }
    InterpolateEyePositionToTarget(1, 0);
}

void CGameCamera::UpdataCamera_HoldMirror()
{
    if (!m_pHero)
        return;
    const CActor_LaserAid* mirror = dynamic_cast<const CActor_LaserAid*>(m_pHero->m_pHoldActor);
    // Both the state and a held CActor_LaserAid are needed. State 32 without a mirror also sets
    // m_bMirrorLost before the camera goes back.
    if (m_pHero->m_nState != 32 || !mirror)
    {
        if (m_pHero->m_nState == 32)
        {
            irr::os::Printer::log("mirror camera: the hero holds no mirror, the camera goes back", irr::ELL_WARNING);
            m_bMirrorLost = 1;
        }
        ReturnFromHoldMirror();
        return;
    }
    // The view starts from the mirror's normal in each call, so the StickCameraDirToWPDir below
    // can turn it by no more than one small step. That call is still needed for the route
    // projection and the view yaw.
    m_vViewDir = mirror->m_vNormal;
    m_vViewDir.normalize();
    m_fBackDistance = 800.0f;
    StickCameraDirToWPDir(0);
    m_fSideOffsetWanted = 0.0f;
    UpdateHeroOffsetInSideView();
    const vector3df& gp = m_pHero->m_vGroundPoint;
    const vector3df& v = m_vViewDir;
    const float y0 = m_vRouteProj.Y;
    SetWanted(vector3df(gp.X - v.X * 800.0f, y0 + 490.0f + 300.0f - v.Y * 800.0f, gp.Z - v.Z * 800.0f),
              vector3df(gp.X, y0 + 490.0f + 150.0f, gp.Z), vector3df(gp.X, y0 + 150.0f, gp.Z));
    InterpolateEyePositionToTarget(0, 0);
}

void CGameCamera::ReturnFromHoldMirror()
{
    m_fBackDistance = 1300.0f;
    // If the stored mode is the mirror mode itself, going back to it would hold the camera here,
    // so the normal mode is taken.
    const int back = m_nPrevMode == CAMERAMODE_HOLDMIRROR ? CAMERAMODE_NORMAL : m_nPrevMode;
    m_nMode = back;
    m_nPrevMode = CAMERAMODE_HOLDMIRROR;
    LookUpTargetActor(back);
    // Both percentages are set to 100, so the picture is centred on the hero at once instead of
    // blending there.
    if (back == CAMERAMODE_NORMAL)
        m_nBlendPercent = m_nBlendPercentWanted = 100;
    m_nModeStep = 0;
    UpdateCamera();
    // Snaps the view to the look direction. Without it the view would turn back slowly from the
    // mirror's normal.
    StickCameraDirToWPDir(1);
}
