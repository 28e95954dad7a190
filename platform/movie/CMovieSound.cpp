#include "platform/movie/CMovieSound.h"

#include "platform/CAudioOutputUnit.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{

int16_t toSample(float v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}

} // namespace

CMovieSound::CMovieSound(int sourceRate)
    : m_ring(kRingFrames), m_step(sourceRate > 0 ? static_cast<double>(sourceRate) / kOutputRate : 1.0)
{
}

CMovieSound::~CMovieSound()
{
    pause();
}

void CMovieSound::push(const float* const* planes, int channels, int frames)
{
    if (channels < 1 || frames <= 0)
        return;
    m_converted.clear();
    for (int i = 0; i < frames; ++i)
    {
        const float left = planes[0][i];
        const float right = channels > 1 ? planes[1][i] : left;
        if (!m_havePrevious)
        {
            m_previous[0] = left;
            m_previous[1] = right;
            m_havePrevious = true;
            continue;
        }
        while (m_position < 1.0)
        {
            const float t = static_cast<float>(m_position);
            m_converted.push_back(toSample(m_previous[0] + (left - m_previous[0]) * t));
            m_converted.push_back(toSample(m_previous[1] + (right - m_previous[1]) * t));
            m_position += m_step;
        }
        m_position -= 1.0;
        m_previous[0] = left;
        m_previous[1] = right;
    }
    m_ring.write(m_converted.data(), static_cast<int>(m_converted.size() / 2));
}

void CMovieSound::start()
{
    if (m_attached)
        return;
    CAudioOutputUnit::attachMixSource(this);
    m_attached = true;
}

void CMovieSound::pause()
{
    if (!m_attached)
        return;
    CAudioOutputUnit::detachMixSource(this);
    m_attached = false;
}

void CMovieSound::clear()
{
    m_ring.discardAll();
    m_havePrevious = false;
    m_position = 0;
}

void CMovieSound::mixInto(int16_t* frames, int frameCount)
{
    m_ring.mixInto(frames, frameCount);
}

} // namespace platform
