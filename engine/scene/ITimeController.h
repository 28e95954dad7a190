// A clock of animation time in milliseconds, driven by the scene clock.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace scene
{

class ITimeController : public virtual IReferenceCounted
{
public:
    //! Advances the animation time from the scene clock reading nowMs; nothing here.
    virtual void update(s32 nowMs) { (void)nowMs; }

    ~ITimeController() override = default;

    //! Moves the animation time to ms.
    virtual void jumpTo(s32 ms) = 0;

    //! The animation time in milliseconds; animators sample their tracks at it and read it directly.
    s32 CurrentTime = 0;
};

} // namespace scene
} // namespace irr
