// Text pictures: the glyphs of each character from the first font that has it, set on one baseline.
#include "tools/content/CTextPicture.h"

#include "tools/content/CBitmapFontWriter.h"
#include "tools/content/CStringFileWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace content
{

// Turns a line of text into a picture and lays such pictures over others. render() opens the
// fonts, measures the line, draws it and closes the fonts again, so no state is kept between
// calls. fit() repeats render() at falling sizes until the width suits. blend() takes a finished
// text picture and composes it onto an image, clipping what falls outside.
SPixelImage CTextPicture::render(const std::string& utf8, int pixelSize, uint32_t colour)
{
    const std::u16string text = CStringFileWriter::fromUtf8(utf8);
    FT_Library library = nullptr;
    if (text.empty() || pixelSize < 1 || FT_Init_FreeType(&library) != 0)
        return {};
    std::vector<std::string> files = {SBitmapFontOptions().FontFile};
    for (const std::string& fallback : CBitmapFontWriter::asianFallbacks())
        files.push_back(fallback);
    std::vector<FT_Face> faces;
    for (const std::string& file : files)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) == 0)
        {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
            faces.push_back(face);
        }
    }
    SPixelImage out;
    if (!faces.empty())
    {
        // FreeType metrics are in 1/64 pixel, hence the shift by 6. The first loaded font alone
        // sets the line height and baseline, even for glyphs taken from a fallback.
        const int ascender = static_cast<int>(faces[0]->size->metrics.ascender >> 6);
        const int descender = static_cast<int>(-(faces[0]->size->metrics.descender >> 6));
        // Two passes: the width from the advances, then the glyphs.
        for (int pass = 0; pass < 2; ++pass)
        {
            int pen = 0;
            for (char16_t code : text)
            {
                FT_Face face = faces[0];
                // The order of faces is the order of preference. If no face has the character,
                // faces[0] stays chosen and draws its missing-glyph shape.
                for (FT_Face f : faces)
                    if (FT_Get_Char_Index(f, code) != 0)
                    {
                        face = f;
                        break;
                    }
                // A glyph that fails to load is skipped in both passes, so the measured width
                // still matches the drawing.
                if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
                    continue;
                const FT_GlyphSlot g = face->glyph;
                for (unsigned row = 0; pass == 1 && row < g->bitmap.rows; ++row)
                    for (unsigned col = 0; col < g->bitmap.width; ++col)
                    {
                        const int x = pen + g->bitmap_left + static_cast<int>(col);
                        const int y = ascender - g->bitmap_top + static_cast<int>(row);
                        // Glyphs may reach past their advance or the first font's line height, so
                        // pixels outside the picture are dropped.
                        if (x < 0 || y < 0 || x >= static_cast<int>(out.Width) || y >= static_cast<int>(out.Height))
                            continue;
                        const uint32_t cover = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                        uint32_t& p = out.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                        // Where neighbouring glyphs overlap, the stronger coverage stays, so a
                        // faint edge can't thin out a solid stroke.
                        const uint32_t alpha = std::max(p >> 24, cover * (colour >> 24) / 255);
                        p = (alpha << 24) | (colour & 0xFFFFFFu);
                    }
                pen += static_cast<int>(g->advance.x >> 6);
            }
            // The picture can be sized only now that pen holds the sum of the advances; the lower
            // bounds keep both sides above zero.
            if (pass == 0)
                out = SPixelImage(static_cast<uint32_t>(std::max(pen, 1) + 1),
                                  static_cast<uint32_t>(std::max(ascender + descender, 1)), 0u);
        }
    }
    for (FT_Face face : faces)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
}

SPixelImage CTextPicture::fit(const std::string& utf8, int pixelSize, int maxWidth, uint32_t colour)
{
    SPixelImage text = render(utf8, pixelSize, colour);
    // A pixelSize of 20 tries 19 down to 10; the text at 10 is returned even if it is still too
    // wide.
    for (int size = pixelSize - 1; size >= pixelSize / 2 && text.isValid() && static_cast<int>(text.Width) > maxWidth;
         --size)
        text = render(utf8, size, colour);
    return text;
}

void CTextPicture::blend(SPixelImage& image, const SPixelImage& text, int cx, int cy)
{
    const int left = cx - static_cast<int>(text.Width) / 2, top = cy - static_cast<int>(text.Height) / 2;
    for (uint32_t y = 0; y < text.Height; ++y)
        for (uint32_t x = 0; x < text.Width; ++x)
        {
            const int ix = left + static_cast<int>(x), iy = top + static_cast<int>(y);
            if (ix < 0 || iy < 0 || ix >= static_cast<int>(image.Width) || iy >= static_cast<int>(image.Height))
                continue;
            // The text over what lies there ("over" with straight alpha).
            const uint32_t t = text.at(x, y), a = t >> 24;
            uint32_t& p = image.at(static_cast<uint32_t>(ix), static_cast<uint32_t>(iy));
            // Half-clear text (a = 128) over an opaque pixel gives under = 127 and alpha = 255, so
            // a channel of 200 over 100 becomes 150.
            const uint32_t under = (p >> 24) * (255 - a) / 255, alpha = a + under;
            // Both pixels are clear, and mix would divide by zero.
            if (alpha == 0)
                continue;
            auto mix = [&](int s) { return ((((t >> s) & 0xFF) * a + ((p >> s) & 0xFF) * under) / alpha) << s; };
            p = (alpha << 24) | mix(16) | mix(8) | mix(0);
        }
}

} // namespace content
