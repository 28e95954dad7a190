#include "tools/content/CDemoGuiFont.h"

#include "tools/content/CPngEncoder.h"
#include "tools/content/SPixelImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

namespace content
{
namespace
{

const char* const FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
//! Thickness of the black outline around each glyph, in pixels.
constexpr int OUTLINE = 1;

//! The character as XML attribute text (UTF-8, the markup characters escaped).
std::string xmlChar(unsigned code)
{
    switch (code)
    {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '"': return "&quot;";
    default: break;
    }
    std::string out;
    if (code < 0x80)
        out += static_cast<char>(code);
    else
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

std::vector<CDemoBundle::SEntry> CDemoGuiFont::getEntries()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    FT_Face face = nullptr;
    if (FT_New_Face(library, FONT_PATH, 0, &face) != 0)
    {
        FT_Done_FreeType(library);
        return {};
    }
    FT_Set_Pixel_Sizes(face, 0, PIXEL_SIZE);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int lineHeight = ascent + descent + 2 * OUTLINE;

    std::vector<unsigned> codes;
    for (unsigned c = 32; c < 127; ++c)
        codes.push_back(c);
    for (unsigned c = 160; c < 256; ++c)
        codes.push_back(c);

    SPixelImage texture(TEXTURE_SIDE, TEXTURE_SIDE, 0u);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font type=\"bitmap\">\n";
    xml += "<Texture index=\"0\" filename=\"builtinfont.png\" hasAlpha=\"true\" />\n";
    int penX = 0, penY = 0;
    bool fits = true;
    for (unsigned code : codes)
    {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = std::max(0, static_cast<int>(slot->bitmap_left));
        const int advance = static_cast<int>(slot->advance.x >> 6);
        const int width = std::max({advance, left + static_cast<int>(bitmap.width), 1}) + 2 * OUTLINE;
        if (penX + width > TEXTURE_SIDE)
        {
            penX = 0;
            penY += lineHeight;
        }
        if (penY + lineHeight > TEXTURE_SIDE)
        {
            fits = false;
            break;
        }
        // Coverage of the glyph, then the outline as the largest coverage within the pen's reach.
        const int top = ascent - static_cast<int>(slot->bitmap_top) + OUTLINE;
        auto coverage = [&](int x, int y) -> unsigned {
            const int bx = x - left - OUTLINE, by = y - top;
            if (bx < 0 || by < 0 || bx >= static_cast<int>(bitmap.width) || by >= static_cast<int>(bitmap.rows))
                return 0;
            return bitmap.buffer[by * bitmap.pitch + bx];
        };
        for (int y = 0; y < lineHeight; ++y)
            for (int x = 0; x < width; ++x)
            {
                unsigned ink = coverage(x, y), edge = 0;
                for (int dy = -OUTLINE; dy <= OUTLINE; ++dy)
                    for (int dx = -OUTLINE; dx <= OUTLINE; ++dx)
                        edge = std::max(edge, coverage(x + dx, y + dy));
                // White over black: grey levels from the glyph's coverage, opacity from the outline's.
                const unsigned alpha = std::max(ink, edge);
                if (alpha == 0)
                    continue;
                texture.at(static_cast<uint32_t>(penX + x), static_cast<uint32_t>(penY + y)) =
                    SPixelImage::argb(alpha, ink, ink, ink);
            }
        xml += "<c c=\"" + xmlChar(code) + "\" r=\"" + std::to_string(penX) + ", " + std::to_string(penY) + ", " +
               std::to_string(penX + width) + ", " + std::to_string(penY + lineHeight) + "\" />\n";
        penX += width;
    }
    xml += "</font>\n";
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::vector<uint8_t> png;
    if (!fits || !CPngEncoder::encode(texture, png))
        return {};
    return {{FONT_FILE, std::vector<uint8_t>(xml.begin(), xml.end())}, {TEXTURE_FILE, std::move(png)}};
}

} // namespace content
