#include "platform/CRunLoop.h"

#include <algorithm>

namespace platform
{

namespace
{
// Longest single block in the event pump, so that a real clock never oversleeps a timer by much.
constexpr uint32_t kMaxBlockMs = 5;
// With no timer armed (the view's timer stops while the application is inactive) the loop only waits for events.
constexpr uint32_t kIdleWaitMs = 50;

bool before(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) < 0;
}
} // namespace

CRunLoop::TimerId CRunLoop::schedule(uint32_t intervalMs, bool repeats, Callback callback)
{
    TimerId id = m_nextId++;
    m_timers.push_back({id, m_clock.nowMs() + intervalMs, intervalMs, repeats, std::move(callback)});
    return id;
}

void CRunLoop::cancel(TimerId id)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [id](const STimer& t) { return t.id == id; }),
                   m_timers.end());
}

void CRunLoop::post(Callback callback)
{
    std::lock_guard<std::mutex> lock(m_postedMutex);
    m_posted.push_back(std::move(callback));
}

void CRunLoop::runPosted()
{
    std::vector<Callback> posted;
    {
        std::lock_guard<std::mutex> lock(m_postedMutex);
        posted.swap(m_posted);
    }
    for (Callback& callback : posted)
        callback();
}

bool CRunLoop::isScheduled(TimerId id) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [id](const STimer& t) { return t.id == id; });
}

int CRunLoop::nextTimer() const
{
    int best = -1;
    for (size_t i = 0; i < m_timers.size(); ++i)
        if (best < 0 || before(m_timers[i].dueMs, m_timers[best].dueMs))
            best = static_cast<int>(i);
    return best;
}

void CRunLoop::waitUntil(uint32_t dueMs)
{
    if (m_clock.isVirtual())
    {
        // Virtual time does not pass while events are taken: take what is there, then jump.
        if (m_pump)
            m_pump(0);
        if (!m_stopped)
            m_clock.waitUntil(dueMs);
        return;
    }
    // Real time: block in the event pump in short slices so that input stays live and the timer is met.
    do
    {
        int32_t remaining = static_cast<int32_t>(dueMs - m_clock.nowMs());
        uint32_t block = remaining > 0 ? std::min<uint32_t>(static_cast<uint32_t>(remaining), kMaxBlockMs) : 0;
        if (m_pump)
            m_pump(block);
        else
            m_clock.waitUntil(m_clock.nowMs() + block);
        if (m_stopped)
            return;
    } while (before(m_clock.nowMs(), dueMs));
}

void CRunLoop::run()
{
    m_stopped = false;
    while (!m_stopped)
    {
        runPosted();
        if (m_stopped)
            break;
        int index = nextTimer();
        if (index < 0)
        {
            waitUntil(m_clock.nowMs() + kIdleWaitMs);
            continue;
        }
        waitUntil(m_timers[index].dueMs);
        if (m_stopped)
            break;
        // The timer list may have changed while events were handled.
        index = nextTimer();
        if (index < 0 || before(m_clock.nowMs(), m_timers[index].dueMs))
            continue;
        STimer timer = m_timers[index];
        if (timer.repeats)
            m_timers[index].dueMs = timer.dueMs + timer.intervalMs;
        else
            m_timers.erase(m_timers.begin() + index);
        timer.callback();
    }
}

} // namespace platform
