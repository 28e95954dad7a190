// Bounded reads of pack records.
#include "catalog/ZORPackReader.h"

#include "catalog/ZORFiles.h"
#include "platform/Utf8.h"

namespace
{
// The caller must have checked that four bytes are there.
unsigned int u32At(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned int>(p[3]) << 24);
}
} // namespace

bool ZORPackReader::readU32(unsigned int& value)
{
    // The position is compared first, so the subtraction cannot wrap. The return sets m_failed and
    // gives false at once; from then on each read fails, as later positions would be meaningless.
    if (m_failed || m_pos > m_size || m_size - m_pos < 4)
        return !(m_failed = true);
    value = u32At(m_data + m_pos);
    m_pos += 4;
    return true;
}

bool ZORPackReader::readU8(unsigned char& value)
{
    if (m_failed || m_pos >= m_size)
        return !(m_failed = true);
    value = m_data[m_pos++];
    return true;
}

// Checks a length field and its bytes without moving the position or setting m_failed; the callers
// do both. With 100 bytes and at = 90, begin is 94, so a length of 6 fits and 7 does not.
bool ZORPackReader::lengthAndBytes(size_t at, size_t& begin, size_t& length) const
{
    if (at > m_size || m_size - at < 4)
        return false;
    length = u32At(m_data + at);
    begin = at + 4;
    return length <= ZOR_BUFFER_SIZE && length <= m_size - begin;
}

bool ZORPackReader::readImage(std::vector<unsigned char>& out)
{
    out.clear();
    unsigned char flag = 0;
    if (!readU8(flag))
        return false;
    size_t begin = 0, length = 0;
    if (flag == 0)
    {
        if (!lengthAndBytes(m_pos, begin, length))
            return !(m_failed = true);
        m_pos = begin + length;
    }
    else
    {
        unsigned int p = 0;
        if (!readU32(p))
            return false;
        // P is the position of another record's flag byte, which is stepped over unread: P = 200
        // puts the length at 201 and the bytes at 205. m_pos stays just behind P, ready for the
        // next record.
        if (!lengthAndBytes(static_cast<size_t>(p) + 1, begin, length))
            return !(m_failed = true);
    }
    out.assign(m_data + begin, m_data + begin + length);
    return true;
}

bool ZORPackReader::skipImage()
{
    unsigned char flag = 0;
    if (!readU8(flag))
        return false;
    if (flag != 0)
    {
        unsigned int p = 0;
        // The target of P is not checked, so a skip can succeed where readImage would fail.
        return readU32(p);
    }
    size_t begin = 0, length = 0;
    if (!lengthAndBytes(m_pos, begin, length))
        return !(m_failed = true);
    m_pos = begin + length;
    return true;
}

bool ZORPackReader::readText(std::string& out)
{
    out.clear();
    size_t begin = 0, length = 0;
    if (m_failed || !lengthAndBytes(m_pos, begin, length))
        return !(m_failed = true);
    // An odd last byte is left out of the text, but the position still moves past it.
    out = utf16ToUtf8(m_data + begin, length / 2);
    m_pos = begin + length;
    return true;
}

bool ZORPackReader::skipText()
{
    size_t begin = 0, length = 0;
    if (m_failed || !lengthAndBytes(m_pos, begin, length))
        return !(m_failed = true);
    m_pos = begin + length;
    return true;
}

std::string ZORPackReader::utf16ToUtf8(const unsigned char* data, size_t units)
{
    std::string out;
    for (size_t i = 0; i < units; ++i)
    {
        unsigned int c = data[2 * i] | (data[2 * i + 1] << 8);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units)
        {
            const unsigned int low = data[2 * i + 2] | (data[2 * i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
                // extra step of i consumes the low half; after an unpaired high half the next unit
                // is decoded on its own.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
            else
                c = 0xFFFD;
        }
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        platform::AppendUtf8(out, c);
    }
    return out;
}
