// Driving the online client's network objects in tests: the millisecond clock stands still unless a test moves it,
// and loops wait (in real time) for the loopback server.
#pragma once

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

class CVirtualClockScope
{
public:
    CVirtualClockScope() { platform::setSystemClock(&m_clock); }
    ~CVirtualClockScope() { platform::setSystemClock(nullptr); }
    platform::CVirtualClock& clock() { return m_clock; }

private:
    platform::CVirtualClock m_clock;
};

//! Calls step until done() holds, sleeping a millisecond between calls; false after about five seconds.
inline bool stepUntil(const std::function<void()>& step, const std::function<bool()>& done)
{
    for (int i = 0; i < 5000; ++i)
    {
        step();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
