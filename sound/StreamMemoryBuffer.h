// Stream type 0: a block of memory, copied or borrowed.
#pragma once

#include "sound/StreamInterface.h"

namespace vaz
{

//! Factory parameter of the memory stream.
struct StreamMemoryBufferParams
{
    const void* data = nullptr;
    int size = 0;
    bool copy = false;
};

class StreamMemoryBuffer : public StreamInterface
{
public:
    explicit StreamMemoryBuffer(const StreamMemoryBufferParams* params);
    ~StreamMemoryBuffer() override;

    StreamCursorInterface* CreateNewCursor() override;

    const unsigned char* GetData() const { return m_data; }

private:
    const unsigned char* m_data = nullptr;
    bool m_ownsData = true;
};

class StreamMemoryBufferCursor : public StreamCursorInterface
{
public:
    explicit StreamMemoryBufferCursor(StreamMemoryBuffer* stream) : StreamCursorInterface(stream) {}

    int Seek(int offset, int origin) override;
    bool IsSeekable() override { return true; }
    int Tell() override { return m_position; }
    int Read(unsigned char* dst, int bytes) override;
    bool EndOfStream() override;
    bool AllowBufferReference() override { return true; }

private:
    int m_position = 0;
};

//! Stream factory of type 0; params points to a StreamMemoryBufferParams (or is null).
StreamInterface* StreamMemoryBufferFactory(void* params);

} // namespace vaz
