// IMA ADPCM sub-decoder of RIFF WAVE (format tag 17): 4-bit samples in blocks with per-channel headers.
#pragma once

#include "sound/VazMSWavSubDecoder.h"

namespace vaz
{

//! Decoder state of one channel.
struct AdpcmState
{
    int16_t predictor = -1;
    uint8_t stepIndex = 255;
};

class VazMSWavSubDecoderIMAADPCM : public VazMSWavSubDecoder
{
public:
    VazMSWavSubDecoderIMAADPCM(StreamCursorInterface* stream, const FormatHeader& format);
    ~VazMSWavSubDecoderIMAADPCM() override;

    int Decode(void* dst, int bytes) override;
    //! Only frame 0: back to the start of the data.
    int Seek(unsigned frame) override;
    bool HasData() override;

    //! Decodes one block of bytes into interleaved samples; returns the frames (test hook for the block layout).
    static int DecodeBlockBytes(const unsigned char* block, int bytes, int channels, AdpcmState* states, int16_t* out);

private:
    void decodeBlock();

    AdpcmState m_state[2];
    int16_t* m_block = nullptr;
    RiffChunkHeader m_fact;
    uint32_t m_factLength = 0;
    int m_lengthFrames = 0;
    int m_samplesPerBlock = 0;
    uint8_t m_headerBytes = 0;
    uint32_t m_dataSize = 0;
    uint32_t m_consumed = 0;
    bool m_rewind = false;
    int m_blockFrames = 0;
    int m_blockRead = 0;
    int m_framesOut = 0;
    //! Stream offset of the first data byte, found at construction.
    int m_dataStart = 0;
};

} // namespace vaz
