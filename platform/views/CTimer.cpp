#include "platform/views/CTimer.h"

#include "platform/IClock.h"

#include <algorithm>
#include <vector>

namespace platform
{

namespace
{
std::vector<std::shared_ptr<CTimer>>& armed()
{
    static std::vector<std::shared_ptr<CTimer>> timers;
    return timers;
}
} // namespace

std::shared_ptr<CTimer> CTimer::schedule(double seconds, bool repeats, std::function<void()> callback)
{
    auto timer = std::make_shared<CTimer>();
    timer->m_intervalMs = static_cast<uint32_t>(std::max(seconds, 0.001) * 1000.0 + 0.5);
    timer->m_dueMs = getSystemClock().nowMs() + timer->m_intervalMs;
    timer->m_repeats = repeats;
    timer->m_callback = std::move(callback);
    armed().push_back(timer);
    return timer;
}

void CTimer::fireDue(uint32_t nowMs)
{
    // Callbacks may arm or invalidate timers: walk a copy.
    const std::vector<std::shared_ptr<CTimer>> timers = armed();
    for (const auto& timer : timers)
    {
        if (!timer->m_valid || static_cast<int32_t>(nowMs - timer->m_dueMs) < 0)
            continue;
        if (timer->m_repeats)
            timer->m_dueMs += timer->m_intervalMs * (1 + (nowMs - timer->m_dueMs) / timer->m_intervalMs);
        else
            timer->m_valid = false;
        std::function<void()> callback = timer->m_callback;
        callback();
    }
    auto& list = armed();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return !t->m_valid; }), list.end());
}

int CTimer::activeCount()
{
    return static_cast<int>(std::count_if(armed().begin(), armed().end(), [](const auto& t) { return t->m_valid; }));
}

void CTimer::invalidate()
{
    m_valid = false;
    m_callback = nullptr;
}

} // namespace platform
