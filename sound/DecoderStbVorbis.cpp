// Ogg Vorbis decoder glue over stb_vorbis. The library reads a copy of the stream made through the cursor.
#include "sound/DecoderStbVorbis.h"

#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"

// The library converts to 16 bits without a range check: its fast conversion overflows a signed int and its exact
// one converts out-of-range floats to int, both undefined for the samples a damaged stream decodes to. Samples are
// taken as floats and saturated here instead.
#define STB_VORBIS_NO_INTEGER_CONVERSION
#include <stb_vorbis.h>

#include <cmath>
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

//! The stream's packet of the given index (1 the comment header, 2 the setup header) put together from the Ogg
//! pages; false when it is not there.
bool headerPacket(const unsigned char* data, int size, int index, std::vector<unsigned char>& packet)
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
            if (packetIndex == index)
                packet.insert(packet.end(), data + body, data + body + lace);
            body += lace;
            if (lace < 255 && packetIndex++ == index)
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
    if (!headerPacket(data, size, 1, packet) || packet.size() < 15 || packet[0] != 3)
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

//! A packet's bits, least significant first, as the library reads them.
class SetupBits
{
public:
    explicit SetupBits(const std::vector<unsigned char>& packet) : m_packet(packet) {}
    //! False once the packet has run out.
    bool read(int count, uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i, ++m_bit)
        {
            if (m_bit / 8 >= m_packet.size())
                return false;
            value |= static_cast<uint32_t>((m_packet[m_bit / 8] >> (m_bit % 8)) & 1) << i;
        }
        return true;
    }

private:
    const std::vector<unsigned char>& m_packet;
    size_t m_bit = 0;
};

//! The library's bit count of a value: 0 for 0, else the position of the highest set bit plus one.
int bitCount(uint32_t n)
{
    int bits = 0;
    for (; n; n >>= 1)
        ++bits;
    return bits;
}

const double kIntLimit = 2147483648.0;

//! The library's count of lookup values of a type-1 codebook, computed by its own float steps, or -2 when one of
//! those steps would leave int (the library would convert inf or a too large value to int); -1 for no such count.
int lookup1Values(int entries, int dimensions)
{
    int r =
        static_cast<int>(std::floor(std::exp(static_cast<float>(std::log(static_cast<float>(entries))) / dimensions)));
    const double above = std::floor(std::pow(static_cast<float>(r) + 1, dimensions));
    if (!(above < kIntLimit))
        return -2;
    if (static_cast<int>(above) <= entries)
        ++r;
    if (std::pow(static_cast<float>(r) + 1, dimensions) <= entries)
        return -1;
    const double at = std::floor(std::pow(static_cast<float>(r), dimensions));
    if (!(at < kIntLimit))
        return -2;
    return static_cast<int>(at) > entries ? -1 : r;
}

//! Walks the setup header's codebooks as the library will and refuses a codebook whose lookup values cannot be
//! counted in an int (a type-1 count whose float steps overflow, or a type-2 count of entries times dimensions), or
//! a sparse one without a code.
//! The library computes those counts without a check; anything else it rejects on its own, so a setup this walk
//! cannot follow is refused too.
bool codebooksAreSane(const unsigned char* data, int size)
{
    std::vector<unsigned char> packet;
    if (!headerPacket(data, size, 2, packet) || packet.size() < 7 || packet[0] != 5)
        return false;
    SetupBits bits(packet);
    uint32_t value = 0;
    for (int i = 0; i < 7; ++i)
        bits.read(8, value);
    if (!bits.read(8, value))
        return false;
    const uint32_t codebooks = value + 1;
    for (uint32_t book = 0; book < codebooks; ++book)
    {
        uint32_t sync = 0, dimensions = 0, entries = 0, ordered = 0, sparse = 0;
        if (!bits.read(24, sync) || sync != 0x564342 || !bits.read(16, dimensions) || !bits.read(24, entries) ||
            !bits.read(1, ordered) || (!ordered && !bits.read(1, sparse)))
            return false;
        if (dimensions == 0 && entries != 0)
            return false;
        if (ordered)
        {
            if (!bits.read(5, value))
                return false;
            uint32_t length = value + 1;
            for (uint32_t entry = 0; entry < entries; ++length)
            {
                if (!bits.read(bitCount(entries - entry), value) || length >= 32 || value > entries - entry)
                    return false;
                entry += value;
            }
        }
        else
        {
            uint32_t used = 0;
            for (uint32_t entry = 0; entry < entries; ++entry)
            {
                uint32_t present = 1;
                if (sparse && !bits.read(1, present))
                    return false;
                if (present && (!bits.read(5, value) || value == 31))
                    return false;
                used += present;
            }
            // A sparse codebook without a single code leaves the library no table to look a decoded entry up in:
            // an audio packet that reads it makes the library index a null pointer.
            if (sparse && used == 0)
                return false;
        }
        uint32_t lookupType = 0;
        if (!bits.read(4, lookupType) || lookupType > 2)
            return false;
        if (lookupType == 0)
            continue;
        uint32_t valueBits = 0;
        // A lookup over no entries or no dimensions has no values: the library refuses it.
        if (!bits.read(32, value) || !bits.read(32, value) || !bits.read(4, valueBits) || !bits.read(1, value) ||
            entries == 0 || dimensions == 0)
            return false;
        uint64_t lookupValues = 0;
        if (lookupType == 1)
        {
            const int count = lookup1Values(static_cast<int>(entries), static_cast<int>(dimensions));
            if (count < 0)
                return false;
            lookupValues = static_cast<uint64_t>(count);
        }
        else
        {
            lookupValues = static_cast<uint64_t>(entries) * dimensions;
            if (lookupValues >= static_cast<uint64_t>(kIntLimit))
                return false;
        }
        if (lookupValues == 0)
            return false;
        for (uint64_t i = 0; i < lookupValues; ++i)
            if (!bits.read(static_cast<int>(valueBits) + 1, value))
                return false;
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
    if (!m_bytes || stream->Read(m_bytes, size) != size || !commentHeaderIsSane(m_bytes, size) ||
        !codebooksAreSane(m_bytes, size))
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
    {
        const int wanted = bytes / 2 / channels;
        const int chunk = kFloatChunk / channels;
        short* out = static_cast<short*>(dst);
        frames = 0;
        while (frames < wanted)
        {
            const int ask = wanted - frames < chunk ? wanted - frames : chunk;
            const int got = stb_vorbis_get_samples_float_interleaved(m_vorbis, channels, m_floats, ask * channels);
            for (int i = 0; i < got * channels; ++i)
                out[frames * channels + i] = FloatToSample(m_floats[i]);
            frames += got;
            if (got < ask)
                break;
        }
    }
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
