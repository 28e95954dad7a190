// PCM sub-decoder of RIFF WAVE: interleaved samples of the file's width over one or more "data" chunks.
#pragma once

#include "sound/VazMSWavSubDecoder.h"

namespace vaz
{

class VazMSWavSubDecoderPCM : public VazMSWavSubDecoder
{
public:
    VazMSWavSubDecoderPCM(StreamCursorInterface* stream, const FormatHeader& format);

    //! Fills the request (cut to whole blocks) across data chunks; looping starts again at the first.
    int Decode(void* dst, int bytes) override;
    //! -1 beyond the length.
    int Seek(unsigned frame) override;
    bool HasData() override;

private:
    //! Walks from the stream's position to the next "data" header; false (chunk size 0) at the end.
    bool walkToData();

    uint64_t m_dataBytes = 0;
    //! Data bytes handed out (or skipped) since the start of the sound.
    uint64_t m_dataDone = 0;
    //! The first "data" chunk and the stream offset of its first byte (0: none).
    RiffChunkHeader m_firstData;
    int m_firstDataStart = 0;
};

} // namespace vaz
