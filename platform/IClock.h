// The millisecond clock that the run loop waits on and the engine's timer reads.
#pragma once

#include <cstdint>

namespace platform
{

//! A monotonic millisecond clock. Real or virtual: a virtual clock moves only when the run loop waits on it, so a run
//! driven by it is reproducible.
class IClock
{
public:
    virtual ~IClock() = default;

    //! Milliseconds since the clock started; wraps after 49 days like every 32-bit tick count.
    virtual uint32_t nowMs() const = 0;

    //! Returns once the clock reads dueMs or later (a virtual clock jumps there).
    virtual void waitUntil(uint32_t dueMs) = 0;

    //! True when time moves only through waitUntil (and explicit advances), never by itself.
    virtual bool isVirtual() const = 0;
};

//! The process-wide clock (a real clock unless one was installed).
IClock& getSystemClock();

//! Installs the process-wide clock; null restores the real clock. The caller keeps ownership.
void setSystemClock(IClock* clock);

} // namespace platform
