// Raw PCM decoder.
#include "sound/DecoderRaw.h"

#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"

namespace vaz
{

// Hands out stored PCM unchanged: the decoder keeps the format given by its creator, as no header
// is read from the stream, and passes it to each cursor, which reads straight from its stream.
DecoderRaw::DecoderRaw(const TrackParams* format)
{
    if (format)
        m_trackParams = *format;
}

DecoderCursorInterface* DecoderRaw::CreateNewCursor(StreamCursorInterface* stream)
{
    return VazNew<DecoderRawCursor>(this, stream, m_trackParams);
}

DecoderRawCursor::DecoderRawCursor(DecoderInterface* decoder, StreamCursorInterface* stream, const TrackParams& format)
    : DecoderCursorInterface(decoder, stream)
{
    m_trackParams = format;
}

int DecoderRawCursor::Decode(void* dst, int bytes)
{
    auto* out = static_cast<unsigned char*>(dst);
    if (!m_streamCursor || !out)
        return 0;
    int done = 0;
    while (done < bytes)
    {
        const int got = m_streamCursor->Read(out + done, bytes - done);
        // A short read is followed by another; a read of nothing ends the call with what has been
        // gathered.
        if (got < 1)
            break;
        done += got;
        // Rewinding as soon as the end is reached lets one call run across the loop point.
        if (m_loop && m_streamCursor->EndOfStream() && m_streamCursor->Seek(0, STREAM_SEEK_SET) != 0)
            break;
    }
    return done;
}

bool DecoderRawCursor::HasData()
{
    return m_streamCursor && !m_streamCursor->EndOfStream();
}

int DecoderRawCursor::Seek(unsigned frame)
{
    // frame may equal the length, which seeks to the end.
    if (!m_streamCursor || frame > static_cast<unsigned>(m_trackParams.frames))
        return -1;
    // Computed in 64 bits ahead of the int check: frame 1000 of 16-bit stereo is at byte 4000.
    const long long offset = static_cast<long long>(frame) * m_trackParams.channels * (m_trackParams.bitsPerSample / 8);
    if (offset > 0x7fffffff)
        return -1;
    m_streamCursor->Seek(static_cast<int>(offset), STREAM_SEEK_SET);
    return 0;
}

bool DecoderRawCursor::AllowBufferReference()
{
    return m_streamCursor && m_streamCursor->AllowBufferReference();
}

DecoderInterface* DecoderRawFactory(void* params)
{
    return VazNew<DecoderRaw>(static_cast<const TrackParams*>(params));
}

} // namespace vaz
