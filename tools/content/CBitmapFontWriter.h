// Renders bitmap fonts with FreeType: a TGA texture of the glyphs of codes 0 to 255 and the sprite bank that uses
// it as a font (one module and one frame module per glyph in frame 0; the spacing in frame module 0's x offset).
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

struct SBitmapFontOptions
{
    std::string FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    //! Glyph height in screen pixels.
    int PixelSize = 24;
    uint32_t Colour = 0xFFFFFFFFu;
    //! A one-pixel outline in this colour when its alpha is not 0.
    uint32_t Outline = 0xFF000000u;
    //! Pixels between glyphs, kept in frame module 0's x offset.
    int Spacing = 1;
    //! Screen pixels from the pen (the text's top less the font baseline step) down to the glyphs' top.
    int TopOffset = 49;
};

struct SBitmapFont
{
    SPixelImage Texture;
    std::vector<uint8_t> Bank;
    //! Width in pixels of each code's glyph module.
    int GlyphWidth[256] = {};
};

class CBitmapFontWriter
{
public:
    //! False with a reason in error when FreeType cannot load the font.
    static bool render(const SBitmapFontOptions& options, SBitmapFont& out, std::string* error = nullptr);
};

} // namespace content
