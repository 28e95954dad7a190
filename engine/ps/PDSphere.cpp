/*
 * Generates points in a ball or shell by choosing a random direction and then a radius between
 * Inner and Outer. The constructor sorts the two radii, so they may be given in either order.
 */
#include "engine/ps/PDSphere.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/irrMath.h"

#include <cmath>

namespace irr
{
namespace ps
{

PDSphere::PDSphere(const core::vector3df& centre, f32 a, f32 b)
    : Centre(centre), Outer(a > b ? a : b), Inner(a > b ? b : a)
{
    // Equal radii describe a surface, so the measure is then an area instead of a volume.
    m_measure = Outer == Inner ? 4.0f * core::PI * Outer * Outer
                               : 4.0f / 3.0f * core::PI * (Outer * Outer * Outer - Inner * Inner * Inner);
}

bool PDSphere::within(const core::vector3df& p) const
{
    const f32 d = (p - Centre).getLengthSQ();
    return Inner * Inner <= d && d <= Outer * Outer;
}

core::vector3df PDSphere::generate(PSRandom& random) const
{
    core::vector3df d;
    // Redraws until the point lies in the ball of radius 0.5. Normalising points from the whole
    // cube would favour its corners. The number of draws therefore varies.
    do
    {
        const f32 x = random.draw() - 0.5f;
        const f32 y = random.draw() - 0.5f;
        const f32 z = random.draw() - 0.5f;
        d.set(x, y, z);
    } while (d.getLengthSQ() > 0.25f);
    if (d.getLengthSQ() != 0.0f)
        d.normalize();
    if (Outer == Inner)
        return Centre + d * Outer;
    const f32 rho = Inner + (Outer - Inner) * random.draw();
    return Centre + d * rho;
}

PDShape* PDSphere::copy() const
{
    return new (EMH_DEFAULT) PDSphere(*this);
}

} // namespace ps
} // namespace irr
