// IMA ADPCM encoder (RIFF WAVE format 17): blocks with one 4-byte header per channel, then 4-byte words of eight
// 4-bit samples, channels alternating word by word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CImaAdpcmEncoder
{
public:
    //! Frames per block for a block size and channel count.
    static int samplesPerBlock(int blockAlign, int channels);

    //! Encodes interleaved 16-bit samples into whole blocks (the last one padded with silence).
    static std::vector<uint8_t> encode(const std::vector<int16_t>& interleaved, int channels, int blockAlign);

    //! A whole file: fmt (with its samples-per-block extension), the extra chunks, "fact" with the frame count and
    //! "data".
    static std::vector<uint8_t>
    buildFile(const std::vector<int16_t>& interleaved, int channels, int sampleRate, int blockAlign,
              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extraChunks = {});
};

} // namespace content
