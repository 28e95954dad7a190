#include "platform/music/CAudioRing.h"

#include "platform/IAudioMixSource.h"

#include <algorithm>
#include <cstring>

namespace platform
{

CAudioRing::CAudioRing(int capacityFrames)
{
    uint64_t size = 1;
    while (size < static_cast<uint64_t>(std::max(capacityFrames, 1)))
        size <<= 1;
    m_mask = size - 1;
    m_samples.assign(static_cast<size_t>(size) * 2, 0);
}

int CAudioRing::freeFrames() const
{
    // Space freed by a discard counts only once the reader has moved past it: until then it may still be reading
    // those slots.
    const uint64_t used = m_write.load(std::memory_order_relaxed) - m_read.load(std::memory_order_acquire);
    return capacity() - static_cast<int>(used);
}

int CAudioRing::write(const int16_t* frames, int count)
{
    const int n = std::min(count, freeFrames());
    if (n <= 0)
        return 0;
    const uint64_t w = m_write.load(std::memory_order_relaxed);
    const size_t start = static_cast<size_t>(w & m_mask);
    const size_t first = std::min<size_t>(static_cast<size_t>(n), static_cast<size_t>(capacity()) - start);
    std::memcpy(&m_samples[start * 2], frames, first * 4);
    std::memcpy(&m_samples[0], frames + first * 2, (static_cast<size_t>(n) - first) * 4);
    m_write.store(w + static_cast<uint64_t>(n), std::memory_order_release);
    return n;
}

void CAudioRing::discardAll()
{
    m_discardTo.store(m_write.load(std::memory_order_relaxed), std::memory_order_release);
}

uint64_t CAudioRing::readPosition() const
{
    return std::max(m_read.load(std::memory_order_acquire), m_discardTo.load(std::memory_order_acquire));
}

int CAudioRing::queuedFrames() const
{
    const uint64_t w = m_write.load(std::memory_order_acquire);
    const uint64_t from = readPosition();
    return w > from ? static_cast<int>(w - from) : 0;
}

template <typename Take> int CAudioRing::consume(int count, Take take)
{
    uint64_t r = m_read.load(std::memory_order_relaxed);
    const uint64_t discardTo = m_discardTo.load(std::memory_order_acquire);
    if (discardTo > r)
        r = discardTo;
    const uint64_t w = m_write.load(std::memory_order_acquire);
    const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(count, 0)), w - r));
    for (int i = 0; i < n; ++i)
    {
        const size_t slot = static_cast<size_t>((r + static_cast<uint64_t>(i)) & m_mask) * 2;
        take(i, m_samples[slot], m_samples[slot + 1]);
    }
    m_read.store(r + static_cast<uint64_t>(n), std::memory_order_release);
    return n;
}

void CAudioRing::skipDiscarded()
{
    consume(0, [](int, int16_t, int16_t) {});
}

int CAudioRing::mixInto(int16_t* out, int count)
{
    return consume(count,
                   [out](int i, int16_t left, int16_t right)
                   {
                       out[2 * i] = IAudioMixSource::addSaturated(out[2 * i], left);
                       out[2 * i + 1] = IAudioMixSource::addSaturated(out[2 * i + 1], right);
                   });
}

int CAudioRing::read(int16_t* out, int count)
{
    return consume(count,
                   [out](int i, int16_t left, int16_t right)
                   {
                       out[2 * i] = left;
                       out[2 * i + 1] = right;
                   });
}

} // namespace platform
