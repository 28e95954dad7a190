// Chunk reading helpers of the RIFF WAVE readers.
#include "sound/RiffChunk.h"

#include "sound/StreamInterface.h"

#include <cstring>

namespace vaz::riff
{

// Walks RIFF chunks over a stream cursor: readHeader takes the id and size, and skip passes over a
// body after checking it against what remains. Numbers are built byte by byte, so host byte order
// and alignment do not matter.
uint16_t readU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool idIs(const char id[4], const char* text)
{
    return std::memcmp(id, text, 4) == 0;
}

bool readHeader(StreamCursorInterface* cursor, RiffChunkHeader& header)
{
    unsigned char bytes[8];
    if (cursor->Read(bytes, 8) != 8)
        return false;
    std::memcpy(header.id, bytes, 4);
    header.size = readU32(bytes + 4);
    return true;
}

int64_t remaining(StreamCursorInterface* cursor)
{
    const int64_t size = cursor->GetStream() ? cursor->GetStream()->Size() : 0;
    const int64_t left = size - cursor->Tell();
    return left > 0 ? left : 0;
}

bool skip(StreamCursorInterface* cursor, uint32_t bytes, bool padded)
{
    // Summed in 64 bits so that 0xffffffff plus its pad byte does not wrap to 0. A padded size of
    // 5 moves 6 bytes.
    const int64_t total = static_cast<int64_t>(bytes) + (padded ? (bytes & 1u) : 0);
    if (total > remaining(cursor))
        return false;
    return total == 0 || cursor->Seek(static_cast<int>(total), STREAM_SEEK_CUR) == 0;
}

} // namespace vaz::riff
