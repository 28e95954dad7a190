#include "platform/CVirtualClock.h"

#include "platform/CAudioPacer.h"

namespace platform
{

void CVirtualClock::waitUntil(uint32_t dueMs)
{
    uint32_t target = m_lastWake + m_minStepMs;
    if (static_cast<int32_t>(dueMs - target) > 0)
        target = dueMs;
    if (static_cast<int32_t>(target - m_now) > 0)
        m_now = target;
    m_lastWake = m_now;
    // A sound capture running beside the run catches up here, so that it holds the run's sound on this clock.
    if (m_pPacer)
        m_pPacer->clockReached(m_now);
}

} // namespace platform
