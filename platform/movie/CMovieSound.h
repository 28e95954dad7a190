// A movie's sound track on the audio output: decoded samples brought to the output's 32000 Hz stereo (linear
// interpolation, mono doubled, channels past two left out) and queued in a ring that the audio thread adds beside the
// engine's mix. What does not fit in the ring is dropped: the picture, not the sound, keeps the movie's time.
#pragma once

#include "platform/IAudioMixSource.h"
#include "platform/music/CAudioRing.h"

#include <atomic>
#include <vector>

namespace platform
{

class CMovieSound : public IAudioMixSource
{
public:
    static constexpr int kOutputRate = 32000;
    //! Half a second of queued sound.
    static constexpr int kRingFrames = 16384;

    explicit CMovieSound(int sourceRate);
    ~CMovieSound() override;
    CMovieSound(const CMovieSound&) = delete;
    CMovieSound& operator=(const CMovieSound&) = delete;

    //! Main thread: converts and queues decoded samples.
    void push(const float* const* planes, int channels, int frames);
    //! Attached to the output unit while playing; detached (and so silent) while paused or stopped.
    void start();
    void pause();
    //! Drops what is queued (the movie stopped).
    void clear();
    bool isAttached() const { return m_attached; }
    int queuedFrames() const { return m_ring.queuedFrames(); }

    void mixInto(int16_t* frames, int frameCount) override;

private:
    CAudioRing m_ring;
    double m_step;
    double m_position = 0; // between the previous source frame (0) and the next (1)
    float m_previous[2] = {0, 0};
    bool m_havePrevious = false;
    bool m_attached = false;
    std::vector<int16_t> m_converted;
};

} // namespace platform
