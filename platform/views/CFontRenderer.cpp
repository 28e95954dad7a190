#include "platform/views/CFontRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform
{

namespace
{
CFontRenderer::MeasureHook& hook()
{
    static CFontRenderer::MeasureHook h;
    return h;
}

const char* const kFontFiles[3] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"};
// Japanese, Chinese and Korean texts take their glyphs from these, in this order.
const char* const kFallbackFontFiles[] = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                          "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};
} // namespace

CFontRenderer& CFontRenderer::shared()
{
    static CFontRenderer renderer;
    return renderer;
}

CFontRenderer::CFontRenderer()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::printf("Views: FreeType does not start, texts are not drawn\n");
        return;
    }
    m_library = library;
    for (int i = 0; i < 3; ++i)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(library, kFontFiles[i], 0, &face) == 0)
            m_faces[i] = face;
        else
            std::printf("Views: font %s missing\n", kFontFiles[i]);
    }
    if (!m_faces[1])
        m_faces[1] = m_faces[0];
    if (!m_faces[2])
        m_faces[2] = m_faces[0];
    static_assert(sizeof kFallbackFontFiles / sizeof kFallbackFontFiles[0] == kFallbacks, "one face a file");
    for (int i = 0; i < kFallbacks; ++i)
    {
        FT_Face fallback = nullptr;
        if (FT_New_Face(library, kFallbackFontFiles[i], 0, &fallback) == 0)
            m_fallbacks[i] = fallback;
        else
            std::printf("Views: font %s missing\n", kFallbackFontFiles[i]);
    }
}

CFontRenderer::~CFontRenderer()
{
    for (int i = 0; i < 3; ++i)
        if (m_faces[i] && (i == 0 || m_faces[i] != m_faces[0]))
            FT_Done_Face(static_cast<FT_Face>(m_faces[i]));
    for (void* fallback : m_fallbacks)
        if (fallback)
            FT_Done_Face(static_cast<FT_Face>(fallback));
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

void CFontRenderer::setMeasureHook(MeasureHook h)
{
    hook() = std::move(h);
}

SSize CFontRenderer::measure(const std::string& text, const SFont& font, SSize constraint)
{
    if (hook())
        return hook()(text, font, constraint);
    return shared().measureGlyphs(text, font, constraint);
}

std::vector<uint32_t> CFontRenderer::decode(const std::string& text)
{
    std::vector<uint32_t> codes;
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        uint32_t code = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no characters.
        static const uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        ok = ok && code >= kLeast[extra] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        codes.push_back(ok ? code : 0xFFFD);
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return codes;
}

void* CFontRenderer::face(const SFont& font)
{
    void* f = m_faces[font.style];
    const FT_UInt pixels = static_cast<FT_UInt>(std::max(1.0f, std::round(font.size)));
    if (f)
        FT_Set_Pixel_Sizes(static_cast<FT_Face>(f), 0, pixels);
    for (void* fallback : m_fallbacks)
        if (fallback)
            FT_Set_Pixel_Sizes(static_cast<FT_Face>(fallback), 0, pixels);
    return f;
}

void* CFontRenderer::glyphFace(void* f, uint32_t code) const
{
    if (FT_Get_Char_Index(static_cast<FT_Face>(f), code) != 0)
        return f;
    for (void* fallback : m_fallbacks)
        if (fallback && FT_Get_Char_Index(static_cast<FT_Face>(fallback), code) != 0)
            return fallback;
    return f;
}

float CFontRenderer::advance(void* f, uint32_t code)
{
    FT_Face face = static_cast<FT_Face>(glyphFace(f, code));
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0)
        return 0;
    return static_cast<float>(face->glyph->advance.x) / 64.0f;
}

float CFontRenderer::lineHeight(const SFont& font)
{
    return std::ceil(font.size * 1.2f);
}

std::vector<CFontRenderer::SLine> CFontRenderer::layout(const std::string& text, const SFont& font, float maxWidth,
                                                        int maxLines)
{
    std::vector<SLine> lines(1);
    void* f = face(font);
    if (!f)
        return lines;
    const std::vector<uint32_t> codes = decode(text);
    size_t i = 0;
    while (i < codes.size())
    {
        if (codes[i] == '\n')
        {
            lines.emplace_back();
            ++i;
            continue;
        }
        // One word with the spaces before it.
        size_t end = i;
        while (end < codes.size() && codes[end] == ' ')
            ++end;
        // Ideographic scripts break between any two characters.
        while (end < codes.size() && codes[end] != ' ' && codes[end] != '\n')
            if (codes[end++] >= 0x2E80)
                break;
        float width = 0;
        for (size_t k = i; k < end; ++k)
            width += advance(f, codes[k]);
        SLine& line = lines.back();
        if (!line.codes.empty() && maxWidth > 0 && line.width + width > maxWidth)
        {
            lines.emplace_back();
            while (i < end && codes[i] == ' ')
                width -= advance(f, codes[i++]);
        }
        SLine& target = lines.back();
        target.codes.insert(target.codes.end(), codes.begin() + static_cast<long>(i),
                            codes.begin() + static_cast<long>(end));
        target.width += width;
        i = end;
    }
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines)
        lines.resize(static_cast<size_t>(maxLines));
    return lines;
}

SSize CFontRenderer::measureGlyphs(const std::string& text, const SFont& font, SSize constraint, int maxLines)
{
    const float lh = lineHeight(font);
    if (maxLines == 0 && constraint.height > 0)
        maxLines = std::max(1, static_cast<int>(constraint.height / lh));
    const std::vector<SLine> lines = layout(text, font, constraint.width, maxLines);
    SSize size;
    for (const SLine& line : lines)
        size.width = std::max(size.width, line.width);
    size.height = lh * static_cast<float>(lines.size());
    return size;
}

std::vector<uint8_t> CFontRenderer::render(const std::string& text, const SFont& font, int width, int height, int align,
                                           int maxLines)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
    if (width <= 0 || height <= 0 || !face(font))
        return pixels;
    const float lh = lineHeight(font);
    const int fit = std::max(1, static_cast<int>(static_cast<float>(height) / lh));
    const std::vector<SLine> lines =
        layout(text, font, static_cast<float>(width), maxLines > 0 ? std::min(maxLines, fit) : fit);
    FT_Face f = static_cast<FT_Face>(face(font));
    const float ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
    // Lines are centred vertically as a block, as labels place their text.
    const float top = (static_cast<float>(height) - lh * static_cast<float>(lines.size())) / 2.0f;
    for (size_t l = 0; l < lines.size(); ++l)
    {
        const SLine& line = lines[l];
        float pen = align == 1   ? (static_cast<float>(width) - line.width) / 2.0f
                    : align == 2 ? static_cast<float>(width) - line.width
                                 : 0.0f;
        const float baseline = top + lh * static_cast<float>(l) + ascender + (lh - font.size * 1.2f) / 2.0f;
        for (uint32_t code : line.codes)
        {
            const FT_Face glyph = static_cast<FT_Face>(glyphFace(f, code));
            if (FT_Load_Char(glyph, code, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot g = glyph->glyph;
            const int x0 = static_cast<int>(std::lround(pen)) + g->bitmap_left;
            const int y0 = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col)
                {
                    const int x = x0 + static_cast<int>(col), y = y0 + static_cast<int>(row);
                    if (x < 0 || y < 0 || x >= width || y >= height)
                        continue;
                    uint8_t& out = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                    out = std::max(out, g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]);
                }
            pen += static_cast<float>(g->advance.x) / 64.0f;
        }
    }
    return pixels;
}

} // namespace platform
