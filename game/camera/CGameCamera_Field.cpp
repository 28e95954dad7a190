// The follow modes' eye on its boom. Every mode places the eye some way behind and above the hero; by a fence, a
// wall, a prop or in a pit that place may lie beyond the fence, inside something solid or out of his sight. The eye
// stays on the line from the hero's middle toward the mode's place, so the picture's heading (and the pad's
// directions, which follow it) stays the route's: it is swept back from him and stopped short of what is solid,
// and while something still hides him the line rises, never steeper than EYE_STEEPEST, never nearer than
// EYE_NEAREST.
#include "game/camera/CGameCamera.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/props/CActor_Prop.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"

#include "engine/core/line3d.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>

using irr::core::vector3df;

namespace
{
const vector3df UP(0.0f, 1.0f, 0.0f);

//! The unit horizontal part of v; fallback when v stands (nearly) straight up or down.
vector3df Flat(const vector3df& v, const vector3df& fallback)
{
    vector3df f(v.X, 0.0f, v.Z);
    const float length = f.getLength();
    return length > 1e-3f ? f / length : fallback;
}

//! v turned about the unit axis by angle (radians, right-handed).
vector3df TurnAbout(const vector3df& v, const vector3df& axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + axis.crossProduct(v) * s + axis * (axis.dotProduct(v) * (1.0f - c));
}
} // namespace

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

vector3df CGameCamera::HeroMiddle() const
{
    // Where his body is drawn: up with it in a jump or a flight.
    return m_pHero->GetBodyPosition() + vector3df(0.0f, HERO_MIDDLE, 0.0f);
}

vector3df CGameCamera::Heading() const
{
    return Flat(m_vViewDir, vector3df(0.0f, 0.0f, 1.0f));
}

float CGameCamera::BoomReach(const vector3df& from, const vector3df& dir, float length, bool props, float margin,
                             bool edge) const
{
    const CM3DXPhysics* world = m_pBackGround->m_pPhysics;
    float reach = length + margin;
    // The field's edge, unless the hero himself stands past it.
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    const bool field = EyeField(x0, z0, x1, z1);
    if (edge && field && from.X >= x0 && from.X <= x1 && from.Z >= z0 && from.Z <= z1)
    {
        if (dir.X < -1e-6f)
            reach = std::min(reach, (x0 - from.X) / dir.X + margin);
        else if (dir.X > 1e-6f)
            reach = std::min(reach, (x1 - from.X) / dir.X + margin);
        if (dir.Z < -1e-6f)
            reach = std::min(reach, (z0 - from.Z) / dir.Z + margin);
        else if (dir.Z > 1e-6f)
            reach = std::min(reach, (z1 - from.Z) / dir.Z + margin);
    }
    // The stage's surfaces (either side), its fixed shapes and, with props, the props' solid shapes; the nearest
    // crossing of each (a shape reports any of its crossings, so the line is shortened and tried again). The border
    // walls are not drawn (the ground runs on to the fence past them): the field's edge stands for them.
    const auto borderWall = [&](const vector3df& at, const vector3df& normal)
    {
        return field && std::fabs(normal.Y) < 0.5f &&
               (at.X < x0 + FIELD_REACH + 2.0f || at.X > x1 - FIELD_REACH - 2.0f || at.Z < z0 + FIELD_REACH + 2.0f ||
                at.Z > z1 - FIELD_REACH - 2.0f);
    };
    for (const CM3DXPhysicsGeom* geom : world->m_Geoms)
    {
        const CActorBase* owner = geom->m_pOwner;
        const bool mesh = geom->m_nType == 7;
        // A shape round the start (a barrel he bounces on) is his own ground, not a wall.
        if (!mesh && (!(geom->GetMask() & SIGHT_BLOCK_MASK) ||
                      (owner && (!props || !owner->IsActivate() || !dynamic_cast<const CActor_Prop*>(owner))) ||
                      geom->IsPointInThis(from)))
            continue;
        float end = reach;
        for (int tries = 0; tries < 4 && end > 1.0f; ++tries)
        {
            const _M3DXIntersect_Segment seg(from, from + dir * end);
            float t = -1.0f;
            _M3DXIntersect_Info info;
            if (!geom->IsIntersectSegment(seg, t, &info) || t < 0.0f || t >= end)
                break;
            end = t;
            if (!mesh || !borderWall(from + dir * t, info.m_vMeshNormal))
                reach = std::min(reach, t);
        }
    }
    return std::clamp(reach - margin, 0.0f, length);
}

vector3df CGameCamera::SweptEye(const vector3df& middle, const vector3df& eye, bool props) const
{
    // From over his head: what stands low behind him (a barrel at his back, a step) is looked over.
    const vector3df pivot = middle + UP * BoomReach(middle, UP, PIVOT_RISE, props);
    vector3df boom = eye - pivot;
    const float length = boom.getLength();
    if (length < 1.0f)
        return pivot;
    boom /= length;
    vector3df swept = pivot + boom * BoomReach(pivot, boom, length, props);
    const float across =
        std::sqrt((swept.X - middle.X) * (swept.X - middle.X) + (swept.Z - middle.Z) * (swept.Z - middle.Z));
    // Brought in by the fence, it keeps its height where it may (no steeper than EYE_STEEPEST): it looks down on him
    // more steeply rather than dropping toward his level, which would lift the horizon into the picture.
    const float height = std::min(eye.Y, middle.Y + across * std::tan(EYE_STEEPEST));
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    const float edge = 2.0f * EYE_MARGIN;
    const bool byTheFence = EyeField(x0, z0, x1, z1) &&
                            (swept.X < x0 + edge || swept.X > x1 - edge || swept.Z < z0 + edge || swept.Z > z1 - edge);
    if (byTheFence && height > swept.Y)
        swept.Y += BoomReach(swept, UP, height - swept.Y, props);
    // Held in by a fence at his back, the eye goes up rather than nearer him.
    const float rise = std::sqrt(std::max(EYE_NEAREST * EYE_NEAREST - across * across, 0.0f)) - (swept.Y - middle.Y);
    if ((swept - middle).getLength() < EYE_NEAREST && rise > 0.0f)
        swept.Y += BoomReach(swept, UP, rise, props);
    return swept;
}

bool CGameCamera::PropsHoldTheEye() const
{
    // On the rails the eye rides past props along the route.
    return m_nMode != CAMERAMODE_CART && m_nMode != CAMERAMODE_FLY;
}

void CGameCamera::KeepOffSurfaces(vector3df& eye, bool props) const
{
    // The boom keeps its margin along its own line; a wall along it, or the ground under an eye lifted beside a
    // fence, may still come nearer: the eye steps back from each (the field's edge is no surface).
    static const vector3df ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const vector3df& way : ways)
    {
        const float clear = BoomReach(eye, way, EYE_MARGIN, props, 0.0f, false);
        if (clear < EYE_MARGIN)
            eye -= way * (EYE_MARGIN - clear);
    }
}

bool CGameCamera::ActorStandsInSight(const vector3df& eye, const vector3df& point) const
{
    if (!m_pActorsManager || !m_pActorsManager->m_ppActors)
        return false;
    const irr::core::line3df line(eye, point);
    for (int i = 0; i < m_pActorsManager->m_nActorCount; ++i)
    {
        const CActorBase* actor = m_pActorsManager->m_ppActors[i];
        irr::scene::ISceneNode* node = actor ? actor->m_pSceneNode : nullptr;
        if (!node || actor == m_pHero || !node->isVisible() || actor == m_pHero->m_pStandActor ||
            actor == m_pHero->m_pHoldActor)
            continue;
        // What is drawn of it (a prop's model may reach past its solid shape), if it is big enough to hide him; one
        // that holds the hero's middle is round him rather than in front of him.
        const irr::core::aabbox3df box = node->getTransformedBoundingBox();
        const vector3df extent = box.getExtent();
        if (!box.isEmpty() && extent.Y >= HIDING_SIZE && std::max(extent.X, extent.Z) >= HIDING_SIZE &&
            !box.isPointInside(point) && !box.isPointInside(HeroMiddle()) && box.intersectsWithLine(line))
            return true;
    }
    return false;
}

bool CGameCamera::HeroHiddenFrom(const vector3df& eye) const
{
    const vector3df middle = HeroMiddle();
    vector3df side(eye.Z - middle.Z, 0.0f, middle.X - eye.X);
    if (side.getLength() > 1.0f)
        side *= HERO_HALF_WIDTH / side.getLength();
    const vector3df points[] = {middle, middle + UP * HERO_HEAD, middle + side, middle - side};
    bool blocked[4] = {};
    int count = 0;
    for (int i = 0; i < 4; ++i)
    {
        const vector3df& to = points[i];
        const vector3df d = to - eye;
        const float length = d.getLength();
        blocked[i] = length > 1.0f && (BoomReach(eye, d / length, length, true) < length - EYE_MARGIN - 1.0f ||
                                       ActorStandsInSight(eye, to));
        count += blocked[i] ? 1 : 0;
    }
    return (blocked[0] && blocked[1]) || count >= 3;
}

void CGameCamera::HoldWantedEye()
{
    if (!m_pHero || !m_pBackGround || !m_pBackGround->m_pPhysics)
        return;
    const vector3df middle = HeroMiddle();
    const vector3df boom = m_vWantedEye - middle;
    const float length = boom.getLength();
    // The boom's heading: away from the route's view, from behind him.
    const vector3df flat = Flat(boom, -Heading());
    const float wantedElevation =
        std::min(length > 1.0f ? std::asin(std::clamp(boom.Y / length, -1.0f, 1.0f)) : 0.0f, EYE_STEEPEST);
    const float reachWanted = std::max(length, EYE_NEAREST);
    // A ride's own body holds its rider: the rail modes and the companion ride are not raised over what hides him.
    const bool props = PropsHoldTheEye();
    const bool sight = props && !m_pHero->m_bCompanion;
    const float nearest = std::min(reachWanted, EYE_NEAREST);
    const auto eyeAt = [&](float elevation)
    { return SweptEye(middle, middle + (flat * std::cos(elevation) + UP * std::sin(elevation)) * reachWanted, props); };
    // Sees him from far enough away.
    const auto sees = [&](float elevation)
    {
        const vector3df eye = eyeAt(elevation);
        return (eye - middle).getLength() >= nearest - 1.0f && (!sight || !HeroHiddenFrom(eye));
    };
    float rise = std::clamp(m_fSightRise, 0.0f, EYE_STEEPEST - wantedElevation);
    if (!sees(wantedElevation + rise))
    {
        // Up at once to the lowest elevation that sees him (the smoothing carries the eye there); the steepest when
        // none does.
        m_nSightClearFrames = 0;
        float up = rise;
        do
            up = std::min(up + SIGHT_RISE_STEP, EYE_STEEPEST - wantedElevation);
        while (up < EYE_STEEPEST - wantedElevation && !sees(wantedElevation + up));
        rise = up;
    }
    else if (rise > 0.0f)
    {
        // Down slowly, and only once a step lower has seen him for a while.
        const float lower = std::max(rise - SIGHT_RISE_STEP, 0.0f);
        m_nSightClearFrames = sees(wantedElevation + lower) ? m_nSightClearFrames + 1 : 0;
        if (m_nSightClearFrames > SIGHT_FALL_WAIT)
            rise = std::max(rise - SIGHT_FALL_STEP, 0.0f);
    }
    m_fSightRise = rise;
    const vector3df eye = eyeAt(wantedElevation + rise);
    // The target turns and scales with the eye about his middle, so he keeps his place in the picture.
    const float turn =
        wantedElevation + rise - (length > 1.0f ? std::asin(std::clamp(boom.Y / length, -1.0f, 1.0f)) : 0.0f);
    const vector3df axis = flat.crossProduct(UP);
    // Pushed out past the mode's own distance, the target stays where the mode put it.
    const float scale = length > 1.0f ? std::min((eye - middle).getLength() / length, 1.0f) : 1.0f;
    m_vWantedTarget = middle + TurnAbout(m_vWantedTarget - middle, axis, turn) * scale;
    m_vWantedEye = eye;
}

void CGameCamera::HoldPlacedEye(vector3df& eye, vector3df& target) const
{
    if (!m_pHero || !m_pBackGround || !m_pBackGround->m_pPhysics)
        return;
    const vector3df middle = HeroMiddle();
    const vector3df heading = Heading();
    // The smoothing lags a jump's rise: the eye keeps its distance on the wanted boom, and stays on his side of what
    // is solid.
    const vector3df wanted = m_vWantedEye - middle;
    vector3df dir = eye - middle;
    float length = dir.getLength();
    const float least = std::min(EYE_NEAREST, wanted.getLength());
    if (length < least && least > 1.0f)
    {
        dir = wanted;
        length = least;
    }
    dir = dir.getLength() > 1.0f ? dir.normalize() : (UP - heading).normalize();
    // Behind him along the heading: an eye close over him that the smoothing left to one side would turn the
    // picture's heading away from the route's.
    const vector3df across(-heading.Z, 0.0f, heading.X);
    const float behind = -dir.dotProduct(heading);
    const float aside = dir.dotProduct(across);
    const float most = std::max(behind, 0.0f) * EYE_ASIDE;
    if (std::fabs(aside) > most)
        dir = (dir - across * (aside - std::copysign(most, aside))).normalize();
    const bool props = PropsHoldTheEye();
    // The look keeps its direction as the eye moves along its boom: the hero keeps his place in the picture and
    // the picture its heading.
    vector3df moved = SweptEye(middle, middle + dir * length, props);
    KeepOffSurfaces(moved, props);
    target += moved - eye;
    eye = moved;
    vector3df look = target - eye;
    const float reach = look.getLength();
    vector3df toHero = middle - eye;
    const float distance = toHero.getLength();
    if (reach < 1.0f || distance < 1.0f)
        return;
    // His whole body in the picture: the look's pitch comes near enough that toward his middle that the body's reach
    // fits inside the picture's half height. Only the pitch: turning the look's heading would turn the picture.
    const float allowed = std::max(HALF_PICTURE_ANGLE - std::atan2(HERO_REACH, distance), 0.0f);
    const float heroPitch = std::asin(std::clamp(-toHero.Y / distance, -1.0f, 1.0f));
    const float lookPitch =
        std::clamp(std::asin(std::clamp(-look.Y / reach, -1.0f, 1.0f)), heroPitch - allowed, heroPitch + allowed);
    look = Flat(look, heading) * std::cos(lookPitch) - UP * std::sin(lookPitch);
    // Never looking straight down, and the steeper the look, the nearer its heading to the route's: the picture's
    // heading stays defined and never turns half round.
    const float flatLength = std::sqrt(look.X * look.X + look.Z * look.Z);
    const float pitch = std::min(std::atan2(-look.Y, flatLength), EYE_STEEPEST);
    const float pinned = std::clamp((pitch - LOOK_FREE_PITCH) / (EYE_STEEPEST - LOOK_FREE_PITCH), 0.0f, 1.0f);
    vector3df flat = Flat(look, heading) * (1.0f - pinned) + heading * pinned;
    flat = Flat(flat, heading);
    look = flat * std::cos(pitch) - UP * std::sin(pitch);
    target = eye + look.normalize() * reach;
}
