/*
 * Picks start positions evenly between two opposite corners and tests whether points lie between
 * them. A box built from sizes is placed anew by each transform, while one built from corners
 * stays where it is. The size it reports is fixed at construction.
 */
#include "engine/ps/PDBox.h"

#include "engine/core/irrAllocator.h"

#include <cmath>

namespace irr
{
namespace ps
{

PDBox::PDBox(f32 width, f32 height, f32 depth)
    : Min(-width / 2.0f, -height / 2.0f, -depth / 2.0f), Max(width / 2.0f, height / 2.0f, depth / 2.0f),
      Extent(width, height, depth), m_sum(width + height + depth), m_dimensions(width, height, depth),
      m_hasDimensions(true)
{
}

PDBox::PDBox(const core::vector3df& a, const core::vector3df& b) : m_hasDimensions(false)
{
    Min.set(a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y, a.Z < b.Z ? a.Z : b.Z);
    Max.set(a.X < b.X ? b.X : a.X, a.Y < b.Y ? b.Y : a.Y, a.Z < b.Z ? b.Z : a.Z);
    Extent = Max - Min;
    // The measure is the sum of the edges, not the volume: a box of 2 by 2 by 2 gives 6.
    m_sum = Extent.X + Extent.Y + Extent.Z;
}

bool PDBox::within(const core::vector3df& p) const
{
    return p.X >= Min.X && p.X <= Max.X && p.Y >= Min.Y && p.Y <= Max.Y && p.Z >= Min.Z && p.Z <= Max.Z;
}

core::vector3df PDBox::generate(PSRandom& random) const
{
    // Separate statements fix the draw order as x, y, z; the evaluation order of constructor
    // arguments is unspecified.
    const f32 x = Min.X + Extent.X * random.draw();
    const f32 y = Min.Y + Extent.Y * random.draw();
    const f32 z = Min.Z + Extent.Z * random.draw();
    return core::vector3df(x, y, z);
}

void PDBox::transform(const core::CMatrix4& m)
{
    if (!m_hasDimensions)
        return;
    Min = m_dimensions * -0.5f;
    Max = m_dimensions * 0.5f;
    m.transformVect(Min);
    m.transformVect(Max);
    Extent = Max - Min;
}

PDShape* PDBox::copy() const
{
    return new (EMH_DEFAULT) PDBox(*this);
}

} // namespace ps
} // namespace irr
