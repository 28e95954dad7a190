// RIFF WAVE IMA ADPCM sub-decoder with the standard step and index tables.
#include "sound/VazMSWavSubDecoderIMAADPCM.h"

#include "sound/ImaAdpcmTables.h"
#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"

#include <algorithm>
#include <cstring>

namespace vaz
{
namespace
{

const int kMaxBlock = 2048;

int16_t expandNibble(AdpcmState& state, int nibble)
{
    int predictor = state.predictor;
    int index = state.stepIndex;
    ima::expand(predictor, index, nibble);
    state.predictor = static_cast<int16_t>(predictor);
    state.stepIndex = static_cast<uint8_t>(index);
    return state.predictor;
}

} // namespace

VazMSWavSubDecoderIMAADPCM::VazMSWavSubDecoderIMAADPCM(StreamCursorInterface* stream, const FormatHeader& format)
    : VazMSWavSubDecoder(stream, format)
{
    const int channels = format.channels;
    m_headerBytes = static_cast<uint8_t>(4 * channels);
    m_samplesPerBlock = channels == 1 ? (format.blockAlign - 4) * 2 + 1 : format.blockAlign + 1 - 4 * channels;
    m_trackParams.channels = channels;
    m_trackParams.sampleRate = static_cast<int>(format.sampleRate);
    m_trackParams.bitsPerSample = 16;

    // After the fmt chunk's first 16 bytes: the rest of it, then the chunks up to "fact", then up to "data".
    bool ok = format.chunkSize >= 16 && riff::skip(stream, format.chunkSize - 16, true);
    bool haveFact = false;
    RiffChunkHeader header;
    while (ok && riff::readHeader(stream, header))
    {
        if (riff::idIs(header.id, "data"))
        {
            m_dataSize = static_cast<uint32_t>(std::min<int64_t>(header.size, riff::remaining(stream)));
            m_dataStart = stream->Tell();
            break;
        }
        if (riff::idIs(header.id, "fact") && header.size >= 4)
        {
            unsigned char value[4];
            if (stream->Read(value, 4) != 4)
                break;
            m_fact = header;
            m_factLength = riff::readU32(value);
            haveFact = true;
            ok = riff::skip(stream, header.size - 4, true);
            continue;
        }
        ok = riff::skip(stream, header.size, true);
    }
    // Without a fact chunk the length is what the data blocks hold.
    const uint64_t blocks = m_dataSize / format.blockAlign;
    uint64_t fromData = blocks * static_cast<uint64_t>(m_samplesPerBlock);
    const uint32_t tail = m_dataSize % format.blockAlign;
    if (tail > m_headerBytes)
        fromData += 1 + 8 * ((tail - m_headerBytes) / m_headerBytes);
    const uint64_t length = haveFact ? m_factLength : fromData;
    m_lengthFrames = static_cast<int>(std::min<uint64_t>(length, 0x7fffffff));
    m_block = static_cast<int16_t*>(VazAlloc(static_cast<size_t>(format.blockAlign) * 4));
    if (!m_block || m_dataStart == 0)
        m_lengthFrames = 0;
    m_trackParams.frames = m_lengthFrames;
}

VazMSWavSubDecoderIMAADPCM::~VazMSWavSubDecoderIMAADPCM()
{
    VazFree(m_block);
}

int VazMSWavSubDecoderIMAADPCM::DecodeBlockBytes(const unsigned char* block, int bytes, int channels,
                                                 AdpcmState* states, int16_t* out)
{
    const int header = 4 * channels;
    if (bytes < header)
        return 0;
    for (int c = 0; c < channels; ++c)
    {
        const unsigned char* h = block + 4 * c;
        states[c].predictor = static_cast<int16_t>(riff::readU16(h));
        states[c].stepIndex = std::min<uint8_t>(h[2], 88);
        out[c] = states[c].predictor;
    }
    const int groups = (bytes - header) / header; // one 4-byte word per channel each
    const unsigned char* data = block + header;
    for (int g = 0; g < groups; ++g)
    {
        for (int c = 0; c < channels; ++c)
        {
            const unsigned char* word = data + (g * channels + c) * 4;
            int16_t* dst = out + (1 + g * 8) * channels + c;
            for (int b = 0; b < 4; ++b)
            {
                dst[(2 * b) * channels] = expandNibble(states[c], word[b] & 0x0f);
                dst[(2 * b + 1) * channels] = expandNibble(states[c], word[b] >> 4);
            }
        }
    }
    return 1 + 8 * groups;
}

void VazMSWavSubDecoderIMAADPCM::decodeBlock()
{
    unsigned char area[kMaxBlock];
    const uint32_t want = std::min<uint32_t>({m_format.blockAlign, m_dataSize - m_consumed, kMaxBlock});
    const int got = m_stream->Read(area, static_cast<int>(want));
    m_blockRead = 0;
    m_blockFrames = 0;
    if (got <= 0)
    {
        m_consumed = m_dataSize; // truncated data: the sound ends here
        return;
    }
    m_consumed += static_cast<uint32_t>(got);
    m_blockFrames = DecodeBlockBytes(area, got, m_trackParams.channels, m_state, m_block);
    m_blockFrames = std::min(m_blockFrames, m_lengthFrames - m_framesOut);
}

int VazMSWavSubDecoderIMAADPCM::Decode(void* dst, int bytes)
{
    auto* out = static_cast<int16_t*>(dst);
    const int channels = m_trackParams.channels;
    if (!out || bytes <= 0 || m_lengthFrames <= 0)
        return 0;
    int wanted = bytes / (channels * 2);
    int copied = 0;
    bool rewound = false;
    int sinceRewind = 0;
    while (wanted > 0)
    {
        if (m_blockRead >= m_blockFrames && m_consumed < m_dataSize && m_framesOut < m_lengthFrames)
            decodeBlock();
        const int take = std::min(wanted, m_blockFrames - m_blockRead);
        if (take > 0)
        {
            std::memcpy(out + copied * channels, m_block + m_blockRead * channels,
                        static_cast<size_t>(take) * channels * 2);
            m_blockRead += take;
            m_framesOut += take;
            copied += take;
            wanted -= take;
            sinceRewind += take;
        }
        const bool ended = m_framesOut >= m_lengthFrames || (m_consumed >= m_dataSize && m_blockRead >= m_blockFrames);
        if (ended)
        {
            if (!m_loop || (rewound && sinceRewind == 0) || Seek(0) != 0)
                break;
            rewound = true;
            sinceRewind = 0;
        }
    }
    return copied * channels * 2;
}

int VazMSWavSubDecoderIMAADPCM::Seek(unsigned frame)
{
    if (frame != 0)
        return -1;
    // The data start found at construction, whatever chunks lie before it. Frames still buffered are dropped.
    m_stream->Seek(m_dataStart, STREAM_SEEK_SET);
    m_consumed = 0;
    m_framesOut = 0;
    m_blockFrames = 0;
    m_blockRead = 0;
    m_rewind = true;
    return 0;
}

bool VazMSWavSubDecoderIMAADPCM::HasData()
{
    if (m_framesOut >= m_lengthFrames)
        return false;
    return m_consumed < m_dataSize || m_blockRead < m_blockFrames;
}

} // namespace vaz
