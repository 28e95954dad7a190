#include "platform/CVirtualClock.h"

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
}

} // namespace platform
