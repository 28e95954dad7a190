/*
 * Bounces particles whose step crosses a rectangle around the node's origin. For each one it finds
 * the crossing point, splits the velocity into parts along and across the normal, and treats them
 * with bounce and friction. Chaos then turns the result, and movement of the plane since the
 * previous apply can be added. Particles that miss stay untouched and take no random draws.
 */
#include "engine/ps/PDeflector.h"

#include "engine/ps/PMotionModel.h"
#include "engine/ps/PSRandom.h"

#include <cmath>

namespace irr
{
namespace ps
{

namespace
{

// How much of the tangential speed survives the hit.
f32 tangentialFactor(f32 friction, f32 e, f32 q, f32 timeLeft)
{
    if (friction == 0.0f)
        return 1.0f;
    if (friction == 1.0f)
        return 0.0f;
    // Friction acts in full on hard hits and over the remaining time on shallow ones, with a
    // linear blend between. For friction 0.75, timeLeft 0.5 and e at 0.0525 of q, p is 0.5, w is
    // 1.5 and the factor is 0.375. The blend never divides by zero, because a q of 0 already
    // returns in one of the two tests.
    if (e >= 0.07f * q)
        return 1.0f - friction;
    const f32 p = static_cast<f32>(std::pow(static_cast<f64>(1.0f - friction), static_cast<f64>(timeLeft)));
    if (e < 0.035f * q)
        return p;
    const f32 w = e / (0.035f * q);
    return (1.0f - friction) * (w - 1.0f) + (2.0f - w) * p;
}

} // namespace

void PDeflector::apply(u32 first, u32 last, IParticleContext& context)
{
    const core::CMatrix4& m = *m_params->Transform;
    const core::vector3df t = m.getTranslation();
    const core::vector3df axisX(m[0], m[1], m[2]);
    const core::vector3df axisY(m[4], m[5], m[6]);
    const core::vector3df n = normalOf(m);
    const f32 hx = m_params->Width * axisX.getLength() / 2.0f;
    const f32 hy = m_params->Length * axisY.getLength() / 2.0f;
    const f32 bv = m_params->Bounce * m_params->Variation;
    const f32 chaos = m_params->Chaos;
    const f32 dt = context.DeltaTime;
    const core::vector3df previousT = Previous.getTranslation();
    const core::vector3df previousX(Previous[0], Previous[1], Previous[2]);
    const core::vector3df previousY(Previous[4], Previous[5], Previous[6]);

    for (u32 i = first; i < last; ++i)
    {
        SParticle& p = context.Particles[i];
        const core::vector3df step = p.Velocity * dt;
        const f32 d = n.dotProduct(step);
        // No movement along the normal, as in a step of zero time, means no crossing and would
        // divide by zero below.
        if (d == 0.0f)
            continue;
        // The fraction of the step at which the plane is met: 2 in front of it with a step of -4
        // along the normal gives 0.5. A particle starting exactly on the plane has 0 and is passed
        // over.
        const f32 crossing = n.dotProduct(t - p.Position) / d;
        if (!(crossing > 0.0f && crossing <= 1.0f))
            continue;
        const core::vector3df h = p.Position + step * crossing - t;
        const f32 alongY = h.dotProduct(-axisY) / hy;
        if (!(alongY >= -1.0f && alongY <= 1.0f))
            continue;
        // Written as a negated range test so that the NaN or infinity from a zero Width is
        // rejected too.
        const f32 alongX = h.dotProduct(axisX) / hx;
        if (!(alongX >= -1.0f && alongX <= 1.0f))
            continue;

        f32 bounce = m_params->Bounce;
        if (bv != 0.0f)
            bounce += -bv / 2.0f + bv * context.getPRand().draw();
        const f32 s = n.dotProduct(p.Velocity);
        const core::vector3df u = p.Velocity - n * s;
        // The speed along the normal is reversed and scaled: -4 with a bounce of 0.5 becomes 2.
        const f32 e = -s * bounce;
        const f32 f = tangentialFactor(m_params->Friction, e, u.getLength(), dt * (1.0f - crossing));
        core::vector3df v = n * e + u * f;

        if (chaos > 0.0f)
        {
            PSRandom& random = context.getPRand();
            const f32 z = (-90.0f * chaos + 180.0f * chaos * random.draw()) * core::DEGTORAD;
            const f32 x = (-90.0f * chaos + 180.0f * chaos * random.draw()) * core::DEGTORAD;
            const f32 y = (-90.0f * chaos + 180.0f * chaos * random.draw()) * core::DEGTORAD;
            PMotionModel::turnZXY(v, z, x, y);
            // A turn that leaves v pointing against n is mirrored at the plane, so -1 along the
            // normal becomes 1.
            const f32 vn = v.dotProduct(n);
            if (vn < 0.0f)
                v -= n * (2.0f * vn);
        }

        const core::vector3df hit = t + h;
        if (m_params->InheritVelocity > 0.0f)
        {
            // Where this same spot of the rectangle was at the previous apply.
            const core::vector3df before =
                previousT + previousX * h.dotProduct(axisX) + previousY * h.dotProduct(axisY);
            v += (hit - before) * m_params->InheritVelocity;
        }
        p.Position = hit + n * 0.3f;
        p.Velocity = v;
    }
    // Stored even when nothing was hit, so that the next apply sees only the movement since this
    // one.
    Previous = m;
}

} // namespace ps
} // namespace irr
