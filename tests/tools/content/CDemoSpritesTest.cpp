// The demo's Latin fonts as rendered: every fill stands out from the outline around it by at least 4.5 : 1, the
// outline closes every glyph, and the colon is drawn as a colon, not as a semicolon.
#include "tests/ContrastRatio.h"
#include "tools/content/CBitmapFontWriter.h"
#include "tools/content/CDemoSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
double SpritesTestContrast(uint32_t a, uint32_t b)
{
    return testsupport::contrastRatio(testsupport::relativeLuminance(a), testsupport::relativeLuminance(b));
}

//! The opaque texels of glyph code in a rendered Latin font, as rows of 0/1 cropped to the glyph's box.
std::vector<std::vector<int>> SpritesTestGlyphMask(const content::SBitmapFont& font, int code, int pixelSize)
{
    const int cell = pixelSize * 2 + 2 + 2; // a Latin cell with a one-pixel outline
    const uint32_t cx = static_cast<uint32_t>((code % 16) * cell), cy = static_cast<uint32_t>((code / 16) * cell);
    std::vector<std::vector<int>> mask;
    for (uint32_t y = cy; y < cy + static_cast<uint32_t>(cell); ++y)
    {
        std::vector<int> row;
        for (uint32_t x = cx; x < cx + static_cast<uint32_t>(cell); ++x)
            row.push_back((font.Texture.at(x, y) >> 24) > 0x80);
        mask.push_back(row);
    }
    return mask;
}

//! Separate groups of opaque texels (4-connected) in a mask.
int SpritesTestBlobs(std::vector<std::vector<int>> mask)
{
    int blobs = 0;
    for (size_t y = 0; y < mask.size(); ++y)
        for (size_t x = 0; x < mask[y].size(); ++x)
            if (mask[y][x] == 1)
            {
                ++blobs;
                std::vector<std::pair<size_t, size_t>> todo{{x, y}};
                mask[y][x] = 2;
                while (!todo.empty())
                {
                    auto [px, py] = todo.back();
                    todo.pop_back();
                    const std::pair<size_t, size_t> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                    for (auto [nx, ny] : next)
                        if (ny < mask.size() && nx < mask[ny].size() && mask[ny][nx] == 1)
                        {
                            mask[ny][nx] = 2;
                            todo.push_back({nx, ny});
                        }
                }
            }
    return blobs;
}
} // namespace

TEST(CDemoSprites, EveryLatinFontsFillStandsOutFromItsClosedOutline)
{
    ASSERT_EQ(content::CDemoSprites::latinFonts().size(), 12u);
    for (const content::CDemoSprites::SFontStyle& style : content::CDemoSprites::latinFonts())
    {
        content::SBitmapFontOptions options;
        options.PixelSize = style.Size;
        options.Colour = style.Colour;
        options.Outline = style.Outline;
        options.OutlineWidth = style.OutlineWidth;
        content::SBitmapFont font;
        ASSERT_TRUE(content::CBitmapFontWriter::render(options, font)) << style.Name;
        // Measured on the texture: the fill texels against the outline texels beside them.
        const content::SPixelImage& t = font.Texture;
        size_t fills = 0, rims = 0;
        double worst = 100.0;
        for (uint32_t y = 1; y + 1 < t.Height; ++y)
            for (uint32_t x = 1; x + 1 < t.Width; ++x)
            {
                const uint32_t p = t.at(x, y);
                if ((p & 0xFFFFFFu) != (style.Colour & 0xFFFFFFu) || (p >> 24) != 0xFF)
                    continue;
                ++fills;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                {
                    const uint32_t n = t.at(x + dx, y + dy);
                    ASSERT_NE(n >> 24, 0u) << style.Name << ": the outline leaves a gap at " << x << "," << y;
                    if ((n & 0xFFFFFFu) == (style.Outline & 0xFFFFFFu))
                    {
                        ++rims;
                        worst = std::min(worst, SpritesTestContrast(p, n));
                    }
                }
            }
        EXPECT_GT(fills, 500u) << style.Name;
        EXPECT_GT(rims, 200u) << style.Name;
        EXPECT_GE(worst, 4.5) << style.Name;
    }
}

TEST(CDemoSprites, TheColonIsTwoDotsAndTheSemicolonIsNot)
{
    for (int size : {16, 24, 28})
    {
        content::SBitmapFontOptions options;
        options.PixelSize = size;
        content::SBitmapFont font;
        ASSERT_TRUE(content::CBitmapFontWriter::render(options, font));
        const auto colon = SpritesTestGlyphMask(font, ':', size);
        const auto semicolon = SpritesTestGlyphMask(font, ';', size);
        EXPECT_NE(colon, semicolon) << size;
        EXPECT_EQ(SpritesTestBlobs(colon), 2) << size;
        // The colon's dots are alike; the semicolon's lower mark is a tail, longer than the colon's dot.
        auto height = [](const std::vector<std::vector<int>>& mask, bool lower)
        {
            int first = -1, last = -1, gap = -1;
            for (int y = 0; y < static_cast<int>(mask.size()); ++y)
            {
                const bool any = std::find(mask[y].begin(), mask[y].end(), 1) != mask[y].end();
                if (any && first < 0)
                    first = y;
                if (!any && first >= 0 && gap < 0)
                    gap = y;
                if (any)
                    last = y;
            }
            return lower ? last - gap : gap - first;
        };
        EXPECT_LE(std::abs(height(colon, true) - height(colon, false)), 2) << size;
        EXPECT_GT(height(semicolon, true), height(colon, true) + 1) << size;
        EXPECT_GT(font.GlyphWidth[':'], 0) << size;
    }
}

TEST(CDemoSprites, AThickOutlineClosesRoundEveryFillTexel)
{
    for (int width : {1, 2, 3})
    {
        content::SBitmapFontOptions options;
        options.Colour = 0xFFFFFFFFu;
        options.Outline = 0xFF000000u;
        options.OutlineWidth = width;
        content::SBitmapFont font;
        ASSERT_TRUE(content::CBitmapFontWriter::render(options, font));
        const content::SPixelImage& t = font.Texture;
        size_t fills = 0;
        for (uint32_t y = 0; y < t.Height; ++y)
            for (uint32_t x = 0; x < t.Width; ++x)
            {
                if (t.at(x, y) != 0xFFFFFFFFu)
                    continue;
                ++fills;
                // Within the pen's reach every texel is opaque: fill, blend or rim.
                for (int dy = -width; dy <= width; ++dy)
                    for (int dx = -width; dx <= width; ++dx)
                        if (dx * dx + dy * dy <= width * width)
                        {
                            const uint32_t n = t.at(static_cast<uint32_t>(static_cast<int>(x) + dx),
                                                    static_cast<uint32_t>(static_cast<int>(y) + dy));
                            ASSERT_EQ(n >> 24, 0xFFu) << width << ": open at " << x + dx << "," << y + dy;
                        }
            }
        EXPECT_GT(fills, 500u) << width;
    }
}

TEST(CDemoSprites, AScreenModuleOutsideTheFontOrOnTheBlankIsRefused)
{
    for (int module : {0, -1, 256})
    {
        content::SBitmapFontOptions options;
        options.ScreenModules = {{module, '0'}};
        content::SBitmapFont font;
        std::string error;
        EXPECT_FALSE(content::CBitmapFontWriter::render(options, font, &error)) << module;
        EXPECT_NE(error.find("screen module"), std::string::npos) << module;
        EXPECT_TRUE(font.Bank.empty()) << module;
    }
    // The demo's green font lays out every module the result screens paint: ten digits and three signs.
    content::SBitmapFontOptions options;
    for (const content::CDemoSprites::SFontStyle& style : content::CDemoSprites::latinFonts())
        if (std::string(style.Name) == "font_green_game")
            options.ScreenModules = style.ScreenModules;
    EXPECT_EQ(options.ScreenModules.size(), 13u);
    content::SBitmapFont font;
    std::string error;
    EXPECT_TRUE(content::CBitmapFontWriter::render(options, font, &error)) << error;
    EXPECT_FALSE(font.Bank.empty());
}
