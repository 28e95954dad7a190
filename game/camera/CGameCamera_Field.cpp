// The follow modes' hold on the fenced ground: every route places the eye a fixed distance behind the hero, which by
// a fence he faces would put it out over the ledge, looking in through the rails. The eye comes in across the ground
// on its own heading instead, so the pad's directions (which follow the camera's heading) stay as they were; and it
// rises over the hero while something stands between them.
#include "game/camera/CGameCamera.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CBackGround.h"
#include "game/props/CActor_Prop.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"

#include <algorithm>
#include <cmath>

using irr::core::vector3df;

bool CGameCamera::EyeField(float& minX, float& minZ, float& maxX, float& maxZ) const
{
    const CM3DXPhysics* world = m_pBackGround ? m_pBackGround->m_pPhysics : nullptr;
    if (!world || !world->GetGroundBounds(minX, minZ, maxX, maxZ))
        return false;
    minX -= FIELD_REACH;
    maxX += FIELD_REACH;
    minZ -= FIELD_REACH;
    maxZ += FIELD_REACH;
    return true;
}

void CGameCamera::KeepInField(vector3df& eye) const
{
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    if (!EyeField(x0, z0, x1, z1))
        return;
    eye.X = std::clamp(eye.X, x0, x1);
    eye.Z = std::clamp(eye.Z, z0, z1);
}

void CGameCamera::KeepWantedEyeInField()
{
    m_bEyePulled = 0;
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    if (!m_pHero || !EyeField(x0, z0, x1, z1))
        return;
    vector3df& eye = m_vWantedEye;
    if (eye.X >= x0 && eye.X <= x1 && eye.Z >= z0 && eye.Z <= z1)
        return;
    // What the eye comes in toward: the wanted target, held over the field (the hero always is).
    const vector3df anchor(std::clamp(m_vWantedTarget.X, x0, x1), m_vWantedTarget.Y,
                           std::clamp(m_vWantedTarget.Z, z0, z1));
    const vector3df d = eye - anchor;
    // The share of the look kept: the most that leaves the eye over the field.
    float keep = 1.0f;
    if (eye.X < x0)
        keep = std::min(keep, (x0 - anchor.X) / d.X);
    else if (eye.X > x1)
        keep = std::min(keep, (x1 - anchor.X) / d.X);
    if (eye.Z < z0)
        keep = std::min(keep, (z0 - anchor.Z) / d.Z);
    else if (eye.Z > z1)
        keep = std::min(keep, (z1 - anchor.Z) / d.Z);
    const float length = d.getLength();
    keep = std::clamp(keep, length > NEAREST_EYE ? NEAREST_EYE / length : 1.0f, 1.0f);
    // It keeps its height: coming in, it looks down on the hero more steeply rather than dropping to his level,
    // which would lift the horizon into the picture.
    eye.set(anchor.X + d.X * keep, eye.Y, anchor.Z + d.Z * keep);
    // Held off the target, an eye in a narrow corner may still stand past the field: it keeps to it.
    KeepInField(eye);
    m_bEyePulled = 1;
    // Brought in, the eye looks down on the hero more steeply than its target allows for: the look turns toward
    // him until he stands well inside the picture.
    m_vWantedTarget = anchor;
    AimAtHero(eye, m_vWantedTarget);
}

vector3df CGameCamera::HeroMiddle() const
{
    const bool flying = m_nMode == CAMERAMODE_FLY || m_pHero->IsCurrentJumpLikeState();
    const vector3df& at = m_pHero->m_vPos;
    return vector3df(at.X, (flying ? m_pHero->m_fBodyY : at.Y) + HERO_MIDDLE, at.Z);
}

bool CGameCamera::StandsInSight(const vector3df& eye, const vector3df& middle) const
{
    // The stage's fixed shapes and the props' solid ones: an enemy at his side is fought in view, not looked over.
    const _M3DXIntersect_Segment seg(eye, middle);
    for (const CM3DXPhysicsGeom* geom : m_pBackGround->m_pPhysics->m_Geoms)
    {
        const CActorBase* owner = geom->m_pOwner;
        if (geom->m_nType == 7 || !(geom->GetMask() & SIGHT_BLOCK_MASK) ||
            (owner && (!owner->IsActivate() || !dynamic_cast<const CActor_Prop*>(owner))))
            continue;
        float t = -1.0f;
        _M3DXIntersect_Info info;
        if (geom->IsIntersectSegment(seg, t, &info))
            return true;
    }
    return false;
}

void CGameCamera::KeepHeroInSight()
{
    const CM3DXPhysics* world = m_pBackGround ? m_pBackGround->m_pPhysics : nullptr;
    // A ride's own body holds its rider: the rail modes and the companion ride keep their places.
    if (!m_pHero || !world || m_nMode == CAMERAMODE_CART || m_nMode == CAMERAMODE_FLY || m_pHero->m_bCompanion)
    {
        m_fSightBlend = 0.0f;
        return;
    }
    const vector3df middle = HeroMiddle();
    // Straight over the hero: nothing beside him hides him from there.
    const vector3df over = middle + vector3df(0.0f, SIGHT_OVER_RISE, 0.0f);
    const auto eyeAt = [&](float blend) { return m_vWantedEye + (over - m_vWantedEye) * blend; };
    const auto hidden = [&](float blend)
    {
        // His middle and his body's sides across the look: a line that only grazes what stands beside him counts.
        const vector3df from = eyeAt(blend);
        vector3df side(from.Z - middle.Z, 0.0f, middle.X - from.X);
        if (side.getLength() > 1.0f)
            side *= HERO_HALF_WIDTH / side.getLength();
        for (const vector3df& to : {middle, middle + side, middle - side})
        {
            _M3DXIntersect_Info info;
            if (world->_IntersectGroundTestLine(from, to, 0, 0, nullptr, &info) || StandsInSight(from, to))
                return true;
        }
        return false;
    };
    // Toward that place while the ground, a wall or a prop stands between the eye and him; back, more slowly, while the
    // eye nearer its route's place sees him too.
    if (hidden(m_fSightBlend))
        m_fSightBlend = std::min(m_fSightBlend + SIGHT_STEP, 1.0f);
    else if (m_fSightBlend > 0.0f && !hidden(std::max(m_fSightBlend - SIGHT_STEP, 0.0f)))
        m_fSightBlend = std::max(m_fSightBlend - SIGHT_STEP / 2.0f, 0.0f);
    if (m_fSightBlend <= 0.0f)
        return;
    m_vWantedEye = eyeAt(m_fSightBlend);
    m_bEyePulled = 1;
    AimAtHero(m_vWantedEye, m_vWantedTarget);
}

void CGameCamera::AimAtHero(const vector3df& eye, vector3df& target) const
{
    const vector3df middle = HeroMiddle();
    vector3df look = target - eye;
    const float reach = look.getLength();
    vector3df toHero = middle - eye;
    if (reach < 1.0f || toHero.getLength() < 1.0f)
        return;
    look /= reach;
    toHero.normalize();
    const float cosine = look.dotProduct(toHero);
    if (cosine >= std::cos(HERO_LOOK_ANGLE))
        return;
    vector3df aside = look - toHero * cosine;
    if (aside.getLength() < 1e-4f)
        aside = vector3df(0, 1, 0).crossProduct(toHero);
    aside.normalize();
    target = eye + (toHero * std::cos(HERO_LOOK_ANGLE) + aside * std::sin(HERO_LOOK_ANGLE)) * reach;
}
