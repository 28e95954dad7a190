// Bounded little-endian reading of a design file in memory.
#include "game/level/CDesignReader.h"

#include "engine/os/Printer.h"

#include <cstdio>
#include <cstring>

bool CDesignReader::ReadInt(int32_t& value)
{
    value = 0;
    uint8_t bytes[4];
    if (!ReadBytes(bytes, 4))
        return false;
    // Widened to unsigned before shifting, since a byte of 128 or more promoted to int would
    // overflow at 24 bits. Bytes 2C 01 00 00 give 44 + 256 = 300.
    value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                 (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
    return true;
}

bool CDesignReader::ReadBytes(void* out, size_t length)
{
    if (m_bFailed)
        return false;
    // Comparing with the bytes left, not adding length to m_nPos, keeps a huge length from
    // wrapping round.
    if (length > Left())
        return Fail("runs past the end of the file");
    if (length)
        std::memcpy(out, m_pData + m_nPos, length);
    m_nPos += length;
    return true;
}

bool CDesignReader::Skip(size_t length)
{
    if (m_bFailed)
        return false;
    if (length > Left())
        return Fail("runs past the end of the file");
    m_nPos += length;
    return true;
}

bool CDesignReader::Fits(int64_t count, size_t itemSize) const
{
    if (m_bFailed || count < 0)
        return false;
    // Dividing avoids an overflowing product: with 100 bytes left and 12-byte items, 8 fit and 9
    // do not. A zero item size accepts any non-negative count.
    return itemSize == 0 || static_cast<uint64_t>(count) <= Left() / itemSize;
}

bool CDesignReader::Fail(const char* what)
{
    if (!m_bFailed)
    {
        char line[256];
        std::snprintf(line, sizeof line, "design file %s refused: element %d at offset %zu %s", m_pName, m_nElement,
                      m_nPos, what);
        irr::os::Printer::log(line, irr::ELL_ERROR);
    }
    m_bFailed = true;
    return false;
}
