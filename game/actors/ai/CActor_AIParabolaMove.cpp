// The ballistic move. The vertical part always starts upwards with k × |L.y|; the aim solvers rely on it.
#include "game/actors/ai/CActor_AIParabolaMove.h"

#include "game/actors/ai/AIMath.h"
#include "game/common/CRandom.h"

#include <cmath>

namespace
{
// Flies a body as the sum of a level constant-speed move and a vertical accelerated move, both fed
// the same time step. The aim solvers work backwards from two points and a gravity to a launch
// velocity, and give zero when they find no positive flight time or the result is not finite.
// CalcAimAt1 also stores the level distance and speed that Update_Check counts with, so it must
// run before that check means anything.
bool Finite(const irr::core::vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

// Negative, NaN and huge spreads give 0, which keeps the cast defined.
int TruncSpread(float s)
{
    return s > 0.0f && s < 1.0e9f ? static_cast<int>(s) : 0;
}
} // namespace

void CActor_AIParabolaMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIParabolaMoveParam*>(param);
    m_nElapsed = 0;
    m_State = IAIStateData();
    m_State.vPos = m_Param.vStart;
    const irr::core::vector3df flat(m_Param.vDirection.X, 0.0f, m_Param.vDirection.Z);
    SAIConstantMoveParam h;
    h.vStart = m_Param.vStart;
    h.vDirection = AIMath::NormalizedUnlessZero(flat);
    // The level direction is normalised, so its length has to go into the speed instead.
    h.fSpeed = m_Param.fFactor * flat.getLength();
    m_Horizontal.Initialize(&h);
    SAIAcceleratedMoveParam v;
    v.vStart = m_Param.vStart;
    const bool up = m_Param.vDirection.Y > 0.0f;
    // Direction and speed share the sign of Y, so their product points up either way: Y = -3 with
    // factor 2 gives direction -1 and speed -6, a start of 6 upwards. The acceleration's sign is
    // chosen to pull down in both cases.
    v.vDirection.set(0.0f, up ? 1.0f : -1.0f, 0.0f);
    v.fAcceleration = up ? -m_fGravity : m_fGravity;
    v.fSpeed = m_Param.fFactor * m_Param.vDirection.Y;
    m_Vertical.Initialize(&v);
}

void CActor_AIParabolaMove::Update(int ms)
{
    AIMath::AddMs(m_nElapsed, ms);
    m_Horizontal.Update(ms);
    m_Vertical.Update(ms);
    IAIStateData h, v;
    m_Horizontal.GetAIStateData(&h);
    m_Vertical.GetAIStateData(&v);
    m_State.vOffset = h.vOffset + v.vOffset;
    m_State.vPos = m_Param.vStart + m_State.vOffset;
    m_State.vVelocity = h.vVelocity + v.vVelocity;
}

void CActor_AIParabolaMove::GetAIStateData(IAIStateData* state)
{
    *state = m_State;
}

// Counts level distance from the stored aim speed, not from the position, and turns true once it
// exceeds the aim distance. A check speed of 0 adds nothing to the count.
bool CActor_AIParabolaMove::Update_Check(int ms)
{
    Update(ms);
    m_fTravelled += static_cast<float>(ms) * m_fCheckSpeed;
    return m_fTravelled > m_fAimDistance;
}

void CActor_AIParabolaMove::CalcAimAt_HThrow(const irr::core::vector3df& from, const irr::core::vector3df& to,
                                             irr::core::vector3df& out, float g)
{
    const irr::core::vector3df d = to - from;
    // A level throw falls by g t² / 2. A target 49 below with g = 0.0098 gives t² = 10000, so 100
    // ms, and 200 units across need speed 2. A target level with or above the start gives no time
    // and so a zero result.
    const float fall = g != 0.0f ? -2.0f * d.Y / g : 0.0f;
    const float t = fall > 0.0f ? std::sqrt(fall) : 0.0f;
    out = t > 0.0f ? irr::core::vector3df(d.X / t, 0.0f, d.Z / t) : irr::core::vector3df();
    if (!Finite(out))
        out.set(0.0f, 0.0f, 0.0f);
}

void CActor_AIParabolaMove::CalcAimAt(const irr::core::vector3df& from, const irr::core::vector3df& to,
                                      const irr::core::vector3df& spread, const float& /*unused*/,
                                      irr::core::vector3df& out, float g, bool arc)
{
    const int sx = TruncSpread(spread.X), sy = TruncSpread(spread.Y), sz = TruncSpread(spread.Z);
    // Separate statements fix the order of the draws as x, y, z.
    const float rx = static_cast<float>(CRandom::Random(-sx, sx));
    const float ry = static_cast<float>(CRandom::Random(-sy, sy));
    const float rz = static_cast<float>(CRandom::Random(-sz, sz));
    const irr::core::vector3df d = to + irr::core::vector3df(rx, ry, rz) - from;
    const float n = d.Y;
    const float r = irr::core::vector3df(d.X, 0.0f, d.Z).getLength();
    float apex;
    bool rising = false;
    if (arc)
    {
        apex = r * 0.25f;
        // An apex at a quarter of the level distance may lie below the target. At distance 400 and
        // height 50 the apex is 100 and the target is met coming down; at distance 100 it would be
        // 25, so it becomes 100 and the target is met going up.
        if (apex < n)
        {
            apex = 2.0f * n;
            rising = true;
        }
    }
    else
        apex = n + n * 0.25f;
    irr::core::vector3df vy;
    CActor_AIAcceleratedMove::CalcSpeed1(irr::core::vector3df(0.0f, apex, 0.0f), 0.0f, g, vy);
    float t1 = 0.0f, t2 = 0.0f;
    // The two roots are the times at which the body passes height n, going up and coming down.
    // With g = 10, apex 20 and n = 15 the start speed is 20 and the times are 1 and 3.
    CActor_AIAcceleratedMove::CalcTimeByDistance(std::fabs(vy.Y), -g, n, t1, t2);
    const float t = rising ? t1 : t2;
    out = t > 0.0f ? irr::core::vector3df(d.X / t, vy.Y, d.Z / t) : irr::core::vector3df();
    if (!Finite(out))
        out.set(0.0f, 0.0f, 0.0f);
}

void CActor_AIParabolaMove::CalcAimAt1(const irr::core::vector3df& from, const irr::core::vector3df& to,
                                       irr::core::vector3df& out, float g, float factor, float height, bool byFactor,
                                       bool falling)
{
    const irr::core::vector3df d = to - from;
    const float n = d.Y;
    const irr::core::vector3df flat(d.X, 0.0f, d.Z);
    const float r = flat.getLength();
    const float apex = byFactor ? r * factor : height;
    irr::core::vector3df v;
    CActor_AIAcceleratedMove::CalcSpeed1(irr::core::vector3df(0.0f, apex, 0.0f), 0.0f, g, v);
    float vy = v.Y;
    float w = std::fabs(vy);
    // A negative value means the chosen apex never reaches the target's height and there is no
    // real root. The start speed is then raised to 1.1 times the least that gets there: for g = 10
    // and n = 45 that is 33 instead of 30.
    if (w * w - 2.0f * g * n < 0.0f)
    {
        const float radicand = 2.0f * g * n;
        vy = 1.1f * (radicand > 0.0f ? std::sqrt(radicand) : 0.0f);
        w = std::fabs(vy);
    }
    float t1 = 0.0f, t2 = 0.0f;
    CActor_AIAcceleratedMove::CalcTimeByDistance(w, -g, n, t1, t2);
    const float t = falling ? t2 : t1;
    const irr::core::vector3df across = AIMath::Per(flat, t);
    out = t > 0.0f ? across + irr::core::vector3df(0.0f, vy, 0.0f) : irr::core::vector3df();
    if (!Finite(out))
        out.set(0.0f, 0.0f, 0.0f);
    m_fAimDistance = r;
    m_fTravelled = 0.0f;
    // Level distance divided by this speed is the flight time t, so Update_Check turns true just
    // after t has passed.
    m_fCheckSpeed = t > 0.0f && Finite(across) ? across.getLength() : 0.0f;
}
