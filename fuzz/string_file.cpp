// Fuzzes the string-file reader and the text engine: load the data as a language's string file, then fetch every
// id and measure and wrap each text with a Latin font and the Korean, Japanese and Chinese loading fonts' maps.
#include "engine/os/Printer.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/FontCharacterMaps.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CBspriteWriter.h"

#include <cstdint>
#include <cwchar>
#include <vector>

namespace
{
//! A font of glyphs of different widths (glyph g is module g): 256 Latin ones, or those of an Asian bank's map.
ASprite* makeFont(int asianBank)
{
    const SFontCharacterMap* map = FontCharacterMaps::ForBank(asianBank);
    std::vector<content::SBspriteModule> glyphs(map ? static_cast<size_t>(map->count) : 256u);
    for (size_t g = 0; g < glyphs.size(); ++g)
    {
        glyphs[g].Width = static_cast<int16_t>(4 + g % 9);
        glyphs[g].Height = 10;
    }
    const content::SBspriteBank bank = content::CBspriteWriter::glyphBank(glyphs, 1);
    const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
    ASprite* font = new ASprite(-1, false, true);
    font->Load(bytes.data(), static_cast<long>(bytes.size()));
    if (map)
    {
        font->SetCharacterMap(map->map);
        font->SetFontKind(map->language == 5, map->language == 6, map->language == 7, map->count);
    }
    else
        font->LoadCharacterMap();
    return font;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ASprite* latin = []
    {
        irr::os::Printer::setLogger(nullptr);
        return makeFont(-1);
    }();
    static ASprite* korean = makeFont(29);
    static ASprite* japanese = makeFont(26);
    static ASprite* chinese = makeFont(32);
    if (size > (1u << 20))
        return 0;
    std::vector<unsigned char> bytes(data, data + size);
    bytes.shrink_to_fit();
    StringManager strings(0);
    strings.LoadStringData(0, bytes.empty() ? nullptr : bytes.data(), static_cast<long>(bytes.size()));
    for (int id = 0; id < 0x6000; ++id)
    {
        const wchar_t* text = strings.GetString(id);
        if (!text)
            continue;
        std::vector<wchar_t> copy(text, text + std::wcslen(text) + 1);
        for (ASprite* font : {latin, korean, japanese, chinese})
        {
            font->GetStringSize(copy.data(), -1, -1, false, true);
            std::vector<wchar_t> page = copy;
            font->DrawPage(page.data(), 0, 0, 120, 0, 20, 0, 0x09, 0, false, 0, false, true, true);
        }
    }
    return 0;
}
