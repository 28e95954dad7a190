// The hero working two puzzle props in place: shoving a statue a step at a time in one of four directions, and
// turning a light-beam mirror while holding it from behind.
#include "game/hero/CActor_Hero.h"

#include "game/actors/ai/AIMath.h"
#include "game/common/CVectorHelper.h"
#include "game/props/CActor_LaserAid.h"
#include "game/props/CActor_StautePush.h"

#include "engine/core/quaternion.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
constexpr float kPi = 3.14159265f;
//! Where the hero stands from the statue's centre and from the mirror.
constexpr float kStatueHold = 180.0f;
constexpr float kMirrorHold = 150.0f;
//! One push step's move a frame.
constexpr float kPushStep = 5.0f;
//! The mirror turns 0.1 degree a frame, then 0.2 once the key has been held longer than this.
constexpr int kMirrorSlowMs = 200;
constexpr float kMirrorSlowStep = 0.0017453294f;
constexpr float kMirrorFastStep = 0.0034906587f;
//! Radians to 16-bit angle units.
constexpr float kRadTo16 = 10430.378f;

//! The angle of the horizontal unit vector from a to b less the angle of dir (radians, measured as the mirror and
//! statue measure them: x against -z).
float AngleFrom(const vector3df& a, const vector3df& b, const vector3df& dir)
{
    vector3df u(b.X - a.X, 0.0f, b.Z - a.Z);
    if (u.getLength() != 0.0f)
        u.normalize();
    return CVectorHelper::RadiusFromCoofdinate(u.X, -u.Z) - CVectorHelper::RadiusFromCoofdinate(dir.X, -dir.Z);
}

//! The statue's front: from its place to its record's look-at point, in the ground plane.
vector3df StatueFront(const CActorBase* statue)
{
    vector3df n(statue->m_vLookAt.X - statue->m_vPos.X, 0.0f, statue->m_vLookAt.Z - statue->m_vPos.Z);
    if (n.getLength() != 0.0f)
        n.normalize();
    else
        n.set(0.0f, 0.0f, -1.0f); // a record looking at its own place faces heading 0
    return n;
}

bool IsBehindMirror(const CActor_LaserAid* mirror, const vector3df& hero)
{
    float l = AngleFrom(mirror->m_vPos, hero, mirror->m_vNormal);
    if (l < 0.0f)
        l += AIMath::TWO_PI_F;
    return l >= kPi / 2.0f && l < 3.0f * kPi / 2.0f;
}
} // namespace

bool CActor_Hero::CanEnterHold(HERO_STATE state, int a) const
{
    switch (state)
    {
    case HERO_STATE_PUSH:
        return dynamic_cast<CActor_StautePush*>(m_pHoldActor) != nullptr;
    case HERO_STATE_HOLDMIRROR:
    {
        const CActor_LaserAid* mirror = dynamic_cast<const CActor_LaserAid*>(m_pHoldActor);
        return mirror && (a != 0 || IsBehindMirror(mirror, m_vPos));
    }
    case HERO_STATE_HOLDCHEST:
    case HERO_STATE_HOLDWRENCH:
        return m_pHoldActor != nullptr && m_pHoldActor->m_nHoldKind == (state == HERO_STATE_HOLDCHEST ? 1 : 2);
    default:
        return true;
    }
}

bool CActor_Hero::WalkToHoldPoint()
{
    m_nAngleY = m_nFacing = CVectorHelper::DegreeFromCoordinate(m_vHoldDir.X, m_vHoldDir.Z);
    vector3df to(m_vHoldPoint.X - m_vPos.X, 0.0f, m_vHoldPoint.Z - m_vPos.Z);
    if (to.getLength() <= 60.0f)
        return true;
    to.setLength(50.0f);
    m_vPos += to;
    m_fSpeed = 0.0f;
    return false;
}

void CActor_Hero::EnterPush(int a, int b)
{
    if (a == 0)
    {
        // The side of the statue the hero stands at, by his angle about it from its front.
        const CActorBase* statue = m_pHoldActor;
        const vector3df n = StatueFront(statue);
        float z = AngleFrom(statue->m_vPos, m_vPos, n);
        while (z < -kPi / 4.0f)
            z += AIMath::TWO_PI_F;
        while (z >= 7.0f * kPi / 4.0f)
            z -= AIMath::TWO_PI_F;
        vector3df r = n;
        if (z >= kPi / 4.0f && z < 3.0f * kPi / 4.0f)
            r.set(n.Z, n.Y, -n.X);
        else if (z >= 3.0f * kPi / 4.0f && z < 5.0f * kPi / 4.0f)
            r.set(-n.X, n.Y, -n.Z);
        else if (z >= 5.0f * kPi / 4.0f)
            r.set(-n.Z, n.Y, n.X);
        m_vHoldDir = -r;
        m_vHoldPoint = statue->m_vPos + r * kStatueHold;
        SetCurrentAnimation(161, false);
    }
    else if (a == 2)
    {
        static const int kStepClip[4] = {162, 163, 165, 164}; // forward, back, left, right
        if (b >= 0 && b < 4)
            SetCurrentAnimation(kStepClip[b], false);
    }
    m_nSubState = a;
    m_fSpeed = 0.0f;
}

void CActor_Hero::ProcessState_Push()
{
    CActor_StautePush* statue = dynamic_cast<CActor_StautePush*>(m_pHoldActor);
    if (!statue)
    {
        // The statue went away: the hero lets go as he does at the end.
        SetState(HERO_STATE_WAIT, 0, 0);
        return;
    }
    switch (m_nSubState)
    {
    case 0:
        if (WalkToHoldPoint())
            SetState(HERO_STATE_PUSH, 1, 0);
        break;
    case 1:
    {
        const vector3df& d = m_vHoldDir;
        if (m_nKeyPressed & KEY_ATTACK)
        {
            SetState(HERO_STATE_PUSH, 3, 0);
        }
        else if (m_nKeyPressed & KEY_LEFT)
        {
            m_vPushDir.set(d.Z, d.Y, -d.X);
            SetState(HERO_STATE_PUSH, 2, 2);
        }
        else if (m_nKeyPressed & KEY_RIGHT)
        {
            m_vPushDir.set(-d.Z, d.Y, d.X);
            SetState(HERO_STATE_PUSH, 2, 3);
        }
        else if (m_nKeyPressed & KEY_UP)
        {
            m_vPushDir = d;
            SetState(HERO_STATE_PUSH, 2, 0);
        }
        else if (m_nKeyPressed & KEY_DOWN)
        {
            m_vPushDir = -d;
            SetState(HERO_STATE_PUSH, 2, 1);
        }
        m_fSpeed = 0.0f;
        break;
    }
    case 2:
    {
        const vector3df moved = statue->BePushMove(m_vPushDir * kPushStep);
        MoveHero(moved, 1);
        // The carry is the whole move: the frame's movement step must not add it again along his facing.
        m_fSpeed = 0.0f;
        if (m_bAnimEnd)
            SetState(HERO_STATE_PUSH, 1, 0);
        break;
    }
    case 3:
        m_fSpeed = 0.0f;
        if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
        break;
    default:
        break;
    }
}

void CActor_Hero::EnterHoldMirror(int a)
{
    switch (a)
    {
    case 0:
    {
        // Taken from behind only (SetState sent a front approach to Wait).
        const CActor_LaserAid* mirror = static_cast<const CActor_LaserAid*>(m_pHoldActor);
        m_vHoldDir = mirror->m_vNormal;
        m_vHoldPoint = mirror->m_vPos - mirror->m_vNormal * kMirrorHold;
        SetCurrentAnimation(143, false);
        break;
    }
    case 1:
        SetCurrentAnimation(144, true);
        break;
    case 2:
        SetCurrentAnimation(145, true);
        m_nMirrorTurnTime = 0;
        break;
    case 3:
        SetCurrentAnimation(146, true);
        m_nMirrorTurnTime = 0;
        break;
    case 4:
        SetCurrentAnimation(0, false);
        break;
    default:
        break;
    }
    m_nSubState = a;
    m_fSpeed = 0.0f;
}

void CActor_Hero::ProcessState_HoldMirror()
{
    CActor_LaserAid* mirror = dynamic_cast<CActor_LaserAid*>(m_pHoldActor);
    if (!mirror)
    {
        SetState(HERO_STATE_WAIT, 0, 0);
        return;
    }
    switch (m_nSubState)
    {
    case 0:
        if (WalkToHoldPoint())
        {
            m_vPos.X = m_vHoldPoint.X;
            m_vPos.Z = m_vHoldPoint.Z;
            SetState(HERO_STATE_HOLDMIRROR, 1, 0);
        }
        break;
    case 1:
        if (m_nKeyPressed & KEY_RIGHT)
            SetState(HERO_STATE_HOLDMIRROR, 2, 0);
        else if (m_nKeyPressed & KEY_LEFT)
            SetState(HERO_STATE_HOLDMIRROR, 3, 0);
        else if (m_nKeyPressed & KEY_ATTACK)
            SetState(HERO_STATE_HOLDMIRROR, 4, 0);
        break;
    case 2:
    case 3:
    {
        const int sign = m_nSubState == 2 ? 1 : -1;
        // Let go of the key: back to holding, but this frame's turn still happens.
        if (!(m_nKeyHeld & (sign > 0 ? KEY_RIGHT : KEY_LEFT)))
            SetState(HERO_STATE_HOLDMIRROR, 1, 0);
        m_nMirrorTurnTime += static_cast<int>(m_fFrameTime);
        const float g =
            static_cast<float>(sign) * (m_nMirrorTurnTime <= kMirrorSlowMs ? kMirrorSlowStep : kMirrorFastStep);
        if (mirror->RotateMirror(vector3df(0.0f, 1.0f, 0.0f), g))
        {
            const int turn = static_cast<int>(g * kRadTo16);
            m_nTargetFacing = (m_nTargetFacing + turn) & 0xFFFF;
            m_nFacing = (m_nFacing + turn) & 0xFFFF;
            // The hero goes round the mirror with it, staying behind it.
            irr::core::quaternion q;
            q.fromAngleAxis(g, vector3df(0.0f, 1.0f, 0.0f));
            const vector3df arm = q * (m_vPos - mirror->m_vPos);
            m_vPos = mirror->m_vPos + arm;
            m_nAngleY = m_nFacing = CVectorHelper::DegreeFromCoordinate(mirror->m_vNormal.X, mirror->m_vNormal.Z);
        }
        break;
    }
    case 4:
        SetState(HERO_STATE_WAIT, 0, 0);
        break;
    default:
        break;
    }
}
