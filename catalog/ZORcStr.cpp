// Loading and reading the catalog's texts.
#include "catalog/ZORcStr.h"

#include "catalog/ZORFiles.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPackReader.h"

std::vector<unsigned int> ZORcStr::s_packs;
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

bool ZORcStr::SplitPack(const std::vector<unsigned char>& pack, std::vector<std::vector<unsigned char>>& out)
{
    out.clear();
    if (pack.size() < 2)
        return false;
    const int n = static_cast<short>(pack[0] | (pack[1] << 8));
    const size_t table = 2 + 4 * static_cast<size_t>(n > 0 ? n : 0);
    if (n < 1 || pack.size() < table)
    {
        trace(32, "strings.bar: bad offset table (count %d)\n", n);
        return false;
    }
    std::vector<size_t> offsets;
    ZORPackReader in(pack.data(), pack.size(), 2);
    for (int i = 0; i < n; ++i)
    {
        unsigned int offset = 0;
        in.readU32(offset);
        const size_t absolute = table + offset;
        if (absolute > pack.size() || (!offsets.empty() && absolute < offsets.back()))
        {
            trace(32, "strings.bar: offset %d outside the file or falling (offset %zu)\n", i, 2 + 4 * size_t(i));
            return false;
        }
        offsets.push_back(absolute);
    }
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
        out.emplace_back(pack.begin() + static_cast<long>(offsets[i]),
                         pack.begin() + static_cast<long>(offsets[i + 1]));
    return true;
}

bool ZORcStr::LoadTextsFrom(const std::vector<unsigned char>& pack, int language)
{
    AllocStringBuffers();
    std::vector<std::vector<unsigned char>> resources;
    if (language < 0 || !SplitPack(pack, resources) || resources.size() < static_cast<size_t>(2 * language + 2))
        return false;
    const std::vector<unsigned char>& texts = resources[static_cast<size_t>(2 * language)];
    const std::vector<unsigned char>& offsets = resources[static_cast<size_t>(2 * language + 1)];
    const size_t units = texts.size() / 2;
    bool fits = units <= kMaxUnits && units > 0 && texts[2 * units - 2] == 0 && texts[2 * units - 1] == 0;
    fits = fits && offsets.size() >= 2 && offsets.size() <= kMaxOffsetsBytes;
    const int count = fits ? (offsets[0] | (offsets[1] << 8)) : 0;
    fits = fits && count <= kMaxOffsets && offsets.size() >= 2 + 2 * static_cast<size_t>(count);
    std::vector<int> positions;
    for (int i = 0; fits && i < count; ++i)
    {
        int position = (offsets[2 + 2 * i] | (offsets[3 + 2 * i] << 8)) / 2;
        if (!positions.empty() && position < positions.back())
            position += 32768;
        fits = position < static_cast<int>(units);
        positions.push_back(position);
    }
    if (!fits)
    {
        trace(32, "strings.bar: texts of language %d break the table's limits, no texts\n", language);
        return false;
    }
    for (size_t i = 0; i < units; ++i)
        s_packs[i] = texts[2 * i] | (texts[2 * i + 1] << 8);
    for (int i = 0; i < count; ++i)
        s_offsets[static_cast<size_t>(i)] = positions[static_cast<size_t>(i)];
    s_offsets.resize(static_cast<size_t>(count));
    s_packs.resize(units);
    return true;
}

int ZORcStr::LoadTexts(int language)
{
    std::vector<unsigned char> pack;
    if (!readWholeFile("strings.bar", pack) || !LoadTextsFrom(pack, language))
    {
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
        units.push_back(static_cast<unsigned char>(s_packs[i] & 0xFF));
        units.push_back(static_cast<unsigned char>(s_packs[i] >> 8));
    }
    return ZORPackReader::utf16ToUtf8(units.data(), units.size() / 2);
}
