// The typed readers and writers of the online client's streams.
#include "online/CQMLiveStream.h"

#include <cstring>

namespace qmlive
{

namespace
{
// Starts at the last byte, so that b[0] ends up lowest: bytes 34 12 (hex) give 0x1234. Up to 4
// bytes fit the result.
uint32_t streamLittleEndian(const uint8_t* b, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b[i];
    return v;
}

// The first byte ends up highest: bytes 34 12 (hex) give 0x3412.
uint32_t streamBigEndian(const uint8_t* b, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | b[i];
    return v;
}
} // namespace

// All typed readers come through here, so a short read gives them zeros instead of leftover stack
// bytes. The overrun flag is not cleared again, so a loader can read several values and check
// IsOverrun once, as the pack's table reader does for its head.
void CQMLiveStream::ReadExactly(uint8_t* dst, int n)
{
    const int got = Read(dst, n);
    if (got < n)
    {
        m_overrun = true;
        // A negative count from Read is taken as 0, which clears the whole destination.
        std::memset(dst + (got > 0 ? got : 0), 0, static_cast<size_t>(n - (got > 0 ? got : 0)));
    }
}

// A 0 past the end looks like a stored 0; only IsOverrun tells them apart.
int CQMLiveStream::ReadUByte()
{
    uint8_t b = 0;
    ReadExactly(&b, 1);
    return b;
}

int CQMLiveStream::ReadByte()
{
    // The cast brings back the sign: 0xFF becomes -1.
    return static_cast<int8_t>(ReadUByte());
}

int CQMLiveStream::ReadUShortLE()
{
    uint8_t b[2];
    ReadExactly(b, 2);
    return static_cast<int>(streamLittleEndian(b, 2));
}

int CQMLiveStream::ReadShortLE()
{
    // Narrowing to 16 bits first turns 0xFFFE into -2 rather than 65534.
    return static_cast<int16_t>(ReadUShortLE());
}

uint32_t CQMLiveStream::ReadUIntLE()
{
    uint8_t b[4];
    ReadExactly(b, 4);
    return streamLittleEndian(b, 4);
}

int32_t CQMLiveStream::ReadIntLE()
{
    return static_cast<int32_t>(ReadUIntLE());
}

int CQMLiveStream::ReadUShortBE()
{
    uint8_t b[2];
    ReadExactly(b, 2);
    return static_cast<int>(streamBigEndian(b, 2));
}

int CQMLiveStream::ReadShortBE()
{
    return static_cast<int16_t>(ReadUShortBE());
}

uint32_t CQMLiveStream::ReadUIntBE()
{
    uint8_t b[4];
    ReadExactly(b, 4);
    return streamBigEndian(b, 4);
}

int32_t CQMLiveStream::ReadIntBE()
{
    return static_cast<int32_t>(ReadUIntBE());
}

bool CQMLiveStream::WriteByte(int value)
{
    // Keeps the low 8 bits: 300 is stored as 44, -1 as 255.
    const uint8_t b = static_cast<uint8_t>(value);
    return Write(&b, 1) == 1;
}

// Bits above the low 16 are dropped. False means fewer than two bytes were stored, though the
// first may already be written.
bool CQMLiveStream::WriteShortLE(int value)
{
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return Write(b, 2) == 2;
}

bool CQMLiveStream::WriteIntLE(int value)
{
    // Working on the unsigned form keeps the shifts well defined for negative values; ReadIntLE
    // turns the same bytes back into the same number.
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    return Write(b, 4) == 4;
}

bool CQMLiveStream::WriteShortBE(int value)
{
    // High byte first, the mirror of ReadShortBE: 0x1234 is stored as 12 34.
    const uint8_t b[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return Write(b, 2) == 2;
}

bool CQMLiveStream::WriteIntBE(int value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v)};
    return Write(b, 4) == 4;
}

} // namespace qmlive
