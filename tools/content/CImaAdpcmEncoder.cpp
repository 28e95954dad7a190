// IMA ADPCM encoding with the standard step and index tables; the encoder tracks the decoder's state exactly.
#include "tools/content/CImaAdpcmEncoder.h"

#include "tools/content/CWavWriter.h"

#include <algorithm>

namespace content
{
namespace
{

const int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct SChannelState
{
    int predictor = 0;
    int index = 0;
};

int encodeSample(SChannelState& state, int sample)
{
    int step = kStepTable[state.index];
    int diff = sample - state.predictor;
    int nibble = 0;
    if (diff < 0)
    {
        nibble = 8;
        diff = -diff;
    }
    if (diff >= step)
    {
        nibble |= 4;
        diff -= step;
    }
    step >>= 1;
    if (diff >= step)
    {
        nibble |= 2;
        diff -= step;
    }
    step >>= 1;
    if (diff >= step)
        nibble |= 1;
    // Follow the decoder so that errors do not accumulate.
    const int s = kStepTable[state.index];
    int delta = s >> 3;
    if (nibble & 1)
        delta += s >> 2;
    if (nibble & 2)
        delta += s >> 1;
    if (nibble & 4)
        delta += s;
    if (nibble & 8)
        delta = -delta;
    state.predictor = std::clamp(state.predictor + delta, -32768, 32767);
    state.index = std::clamp(state.index + kIndexTable[nibble], 0, 88);
    return nibble;
}

} // namespace

int CImaAdpcmEncoder::samplesPerBlock(int blockAlign, int channels)
{
    return 1 + 8 * ((blockAlign - 4 * channels) / (4 * channels));
}

std::vector<uint8_t> CImaAdpcmEncoder::encode(const std::vector<int16_t>& interleaved, int channels, int blockAlign)
{
    const int spb = samplesPerBlock(blockAlign, channels);
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    auto sampleAt = [&](size_t frame, int c) -> int {
        return frame < frames ? interleaved[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] : 0;
    };
    std::vector<SChannelState> states(static_cast<size_t>(channels));
    std::vector<uint8_t> out;
    for (size_t start = 0; start < frames; start += static_cast<size_t>(spb))
    {
        const size_t blockStart = out.size();
        for (int c = 0; c < channels; ++c)
        {
            SChannelState& st = states[static_cast<size_t>(c)];
            st.predictor = sampleAt(start, c);
            out.push_back(static_cast<uint8_t>(st.predictor & 0xff));
            out.push_back(static_cast<uint8_t>((st.predictor >> 8) & 0xff));
            out.push_back(static_cast<uint8_t>(st.index));
            out.push_back(0);
        }
        for (int group = 0; group < (spb - 1) / 8; ++group)
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < 4; ++b)
                {
                    const size_t frame = start + 1 + static_cast<size_t>(group * 8 + 2 * b);
                    SChannelState& st = states[static_cast<size_t>(c)];
                    const int low = encodeSample(st, sampleAt(frame, c));
                    const int high = encodeSample(st, sampleAt(frame + 1, c));
                    out.push_back(static_cast<uint8_t>(low | (high << 4)));
                }
        out.resize(blockStart + static_cast<size_t>(blockAlign), 0);
    }
    return out;
}

std::vector<uint8_t> CImaAdpcmEncoder::buildFile(
    const std::vector<int16_t>& interleaved, int channels, int sampleRate, int blockAlign,
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extraChunks)
{
    CWavWriter writer(CWavWriter::FORMAT_IMA_ADPCM, channels, sampleRate, 4, blockAlign);
    const int spb = samplesPerBlock(blockAlign, channels);
    writer.setFmtExtra({2, 0, static_cast<uint8_t>(spb & 0xff), static_cast<uint8_t>(spb >> 8)});
    for (const auto& chunk : extraChunks)
        writer.addChunk(chunk.first, chunk.second);
    const uint32_t frames = static_cast<uint32_t>(interleaved.size() / static_cast<size_t>(channels));
    writer.addChunk("fact", {static_cast<uint8_t>(frames), static_cast<uint8_t>(frames >> 8),
                             static_cast<uint8_t>(frames >> 16), static_cast<uint8_t>(frames >> 24)});
    writer.addData(encode(interleaved, channels, blockAlign));
    return writer.build();
}

} // namespace content
