/*
 * Describes a cylinder by a base point, an axis spanning its full height and two directions U and
 * V across it. Generation combines a draw along the axis with an angle and a radius in the U and V
 * plane, and the containment test splits a point in the same way. A transform rebuilds this frame
 * before placing it, so placements do not add up.
 */
#include "engine/ps/PDCylinder.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/irrMath.h"

#include <cmath>

namespace irr
{
namespace ps
{

PDCylinder::PDCylinder(f32 height, f32 radius) : Outer(radius), Inner(0.0f), m_height(height)
{
    buildOnYAxis();
    m_measure = core::PI * (Outer * Outer - Inner * Inner) * std::fabs(height);
}

void PDCylinder::buildOnYAxis()
{
    Base.set(0.0f, -m_height / 2.0f, 0.0f);
    Axis.set(0.0f, m_height, 0.0f);
    const f32 lengthSQ = Axis.getLengthSQ();
    // A zero height leaves the inverse at 0 and avoids a division by zero.
    m_inverseAxisLengthSQ = lengthSQ != 0.0f ? 1.0f / lengthSQ : 0.0f;
    const core::vector3df n = Axis * std::sqrt(m_inverseAxisLengthSQ);
    core::vector3df basis(1.0f, 0.0f, 0.0f);
    // A basis almost parallel to the axis would leave nothing for U after the projection below.
    if (std::fabs(basis.dotProduct(n)) > 0.999f)
        basis.set(0.0f, 1.0f, 0.0f);
    U = basis - n * basis.dotProduct(n);
    if (U.getLengthSQ() != 0.0f)
        U.normalize();
    V = n.crossProduct(U);
}

bool PDCylinder::within(const core::vector3df& p) const
{
    const core::vector3df x = p - Base;
    const f32 t = x.dotProduct(Axis) * m_inverseAxisLengthSQ;
    if (t < 0.0f || t > 1.0f)
        return false;
    const f32 d = (x - Axis * t).getLengthSQ();
    return Inner * Inner <= d && d <= Outer * Outer;
}

core::vector3df PDCylinder::generate(PSRandom& random) const
{
    const f32 h = random.draw();
    const f32 angle = random.draw() * 2.0f * core::PI;
    // The radius is linear in the draw, so particles gather towards the axis.
    const f32 rho = Inner + (Outer - Inner) * random.draw();
    return Base + Axis * h + U * (rho * std::cos(angle)) + V * (rho * std::sin(angle));
}

void PDCylinder::transform(const core::CMatrix4& m)
{
    buildOnYAxis();
    m.transformVect(Base);
    // Directions are only rotated; the translation belongs to Base alone.
    m.rotateVect(Axis);
    m.rotateVect(U);
    m.rotateVect(V);
}

PDShape* PDCylinder::copy() const
{
    return new (EMH_DEFAULT) PDCylinder(*this);
}

} // namespace ps
} // namespace irr
