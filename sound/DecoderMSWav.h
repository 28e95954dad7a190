// Decoder type 1: RIFF WAVE holding PCM (format tag 1) or IMA ADPCM (format tag 17).
#pragma once

#include "sound/DecoderInterface.h"
#include "sound/RiffChunk.h"
#include "sound/VazMSWavSubDecoder.h"

namespace vaz
{

class DecoderMSWav : public DecoderInterface
{
public:
    DecoderCursorInterface* CreateNewCursor(StreamCursorInterface* stream) override;
    int GetType() override { return 1; }
};

class DecoderMSWavCursor : public DecoderCursorInterface
{
public:
    DecoderMSWavCursor(DecoderInterface* decoder, StreamCursorInterface* stream);
    ~DecoderMSWavCursor() override;

    int Decode(void* dst, int bytes) override;
    bool HasData() override;
    int Seek(unsigned frame) override;
    void SetLoop(bool loop) override;

    //! True when the format header describes something this decoder can play (logs the reason otherwise).
    static bool IsPlayableFormat(const FormatHeader& format);

private:
    RiffChunkHeader m_riff;
    char m_formType[4] = {0, 0, 0, 0};
    FormatHeader m_format;
    VazMSWavSubDecoder* m_subDecoder = nullptr;
};

//! Decoder factory of type 1; the parameter is ignored.
DecoderInterface* DecoderMSWavFactory(void* params);

} // namespace vaz
