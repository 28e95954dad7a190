// Writes string files: a pack count, a table of pack offsets, then packs of UTF-16 strings each ending in a 0 unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CStringFileWriter
{
public:
    //! The 24 packs a language needs.
    static const int PACK_COUNT = 24;

    //! A file of the given packs (at least PACK_COUNT are written; missing ones are empty).
    static std::vector<uint8_t> write(const std::vector<std::vector<std::u16string>>& packs);
    //! One pack: its count, the byte offsets of its strings in the text, and the text.
    static std::vector<uint8_t> writePack(const std::vector<std::u16string>& strings);
    //! UTF-8 text as UTF-16 units.
    static std::u16string fromUtf8(const std::string& text);
};

} // namespace content
