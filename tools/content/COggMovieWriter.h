// Encodes a movie as one Ogg file of a Theora video stream and a Vorbis sound stream (libtheoraenc, libvorbisenc),
// the pages of the two interleaved by time so that a reader going front to back finds each frame's sound near it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace content
{

class COggMovieWriter
{
public:
    struct SSettings
    {
        int Width = 320;  //!< picture size; the coded frame is rounded up to 16
        int Height = 240;
        int FpsNumerator = 15;
        int FpsDenominator = 1;
        int Frames = 0;
        int Quality = 48; //!< Theora quality 0..63
        int SampleRate = 32000;
        int Channels = 2; //!< 0: no sound stream
        float SoundQuality = 0.2f;
    };

    //! Fills frame number index: Width * Height RGB bytes, rows from the top.
    using FramePainter = std::function<void(int index, std::vector<uint8_t>& rgb)>;

    //! The whole file; sound holds interleaved 16-bit samples at SampleRate (shorter than the video is fine).
    //! Empty when an encoder refuses the settings.
    static std::vector<uint8_t> encode(const SSettings& settings, const FramePainter& paint,
                                       const std::vector<int16_t>& sound);
};

} // namespace content
