// The cylinder emission domain: a solid cylinder standing on the y axis, placed by the node.
#pragma once

#include "engine/ps/PDShape.h"

namespace irr
{
namespace ps
{

class PDCylinder : public PDShape
{
public:
    //! Standing on the y axis around the origin.
    PDCylinder(f32 height, f32 radius);

    bool within(const core::vector3df& point) const override;
    core::vector3df generate(PSRandom& random) const override;
    void transform(const core::CMatrix4& m) override;
    f32 size() const override { return m_measure; }
    s32 getType() const override { return 2; }
    PDShape* copy() const override;

    core::vector3df Base;
    core::vector3df Axis;
    core::vector3df U;
    core::vector3df V;
    f32 Outer;
    f32 Inner;

private:
    void buildOnYAxis();

    f32 m_inverseAxisLengthSQ = 0.0f;
    f32 m_measure;
    f32 m_height;
};

} // namespace ps
} // namespace irr
