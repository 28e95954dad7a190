// A zip reader for the tests, independent of the engine: walks the central directory and inflates with zlib.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace ziptest
{

// What readZip returns for one entry: the method and CRC come from the central directory, and Data
// holds the bytes after decompression.
struct SReadEntry
{
    uint16_t Method = 0;
    uint32_t Crc = 0;
    std::vector<uint8_t> Data;
};

// Reads little-endian, so the bytes 50 4B give 0x4B50. There is no bounds check: the caller must
// make sure that at + 1 is inside the vector. The unsigned 32-bit result lets get32 shift the
// upper half by 16 without overflow.
inline uint32_t get16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

inline uint32_t get32(const std::vector<uint8_t>& b, size_t at)
{
    return get16(b, at) | (get16(b, at + 2) << 16);
}

// Returns false so that a check can set its reason and leave in one statement.
inline bool fail(std::string& why, const std::string& reason)
{
    why = reason;
    return false;
}

//! Reads every entry of a zip archive (no prefix) into entries; false with a reason on any inconsistency.
inline bool readZip(const std::vector<uint8_t>& zip, std::map<std::string, SReadEntry>& entries, std::string& why)
{
    entries.clear();
    if (zip.size() < 22)
        return fail(why, "too short");
    // The end record is last but may be followed by a comment, so the search steps back from the
    // latest place it could start. The size check above keeps this subtraction from wrapping.
    size_t end = zip.size() - 22;
    while (get32(zip, end) != 0x06054B50)
    {
        // Tested before the decrement, because end is unsigned and would wrap below 0.
        if (end == 0)
            return fail(why, "no end record");
        --end;
    }
    const uint32_t count = get16(zip, end + 10);
    const uint32_t cdSize = get32(zip, end + 12);
    size_t at = get32(zip, end + 16);
    // This also refuses an archive that still has a prefix: four extra bytes in front move the end
    // record by 4 while the stored offset stays the same.
    if (static_cast<size_t>(at) + cdSize != end)
        return fail(why, "central directory does not end at the end record");
    for (uint32_t i = 0; i < count; ++i)
    {
        if (at + 46 > end || get32(zip, at) != 0x02014B50)
            return fail(why, "bad central header");
        const uint16_t method = static_cast<uint16_t>(get16(zip, at + 10));
        const uint32_t crc = get32(zip, at + 16);
        const uint32_t csize = get32(zip, at + 20);
        const uint32_t usize = get32(zip, at + 24);
        const uint32_t nameLen = get16(zip, at + 28);
        const uint32_t extraLen = get16(zip, at + 30);
        const uint32_t commentLen = get16(zip, at + 32);
        const uint32_t local = get32(zip, at + 42);
        const std::string name(zip.begin() + at + 46, zip.begin() + at + 46 + nameLen);
        // Moves to the next central header now, while the three variable lengths are at hand; the
        // rest of the loop uses only local and data.
        at += 46 + nameLen + extraLen + commentLen;

        if (local + 30 > zip.size() || get32(zip, local) != 0x04034B50)
            return fail(why, "bad local header of " + name);
        // An archive that leaves these local fields zero and puts the values in a data descriptor
        // after the data is refused here.
        if (get16(zip, local + 8) != method || get32(zip, local + 14) != crc || get32(zip, local + 18) != csize ||
            get32(zip, local + 22) != usize)
            return fail(why, "local and central header of " + name + " differ");
        // Uses the local header's own name and extra lengths, since its extra field may differ in
        // length from the central one.
        const size_t data = local + 30 + get16(zip, local + 26) + get16(zip, local + 28);
        if (data + csize > zip.size())
            return fail(why, "data of " + name + " past the end");

        SReadEntry e;
        e.Method = method;
        e.Crc = crc;
        if (method == 0)
        {
            e.Data.assign(zip.begin() + data, zip.begin() + data + csize);
        }
        else if (method == 8)
        {
            e.Data.resize(usize);
            z_stream zs;
            std::memset(&zs, 0, sizeof(zs));
            // Negative window bits select raw deflate without the zlib header and trailer, which
            // is how zip stores it.
            inflateInit2(&zs, -MAX_WBITS);
            zs.next_in = const_cast<Bytef*>(zip.data() + data);
            zs.avail_in = csize;
            // An empty vector may give a null data(), and inflate rejects a null output pointer
            // even when no room is offered.
            Bytef dummy = 0;
            zs.next_out = usize ? e.Data.data() : &dummy;
            zs.avail_out = usize;
            const int rc = inflate(&zs, Z_FINISH);
            const uLong out = zs.total_out;
            inflateEnd(&zs);
            // The stream must end exactly at usize bytes: one that is cut short, or would produce
            // more, does not pass.
            if (rc != Z_STREAM_END || out != usize)
                return fail(why, "inflate of " + name + " failed");
        }
        else
        {
            return fail(why, "unknown method in " + name);
        }
        // Matters for stored entries, whose data has csize bytes; inflated data was already sized
        // to usize.
        if (e.Data.size() != usize)
            return fail(why, "size of " + name + " differs");
        const uint32_t actual = static_cast<uint32_t>(crc32(crc32(0, Z_NULL, 0), e.Data.data(),
                                                            static_cast<uInt>(e.Data.size())));
        if (actual != crc)
            return fail(why, "CRC of " + name + " differs");
        // A repeated name replaces the earlier entry, so the map can end up smaller than the
        // directory's count.
        entries[name] = std::move(e);
    }
    return true;
}

} // namespace ziptest
