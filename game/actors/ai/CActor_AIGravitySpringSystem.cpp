// The bouncing body. The bounce direction adds the whole normal twice (steeper than a mirror); with no ground found
// the body counts as in the air, so a slide turns into a flight.
#include "game/actors/ai/CActor_AIGravitySpringSystem.h"

#include "game/actors/ai/AIMath.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"

#include <cmath>

namespace
{
// Moves a body by running simple movers for the current phase and correcting the result against
// the ground. Update advances the movers, writes position and velocity to m_State and calls
// GroundTest, which may lift the body and set the normal. The dot product of that normal and the
// unit velocity then helps pick the next phase. Enter starts the movers from m_State, so position,
// velocity and normal must be up to date before it is called. Once stopped, further updates change
// nothing.
float Clamp01(float v, float below)
{
    if (v < 0.0f || !std::isfinite(v))
        return below;
    return v > 1.0f ? 1.0f : v;
}
} // namespace

void CActor_AIGravitySpringSystem::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIGravitySpringParam*>(param);
    // Clamped before use; a value that is not finite also gets the default.
    m_Param.fLoss = Clamp01(m_Param.fLoss, 0.4f);
    m_Param.fFriction = Clamp01(m_Param.fFriction, 0.2f);
    m_State = SAIGravitySpringState();
    m_State.vPos = m_Param.vStart;
    m_State.vLegStart = m_Param.vStart;
    m_State.vVelocity = m_Param.vDirection * m_Param.fSpeed;
    m_State.vNormal = m_Param.vNormal;
    m_nState = 0;
    Enter(m_Param.bOnGround ? STATE_SLIDE : STATE_FLY);
}

void CActor_AIGravitySpringSystem::Enter(int state)
{
    m_nState = state;
    // The movers restart with offset 0, so the point their offsets are added to has to move along
    // with them.
    m_State.vLegStart = m_State.vPos;
    const irr::core::vector3df& v = m_State.vVelocity;
    const irr::core::vector3df unit = AIMath::NormalizedUnlessZero(v);
    if (state == STATE_FLY)
    {
        SAIParabolaMoveParam p;
        p.vStart = m_State.vPos;
        p.vDirection = unit;
        // With a unit direction the factor carries the whole speed, so the flight continues at the
        // body's present speed.
        p.fFactor = v.getLength();
        m_Flight.Initialize(&p);
    }
    else if (state == STATE_SLIDE)
    {
        const irr::core::vector3df n = AIMath::NormalizedUnlessZero(m_State.vNormal);
        SAIAcceleratedMoveParam a;
        a.vStart = m_State.vPos;
        a.vDirection = n;
        // This push along the normal cancels the part of gravity that presses into the slope. For
        // the normal (0.6, 0.8, 0) it is 0.00784, or (0.0047, 0.0063, 0); with 0.0098 downwards
        // added, (0.0047, -0.0035, 0) is left, which runs along the slope.
        a.fAcceleration = GRAVITY * n.Y;
        m_SlideNormal.Initialize(&a);
        SAIAcceleratedMoveParam b;
        b.vStart = m_State.vPos;
        b.vDirection.set(0.0f, -1.0f, 0.0f);
        b.fAcceleration = GRAVITY;
        m_SlideDown.Initialize(&b);
        SAIConstantMoveParam c;
        c.vStart = m_State.vPos;
        c.vDirection = AIMath::NormalizedUnlessZero(v - n * n.dotProduct(unit));
        c.fSpeed = v.getLength();
        m_SlideAlong.Initialize(&c);
    }
    else if (state == STATE_STOP)
        m_State.bStopped = 1;
}

bool CActor_AIGravitySpringSystem::GroundTest()
{
    CAIManager* driver = m_Param.pObjects ? m_Param.pObjects->m_pAIManager : nullptr;
    CBackGround* ground = driver ? driver->GetBackGround() : nullptr;
    float y = 0.0f;
    irr::core::vector3df normal(0.0f, 1.0f, 0.0f);
    int kind = 0;
    if (!ground ||
        !ground->GetHeight(m_State.vPos.X, m_State.vPos.Z, 65535.0f, &y, nullptr, &kind, &normal, 0, nullptr))
        return false;
    // The body rides 10 units above the ground. Over ground at 100, a body at 108 is lifted to 110
    // and touches, while one at 111 is in the air.
    if (m_State.vPos.Y > y + 10.0f)
        return false;
    m_State.vPos.Y = y + 10.0f;
    // Kept at unit length because the dot products in Update are compared with fixed limits.
    m_State.vNormal = AIMath::NormalizedUnlessZero(normal);
    return true;
}

void CActor_AIGravitySpringSystem::Update(int ms)
{
    if (m_nState == STATE_FLY)
    {
        m_Flight.Update(ms);
        IAIStateData f;
        m_Flight.GetAIStateData(&f);
        m_State.vPos = m_State.vLegStart + f.vOffset;
        m_State.vOffset = f.vOffset;
        m_State.vVelocity = f.vVelocity;
        if (!GroundTest())
            return;
        const irr::core::vector3df unit = AIMath::NormalizedUnlessZero(m_State.vVelocity);
        const float dot = m_State.vNormal.dotProduct(unit);
        // A dot within 0.1 of zero means a path less than about 6 degrees from the surface, which
        // slides instead of bouncing.
        if (dot > -0.1f && dot < 0.1f)
        {
            Enter(STATE_SLIDE);
            return;
        }
        const float k = -dot;
        // The loss grows with the steepness of the hit up to fLoss. With fLoss 0.4, a head-on hit
        // (dot -1) takes speed 10 to 6, and a shallow one (dot -0.2) takes it to 8.8.
        const float speed = m_State.vVelocity.getLength() * (1.0f - std::fmin(m_Param.fLoss, k * 1.5f * m_Param.fLoss));
        const float sign = dot > 0.0f ? 1.0f : -1.0f;
        // A 45 degree fall (0.71, -0.71, 0) on level ground becomes (0.71, 1.29, 0). Normalising
        // it leaves the speed to the loss alone.
        m_State.vVelocity = AIMath::NormalizedUnlessZero(unit - m_State.vNormal * (2.0f * sign)) * speed;
        Enter(speed > -2.0f && speed < 2.0f ? STATE_STOP : STATE_FLY);
    }
    else if (m_nState == STATE_SLIDE)
    {
        m_SlideNormal.Update(ms);
        m_SlideDown.Update(ms);
        m_SlideAlong.Update(ms);
        IAIStateData a, b, c;
        m_SlideNormal.GetAIStateData(&a);
        m_SlideDown.GetAIStateData(&b);
        m_SlideAlong.GetAIStateData(&c);
        // Normal push, gravity and glide each start from 0 at the same leg start, so their offsets
        // and velocities simply add.
        m_State.vOffset = a.vOffset + b.vOffset + c.vOffset;
        m_State.vPos = m_State.vLegStart + m_State.vOffset;
        m_State.vVelocity = a.vVelocity + b.vVelocity + c.vVelocity;
        if (!GroundTest())
        {
            Enter(STATE_FLY);
            return;
        }
        const irr::core::vector3df unit = AIMath::NormalizedUnlessZero(m_State.vVelocity);
        const float dot = m_State.vNormal.dotProduct(unit);
        const float speed = m_State.vVelocity.getLength();
        // The velocity points away from the surface by more than the sliding limit, so the body
        // takes off.
        if (dot > 0.1f)
            Enter(STATE_FLY);
        else if (speed > -2.0f && speed < 2.0f)
            Enter(STATE_SLIDE);
        else
            m_State.vVelocity =
                unit * (speed * (1.0f - std::fmin(m_Param.fFriction, (1.0f - dot) * 1.5f * m_Param.fFriction)));
    }
}

// The caller must pass a SAIGravitySpringState; the cast is unchecked and the whole derived state
// is written.
void CActor_AIGravitySpringSystem::GetAIStateData(IAIStateData* state)
{
    *static_cast<SAIGravitySpringState*>(state) = m_State;
}
