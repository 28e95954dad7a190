// The device's timer: a view of the process-wide irr::os::Timer.
#pragma once

#include "engine/ITimer.h"

namespace irr
{

//! Holds no state of its own; all timers of the process share irr::os::Timer.
class CTimer : public ITimer
{
public:
    //! Starts the shared clock's real-time base (irr::os::Timer::initTimer).
    CTimer();

    u32 getRealTime() const override;
    u32 getTime() const override;
    void setTime(u32 time) override;
    void stop() override;
    void start() override;
    void setSpeed(f32 speed = 1.0f) override;
    f32 getSpeed() const override;
    bool isStopped() const override;
    void tick() override;
};

} // namespace irr
