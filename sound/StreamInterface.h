// Streams of encoded audio: a stream is the whole source and hands out independent cursors, one per reader.
#pragma once

namespace vaz
{

class StreamCursorInterface;

//! Seek origins of stream cursors.
enum StreamSeekOrigin
{
    STREAM_SEEK_SET = 0,
    STREAM_SEEK_CUR = 1,
    STREAM_SEEK_END = 2
};

class StreamInterface
{
public:
    virtual ~StreamInterface() = default;
    virtual void Init() {}
    virtual void Shutdown() {}
    virtual int Size() { return m_size; }
    //! A new cursor at the start, or null when the stream cannot be read.
    virtual StreamCursorInterface* CreateNewCursor() = 0;
    //! Destroys and frees a cursor of this stream; null is ignored.
    virtual void DestroyCursor(StreamCursorInterface* cursor);

protected:
    int m_size = 0;
};

class StreamCursorInterface
{
public:
    explicit StreamCursorInterface(StreamInterface* stream) : m_stream(stream) {}
    virtual ~StreamCursorInterface() = default;
    virtual void Init() {}
    virtual void Shutdown() {}
    //! 0 done, -1 refused. From the end, offset 0 is the last byte; origins other than 0..2 keep the position.
    virtual int Seek(int offset, int origin) = 0;
    virtual bool IsSeekable() { return false; }
    virtual int Tell() = 0;
    //! Bytes read (0 at the end or for a bad request).
    virtual int Read(unsigned char* dst, int bytes) = 0;
    virtual bool EndOfStream() = 0;
    virtual bool AllowBufferReference() { return false; }

    StreamInterface* GetStream() const { return m_stream; }

protected:
    //! The target of Seek, shared by the stream kinds; false when refused.
    bool seekTarget(int offset, int origin, int position, int size, int& target) const;

    StreamInterface* m_stream;
};

} // namespace vaz
