// Renders bitmap fonts with FreeType: a texture of the glyphs and the sprite bank that uses it as a font (one module
// and one frame module per glyph in frame 0). A Latin font holds codes 0 to 255 with its spacing in frame module 0's
// x offset (code g is module g unless screen modules take its place); a font of a character map holds the map's
// codes in order with its spacing in module 0's width.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

struct SBitmapFontOptions
{
    std::string FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    //! Fonts asked in turn for the codes FontFile lacks (Han, kana, Hangul).
    std::vector<std::string> FallbackFiles;
    //! The codes of glyphs 0, 1, ... of a character map (ascending, the space first); empty for a Latin font.
    std::vector<uint16_t> Codes;
    //! Glyph height in screen pixels.
    int PixelSize = 24;
    uint32_t Colour = 0xFFFFFFFFu;
    //! An outline in this colour when its alpha is not 0, OutlineWidth pixels thick (1 or more).
    uint32_t Outline = 0xFF000000u;
    int OutlineWidth = 1;
    //! Pixels between glyphs, kept in frame module 0's x offset.
    int Spacing = 1;
    //! Screen pixels from the pen (the text's top less the font baseline step) down to the glyphs' top.
    int TopOffset = 49;
    //! A Latin font's modules that screens paint by number, as (module, code): the module shows the code's glyph
    //! with its top on the digits' top line, so that a sign lines up with the figures beside it. A code whose own
    //! module is taken has its glyph moved to a module no glyph uses; module 0, the blank, cannot be taken.
    std::vector<std::pair<int, int>> ScreenModules;
};

struct SBitmapFont
{
    SPixelImage Texture;
    std::vector<uint8_t> Bank;
    //! Width in pixels of each glyph's module (code g of a Latin font, map entry g otherwise).
    std::vector<int> GlyphWidth;
};

class CBitmapFontWriter
{
public:
    //! The fonts that hold what DejaVu lacks for Korean, Japanese and Chinese text: Droid Sans Fallback (Han, kana)
    //! and Nanum Gothic Bold (Hangul, which Droid lacks).
    static std::vector<std::string> asianFallbacks();
    //! False with a reason in error when FreeType cannot load the font or a fallback.
    static bool render(const SBitmapFontOptions& options, SBitmapFont& out, std::string* error = nullptr);
};

} // namespace content
