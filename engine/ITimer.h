// The device's clock object: real time and the virtual time of scenes, animators and particles.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{

class ITimer : public virtual IReferenceCounted
{
public:
    ~ITimer() override = default;

    //! Real milliseconds, unaffected by speed and stops.
    virtual u32 getRealTime() const = 0;
    //! Virtual milliseconds; constant between two tick() calls.
    virtual u32 getTime() const = 0;
    virtual void setTime(u32 time) = 0;
    //! Nestable: the virtual time runs again once every stop has had its start.
    virtual void stop() = 0;
    virtual void start() = 0;
    //! A negative speed is taken as 0.
    virtual void setSpeed(f32 speed = 1.0f) = 0;
    virtual f32 getSpeed() const = 0;
    virtual bool isStopped() const = 0;
    //! Samples the real time once per frame as the base of the virtual time.
    virtual void tick() = 0;
};

} // namespace irr
