// IMA ADPCM encoding with the standard step and index tables; the encoder tracks the decoder's state exactly.
#include "tools/content/CImaAdpcmEncoder.h"

#include "sound/ImaAdpcmTables.h"
#include "tools/content/CWavWriter.h"

#include <algorithm>

namespace content
{
namespace
{

// Compresses 16-bit samples to 4 bits by coding each one's difference from a running prediction.
// encode() cuts the input into blocks and keeps one of these states per channel, encodeSample()
// turns a sample into a nibble and moves the state on, and buildFile() wraps the blocks in a WAV
// file. The prediction restarts with every block, while the step index runs on from one block to
// the next.
struct SChannelState
{
    int predictor = 0;
    int index = 0;
};

// Bit 8 holds the sign, and bits 4, 2 and 1 say whether the step, its half and its quarter fit
// into what is left of the difference. With step 16 and difference -21: 8 for the sign, 4 leaving
// 5, no half step of 8, then 1 for the quarter of 4, so 13.
int encodeSample(SChannelState& state, int sample)
{
    int step = vaz::ima::kStepTable[state.index];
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
    vaz::ima::expand(state.predictor, state.index, nibble);
    return nibble;
}

} // namespace

// The 1 is the sample kept whole in the block header; each further 4-byte word per channel adds 8.
// A 1024-byte stereo block holds 1 + 8 * (1016 / 8) = 1017 frames. The channel count must not be
// 0.
int CImaAdpcmEncoder::samplesPerBlock(int blockAlign, int channels)
{
    return 1 + 8 * ((blockAlign - 4 * channels) / (4 * channels));
}

std::vector<uint8_t> CImaAdpcmEncoder::encode(const std::vector<int16_t>& interleaved, int channels, int blockAlign)
{
    const int spb = samplesPerBlock(blockAlign, channels);
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    // Frames past the end read as 0, which fills the last block with silence.
    auto sampleAt = [&](size_t frame, int c) -> int
    { return frame < frames ? interleaved[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] : 0; };
    std::vector<SChannelState> states(static_cast<size_t>(channels));
    std::vector<uint8_t> out;
    for (size_t start = 0; start < frames; start += static_cast<size_t>(spb))
    {
        const size_t blockStart = out.size();
        for (int c = 0; c < channels; ++c)
        {
            SChannelState& st = states[static_cast<size_t>(c)];
            // The block's first sample is stored exactly, so errors of earlier blocks do not carry
            // over.
            st.predictor = sampleAt(start, c);
            out.push_back(static_cast<uint8_t>(st.predictor & 0xff));
            out.push_back(static_cast<uint8_t>((st.predictor >> 8) & 0xff));
            // Stored before any nibble of this block changes it, as a decoder has to start from
            // the same index.
            out.push_back(static_cast<uint8_t>(st.index));
            out.push_back(0);
        }
        for (int group = 0; group < (spb - 1) / 8; ++group)
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < 4; ++b)
                {
                    // Frame start is already in the header, hence the 1: group 1 with b 2 codes
                    // frames start + 13 and start + 14.
                    const size_t frame = start + 1 + static_cast<size_t>(group * 8 + 2 * b);
                    SChannelState& st = states[static_cast<size_t>(c)];
                    const int low = encodeSample(st, sampleAt(frame, c));
                    const int high = encodeSample(st, sampleAt(frame + 1, c));
                    out.push_back(static_cast<uint8_t>(low | (high << 4)));
                }
        // Fills up bytes too few for another word per channel, so that blocks stay exactly
        // blockAlign long.
        out.resize(blockStart + static_cast<size_t>(blockAlign), 0);
    }
    return out;
}

std::vector<uint8_t>
CImaAdpcmEncoder::buildFile(const std::vector<int16_t>& interleaved, int channels, int sampleRate, int blockAlign,
                            const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extraChunks)
{
    CWavWriter writer(CWavWriter::FORMAT_IMA_ADPCM, channels, sampleRate, 4, blockAlign);
    const int spb = samplesPerBlock(blockAlign, channels);
    // The first two bytes are the size of the extension, 2, and the next two the frames per block,
    // low byte first.
    writer.setFmtExtra({2, 0, static_cast<uint8_t>(spb & 0xff), static_cast<uint8_t>(spb >> 8)});
    for (const auto& chunk : extraChunks)
        writer.addChunk(chunk.first, chunk.second);
    // Counts the frames given, without the silence that pads the last block, so a player can tell
    // where the sound ends.
    const uint32_t frames = static_cast<uint32_t>(interleaved.size() / static_cast<size_t>(channels));
    writer.addChunk("fact", {static_cast<uint8_t>(frames), static_cast<uint8_t>(frames >> 8),
                             static_cast<uint8_t>(frames >> 16), static_cast<uint8_t>(frames >> 24)});
    writer.addData(encode(interleaved, channels, blockAlign));
    return writer.build();
}

} // namespace content
