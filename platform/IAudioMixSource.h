// A sound that plays beside the engine's mix: the output unit adds it after every buffer the render callback wrote.
#pragma once

#include <cstdint>

namespace platform
{

class IAudioMixSource
{
public:
    virtual ~IAudioMixSource() = default;

    //! Called on the audio thread: adds the next frameCount interleaved stereo frames into frames, saturating.
    virtual void mixInto(int16_t* frames, int frameCount) = 0;

    //! a + b clamped to 16 bits: mixed sources clip instead of wrapping round.
    static int16_t addSaturated(int16_t a, int16_t b)
    {
        const int32_t sum = static_cast<int32_t>(a) + b;
        return static_cast<int16_t>(sum > 32767 ? 32767 : sum < -32768 ? -32768 : sum);
    }
};

} // namespace platform
