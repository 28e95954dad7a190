/*
 * Builds a binary ".x" token stream in one growing byte vector that starts with the file header.
 * Each call appends a 16-bit token and whatever count and values belong to it, so the order of
 * calls is the order in the file. Nesting is not checked: the caller pairs open() with close().
 */
#include "tools/content/CXBinaryWriter.h"

#include "tools/content/FileBytes.h"

#include <cstring>

namespace content
{

namespace
{

enum : uint32_t
{
    TOKEN_NAME = 1,
    TOKEN_STRING = 2,
    TOKEN_INTEGER_LIST = 6,
    TOKEN_FLOAT_LIST = 7,
    TOKEN_OPEN_BRACE = 10,
    TOKEN_CLOSE_BRACE = 11,
    TOKEN_SEMICOLON = 20
};

// The text goes without a terminating zero; its 32-bit byte count alone tells a reader where it
// ends.
void appendCounted(std::vector<uint8_t>& bytes, const std::string& text)
{
    appendU32(bytes, static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace

CXBinaryWriter::CXBinaryWriter()
{
    // Exactly 16 characters, and the tokens follow directly.
    const std::string header = "xof 0303bin 0032";
    m_bytes.assign(header.begin(), header.end());
}

void CXBinaryWriter::name(const std::string& text)
{
    appendU16(m_bytes, TOKEN_NAME);
    appendCounted(m_bytes, text);
}

void CXBinaryWriter::string(const std::string& text)
{
    appendU16(m_bytes, TOKEN_STRING);
    appendCounted(m_bytes, text);
    appendU16(m_bytes, TOKEN_SEMICOLON);
}

void CXBinaryWriter::open()
{
    appendU16(m_bytes, TOKEN_OPEN_BRACE);
}

void CXBinaryWriter::close()
{
    appendU16(m_bytes, TOKEN_CLOSE_BRACE);
}

void CXBinaryWriter::integers(const std::vector<uint32_t>& values)
{
    appendU16(m_bytes, TOKEN_INTEGER_LIST);
    appendU32(m_bytes, static_cast<uint32_t>(values.size()));
    for (uint32_t v : values)
        appendU32(m_bytes, v);
}

void CXBinaryWriter::floats(const std::vector<float>& values)
{
    appendU16(m_bytes, TOKEN_FLOAT_LIST);
    appendU32(m_bytes, static_cast<uint32_t>(values.size()));
    for (float v : values)
    {
        uint32_t bits;
        // Copies the IEEE bits unchanged: 1.0f is appended as 0x3F800000, bytes 00 00 80 3F.
        std::memcpy(&bits, &v, 4);
        appendU32(m_bytes, bits);
    }
}

} // namespace content
