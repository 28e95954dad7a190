// The engine clock: real milliseconds and a virtual time that can be slowed, sped up and stopped.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace os
{

//! Process-wide static clock. The virtual time is derived from a static time that only tick() (and the setters)
//! move forward, so every reader within one frame sees the same value.
class Timer
{
public:
    //! Milliseconds of the process clock, unaffected by speed and stops; wraps after about 49.7 days.
    static u32 getRealTime();

    //! The virtual time in milliseconds.
    static u32 getTime();

    //! Sets the virtual time.
    static void setTime(u32 time);

    //! Nestable stop: every stop needs its start before the virtual time runs again.
    static void stopTimer();
    static void startTimer();

    //! Factor by which the virtual time runs; a negative value is taken as 0.
    static void setSpeed(f32 speed);
    static f32 getSpeed();

    static bool isStopped();

    //! Samples the real time as the base of the virtual time; the game calls it once a frame.
    static void tick();

    //! Sets the static time and the start time to the real time; called when the device creates its timer.
    static void initTimer();

private:
    static f32 VirtualTimerSpeed;
    static s32 VirtualTimerStopCounter;
    static u32 LastVirtualTime;
    static u32 StartRealTime;
    static u32 StaticTime;
};

} // namespace os
} // namespace irr
