// The emission domains of the particle library: where a new particle of a scene-file emitter starts.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/vector3d.h"
#include "engine/ps/PSRandom.h"

namespace irr
{
namespace ps
{

class PDShape
{
public:
    virtual ~PDShape() = default;
    virtual bool within(const core::vector3df& point) const = 0;
    virtual core::vector3df generate(PSRandom& random) const = 0;
    //! Places the domain as built under m (each call starts again from the domain as built).
    virtual void transform(const core::CMatrix4& m) = 0;
    virtual f32 size() const = 0;
    virtual s32 getType() const = 0;
    virtual PDShape* copy() const = 0;
};

} // namespace ps
} // namespace irr
