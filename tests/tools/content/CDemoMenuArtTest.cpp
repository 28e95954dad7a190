// The front end's drawn pictures: every symbol is a shape in its colour (in a dark outline when light), not a flat
// square; every flag carries its language's own name under its field, each name a different text; the more-games
// corner shows a game pad and its caption on its teal face, the caption readable at better than 4.5 : 1.
#include "tests/ContrastRatio.h"
#include "tools/content/CDemoMenuArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
using content::CDemoMenuArt;
using content::CShapeField;

//! Texels of a picture within a few steps of a colour (alpha included).
size_t MenuArtCount(const content::SPixelImage& p, uint32_t argb, uint32_t x0 = 0, uint32_t y0 = 0,
                    uint32_t x1 = 100000, uint32_t y1 = 100000)
{
    size_t n = 0;
    for (uint32_t y = y0; y < std::min(y1, p.Height); ++y)
        for (uint32_t x = x0; x < std::min(x1, p.Width); ++x)
        {
            const uint32_t v = p.at(x, y);
            bool near = true;
            for (int s : {0, 8, 16, 24})
                near = near && std::abs(static_cast<int>((v >> s) & 0xFF) - static_cast<int>((argb >> s) & 0xFF)) < 8;
            n += near;
        }
    return n;
}
} // namespace

TEST(CDemoMenuArt, EverySymbolIsAShapeInItsColourNotAFlatSquare)
{
    const CShapeField::ESymbol symbols[] = {
        CShapeField::SYMBOL_ARROW_LEFT, CShapeField::SYMBOL_ARROW_RIGHT, CShapeField::SYMBOL_ARROW_UP,
        CShapeField::SYMBOL_BACK,       CShapeField::SYMBOL_QUESTION,    CShapeField::SYMBOL_INFO,
        CShapeField::SYMBOL_SHARE,      CShapeField::SYMBOL_PLAY,        CShapeField::SYMBOL_PAUSE,
        CShapeField::SYMBOL_NEXT,       CShapeField::SYMBOL_PREVIOUS,    CShapeField::SYMBOL_LIST,
        CShapeField::SYMBOL_NOTE,       CShapeField::SYMBOL_GAMEPAD};
    std::set<std::vector<uint32_t>> seen;
    for (CShapeField::ESymbol symbol : symbols)
        for (CDemoMenuArt::ELook look : {CDemoMenuArt::LOOK_LIGHT, CDemoMenuArt::LOOK_DARK})
        {
            SCOPED_TRACE(testing::Message() << "symbol " << symbol << " look " << look);
            const content::SPixelImage p = CDemoMenuArt::symbol(symbol, 36, look).Draw(2);
            ASSERT_EQ(p.Width, 72u);
            ASSERT_EQ(p.Height, 72u);
            const size_t n = p.Pixels.size();
            const uint32_t fill =
                look == CDemoMenuArt::LOOK_LIGHT ? CDemoMenuArt::SYMBOL_LIGHT : CDemoMenuArt::SYMBOL_DARK;
            EXPECT_GT(MenuArtCount(p, 0u), n / 4) << "clear round the shape";
            EXPECT_GT(MenuArtCount(p, fill), n / 20) << "the shape in its colour";
            if (look == CDemoMenuArt::LOOK_LIGHT)
            {
                EXPECT_GT(MenuArtCount(p, CDemoMenuArt::SYMBOL_DARK), n / 60) << "a dark outline";
            }
            // The corners are clear: the shape keeps inside its square.
            for (uint32_t c : {p.at(0, 0), p.at(71, 0), p.at(0, 71), p.at(71, 71)})
                EXPECT_EQ(c >> 24, 0u);
            if (look == CDemoMenuArt::LOOK_DARK)
            {
                EXPECT_TRUE(seen.insert(p.Pixels).second) << "looks like another symbol";
            }
        }
}

TEST(CDemoMenuArt, EachFlagCarriesItsLanguagesNameUnderItsField)
{
    std::set<std::vector<bool>> names;
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(CDemoMenuArt::languageName(language));
        const int scale = 2;
        const content::SPixelImage p = CDemoMenuArt::flag(language).Draw(scale);
        ASSERT_EQ(p.Width, static_cast<uint32_t>(CDemoMenuArt::FLAG_WIDTH * scale));
        ASSERT_EQ(p.Height, static_cast<uint32_t>(CDemoMenuArt::FLAG_HEIGHT * scale));
        // The flag inside its clear margin.
        const uint32_t left = CDemoMenuArt::FLAG_INSET_X * scale, top = CDemoMenuArt::FLAG_INSET_Y * scale;
        const uint32_t right = p.Width - left, bottom = p.Height - top;
        EXPECT_EQ(MenuArtCount(p, 0u), p.Pixels.size() - (right - left) * (bottom - top));
        const uint32_t band = top + CDemoMenuArt::FLAG_FIELD_HEIGHT * scale + 2;
        // The name: dark letters on the light band, none on the field.
        std::vector<bool> letters;
        size_t ink = 0;
        for (uint32_t y = band; y + 2 < bottom; ++y)
            for (uint32_t x = left + 2; x + 2 < right; ++x)
            {
                const bool dark = testsupport::relativeLuminance(p.at(x, y)) < 0.1;
                letters.push_back(dark);
                ink += dark;
            }
        EXPECT_GT(ink, 60u);
        EXPECT_GT(MenuArtCount(p, CDemoMenuArt::FLAG_NAME_BAND, left + 2, band, right - 2, bottom - 2), ink);
        EXPECT_EQ(MenuArtCount(p, CDemoMenuArt::FLAG_NAME_TEXT, left + 2, top + 2, right - 2, band - 4), 0u);
        EXPECT_TRUE(names.insert(letters).second) << "the same text as another flag";
        // The letters read on the band.
        EXPECT_GE(testsupport::contrastRatio(testsupport::relativeLuminance(CDemoMenuArt::FLAG_NAME_TEXT),
                                             testsupport::relativeLuminance(CDemoMenuArt::FLAG_NAME_BAND)),
                  4.5);
    }
}

TEST(CDemoMenuArt, TheCornerShowsAGamePadAndItsCaptionOnItsFace)
{
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(CDemoMenuArt::cornerCaption(language));
        const content::SPixelImage p = CDemoMenuArt::corner(language).Draw(1);
        ASSERT_EQ(p.Width, static_cast<uint32_t>(CDemoMenuArt::CORNER_WIDTH));
        ASSERT_EQ(p.Height, static_cast<uint32_t>(CDemoMenuArt::CORNER_HEIGHT));
        // The face round the spot beside the pad, the pad above the caption, the caption at the bottom.
        EXPECT_EQ(MenuArtCount(p, CDemoMenuArt::CORNER_FACE, 146, 43, 157, 54), 121u);
        EXPECT_GT(MenuArtCount(p, CDemoMenuArt::SYMBOL_LIGHT, 0, 0, p.Width, 88), 1500u);
        EXPECT_EQ(MenuArtCount(p, CDemoMenuArt::SYMBOL_LIGHT, 0, 90, p.Width, p.Height), 0u);
        EXPECT_GT(MenuArtCount(p, CDemoMenuArt::CORNER_TEXT, 0, 90, p.Width, p.Height - 4), 100u);
        EXPECT_GE(testsupport::contrastRatio(testsupport::relativeLuminance(CDemoMenuArt::CORNER_TEXT),
                                             testsupport::relativeLuminance(CDemoMenuArt::CORNER_FACE)),
                  4.5);
    }
}
