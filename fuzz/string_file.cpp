// Fuzzes the string-file reader and the text engine: load the data as a language's string file, then fetch every
// id and measure and wrap each text with a Latin font and a Chinese font.
#include "engine/os/Printer.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CBspriteWriter.h"

#include <cstdint>
#include <cwchar>
#include <vector>

namespace
{
//! A font of 256 glyphs of different widths (glyph g is module g).
ASprite* makeFont(bool chinese)
{
    static unsigned short map[] = {32, 0x4E00, 0x4E8C, 0xFF0C};
    std::vector<content::SBspriteModule> glyphs(256);
    for (int g = 0; g < 256; ++g)
    {
        glyphs[g].Width = static_cast<int16_t>(4 + g % 9);
        glyphs[g].Height = 10;
    }
    const content::SBspriteBank bank = content::CBspriteWriter::glyphBank(glyphs, 1);
    const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
    ASprite* font = new ASprite(-1, false, true);
    font->Load(bytes.data(), static_cast<long>(bytes.size()));
    if (chinese)
    {
        font->SetCharacterMap(map);
        font->SetFontKind(false, false, true, 4);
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
        return makeFont(false);
    }();
    static ASprite* chinese = makeFont(true);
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
        for (ASprite* font : {latin, chinese})
        {
            font->GetStringSize(copy.data(), -1, -1, false, true);
            std::vector<wchar_t> page = copy;
            font->DrawPage(page.data(), 0, 0, 120, 0, 20, 0, 0x09, 0, false, 0, false, true, true);
        }
    }
    return 0;
}
