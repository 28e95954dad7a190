// The sphere emission domain: a ball or a shell between two radii around a centre.
#pragma once

#include "engine/ps/PDShape.h"

namespace irr
{
namespace ps
{

class PDSphere : public PDShape
{
public:
    PDSphere(const core::vector3df& centre, f32 a, f32 b);

    bool within(const core::vector3df& point) const override;
    core::vector3df generate(PSRandom& random) const override;
    void transform(const core::CMatrix4& m) override { Centre = m.getTranslation(); }
    f32 size() const override { return m_measure; }
    s32 getType() const override { return 1; }
    PDShape* copy() const override;

    core::vector3df Centre;
    f32 Outer;
    f32 Inner;

private:
    f32 m_measure;
};

} // namespace ps
} // namespace irr
