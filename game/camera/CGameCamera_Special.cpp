// The modes that place the camera node directly: the cart and fly stages and the cinematic player's control.
#include "game/camera/CGameCamera.h"

#include "game/actors/CActorBase.h"
#include "game/actors/ai/AIMath.h"
#include "game/hero/CActor_Hero.h"

#include "engine/scene/ICameraSceneNode.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
}

// Both callers check m_pHero first, because it is dereferenced here without a test.
void CGameCamera::RailRouteStep()
{
    // While the hero stands still, neither the route step nor the back distance is updated, so
    // both keep their last values; the direction and side offset below still update.
    if (m_pHero->m_fSpeed != 0.0f)
    {
        if (HasSegment())
            RouteStepByMovement();
        BackDistanceByFacing(1300.0f, 2600.0f, CAMNODE_SHORT, 2200.0f);
    }
    StickCameraDirToWPDir(0);
    m_fSideOffsetWanted = 0.0f;
    UpdateHeroOffsetInSideView();
}

void CGameCamera::UpdateCamera_Cart()
{
    if (!m_pHero)
        return;
    RailRouteStep();
    const float y0 = m_vRouteProj.Y;
    const float bodyY = m_pHero->IsCurrentJumpLikeState() ? m_pHero->m_fBodyY : m_pHero->m_vPos.Y;
    // Height of the hero above the route point. Below it, both lifts stay at 490; above it, the
    // eye rises faster than the target. For m = 300 the eye lift is 690 and the target lift 640,
    // and at m = 0 both formulas give 490, so there is no jump.
    const float m = bodyY - y0;
    const float eyeLift = m < 0.0f ? 490.0f : m * 2.0f / 3.0f + 490.0f;
    const float targetLift = m < 0.0f ? 490.0f : m * 0.5f + 490.0f;
    vector3df c;
    UpdateCentreBlend(c);
    const float d = m_fBackDistance + 800.0f;
    const vector3df& v = m_vViewDir;
    SetWanted(vector3df(c.X - v.X * d, y0 + eyeLift + 100.0f - v.Y * d, c.Z - v.Z * d),
              vector3df(c.X, y0 + targetLift, c.Z), vector3df(c.X, y0, c.Z));
    // Current and final values are set straight to the wanted ones, so no easing lag remains
    // between them.
    m_vEye = m_vFinalEye = m_vWantedEye;
    m_vTarget = m_vFinalTarget = m_vWantedTarget;
    PlaceNode(m_vWantedEye, m_vWantedTarget);
    SetUpVector(vector3df(0, 1, 0));
}

void CGameCamera::UpdateCamera_Fly()
{
    if (!m_pHero)
        return;
    RailRouteStep();
    const float u = m_pHero->m_fBodyY - m_pHero->m_fFlyHeight + 100.0f;
    const vector3df& foot = m_pHero->m_vFootPos;
    vector3df base;
    // The blend percentage moves the base from the route point (0) to the hero's foot (100); at 25
    // it lies a quarter of the way in X and Z.
    if (m_nBlendPercent >= 100)
        base.set(foot.X, u, foot.Z);
    else if (m_nBlendPercent <= 0)
        base.set(m_vRouteProj.X, u, m_vRouteProj.Z);
    else
    {
        const float p = static_cast<float>(m_nBlendPercent) / 100.0f;
        base.set(m_vRouteProj.X + (foot.X - m_vRouteProj.X) * p, m_vRouteProj.Y,
                 m_vRouteProj.Z + (foot.Z - m_vRouteProj.Z) * p);
    }
    // With m_fBodyY 1000 and m_fFlyHeight 500, u is 600 at either end of the blend, and h = 600 +
    // 400 + 290 = 1290.
    const float h = base.Y + m_pHero->m_fFlyHeight * 4.0f / 5.0f + 290.0f;
    const float d = m_fBackDistance;
    const vector3df& v = m_vViewDir;
    SetWanted(vector3df(base.X - v.X * d, h + 100.0f - v.Y * d, base.Z - v.Z * d), vector3df(base.X, h, base.Z), base);
    m_vEye = m_vFinalEye = m_vWantedEye;
    m_vTarget = m_vFinalTarget = m_vWantedTarget;
    PlaceNode(m_vWantedEye, m_vWantedTarget);
    SetUpVector(vector3df(0, 1, 0));
}

void CGameCamera::UpdateCamera_Cinematic()
{
    GetFarClipWP();
    if (!m_pCameraNode)
        return;
    const float* s = m_pCinematicSpeed;
    // A paused cinematic may still apply its speeds to position and target, but then skips the
    // roll and the actor tracking below.
    const bool stepOnly = m_bCinematicPaused && m_bCinematicMove && s;
    if (m_bCinematicPaused && !stepOnly)
        return;
    if (s)
    {
        const vector3df pos = m_pCameraNode->getPosition() + vector3df(s[0], s[1], s[2]) + m_vShakeOffset;
        const vector3df target = m_pCameraNode->getTarget() + vector3df(s[3], s[4], s[5]) + m_vShakeOffset;
        PlaceNode(pos, target);
        if (!stepOnly)
        {
            // The roll is kept as a float: fractional steps add up instead of rounding away each frame.
            m_fCinematicRoll += s[6];
            // A quaternion takes half the angle: a 90 degree roll gives sin and cos of 45 degrees
            // about Z.
            const float h = m_fCinematicRoll * AIMath::DEG_TO_RAD_F * 0.5f;
            m_pCameraNode->setRotation(irr::core::quaternion(0.0f, 0.0f, std::sin(h), std::cos(h)));
        }
    }
    if (stepOnly)
        return;
    // Runs after the speeds, so a followed actor overrides the placement they made. The look-at
    // actor counts only when none is followed, and replaces just the target.
    if (m_pFollowActor)
        PlaceNode(m_pFollowActor->m_vPos + m_vFollowOffset, m_pFollowActor->m_vPos);
    else if (m_pLookAtActor)
        m_pCameraNode->setTarget(m_pLookAtActor->m_vPos);
}
