// Loading and reading the catalog's texts.
#include "catalog/ZORcStr.h"

#include "catalog/ZORFiles.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPackReader.h"
#include "catalog/ZORResLib.h"

#include <memory>

// Holds one language at a time, its texts back to back. LoadTexts replaces both tables and
// GetString reads them; while this one is empty, as after Free, each id gives "".
std::vector<unsigned int> ZORcStr::s_packs;
// Entry i is the start, in units, of text i + 1. Text 0 has no entry because it starts at unit 0.
std::vector<int> ZORcStr::s_offsets;

void ZORcStr::AllocStringBuffers()
{
    s_packs.assign(kMaxUnits, 0);
    s_offsets.assign(kMaxOffsets, 0);
}

void ZORcStr::Free()
{
    s_packs.clear();
    s_offsets.clear();
}

// Checks both resources completely before writing. The copying goes by index, so
// AllocStringBuffers must have sized the tables first.
bool ZORcStr::FillTables(const std::vector<unsigned char>& texts, const std::vector<unsigned char>& offsets)
{
    const size_t units = texts.size() / 2;
    bool fits = units <= kMaxUnits && units > 0 && texts[2 * units - 2] == 0 && texts[2 * units - 1] == 0;
    fits = fits && offsets.size() >= 2 && offsets.size() <= kMaxOffsetsBytes;
    const int count = fits ? (offsets[0] | (offsets[1] << 8)) : 0;
    fits = fits && count <= kMaxOffsets && offsets.size() >= 2 + 2 * static_cast<size_t>(count);
    std::vector<int> positions;
    for (int i = 0; fits && i < count; ++i)
    {
        // Offsets are little-endian byte positions, halved into units: the bytes 12 and 0 give
        // unit 6.
        int position = (offsets[2 + 2 * i] | (offsets[3 + 2 * i] << 8)) / 2;
        // A drop is read as a step past 65536 bytes, hence 32768 units more. With at most 2136
        // units such a position fails the next check, so descending offsets reject the language.
        if (!positions.empty() && position < positions.back())
            position += 32768;
        fits = position < static_cast<int>(units);
        positions.push_back(position);
    }
    if (!fits)
        return false;
    for (size_t i = 0; i < units; ++i)
        s_packs[i] = texts[2 * i] | (texts[2 * i + 1] << 8);
    for (int i = 0; i < count; ++i)
        s_offsets[static_cast<size_t>(i)] = positions[static_cast<size_t>(i)];
    // GetString takes its id limit from this size: 3 offsets allow the ids 0 to 3.
    s_offsets.resize(static_cast<size_t>(count));
    s_packs.resize(units);
    return true;
}

// The previous language is gone even when loading fails, and the result is 1 either way.
int ZORcStr::LoadTexts(int language)
{
    AllocStringBuffers();
    // Language i has its texts in resource 2i and their offsets in the resource after it.
    const std::string path = findFile("strings.bar");
    std::unique_ptr<ZORResLib> pack = path.empty() || language < 0 ? nullptr : ZORResLib::Open(path);
    std::vector<unsigned char> texts;
    std::vector<unsigned char> offsets;
    const bool read = pack && pack->ReadFile(texts, 2 * language) && pack->ReadFile(offsets, 2 * language + 1);
    if (pack)
        pack->Close();
    if (!read || !FillTables(texts, offsets))
    {
        if (read)
            trace(32, "strings.bar: texts of language %d break the table's limits, no texts\n", language);
        s_packs.clear();
        s_offsets.clear();
    }
    return 1;
}

std::string ZORcStr::GetString(int id)
{
    if (id < 0 || id > static_cast<int>(s_offsets.size()) || s_packs.empty())
        return std::string();
    const size_t start = id == 0 ? 0 : static_cast<size_t>(s_offsets[static_cast<size_t>(id - 1)]);
    std::vector<unsigned char> units;
    for (size_t i = start; i < s_packs.size() && s_packs[i] != 0; ++i)
    {
        // Each unit is split low byte first, and the count passed on below is in units, not bytes.
        units.push_back(static_cast<unsigned char>(s_packs[i] & 0xFF));
        units.push_back(static_cast<unsigned char>(s_packs[i] >> 8));
    }
    return ZORPackReader::utf16ToUtf8(units.data(), units.size() / 2);
}
