// The box emission domain: built around the origin from its sizes, or from two corners.
#pragma once

#include "engine/ps/PDShape.h"

namespace irr
{
namespace ps
{

class PDBox : public PDShape
{
public:
    //! Centred on the origin.
    PDBox(f32 width, f32 height, f32 depth);
    //! From two corners, ordered per axis; such a box keeps its corners under transform.
    PDBox(const core::vector3df& a, const core::vector3df& b);

    bool within(const core::vector3df& point) const override;
    core::vector3df generate(PSRandom& random) const override;
    void transform(const core::CMatrix4& m) override;
    f32 size() const override { return m_sum; }
    s32 getType() const override { return 0; }
    PDShape* copy() const override;

    core::vector3df Min;
    core::vector3df Max;
    core::vector3df Extent;

private:
    f32 m_sum;
    core::vector3df m_dimensions;
    bool m_hasDimensions;
};

} // namespace ps
} // namespace irr
