// Decoder type 0: raw interleaved PCM of a known format (the target of converting a source to raw).
#pragma once

#include "sound/DecoderInterface.h"

namespace vaz
{

class DecoderRaw : public DecoderInterface
{
public:
    //! format points to four ints (channels, rate, bits, frames); null gives an all-zero format.
    explicit DecoderRaw(const TrackParams* format);

    DecoderCursorInterface* CreateNewCursor(StreamCursorInterface* stream) override;
    int GetType() override { return 0; }
    void* GetParam() override { return &m_trackParams; }

private:
    TrackParams m_trackParams;
};

class DecoderRawCursor : public DecoderCursorInterface
{
public:
    DecoderRawCursor(DecoderInterface* decoder, StreamCursorInterface* stream, const TrackParams& format);

    int Decode(void* dst, int bytes) override;
    bool HasData() override;
    int Seek(unsigned frame) override;
    bool AllowBufferReference() override;
};

DecoderInterface* DecoderRawFactory(void* params);

} // namespace vaz
