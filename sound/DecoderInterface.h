// Decoders of encoded audio: one decoder per data source, one cursor per reader with its own position.
#pragma once

namespace vaz
{

class StreamCursorInterface;
class DecoderCursorInterface;

//! The format of a decoded stream; all 0 when a cursor could not read its stream.
struct TrackParams
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    //! Length in sample frames (one sample of every channel).
    int frames = 0;
};

class DecoderInterface
{
public:
    virtual ~DecoderInterface() = default;
    virtual void Init() {}
    virtual void Shutdown() {}
    virtual DecoderCursorInterface* CreateNewCursor(StreamCursorInterface* stream) = 0;
    //! Destroys and frees a cursor; null is ignored.
    virtual void DestroyCursor(DecoderCursorInterface* cursor);
    virtual int GetType() = 0;
    //! The parameter that makes an equal decoder through the factory.
    virtual void* GetParam() { return nullptr; }
};

class DecoderCursorInterface
{
public:
    DecoderCursorInterface(DecoderInterface* decoder, StreamCursorInterface* stream)
        : m_decoder(decoder), m_streamCursor(stream)
    {
    }
    virtual ~DecoderCursorInterface() = default;
    virtual void Init() {}
    virtual void Shutdown() {}
    //! Bytes written to dst, at most bytes.
    virtual int Decode(void* dst, int bytes) = 0;
    virtual bool HasData() = 0;
    //! 0 done, -1 refused.
    virtual int Seek(unsigned frame) = 0;
    virtual void SetLoop(bool loop) { m_loop = loop; }
    virtual StreamCursorInterface* GetStreamCursor() { return m_streamCursor; }
    virtual bool AllowBufferReference() { return false; }

    const TrackParams& GetTrackParams() const { return m_trackParams; }

    //! A float sample ×32768, truncated and saturated to 16 bits; NaN is 0.
    static short FloatToSample(float value);

protected:
    TrackParams m_trackParams;
    DecoderInterface* m_decoder;
    StreamCursorInterface* m_streamCursor;
    bool m_loop = false;
};

} // namespace vaz
