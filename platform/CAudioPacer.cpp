#include "platform/CAudioPacer.h"

namespace platform
{

CAudioPacer& CAudioPacer::shared()
{
    static CAudioPacer pacer;
    return pacer;
}

uint64_t CAudioPacer::renderedMs() const
{
    return m_startMs + m_renderedFrames * 1000 / static_cast<uint64_t>(m_sampleRate);
}

void CAudioPacer::deviceStarted(int sampleRate, int bufferFrames)
{
    if (sampleRate <= 0)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_running = true;
    m_sampleRate = sampleRate;
    // At least one clock step's worth, so that neither side can wait on the other for good.
    m_bufferMs = static_cast<uint64_t>(bufferFrames) * 1000 / static_cast<uint64_t>(sampleRate) + 1;
    m_renderedFrames = 0;
    m_startMs = m_nowMs;
    m_changed.notify_all();
}

void CAudioPacer::deviceStopped()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_running = false;
    m_changed.notify_all();
}

void CAudioPacer::clockReached(uint32_t nowMs)
{
    std::unique_lock<std::mutex> hold(m_lock);
    // The clock's 32-bit reading, widened: it only moves forward.
    const uint64_t low = m_nowMs & 0xFFFFFFFFu;
    m_nowMs += static_cast<uint32_t>(nowMs - static_cast<uint32_t>(low));
    if (!m_clockSeen)
    {
        m_clockSeen = true;
        m_nowMs = nowMs;
    }
    m_changed.notify_all();
    m_changed.wait(hold, [this] { return !m_running || renderedMs() + 2 * m_bufferMs >= m_nowMs; });
}

void CAudioPacer::clockDetached()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_clockSeen = false;
    m_changed.notify_all();
}

void CAudioPacer::beforeRender(int frameCount)
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (!m_running || !m_clockSeen)
        return;
    // The audio thread may be one buffer ahead of the clock and the clock two behind it: one of them can always go on.
    m_changed.wait(hold, [this] { return !m_running || !m_clockSeen || renderedMs() <= m_nowMs; });
    if (m_running && m_clockSeen)
        m_renderedFrames += static_cast<uint64_t>(frameCount);
    m_changed.notify_all();
}

} // namespace platform
