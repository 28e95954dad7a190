// Building the catalog's files byte by byte.
#include "tools/content/CCatalogWriter.h"

#include "tools/content/FileBytes.h"

#include <algorithm>

namespace content
{

namespace
{
void appendText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

void appendImage(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes)
{
    out.push_back(0);
    appendU32(out, static_cast<uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void appendUtf16Text(std::vector<uint8_t>& out, const std::string& text)
{
    const std::vector<uint8_t> units = CCatalogWriter::utf16(text);
    appendU32(out, static_cast<uint32_t>(units.size()));
    out.insert(out.end(), units.begin(), units.end());
}
} // namespace

std::vector<uint8_t> CCatalogWriter::utf16(const std::string& text)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t code = c;
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        if (extra)
            code = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        if (code >= 0x10000)
        {
            code -= 0x10000;
            appendU16(out, 0xD800 + (code >> 10));
            appendU16(out, 0xDC00 + (code & 0x3FF));
        }
        else
            appendU16(out, code);
    }
    return out;
}

std::vector<uint8_t> CCatalogWriter::zordata(const std::string& game, const std::string& version,
                                             const std::vector<std::string>& langs)
{
    std::vector<uint8_t> out(11, 0);
    for (size_t i = 0; i < game.size() && i < 5; ++i)
        out[i] = static_cast<uint8_t>(game[i]);
    for (size_t i = 0; i < version.size() && i < 5; ++i)
        out[5 + i] = static_cast<uint8_t>(version[i]);
    out.push_back(static_cast<uint8_t>(langs.size()));
    for (const std::string& lang : langs)
    {
        out.push_back(static_cast<uint8_t>(lang.size() > 0 ? lang[0] : 0));
        out.push_back(static_cast<uint8_t>(lang.size() > 1 ? lang[1] : 0));
    }
    return out;
}

std::vector<uint8_t> CCatalogWriter::config(const std::vector<SGame>& games, const std::string& tag)
{
    std::vector<uint8_t> out;
    appendText(out, tag);
    appendU32(out, static_cast<uint32_t>(games.size()));
    for (const SGame& g : games)
    {
        appendText(out, g.code.substr(0, 4) + std::string(4 - std::min<size_t>(4, g.code.size()), '\0'));
        appendText(out, g.demoCode.substr(0, 4) + std::string(4 - std::min<size_t>(4, g.demoCode.size()), '\0'));
        for (int32_t p : g.priority)
            appendU32(out, static_cast<uint32_t>(p));
        for (const std::string& list : g.lists)
            appendU32(out, static_cast<uint32_t>(list.size()));
        for (const std::string& list : g.lists)
            appendText(out, list);
        appendText(out, g.md5.substr(0, 32) + std::string(32 - std::min<size_t>(32, g.md5.size()), '0'));
        out.push_back(static_cast<uint8_t>(g.url.size()));
        appendText(out, g.url);
        out.push_back(static_cast<uint8_t>(g.fileName.size()));
        appendText(out, g.fileName);
    }
    return out;
}

std::vector<uint8_t> CCatalogWriter::pack(const SPack& p, uint32_t base)
{
    std::vector<uint8_t> out;
    const uint32_t coverAt = base;
    appendImage(out, p.cover);
    auto image = [&](const std::vector<uint8_t>& bytes)
    {
        if (!p.referImages)
            return appendImage(out, bytes);
        out.push_back(1);
        appendU32(out, coverAt);
    };
    image(p.icon);
    appendUtf16Text(out, p.name);
    appendUtf16Text(out, p.secondText);
    appendUtf16Text(out, p.description);
    image(p.screenshot);
    return out;
}

std::vector<uint8_t> CCatalogWriter::textures(const std::vector<std::pair<std::string, SPack>>& packs)
{
    std::vector<uint8_t> out;
    appendU32(out, static_cast<uint32_t>(packs.size()));
    const size_t indexAt = out.size();
    out.resize(out.size() + 19 * packs.size(), 0);
    for (size_t i = 0; i < packs.size(); ++i)
    {
        const size_t entry = indexAt + 19 * i;
        for (size_t c = 0; c < packs[i].first.size() && c < 15; ++c)
            out[entry + c] = static_cast<uint8_t>(packs[i].first[c]);
        putU32At(out, entry + 15, static_cast<uint32_t>(out.size()));
        const std::vector<uint8_t> bytes = pack(packs[i].second, static_cast<uint32_t>(out.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::vector<uint8_t> CCatalogWriter::resourcePack(const std::vector<std::vector<uint8_t>>& resources)
{
    std::vector<uint8_t> out;
    appendU16(out, static_cast<uint32_t>(resources.size() + 1));
    uint32_t offset = 0;
    for (size_t i = 0; i <= resources.size(); ++i)
    {
        appendU32(out, offset);
        if (i < resources.size())
            offset += static_cast<uint32_t>(resources[i].size());
    }
    for (const auto& r : resources)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

std::vector<uint8_t> CCatalogWriter::stringsBar(const std::vector<std::vector<std::string>>& languages)
{
    std::vector<std::vector<uint8_t>> resources;
    for (const auto& texts : languages)
    {
        std::vector<uint8_t> units, offsets;
        appendU16(offsets, static_cast<uint32_t>(texts.empty() ? 0 : texts.size() - 1));
        for (size_t i = 0; i < texts.size(); ++i)
        {
            if (i > 0)
                appendU16(offsets, static_cast<uint32_t>(units.size()));
            const std::vector<uint8_t> text = utf16(texts[i]);
            units.insert(units.end(), text.begin(), text.end());
            appendU16(units, 0);
        }
        resources.push_back(units);
        resources.push_back(offsets);
    }
    return resourcePack(resources);
}

std::vector<uint8_t> CCatalogWriter::demodata(uint32_t games,
                                              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files)
{
    std::vector<uint8_t> out;
    appendU32(out, games);
    for (const auto& [name, data] : files)
    {
        appendU32(out, static_cast<uint32_t>(name.size()));
        appendText(out, name);
        appendU32(out, static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

} // namespace content
