// RIFF WAVE PCM sub-decoder.
#include "sound/VazMSWavSubDecoderPCM.h"

#include "sound/StreamInterface.h"

#include <algorithm>

namespace vaz
{

VazMSWavSubDecoderPCM::VazMSWavSubDecoderPCM(StreamCursorInterface* stream, const FormatHeader& format)
    : VazMSWavSubDecoder(stream, format)
{
    m_trackParams.channels = format.channels;
    m_trackParams.sampleRate = static_cast<int>(format.sampleRate);
    m_trackParams.bitsPerSample = format.bitsPerSample;

    // The length counts every "data" chunk (size rounded down to even), as far as the stream holds it.
    const int restore = stream->Tell();
    if (stream->Seek(12, STREAM_SEEK_SET) == 0)
    {
        RiffChunkHeader header;
        while (riff::readHeader(stream, header))
        {
            if (riff::idIs(header.id, "data") && m_firstDataStart == 0)
            {
                m_firstData = header;
                m_firstDataStart = stream->Tell();
            }
            if (riff::idIs(header.id, "data"))
                m_dataBytes += std::min<uint64_t>(header.size, static_cast<uint64_t>(riff::remaining(stream))) & ~1ull;
            if (!riff::skip(stream, header.size, true))
                break;
        }
    }
    const uint64_t frameBytes = static_cast<uint64_t>(format.channels) * (format.bitsPerSample / 8);
    m_trackParams.frames = static_cast<int>(std::min<uint64_t>(m_dataBytes / frameBytes, 0x7fffffff));
    m_dataBytes = static_cast<uint64_t>(m_trackParams.frames) * frameBytes;
    stream->Seek(restore, STREAM_SEEK_SET);
    // Just after the fmt chunk (and its pad byte).
    stream->Seek(static_cast<int>(std::min<uint64_t>(20ull + format.chunkSize + (format.chunkSize & 1u), 0x7fffffff)),
                 STREAM_SEEK_SET);
    m_chunk.size = 0;
}

bool VazMSWavSubDecoderPCM::walkToData()
{
    RiffChunkHeader header;
    while (riff::readHeader(m_stream, header))
    {
        if (riff::idIs(header.id, "data"))
        {
            m_chunk = header;
            return true;
        }
        if (!riff::skip(m_stream, header.size, true))
            break;
    }
    m_chunk.size = 0;
    return false;
}

int VazMSWavSubDecoderPCM::Decode(void* dst, int bytes)
{
    auto* out = static_cast<unsigned char*>(dst);
    const int blockAlign = m_format.blockAlign;
    if (!out || bytes <= 0 || blockAlign <= 0)
        return 0;
    bytes -= bytes % blockAlign;
    int done = 0;
    int sinceRewind = 0;
    bool rewound = false;
    while (done < bytes)
    {
        if (m_position >= (m_chunk.size & ~1u))
        {
            // The chunk is used up: the next "data" chunk, else the end of the sound.
            if (m_dataDone >= m_dataBytes || !walkToData())
            {
                // A looping pass that yielded nothing ends the call instead of spinning.
                if (!m_loop || (rewound && sinceRewind == 0) || Seek(0) != 0)
                    break;
                rewound = true;
                sinceRewind = 0;
                continue;
            }
            m_position = 0;
        }
        const uint64_t usable = m_chunk.size & ~1u;
        const uint64_t leftInChunk = std::min<uint64_t>(usable - m_position, m_dataBytes - m_dataDone);
        const int want = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(bytes - done), leftInChunk));
        const int got = want > 0 ? m_stream->Read(out + done, want) : 0;
        if (got <= 0)
        {
            // Truncated data: the sound ends here.
            m_dataDone = m_dataBytes;
            break;
        }
        done += got;
        sinceRewind += got;
        m_position += static_cast<uint32_t>(got);
        m_dataDone += static_cast<uint64_t>(got);
        if (m_dataDone >= m_dataBytes)
            m_position = m_chunk.size;
    }
    // Only whole frames leave the decoder, even from a truncated chunk.
    return done - done % blockAlign;
}

int VazMSWavSubDecoderPCM::Seek(unsigned frame)
{
    if (frame > static_cast<unsigned>(m_trackParams.frames))
        return -1;
    const uint64_t blockAlign = m_format.blockAlign;
    m_dataDone = static_cast<uint64_t>(frame) * blockAlign;
    m_position = 0;
    m_chunk.size = 0;
    // Looping comes back here every time: the first data chunk is known, so no walk is needed.
    if (frame == 0 && m_firstDataStart > 0)
    {
        if (m_stream->Seek(m_firstDataStart, STREAM_SEEK_SET) == 0)
            m_chunk = m_firstData;
        return 0;
    }
    if (m_stream->Seek(12, STREAM_SEEK_SET) != 0)
        return 0;
    uint64_t left = frame;
    RiffChunkHeader header;
    while (riff::readHeader(m_stream, header))
    {
        if (riff::idIs(header.id, "data"))
        {
            const uint64_t framesInChunk = (header.size & ~1u) / blockAlign;
            if (left < framesInChunk)
            {
                const uint32_t offset = static_cast<uint32_t>(left * blockAlign);
                if (riff::skip(m_stream, offset, false))
                {
                    m_chunk = header;
                    m_position = offset;
                }
                return 0;
            }
            left -= framesInChunk;
        }
        if (!riff::skip(m_stream, header.size, true))
            break;
    }
    return 0;
}

bool VazMSWavSubDecoderPCM::HasData()
{
    return m_dataDone < m_dataBytes && !m_stream->EndOfStream();
}

} // namespace vaz
