// Memory-buffer stream and cursor.
#include "sound/StreamMemoryBuffer.h"

#include "sound/VazAlloc.h"

#include <algorithm>
#include <cstring>

namespace vaz
{

// Serves a memory block that is either copied and owned by the stream, or borrowed, in which case
// the caller must keep it alive while it is read. Cursors hold just a position and read through
// the stream, so the stream must outlive their use.
StreamMemoryBuffer::StreamMemoryBuffer(const StreamMemoryBufferParams* params)
{
    if (!params)
        return;
    // A negative size becomes 0, so the casts to size_t below cannot produce a huge length.
    m_size = std::max(0, params->size);
    if (params->copy)
    {
        // A failed copy leaves the stream without data: its reads then return 0.
        if (m_size > 0 && params->data)
        {
            auto* copy = static_cast<unsigned char*>(VazAlloc(static_cast<size_t>(m_size)));
            if (copy)
                std::memcpy(copy, params->data, static_cast<size_t>(m_size));
            m_data = copy;
        }
        m_ownsData = true;
    }
    else
    {
        m_data = static_cast<const unsigned char*>(params->data);
        m_ownsData = false;
    }
}

StreamMemoryBuffer::~StreamMemoryBuffer()
{
    // A borrowed block belongs to the caller. An owned pointer may be null after a failed copy,
    // which free accepts.
    if (m_ownsData)
        VazFree(const_cast<unsigned char*>(m_data));
}

StreamCursorInterface* StreamMemoryBuffer::CreateNewCursor()
{
    return VazNew<StreamMemoryBufferCursor>(this);
}

int StreamMemoryBufferCursor::Seek(int offset, int origin)
{
    const int size = m_stream ? m_stream->Size() : 0;
    int target = 0;
    if (!seekTarget(offset, origin, m_position, size, target))
        return -1;
    m_position = target;
    return 0;
}

int StreamMemoryBufferCursor::Read(unsigned char* dst, int bytes)
{
    auto* stream = static_cast<StreamMemoryBuffer*>(m_stream);
    if (!dst || !stream || !stream->GetData() || bytes <= 0)
        return 0;
    // Cut to what is left: at position 90 of 100, a request for 32 copies 10 bytes, and at
    // position 100 it returns 0.
    const int count = std::min(stream->Size() - m_position, bytes);
    if (count <= 0)
        return 0;
    std::memcpy(dst, stream->GetData() + m_position, static_cast<size_t>(count));
    m_position += count;
    return count;
}

bool StreamMemoryBufferCursor::EndOfStream()
{
    // True from size itself, one byte later than the file cursor reports it.
    return !m_stream || m_position >= m_stream->Size();
}

StreamInterface* StreamMemoryBufferFactory(void* params)
{
    return VazNew<StreamMemoryBuffer>(static_cast<const StreamMemoryBufferParams*>(params));
}

} // namespace vaz
