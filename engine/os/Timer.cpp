#include "engine/os/Timer.h"

#include "platform/IClock.h"

namespace irr
{
namespace os
{

f32 Timer::VirtualTimerSpeed = 1.0f;
s32 Timer::VirtualTimerStopCounter = 0;
u32 Timer::LastVirtualTime = 0;
u32 Timer::StartRealTime = 0;
u32 Timer::StaticTime = 0;

u32 Timer::getRealTime()
{
    // The process clock, so that runs on a virtual clock stay reproducible.
    return platform::getSystemClock().nowMs();
}

u32 Timer::getTime()
{
    if (isStopped())
        return LastVirtualTime;

    const u32 elapsed = StaticTime - StartRealTime;
    const f32 scaled = static_cast<f32>(elapsed) * VirtualTimerSpeed;
    // Truncated toward zero; a product beyond 32 bits wraps like the integer it stands for instead of being
    // undefined.
    u32 advance;
    if (!(scaled > 0.0f))
        advance = 0;
    else if (scaled >= 18446744073709551616.0f)
        advance = 0xFFFFFFFFu;
    else
        advance = static_cast<u32>(static_cast<u64>(scaled));
    return LastVirtualTime + advance;
}

void Timer::setTime(u32 time)
{
    StaticTime = getRealTime();
    LastVirtualTime = time;
    StartRealTime = StaticTime;
}

void Timer::stopTimer()
{
    if (!isStopped())
        LastVirtualTime = getTime();
    --VirtualTimerStopCounter;
}

void Timer::startTimer()
{
    ++VirtualTimerStopCounter;
    if (!isStopped())
        setTime(LastVirtualTime);
}

void Timer::setSpeed(f32 speed)
{
    const u32 now = getTime();
    const u32 real = getRealTime();
    VirtualTimerSpeed = speed >= 0.0f ? speed : 0.0f; // negative (or NaN) stands still
    LastVirtualTime = now;
    StaticTime = real;
    StartRealTime = real;
}

f32 Timer::getSpeed()
{
    return VirtualTimerSpeed;
}

bool Timer::isStopped()
{
    return VirtualTimerStopCounter != 0;
}

void Timer::tick()
{
    StaticTime = getRealTime();
}

void Timer::initTimer()
{
    StaticTime = getRealTime();
    StartRealTime = StaticTime;
}

} // namespace os
} // namespace irr
