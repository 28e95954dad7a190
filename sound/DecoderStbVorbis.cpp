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

//! The bytes the library is given: the whole Ogg pages from the start up to the first end-of-stream page, or 0 to
//! refuse the stream. The library takes that page's granule position as the stream's end and cuts the frame of the
//! last packet ending on it to that length; cut before the point where its window overlaps the next frame, the
//! frame leaves the library a negative overlap length, which any packet decoded after it would use as a window
//! length. So nothing after that packet reaches the library: no later page, no part of a page cut short (the
//! library would read zeros for the missing bytes), and an end-of-stream page whose last packet is left open (it
//! would decode that packet as far as it goes) is refused.
int lengthThroughEndOfStream(const unsigned char* data, int size)
{
    int page = 0;
    while (page + 27 <= size && std::memcmp(data + page, "OggS", 4) == 0)
    {
        const int segments = data[page + 26];
        int end = page + 27 + segments;
        if (end > size)
            break;
        for (int i = 0; i < segments; ++i)
            end += data[page + 27 + i];
        if (end > size)
            break;
        if (data[page + 5] & 4)
            return segments > 0 && data[page + 26 + segments] == 255 ? 0 : end;
        page = end;
    }
    return page;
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

//! The library looks a code up in a codebook of at most eight entries by masking the read bits with (1 << length) - 1
//! in an int, which overflows for a code of 31 bits (32 it refuses itself). A complete code of eight entries is at
//! most 7 bits long, so only a damaged codebook has one that long.
bool codeLengthIsSane(uint32_t length, uint32_t entries)
{
    return entries > 8 || length < 31;
}

//! Walks the setup header's codebooks as the library will and refuses a codebook whose lookup values cannot be
//! counted in an int (a type-1 count whose float steps overflow, or a type-2 count of entries times dimensions), or
//! a sparse one without a code.
//! The library computes those counts without a check; anything else it rejects on its own, so a setup this walk
//! cannot follow is refused too.
bool codebooksAreSane(SetupBits& bits, uint32_t& codebooks)
{
    uint32_t value = 0;
    if (!bits.read(8, value))
        return false;
    codebooks = value + 1;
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
                if (!bits.read(bitCount(entries - entry), value) || length >= 32 || value > entries - entry ||
                    (value > 0 && !codeLengthIsSane(length, entries)))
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
                if (present && (!bits.read(5, value) || value == 31 || !codeLengthIsSane(value + 1, entries)))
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

//! Reads through the time-domain list, the floors and the residues to reach the mappings; a type the library does
//! not take, or a book past the codebooks, is refused here as it would be there.
bool floorsAndResiduesAreSane(SetupBits& bits, uint32_t codebooks, uint32_t& floors, uint32_t& residues)
{
    uint32_t count = 0, value = 0;
    if (!bits.read(6, count))
        return false;
    for (uint32_t i = 0; i <= count; ++i)
        if (!bits.read(16, value) || value != 0)
            return false;
    if (!bits.read(6, count))
        return false;
    floors = count + 1;
    for (uint32_t floor = 0; floor < floors; ++floor)
    {
        // Only type 1: the library does not decode type 0.
        uint32_t type = 0, partitions = 0;
        if (!bits.read(16, type) || type != 1 || !bits.read(5, partitions))
            return false;
        uint32_t partitionClass[32] = {};
        int maxClass = -1;
        for (uint32_t i = 0; i < partitions; ++i)
        {
            if (!bits.read(4, partitionClass[i]))
                return false;
            maxClass = static_cast<int>(partitionClass[i]) > maxClass ? static_cast<int>(partitionClass[i]) : maxClass;
        }
        uint32_t classDimensions[16] = {};
        for (int c = 0; c <= maxClass; ++c)
        {
            uint32_t subclasses = 0;
            if (!bits.read(3, value) || !bits.read(2, subclasses))
                return false;
            classDimensions[c] = value + 1;
            if (subclasses && (!bits.read(8, value) || value >= codebooks))
                return false;
            for (uint32_t k = 0; k < (1u << subclasses); ++k)
                if (!bits.read(8, value) || (value != 0 && value - 1 >= codebooks))
                    return false;
        }
        uint32_t rangeBits = 0;
        if (!bits.read(2, value) || !bits.read(4, rangeBits))
            return false;
        for (uint32_t i = 0; i < partitions; ++i)
            for (uint32_t k = 0; k < classDimensions[partitionClass[i]]; ++k)
                if (!bits.read(static_cast<int>(rangeBits), value))
                    return false;
    }
    if (!bits.read(6, count))
        return false;
    residues = count + 1;
    for (uint32_t residue = 0; residue < residues; ++residue)
    {
        uint32_t type = 0, classifications = 0;
        if (!bits.read(16, type) || type > 2 || !bits.read(24, value) || !bits.read(24, value) ||
            !bits.read(24, value) || !bits.read(6, classifications) || !bits.read(8, value) || value >= codebooks)
            return false;
        ++classifications;
        uint32_t cascade[64] = {};
        for (uint32_t j = 0; j < classifications; ++j)
        {
            uint32_t low = 0, high = 0, hasHigh = 0;
            if (!bits.read(3, low) || !bits.read(1, hasHigh) || (hasHigh && !bits.read(5, high)))
                return false;
            cascade[j] = high * 8 + low;
        }
        for (uint32_t j = 0; j < classifications; ++j)
            for (int k = 0; k < 8; ++k)
                if ((cascade[j] & (1u << k)) && (!bits.read(8, value) || value >= codebooks))
                    return false;
    }
    return true;
}

//! The library keeps a mapping's floor and residue per submap in arrays of 15 but reads a count of up to 16: a
//! mapping with 16 submaps is refused, as its last one would be written past those arrays. The modes after the
//! mappings are read through, so a setup that ends early is refused too.
bool mappingsAndModesAreSane(SetupBits& bits, uint32_t channels, uint32_t floors, uint32_t residues)
{
    const int channelBits = bitCount(channels - 1);
    uint32_t count = 0, value = 0;
    if (!bits.read(6, count))
        return false;
    const uint32_t mappings = count + 1;
    for (uint32_t mapping = 0; mapping < mappings; ++mapping)
    {
        uint32_t submaps = 1, flag = 0;
        if (!bits.read(16, value) || value != 0 || !bits.read(1, flag))
            return false;
        if (flag)
        {
            if (!bits.read(4, value))
                return false;
            submaps = value + 1;
        }
        if (submaps > 15 || !bits.read(1, flag))
            return false;
        if (flag)
        {
            uint32_t steps = 0;
            if (!bits.read(8, steps) || steps + 1 > channels)
                return false;
            for (uint32_t i = 0; i <= steps; ++i)
            {
                uint32_t magnitude = 0, angle = 0;
                if (!bits.read(channelBits, magnitude) || !bits.read(channelBits, angle) || magnitude >= channels ||
                    angle >= channels || magnitude == angle)
                    return false;
            }
        }
        if (!bits.read(2, value) || value != 0)
            return false;
        if (submaps > 1)
            for (uint32_t i = 0; i < channels; ++i)
                if (!bits.read(4, value) || value >= submaps)
                    return false;
        for (uint32_t i = 0; i < submaps; ++i)
        {
            uint32_t floor = 0, residue = 0;
            if (!bits.read(8, value) || !bits.read(8, floor) || !bits.read(8, residue) || floor >= floors ||
                residue >= residues)
                return false;
        }
    }
    if (!bits.read(6, count))
        return false;
    for (uint32_t mode = 0; mode <= count; ++mode)
    {
        uint32_t windowType = 0, transformType = 0, mapping = 0;
        if (!bits.read(1, value) || !bits.read(16, windowType) || !bits.read(16, transformType) ||
            !bits.read(8, mapping) || windowType != 0 || transformType != 0 || mapping >= mappings)
            return false;
    }
    return true;
}

//! The setup header walked whole, as the library will read it, with the channel count of the identification
//! header.
bool setupHeaderIsSane(const unsigned char* data, int size)
{
    std::vector<unsigned char> packet;
    if (!headerPacket(data, size, 0, packet) || packet.size() < 30 || packet[0] != 1 || packet[11] == 0)
        return false;
    const uint32_t channels = packet[11];
    if (!headerPacket(data, size, 2, packet) || packet.size() < 7 || packet[0] != 5)
        return false;
    SetupBits bits(packet);
    uint32_t value = 0, codebooks = 0, floors = 0, residues = 0;
    for (int i = 0; i < 7; ++i)
        bits.read(8, value);
    return codebooksAreSane(bits, codebooks) && floorsAndResiduesAreSane(bits, codebooks, floors, residues) &&
           mappingsAndModesAreSane(bits, channels, floors, residues);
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
    if (!m_bytes || stream->Read(m_bytes, size) != size)
        return;
    const int libraryBytes = lengthThroughEndOfStream(m_bytes, size);
    if (libraryBytes <= 0 || !commentHeaderIsSane(m_bytes, libraryBytes) || !setupHeaderIsSane(m_bytes, libraryBytes))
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
        m_vorbis = stb_vorbis_open_memory(m_bytes, libraryBytes, &error, &block);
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
