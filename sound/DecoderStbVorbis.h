// Decoder type 2: Ogg Vorbis through stb_vorbis, over a memory copy of the stream.
#pragma once

#include "sound/DecoderInterface.h"

struct stb_vorbis;

namespace vaz
{

class DecoderStbVorbis : public DecoderInterface
{
public:
    DecoderCursorInterface* CreateNewCursor(StreamCursorInterface* stream) override;
    int GetType() override { return 2; }

private:
    void* m_library = nullptr;
};

class DecoderStbVorbisCursor : public DecoderCursorInterface
{
public:
    DecoderStbVorbisCursor(DecoderInterface* decoder, StreamCursorInterface* stream);
    ~DecoderStbVorbisCursor() override;

    //! Floats for a 32-bit format; 16-bit samples are decoded as floats and saturated.
    int Decode(void* dst, int bytes) override;
    bool HasData() override;
    //! Only frame 0.
    int Seek(unsigned frame) override;

    //! Test hook: 32-bit float output instead of 16-bit.
    void SetFloatOutput(bool on) { m_trackParams.bitsPerSample = on ? 32 : 16; }

private:
    stb_vorbis* m_vorbis = nullptr;
    unsigned char* m_bytes = nullptr;
    //! The memory block the library works in.
    char* m_library = nullptr;
    int m_framesOut = 0;
    //! Float samples on their way to 16 bits.
    static constexpr int kFloatChunk = 4096;
    float m_floats[kFloatChunk];
};

DecoderInterface* DecoderStbVorbisFactory(void* params);

} // namespace vaz
