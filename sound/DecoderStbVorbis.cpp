// Ogg Vorbis decoder glue over stb_vorbis. The library reads a copy of the stream made through the cursor.
#include "sound/DecoderStbVorbis.h"

#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"

#include <stb_vorbis.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace vaz
{
namespace
{

//! The most the library may use for one stream (setup and decoding state).
const int kMaxLibraryMemory = 16 << 20;

uint32_t le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

//! The stream's second packet (the comment header) put together from the Ogg pages; false when it is not there.
bool commentPacket(const unsigned char* data, int size, std::vector<unsigned char>& packet)
{
    int packetIndex = 0;
    packet.clear();
    for (int page = 0; page + 27 <= size;)
    {
        if (std::memcmp(data + page, "OggS", 4) != 0)
            return false;
        const int segments = data[page + 26];
        int body = page + 27 + segments;
        if (body > size)
            return false;
        for (int i = 0; i < segments; ++i)
        {
            const int lace = data[page + 27 + i];
            if (body + lace > size)
                return false;
            if (packetIndex == 1)
                packet.insert(packet.end(), data + body, data + body + lace);
            body += lace;
            if (lace < 255 && packetIndex++ == 1)
                return true;
        }
        page = body;
    }
    return false;
}

//! The comment header's counts must fit inside it. The library trusts them: a count it cannot allocate for makes
//! it free through a null list when it gives up.
bool commentHeaderIsSane(const unsigned char* data, int size)
{
    std::vector<unsigned char> packet;
    if (!commentPacket(data, size, packet) || packet.size() < 15 || packet[0] != 3)
        return false;
    size_t at = 7;
    const uint32_t vendor = le32(&packet[at]);
    at += 4;
    if (vendor > packet.size() - at || packet.size() - at - vendor < 4)
        return false;
    at += vendor;
    const uint32_t comments = le32(&packet[at]);
    at += 4;
    if (comments > (packet.size() - at) / 4)
        return false;
    for (uint32_t i = 0; i < comments; ++i)
    {
        if (packet.size() - at < 4)
            return false;
        const uint32_t length = le32(&packet[at]);
        at += 4;
        if (length > packet.size() - at)
            return false;
        at += length;
    }
    return true;
}

} // namespace

DecoderCursorInterface* DecoderStbVorbis::CreateNewCursor(StreamCursorInterface* stream)
{
    return VazNew<DecoderStbVorbisCursor>(this, stream);
}

DecoderStbVorbisCursor::DecoderStbVorbisCursor(DecoderInterface* decoder, StreamCursorInterface* stream)
    : DecoderCursorInterface(decoder, stream)
{
    if (!stream || !stream->GetStream())
        return;
    const int size = stream->GetStream()->Size();
    if (size <= 0 || stream->Seek(0, STREAM_SEEK_SET) != 0)
        return;
    m_bytes = static_cast<unsigned char*>(VazAlloc(static_cast<size_t>(size)));
    if (!m_bytes || stream->Read(m_bytes, size) != size || !commentHeaderIsSane(m_bytes, size))
        return;
    // The library works inside one block of ours: a stream it rejects half-way cannot leak what it had set up, and
    // its memory comes through the engine's hooks. The block grows until the setup fits.
    for (int capacity = 64 << 10; capacity <= kMaxLibraryMemory && !m_vorbis; capacity *= 2)
    {
        VazFree(m_library);
        m_library = static_cast<char*>(VazAlloc(static_cast<size_t>(capacity)));
        if (!m_library)
            return;
        stb_vorbis_alloc block{m_library, capacity};
        int error = 0;
        m_vorbis = stb_vorbis_open_memory(m_bytes, size, &error, &block);
        if (!m_vorbis && error != VORBIS_outofmem)
            return;
    }
    if (!m_vorbis)
        return;
    const stb_vorbis_info info = stb_vorbis_get_info(m_vorbis);
    const unsigned length = stb_vorbis_stream_length_in_samples(m_vorbis);
    if (info.channels < 1 || info.sample_rate < 1 || length > 0x7fffffffu)
    {
        stb_vorbis_close(m_vorbis);
        m_vorbis = nullptr;
        return;
    }
    m_trackParams.channels = info.channels;
    m_trackParams.sampleRate = static_cast<int>(info.sample_rate);
    m_trackParams.bitsPerSample = 16;
    m_trackParams.frames = static_cast<int>(length);
}

DecoderStbVorbisCursor::~DecoderStbVorbisCursor()
{
    if (m_vorbis)
        stb_vorbis_close(m_vorbis);
    VazFree(m_library);
    VazFree(m_bytes);
}

int DecoderStbVorbisCursor::Decode(void* dst, int bytes)
{
    if (!m_vorbis || !dst || bytes <= 0)
        return 0;
    const int channels = m_trackParams.channels;
    int frames;
    if (m_trackParams.bitsPerSample == 32)
        frames = stb_vorbis_get_samples_float_interleaved(m_vorbis, channels, static_cast<float*>(dst), bytes / 4);
    else
        frames = stb_vorbis_get_samples_short_interleaved(m_vorbis, channels, static_cast<short*>(dst), bytes / 2);
    m_framesOut += frames;
    if ((frames == 0 || m_framesOut == m_trackParams.frames) && m_loop)
        Seek(0);
    return frames * channels * (m_trackParams.bitsPerSample / 8);
}

bool DecoderStbVorbisCursor::HasData()
{
    return m_framesOut < m_trackParams.frames;
}

int DecoderStbVorbisCursor::Seek(unsigned frame)
{
    if (frame != 0 || !m_vorbis)
        return -1;
    stb_vorbis_seek_start(m_vorbis);
    m_framesOut = 0;
    return 0;
}

DecoderInterface* DecoderStbVorbisFactory(void*)
{
    return VazNew<DecoderStbVorbis>();
}

} // namespace vaz
