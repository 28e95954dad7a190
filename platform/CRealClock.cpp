#include "platform/CRealClock.h"

#include <thread>

namespace platform
{

CRealClock::CRealClock() : m_start(std::chrono::steady_clock::now()) {}

uint32_t CRealClock::nowMs() const
{
    auto elapsed = std::chrono::steady_clock::now() - m_start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void CRealClock::waitUntil(uint32_t dueMs)
{
    // Signed difference so that a due time just behind a wrapped clock is seen as past.
    int32_t remaining = static_cast<int32_t>(dueMs - nowMs());
    if (remaining > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
}

namespace
{
IClock* g_installedClock = nullptr;
}

IClock& getSystemClock()
{
    static CRealClock realClock;
    return g_installedClock ? *g_installedClock : realClock;
}

void setSystemClock(IClock* clock)
{
    g_installedClock = clock;
}

} // namespace platform
