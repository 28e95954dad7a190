// The online client's fonts: glyphs rendered by FreeType, shelf-packed on one sheet.
#include "tools/content/COnlineFontWriter.h"

#include "tools/content/CGtxWriter.h"
#include "tools/content/COnlineSpriteWriter.h"
#include "tools/content/CQmlPackWriter.h"
#include "tools/content/SPixelImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace content
{
namespace
{
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

//! Glyphs 161 .. 218 and the characters they show.
const uint16_t kHighGlyphs[] = {
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD2, 0xD3, 0xD4, 0xD5,
    0xD6, 0xD9, 0xDA, 0xDB, 0xDC, 0xD1, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED,
    0xEE, 0xEF, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF9, 0xFA, 0xFB, 0xFC, 0xF1, 0xDF, 0x2019, 0xBF, 0xC7, 0xE7,
    0xA1, 0x20AC, 0xA3, 0xA5, 0x2122, 0x2022, 0xB0};
} // namespace

// font2 draws the screens' and the boxes' titles: as tall as the texts under them, capitals of 14 pixels and more.
const int COnlineFontWriter::kPixelSizes[kFonts] = {20, 20, 18, 20, 22, 14, 16, 24, 18, 16, 14, 20, 18, 22};

uint32_t COnlineFontWriter::codePointOfGlyph(int glyph)
{
    if (glyph == 0)
        return ' ';
    if (glyph >= 1 && glyph <= 95)
        return static_cast<uint32_t>(glyph + 32);
    if (glyph >= 161 && glyph <= 218)
        return kHighGlyphs[glyph - 161];
    return '?';
}

std::vector<uint8_t> COnlineFontWriter::fontPack(std::string* error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        if (error)
            *error = "FreeType did not start";
        return {};
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, kFontFile, 0, &face) != 0)
    {
        if (error)
            *error = std::string("cannot load ") + kFontFile;
        FT_Done_FreeType(library);
        return {};
    }

    SPixelImage sheet(kSheetSide, kSheetSide, 0x00FFFFFFu);
    CQmlPackWriter pack(1);
    int penX = 0;
    int penY = 0;
    int shelf = 0;
    bool full = false;
    for (int font = 0; font < kFonts && !full; ++font)
    {
        const int size = kPixelSizes[font];
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
        const int height = size + 4;
        COnlineSpriteWriter bank;
        for (int glyph = 0; glyph < kGlyphs; ++glyph)
        {
            const uint32_t code = codePointOfGlyph(glyph);
            int advance = size / 3;
            const bool rendered = FT_Load_Char(face, code, FT_LOAD_RENDER) == 0;
            if (rendered)
                advance = std::max(1, static_cast<int>(face->glyph->advance.x >> 6));
            const int width = advance + 1;
            if (penX + width > kSheetSide)
            {
                penX = 0;
                penY += shelf;
                shelf = 0;
            }
            if (penY + height > kSheetSide)
            {
                full = true;
                break;
            }
            if (rendered && glyph != 0)
            {
                const FT_GlyphSlot g = face->glyph;
                const FT_Bitmap& bitmap = g->bitmap;
                for (unsigned row = 0; row < bitmap.rows; ++row)
                    for (unsigned col = 0; col < bitmap.width; ++col)
                    {
                        const int x = penX + g->bitmap_left + static_cast<int>(col);
                        const int y = penY + 1 + ascender - g->bitmap_top + static_cast<int>(row);
                        if (x < penX || x >= penX + width || y < penY || y >= penY + height)
                            continue;
                        const uint32_t alpha = bitmap.buffer[row * bitmap.pitch + col];
                        sheet.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) = (alpha << 24) | 0xFFFFFFu;
                    }
            }
            bank.addModule(penX, penY, width, height);
            bank.addFModule(glyph, 0, 0);
            penX += width;
            shelf = std::max(shelf, height);
        }
        bank.addFrame(0, 0, size, height);
        pack.addRecord("font" + std::to_string(font + 1) + ".bsprite", bank.build());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (full)
    {
        if (error)
            *error = "the glyphs do not fit on the sheet";
        return {};
    }
    pack.addRecord("font.gtx", CGtxWriter::rgba(sheet));
    return pack.build();
}

} // namespace content
