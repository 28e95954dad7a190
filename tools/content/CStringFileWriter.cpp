// The string-file writer.
#include "tools/content/CStringFileWriter.h"

#include "tools/content/FileBytes.h"

namespace content
{
// Builds the bytes of a string file from lists of UTF-16 strings. write() has writePack() finish
// the packs first, since the offset table in front of them needs their sizes. Pack offsets are
// 32-bit and count from the start of the file; string offsets are 16-bit and count from the start
// of the pack's text. fromUtf8() stands apart and turns UTF-8 text into the kind of string the
// other two take.
std::vector<uint8_t> CStringFileWriter::writePack(const std::vector<std::u16string>& strings)
{
    std::vector<uint8_t> out;
    appendU16(out, static_cast<uint32_t>(strings.size()));
    uint32_t offset = 0;
    for (const std::u16string& s : strings)
    {
        appendU16(out, offset);
        // Offsets are in bytes and include the closing 0 unit: "Hi" moves the next string on by 6.
        offset += static_cast<uint32_t>(s.size() + 1) * 2;
    }
    for (const std::u16string& s : strings)
    {
        for (char16_t unit : s)
            appendU16(out, unit);
        appendU16(out, 0);
    }
    return out;
}

std::vector<uint8_t> CStringFileWriter::write(const std::vector<std::vector<std::u16string>>& packs)
{
    const size_t count = packs.size() < PACK_COUNT ? PACK_COUNT : packs.size();
    std::vector<std::vector<uint8_t>> bodies;
    for (size_t i = 0; i < count; ++i)
        bodies.push_back(writePack(i < packs.size() ? packs[i] : std::vector<std::u16string>()));
    std::vector<uint8_t> out;
    appendU16(out, static_cast<uint32_t>(count));
    // The packs start behind the count and count + 1 offsets, the last offset being the end of the
    // file: 24 packs give 2 + 4 * 25 = 102.
    uint32_t offset = static_cast<uint32_t>(2 + 4 * (count + 1));
    appendU32(out, offset);
    for (const std::vector<uint8_t>& body : bodies)
    {
        offset += static_cast<uint32_t>(body.size());
        appendU32(out, offset);
    }
    for (const std::vector<uint8_t>& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::u16string CStringFileWriter::fromUtf8(const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0)
        {
            cp = c & 0x07;
            extra = 3;
        }
        else if (c >= 0xE0)
        {
            cp = c & 0x0F;
            extra = 2;
        }
        else if (c >= 0xC0)
        {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        if (cp >= 0x10000)
        {
            // Needs a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
            out.push_back(static_cast<char16_t>(cp));
    }
    return out;
}

} // namespace content
