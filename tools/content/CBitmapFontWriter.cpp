// Bitmap fonts rendered with FreeType into a 16 x 16 grid of glyph cells.
#include "tools/content/CBitmapFontWriter.h"

#include "tools/content/CBspriteWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace content
{
namespace
{
//! Blends coverage a (0..255) of colour over the pixel.
void plot(SPixelImage& image, int x, int y, uint32_t colour, uint32_t a)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(image.Width) || y >= static_cast<int>(image.Height) || a == 0)
        return;
    uint32_t& p = image.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    const uint32_t alpha = ((colour >> 24) * a) / 255;
    if (alpha >= (p >> 24))
        p = (alpha << 24) | (colour & 0xFFFFFFu);
}

//! colour at coverage a over the pixel under it, channel by channel; alpha the larger of both.
uint32_t over(uint32_t colour, uint32_t under, uint32_t a)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t top = (colour >> shift) & 0xFF, bottom = (under >> shift) & 0xFF;
        out |= ((top * a + bottom * (255 - a)) / 255) << shift;
    }
    return out | (std::max<uint32_t>(under >> 24, ((colour >> 24) * a) / 255) << 24);
}

uint32_t powerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
} // namespace

bool CBitmapFontWriter::render(const SBitmapFontOptions& options, SBitmapFont& out, std::string* error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        if (error)
            *error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, options.FontFile.c_str(), 0, &face) != 0)
    {
        FT_Done_FreeType(library);
        if (error)
            *error = "cannot load font " + options.FontFile;
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.PixelSize));
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int border = options.Outline >> 24 ? 1 : 0;
    const int cell = options.PixelSize * 2 + 2 * border + 2;
    const uint32_t side = powerOfTwo(static_cast<uint32_t>(cell * 16));
    out.Texture = SPixelImage(side, side, 0u);

    SBspriteBank bank;
    bank.Flags = 0x1 | 0x4 | 0x10 | 0x20 | 0x100 | 0x400;
    SBspriteFrame frame;
    frame.ModuleCount = 256;
    bank.Frames = {frame};
    for (int code = 0; code < 256; ++code)
    {
        const int cx = (code % 16) * cell, cy = (code / 16) * cell;
        SBspriteModule module;
        module.X = static_cast<int16_t>(cx);
        module.Y = static_cast<int16_t>(cy);
        SBspriteFModule fm;
        fm.Index = static_cast<uint16_t>(code);
        if (code == 0)
        {
            // Glyph 0 is the blank: its width is the space's advance less the spacing, its height the line's, and
            // its cell stays clear. Its record carries the spacing.
            FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
            module.Width = static_cast<int16_t>(std::max<long>(1, (face->glyph->advance.x >> 6) - options.Spacing));
            module.Height = static_cast<int16_t>(ascent + descent);
            fm.X = static_cast<int16_t>(options.Spacing);
        }
        else if (code >= 32 && FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) != 0 &&
                 FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) == 0)
        {
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bitmap = g->bitmap;
            const int advance = static_cast<int>(g->advance.x >> 6);
            const int w = std::max<int>(static_cast<int>(bitmap.width) + 2 * border, 1);
            const int h = std::max<int>(static_cast<int>(bitmap.rows) + 2 * border, 1);
            for (int y = 0; y < static_cast<int>(bitmap.rows); ++y)
                for (int x = 0; x < static_cast<int>(bitmap.width); ++x)
                {
                    const uint32_t a = bitmap.buffer[y * bitmap.pitch + x];
                    if (border)
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                plot(out.Texture, cx + x + 1 + dx, cy + y + 1 + dy, options.Outline, a);
                }
            for (int y = 0; y < static_cast<int>(bitmap.rows); ++y)
                for (int x = 0; x < static_cast<int>(bitmap.width); ++x)
                {
                    const uint32_t a = bitmap.buffer[y * bitmap.pitch + x];
                    if (a)
                    {
                        uint32_t& p = out.Texture.at(static_cast<uint32_t>(cx + x + border),
                                                     static_cast<uint32_t>(cy + y + border));
                        p = over(options.Colour, p, a);
                    }
                }
            // The advance is module width + offset + spacing: the offset is the left bearing (never below 0, offsets
            // are read unsigned) and the box reaches to the glyph's advance.
            const int bearing = std::max(0, static_cast<int>(g->bitmap_left) - border);
            module.Width = static_cast<int16_t>(std::max(w, advance - bearing - options.Spacing));
            module.Height = static_cast<int16_t>(h);
            fm.X = static_cast<int16_t>(bearing);
            fm.Y = static_cast<int16_t>(options.TopOffset + ascent - g->bitmap_top - border);
        }
        else
        {
            module.Width = 0;
            module.Height = 0;
        }
        out.GlyphWidth[code] = module.Width;
        bank.Modules.push_back(module);
        bank.FModules.push_back(fm);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    out.Bank = CBspriteWriter::write(bank);
    return true;
}

} // namespace content
