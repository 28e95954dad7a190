#include "platform/music/CSongDecoder.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace platform
{

namespace
{
constexpr int kBlockFrames = 1024;
} // namespace

CSongDecoder::~CSongDecoder()
{
    close();
}

bool CSongDecoder::open(const std::string& path)
{
    close();
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        std::fprintf(stderr, "garvo4: cannot play \"%s\": %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.samplerate > 768000)
    {
        std::fprintf(stderr, "garvo4: cannot play \"%s\": %d channels at %d Hz\n", path.c_str(), info.channels,
                     info.samplerate);
        sf_close(file);
        return false;
    }
    if (info.samplerate != kOutputRate)
    {
        int error = 0;
        m_resampler = src_new(SRC_SINC_MEDIUM_QUALITY, 2, &error);
        if (!m_resampler)
        {
            std::fprintf(stderr, "garvo4: cannot play \"%s\": %s\n", path.c_str(), src_strerror(error));
            sf_close(file);
            return false;
        }
    }
    m_file = file;
    m_sourceRate = info.samplerate;
    m_sourceChannels = info.channels;
    m_endOfInput = false;
    m_ended = false;
    m_input.clear();
    m_inputUsed = 0;
    return true;
}

void CSongDecoder::close()
{
    if (m_resampler)
        src_delete(m_resampler);
    m_resampler = nullptr;
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    m_sourceRate = 0;
    m_sourceChannels = 0;
}

bool CSongDecoder::readBlock()
{
    m_raw.resize(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(m_sourceChannels));
    const sf_count_t got = std::max<sf_count_t>(sf_readf_float(m_file, m_raw.data(), kBlockFrames), 0);
    // Keep what is left of the last block in front of the new one.
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(m_inputUsed * 2));
    m_inputUsed = 0;
    const size_t kept = m_input.size();
    m_input.resize(kept + static_cast<size_t>(got) * 2);
    // Mono plays on both sides; of more channels the first two are the front pair.
    for (sf_count_t i = 0; i < got; ++i)
    {
        const float* frame = &m_raw[static_cast<size_t>(i) * static_cast<size_t>(m_sourceChannels)];
        m_input[kept + static_cast<size_t>(i) * 2] = frame[0];
        m_input[kept + static_cast<size_t>(i) * 2 + 1] = m_sourceChannels > 1 ? frame[1] : frame[0];
    }
    return got == kBlockFrames;
}

int CSongDecoder::decode(int16_t* out, int maxFrames)
{
    if (!m_file || m_ended || maxFrames <= 0)
        return 0;
    int produced = 0;
    while (produced < maxFrames && !m_ended)
    {
        // A block is read ahead, so that the resampler is told of the end together with the last frames: told
        // after them it loses its tail.
        if (!m_endOfInput && m_input.size() / 2 - m_inputUsed < static_cast<size_t>(kBlockFrames))
            m_endOfInput = !readBlock();
        const size_t inputFrames = m_input.size() / 2 - m_inputUsed;
        const int want = maxFrames - produced;
        if (!m_resampler)
        {
            if (inputFrames == 0)
            {
                m_ended = m_endOfInput;
                continue;
            }
            const int n = static_cast<int>(std::min<size_t>(inputFrames, static_cast<size_t>(want)));
            src_float_to_short_array(&m_input[m_inputUsed * 2], out + 2 * produced, n * 2);
            m_inputUsed += static_cast<size_t>(n);
            produced += n;
            continue;
        }
        m_output.resize(static_cast<size_t>(want) * 2);
        SRC_DATA data = {};
        data.data_in = inputFrames ? &m_input[m_inputUsed * 2] : nullptr;
        data.input_frames = static_cast<long>(inputFrames);
        data.data_out = m_output.data();
        data.output_frames = want;
        data.end_of_input = m_endOfInput ? 1 : 0;
        data.src_ratio = static_cast<double>(kOutputRate) / m_sourceRate;
        const int error = src_process(m_resampler, &data);
        if (error != 0)
        {
            std::fprintf(stderr, "garvo4: resampling failed: %s\n", src_strerror(error));
            m_ended = true;
            break;
        }
        m_inputUsed += static_cast<size_t>(data.input_frames_used);
        src_float_to_short_array(m_output.data(), out + 2 * produced, static_cast<int>(data.output_frames_gen) * 2);
        produced += static_cast<int>(data.output_frames_gen);
        // With the input all taken, a call that gives nothing more means the resampler has drained.
        if (m_endOfInput && data.output_frames_gen == 0 && m_inputUsed * 2 == m_input.size())
            m_ended = true;
    }
    return produced;
}

} // namespace platform
