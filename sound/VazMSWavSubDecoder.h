// Base of the RIFF WAVE sub-decoders (PCM and IMA ADPCM): the format header and the data chunk being read.
#pragma once

#include "sound/DecoderInterface.h"
#include "sound/RiffChunk.h"

#include <cstdint>

namespace vaz
{

class StreamCursorInterface;

//! The 24 bytes from offset 12 of a RIFF WAVE file, as read.
struct FormatHeader
{
    char chunkId[4] = {0, 0, 0, 0};
    uint32_t chunkSize = 0;
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

class VazMSWavSubDecoder
{
public:
    VazMSWavSubDecoder(StreamCursorInterface* stream, const FormatHeader& format) : m_stream(stream), m_format(format)
    {
    }
    virtual ~VazMSWavSubDecoder() = default;
    virtual int Decode(void* dst, int bytes) = 0;
    virtual int Seek(unsigned frame) = 0;
    virtual bool HasData() = 0;

    const TrackParams& GetTrackParams() const { return m_trackParams; }
    void SetLoop(bool loop) { m_loop = loop; }

protected:
    StreamCursorInterface* m_stream;
    FormatHeader m_format;
    RiffChunkHeader m_chunk;
    TrackParams m_trackParams;
    //! Byte position inside the current data chunk.
    uint32_t m_position = 0;
    bool m_loop = false;
};

} // namespace vaz
