// Encodes 16-bit PCM as Ogg Vorbis through libvorbisenc (for fixtures; the game itself plays only RIFF WAVE).
#pragma once

#include <cstdint>
#include <vector>

namespace content
{

class CVorbisWriter
{
public:
    //! Variable bit rate at quality -0.1..1.0; empty on failure.
    static std::vector<uint8_t> encode(const std::vector<int16_t>& interleaved, int channels, int sampleRate,
                                       float quality = 0.4f);
};

} // namespace content
