// Little-endian reading and chunk walking over a stream cursor, shared by the RIFF WAVE readers.
#pragma once

#include <cstdint>

namespace vaz
{

class StreamCursorInterface;

//! A chunk header: four-character id and size.
struct RiffChunkHeader
{
    char id[4] = {0, 0, 0, 0};
    uint32_t size = 0;
};

namespace riff
{

uint16_t readU16(const unsigned char* p);
uint32_t readU32(const unsigned char* p);
bool idIs(const char id[4], const char* text);
//! Reads an 8-byte chunk header; false at the end of the stream.
bool readHeader(StreamCursorInterface* cursor, RiffChunkHeader& header);
//! Skips bytes forward (plus a pad byte when padded and bytes is odd); false (position kept) when that would
//! reach past the end of the stream.
bool skip(StreamCursorInterface* cursor, uint32_t bytes, bool padded);
//! Bytes left in the stream after the cursor's position.
int64_t remaining(StreamCursorInterface* cursor);

} // namespace riff
} // namespace vaz
