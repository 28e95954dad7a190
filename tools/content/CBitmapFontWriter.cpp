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

//! Gives a Latin bank's screen modules their glyphs (each reaching up by aboveBox rows of its cell) and moves the
//! glyph of every code whose module they take to a module no glyph uses; a code without a glyph points at an empty
//! module. False, with a reason, for a module outside 1 to 255 or too few unused modules.
bool placeScreenModules(const std::vector<std::pair<int, int>>& screen, const std::vector<int>& aboveBox,
                        SBspriteBank& bank, std::string* error)
{
    const int count = static_cast<int>(bank.Modules.size());
    const std::vector<SBspriteModule> glyphs = bank.Modules;
    std::vector<bool> taken(glyphs.size(), false);
    for (const auto& [module, code] : screen)
    {
        if (module < 1 || module >= count || code < 0 || code >= count)
        {
            if (error)
                *error = "screen module " + std::to_string(module) + " of code " + std::to_string(code) +
                         " lies outside the font";
            return false;
        }
        SBspriteModule shown = glyphs[static_cast<size_t>(code)];
        const int16_t reach = static_cast<int16_t>(aboveBox[static_cast<size_t>(code)]);
        shown.Y = static_cast<int16_t>(shown.Y - reach);
        shown.Height = static_cast<int16_t>(shown.Height + reach);
        bank.Modules[static_cast<size_t>(module)] = shown;
        taken[static_cast<size_t>(module)] = true;
    }
    auto glyphless = [&glyphs](int g) { return glyphs[static_cast<size_t>(g)].Width == 0; };
    std::vector<int> unused;
    for (int g = 1; g < count; ++g)
        if (!taken[static_cast<size_t>(g)] && glyphless(g))
            unused.push_back(g);
    // The first unused module stays empty for the codes without a glyph; the others take the moved glyphs.
    size_t next = 1;
    for (int g = 1; g < count; ++g)
    {
        if (!taken[static_cast<size_t>(g)])
            continue;
        const bool moves = !glyphless(g);
        if (unused.size() < (moves ? next + 1 : 1))
        {
            if (error)
                *error = "no unused module left for code " + std::to_string(g);
            return false;
        }
        const int home = moves ? unused[next++] : unused[0];
        if (moves)
            bank.Modules[static_cast<size_t>(home)] = glyphs[static_cast<size_t>(g)];
        bank.FModules[static_cast<size_t>(g)].Index = static_cast<uint16_t>(home);
    }
    return true;
}
} // namespace

std::vector<std::string> CBitmapFontWriter::asianFallbacks()
{
    return {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
            "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};
}

bool CBitmapFontWriter::render(const SBitmapFontOptions& options, SBitmapFont& out, std::string* error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        if (error)
            *error = "cannot start FreeType";
        return false;
    }
    std::vector<FT_Face> faces;
    std::vector<std::string> files{options.FontFile};
    files.insert(files.end(), options.FallbackFiles.begin(), options.FallbackFiles.end());
    for (const std::string& file : files)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        {
            for (FT_Face f : faces)
                FT_Done_Face(f);
            FT_Done_FreeType(library);
            if (error)
                *error = "cannot load font " + file;
            return false;
        }
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.PixelSize));
        faces.push_back(face);
    }
    // Every face sits on the first one's baseline.
    const FT_Face primary = faces[0];
    const int ascent = static_cast<int>(primary->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(primary->size->metrics.descender >> 6));
    const int border = options.Outline >> 24 ? std::max(1, options.OutlineWidth) : 0;
    const bool mapped = !options.Codes.empty();
    const int count = mapped ? static_cast<int>(options.Codes.size()) : 256;
    // Latin cells leave room for the widest letters; a map's glyphs are at most about one em wide.
    const int cell = (mapped ? options.PixelSize + 4 : options.PixelSize * 2 + 2) + 2 * border;
    int columns = 16;
    while (columns * columns < count)
        ++columns;
    const int rows = (count + columns - 1) / columns;
    out.Texture = SPixelImage(powerOfTwo(static_cast<uint32_t>(cell * columns)),
                              powerOfTwo(static_cast<uint32_t>(cell * rows)), 0u);
    out.GlyphWidth.assign(static_cast<size_t>(count), 0);
    // A Latin glyph stands in its cell as on its line (its top lower by the ascent left above it), so that a screen
    // module can reach up to the digits' top line through clear texels of the same cell.
    int figureDrop = 0;
    if (!mapped && FT_Load_Char(primary, '0', FT_LOAD_RENDER) == 0)
        figureDrop = std::max(0, ascent - static_cast<int>(primary->glyph->bitmap_top));

    SBspriteBank bank;
    bank.Flags = 0x1 | 0x4 | 0x10 | 0x20 | 0x100 | 0x400;
    SBspriteFrame frame;
    frame.ModuleCount = static_cast<uint16_t>(count);
    bank.Frames = {frame};
    //! Each glyph's rows above its box in its cell that lie below the digits' top line (screen modules reach up).
    std::vector<int> aboveBox(static_cast<size_t>(count), 0);
    for (int g = 0; g < count; ++g)
    {
        const FT_ULong code = mapped ? options.Codes[static_cast<size_t>(g)] : static_cast<FT_ULong>(g);
        const int cx = (g % columns) * cell, cy = (g / columns) * cell;
        SBspriteModule module;
        module.X = static_cast<int16_t>(cx);
        module.Y = static_cast<int16_t>(cy);
        SBspriteFModule fm;
        fm.Index = static_cast<uint16_t>(g);
        FT_Face face = nullptr;
        for (FT_Face f : faces)
            if (!face && FT_Get_Char_Index(f, code) != 0)
                face = f;
        if (g == 0)
        {
            // Glyph 0 is the blank and its cell stays clear; its height is the line's. A Latin font keeps its
            // spacing in the record and the space's advance in the width; a mapped font's spacing is the width.
            FT_Load_Char(primary, ' ', FT_LOAD_DEFAULT);
            const long space = (primary->glyph->advance.x >> 6) - options.Spacing;
            module.Width = static_cast<int16_t>(mapped ? options.Spacing : std::max<long>(1, space));
            module.Height = static_cast<int16_t>(ascent + descent);
            fm.X = static_cast<int16_t>(mapped ? 0 : options.Spacing);
        }
        else if (code >= 32 && face && FT_Load_Char(face, code, FT_LOAD_RENDER) == 0)
        {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            const int advance = static_cast<int>(slot->advance.x >> 6);
            const int drop = mapped ? 0 : std::max(0, ascent - static_cast<int>(slot->bitmap_top));
            const int top = cy + drop;
            // Pixels beyond the cell would bleed into the next glyph's.
            const int bw = std::min<int>(static_cast<int>(bitmap.width), cell - 2 * border);
            const int bh = std::min<int>(static_cast<int>(bitmap.rows), cell - 2 * border - drop);
            const int w = std::max(bw + 2 * border, 1);
            const int h = std::max(bh + 2 * border, 1);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                {
                    const uint32_t a = bitmap.buffer[y * bitmap.pitch + x];
                    // A round pen: a thick outline keeps its corners off the diagonals.
                    for (int dy = -border; dy <= border; ++dy)
                        for (int dx = -border; dx <= border; ++dx)
                            if (dx * dx + dy * dy <= border * border + 1)
                                plot(out.Texture, cx + x + border + dx, top + y + border + dy, options.Outline, a);
                }
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                {
                    const uint32_t a = bitmap.buffer[y * bitmap.pitch + x];
                    if (a)
                    {
                        uint32_t& p = out.Texture.at(static_cast<uint32_t>(cx + x + border),
                                                     static_cast<uint32_t>(top + y + border));
                        p = over(options.Colour, p, a);
                    }
                }
            // The advance is module width + offset + spacing. The outline widens every glyph on both sides, so every
            // glyph stands the same lead right of its own place (offsets are read unsigned, so a box reaching left of
            // the pen moves to it) and advances by the font's advance plus both outline widths, less the pixel that
            // the rims of letters the font sets touching share: neighbours keep the font's own spacing, a T beside a
            // Y as close as the font sets them. A glyph whose box reaches past that advance takes the room it needs.
            const int lead = std::max(0, border - 1);
            const int widening = std::max(0, 2 * border - 1);
            const int bearing = std::max(0, static_cast<int>(slot->bitmap_left) - border + lead);
            module.Y = static_cast<int16_t>(top);
            module.Width =
                static_cast<int16_t>(std::min(cell, std::max(w, advance + widening - bearing - options.Spacing)));
            module.Height = static_cast<int16_t>(h);
            fm.X = static_cast<int16_t>(bearing);
            fm.Y = static_cast<int16_t>(options.TopOffset + ascent - slot->bitmap_top - border);
            aboveBox[static_cast<size_t>(g)] = std::max(0, drop - figureDrop);
        }
        else
        {
            module.Width = 0;
            module.Height = 0;
        }
        out.GlyphWidth[static_cast<size_t>(g)] = module.Width;
        bank.Modules.push_back(module);
        bank.FModules.push_back(fm);
    }
    const bool placed = mapped || placeScreenModules(options.ScreenModules, aboveBox, bank, error);
    for (FT_Face f : faces)
        FT_Done_Face(f);
    FT_Done_FreeType(library);
    if (!placed)
        return false;
    out.Bank = CBspriteWriter::write(bank);
    return true;
}

} // namespace content
