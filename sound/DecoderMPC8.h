// Decoder type 3: Musepack SV8 through libmpcdec's demultiplexer, read through a stream cursor.
#pragma once

#include "sound/DecoderInterface.h"

#include <mpc/mpcdec.h>

namespace vaz
{

class DecoderMPC8 : public DecoderInterface
{
public:
    //! sampleRate points to the rate to report (null: the stream's own).
    explicit DecoderMPC8(const int* sampleRate) : m_sampleRate(sampleRate ? *sampleRate : -1) {}

    DecoderCursorInterface* CreateNewCursor(StreamCursorInterface* stream) override;
    int GetType() override { return 3; }
    int GetSampleRate() const { return m_sampleRate; }

private:
    int m_sampleRate;
};

class DecoderMPC8Cursor : public DecoderCursorInterface
{
public:
    DecoderMPC8Cursor(DecoderMPC8* decoder, StreamCursorInterface* stream);
    ~DecoderMPC8Cursor() override;

    int Decode(void* dst, int bytes) override;
    bool HasData() override;
    //! Always refused: rewinding happens only through looping.
    int Seek(unsigned) override { return -1; }

private:
    int m_framesOut = 0;
    int m_bufferFrames = 0;
    int m_bufferRead = 0;
    mpc_demux* m_demux = nullptr;
    mpc_reader m_reader;
    float m_buffer[MPC_DECODER_BUFFER_LENGTH];
};

DecoderInterface* DecoderMPC8Factory(void* params);

} // namespace vaz
