// Musepack SV8 decoder glue over libmpcdec.
#include "sound/DecoderMPC8.h"

#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"

#include <algorithm>
#include <cstring>

namespace vaz
{
namespace
{

// Plays Musepack SV8 by letting libmpcdec pull its bytes from a stream cursor through callbacks.
// Constructing a cursor rewinds the stream, opens the demultiplexer and records the format; if the
// library or the format check refuses the stream, m_demux stays null and Decode gives nothing.
// Decode moves whole frames from m_buffer to the caller, decodes more when the buffer runs dry and
// rewinds at the end when looping. m_framesOut is the position in the track, m_bufferRead the one
// in the buffer.
StreamCursorInterface* cursorOf(mpc_reader* reader)
{
    return static_cast<StreamCursorInterface*>(reader->data);
}

mpc_int32_t mpcRead(mpc_reader* reader, void* ptr, mpc_int32_t bytes)
{
    return cursorOf(reader)->Read(static_cast<unsigned char*>(ptr), bytes);
}

mpc_bool_t mpcSeek(mpc_reader* reader, mpc_int32_t offset)
{
    // The stream reports success as 0, while the library expects a nonzero value for it.
    return cursorOf(reader)->Seek(offset, STREAM_SEEK_SET) == 0;
}

mpc_int32_t mpcTell(mpc_reader* reader)
{
    return cursorOf(reader)->Tell();
}

mpc_int32_t mpcGetSize(mpc_reader* reader)
{
    StreamInterface* stream = cursorOf(reader)->GetStream();
    return stream ? stream->Size() : 0;
}

mpc_bool_t mpcCanSeek(mpc_reader*)
{
    return 1;
}

} // namespace

DecoderCursorInterface* DecoderMPC8::CreateNewCursor(StreamCursorInterface* stream)
{
    return VazNew<DecoderMPC8Cursor>(this, stream);
}

DecoderMPC8Cursor::DecoderMPC8Cursor(DecoderMPC8* decoder, StreamCursorInterface* stream)
    : DecoderCursorInterface(decoder, stream)
{
    std::memset(&m_reader, 0, sizeof m_reader);
    std::memset(m_buffer, 0, sizeof m_buffer);
    if (!stream)
        return;
    m_reader.read = mpcRead;
    m_reader.seek = mpcSeek;
    m_reader.tell = mpcTell;
    m_reader.get_size = mpcGetSize;
    m_reader.canseek = mpcCanSeek;
    m_reader.data = stream;
    stream->Seek(0, STREAM_SEEK_SET);
    m_demux = mpc_demux_init(&m_reader);
    if (!m_demux)
        return;
    mpc_streaminfo info;
    mpc_demux_get_info(m_demux, &info);
    const mpc_int64_t total = info.samples - info.beg_silence;
    // Only mono and stereo pass, and the frame count has to fit the int in m_trackParams. Nulling
    // m_demux after closing it leaves the cursor silent, with an all-zero format.
    if (info.channels < 1 || info.channels > 2 || info.sample_freq < 1 || total < 0 || total > 0x7fffffff)
    {
        mpc_demux_exit(m_demux);
        m_demux = nullptr;
        return;
    }
    m_trackParams.channels = static_cast<int>(info.channels);
    // A rate given to the decoder replaces only the reported one; the samples are not resampled.
    m_trackParams.sampleRate =
        decoder->GetSampleRate() > 0 ? decoder->GetSampleRate() : static_cast<int>(info.sample_freq);
    m_trackParams.bitsPerSample = 16;
    m_trackParams.frames = static_cast<int>(total);
}

DecoderMPC8Cursor::~DecoderMPC8Cursor()
{
    if (m_demux)
        mpc_demux_exit(m_demux);
}

int DecoderMPC8Cursor::Decode(void* dst, int bytes)
{
    if (!m_demux || !dst || bytes <= 0)
        return 0;
    const int channels = m_trackParams.channels;
    const int bytesPerSample = m_trackParams.bitsPerSample / 8;
    // Only whole frames are written: at 16-bit stereo a frame is 4 bytes, so 10 bytes give 2
    // frames and a result of 8.
    int wanted = bytes / (channels * bytesPerSample);
    int copied = 0;
    bool rewound = false;
    int sinceRewind = 0;
    auto copy = [&](int frames)
    {
        const float* src = m_buffer + m_bufferRead * channels;
        const int samples = frames * channels;
        if (bytesPerSample == 4)
            std::memcpy(static_cast<float*>(dst) + copied * channels, src, static_cast<size_t>(samples) * 4);
        else
        {
            short* out = static_cast<short*>(dst) + copied * channels;
            for (int i = 0; i < samples; ++i)
                out[i] = FloatToSample(src[i]);
        }
        m_bufferRead += frames;
        m_framesOut += frames;
        copied += frames;
        wanted -= frames;
    };
    while (wanted > 0)
    {
        // Bounded by the room in dst, the frames left in the buffer and those left in the track.
        // With 1000 wanted and 300 buffered, 300 are copied first and the next pass decodes more.
        int take = std::min({wanted, m_bufferFrames - m_bufferRead, m_trackParams.frames - m_framesOut});
        if (take <= 0)
        {
            // Already at the end of the track: nothing is decoded, and the end check below decides
            // between rewinding and stopping.
            if (m_framesOut >= m_trackParams.frames)
                take = 0;
            else
            {
                mpc_frame_info frame;
                frame.buffer = m_buffer;
                if (mpc_demux_decode(m_demux, &frame) != MPC_STATUS_OK || frame.bits == -1 || frame.samples == 0)
                    break; // a stream shorter than its header says ends here
                m_bufferFrames = static_cast<int>(
                    std::min<int>(static_cast<int>(frame.samples), MPC_DECODER_BUFFER_LENGTH / channels));
                m_bufferRead = 0;
                take = std::min({wanted, m_bufferFrames, m_trackParams.frames - m_framesOut});
            }
        }
        if (take > 0)
        {
            copy(take);
            sinceRewind += take;
        }
        if (m_framesOut >= m_trackParams.frames)
        {
            // Looping stops when a rewind yielded no frames, which keeps a track of 0 frames from
            // spinning here for ever.
            if (!m_loop || (rewound && sinceRewind == 0) || mpc_demux_seek_sample(m_demux, 0) != MPC_STATUS_OK)
                break;
            rewound = true;
            sinceRewind = 0;
            m_framesOut = 0;
            // The buffer is emptied too, or frames decoded before the seek would be played after
            // it.
            m_bufferFrames = 0;
            m_bufferRead = 0;
        }
    }
    return copied * channels * bytesPerSample;
}

bool DecoderMPC8Cursor::HasData()
{
    return m_framesOut < m_trackParams.frames;
}

DecoderInterface* DecoderMPC8Factory(void* params)
{
    return VazNew<DecoderMPC8>(static_cast<const int*>(params));
}

} // namespace vaz
