// Sprite banks and bitmap fonts of the online client, through the regions they hand to the drawing object.
#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "tools/content/COnlineSpriteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

//! Keeps every region asked for (before clipping) and draws nothing.
class CRecordingGraphics : public qmlive::CQMLiveGraphicsGL
{
public:
    struct SRegion
    {
        // The source is in sheet pixels and the destination in screen pixels, after layout points
        // have been scaled from 480 x 320 to 1024 x 768.
        int srcX, srcY, srcW, srcH, transform, dstX, dstY;
    };
    // A clip must be set before text is drawn, since the page drawing skips lines that lie outside
    // it.
    CRecordingGraphics() { ResetClip(); }
    void DrawRegion(qmlive::CQMLiveImage*, int srcX, int srcY, int srcW, int srcH, int transform, int dstX, int dstY,
                    unsigned) override
    {
        // The image and the last argument are ignored; the sheet column alone identifies a glyph.
        regions.push_back({srcX, srcY, srcW, srcH, transform, dstX, dstY});
    }
    std::vector<SRegion> regions;
};

//! Glyph g is module g at sheet column g * 16, 10 pixels wide (the space and digits as given) and 12 tall.
std::vector<uint8_t> fontBank(int spaceWidth = 10)
{
    content::COnlineSpriteWriter writer;
    // Record g shows module g, so dividing a region's source column by 16 gives back the glyph
    // index.
    for (int g = 0; g <= 218; ++g)
    {
        writer.addModule(g * 16, 0, g == 0 ? spaceWidth : 10, 12);
        writer.addFModule(g, 0, 0);
    }
    // A frame takes in the records added since the previous frame, so this one holds all 219
    // glyphs.
    writer.addFrame(0, 0, 10, 12);
    return writer.build();
}

//! The text a recording shows, read left to right and top to bottom from the glyphs' sheet columns.
std::string shown(const CRecordingGraphics& g)
{
    // Sorted as a copy, because numbers are drawn from the last digit to the first and the order
    // of recording is not the reading order.
    std::vector<CRecordingGraphics::SRegion> regions = g.regions;
    std::stable_sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) {
        return a.dstY != b.dstY ? a.dstY < b.dstY : a.dstX < b.dstX;
    });
    std::string text;
    for (const auto& r : regions)
    {
        // Glyph 0 is the space and glyphs 1 to 95 are the characters from 33 on: column 528 is
        // glyph 33, which is 'A' (65). Accented and other glyphs come out as '?'.
        const int glyph = r.srcX / 16;
        text += glyph == 0 ? ' ' : (glyph < 96 ? static_cast<char>(glyph + 32) : '?');
    }
    return text;
}

class SpriteFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Address and size come from two equal temporary banks that are gone after this statement,
        // while the sprite bank is used for the whole test.
        ASSERT_TRUE(m_bank.LoadData(fontBank().data(), fontBank().size()));
        m_bank.SetImage(&m_sheet);
        m_font.SetSprite(&m_bank);
        // Without extra spacing a text is exactly 10 pixels wide for each glyph, which the numbers
        // in the tests rely on.
        m_font.SetCharSpacing(0);
        m_font.SetLanguage(0);
    }

    qmlive::CGLImage m_sheet;
    CQMLiveASprite m_bank;
    CQMLiveFont m_font;
    CRecordingGraphics m_graphics;
};

// The same bank is written in both layouts and must read back the same. The values include
// negative offsets and a width of 300, which would come out wrong if they were read as a single
// unsigned byte.
TEST(SpriteBankTest, StandardAndCompactLayoutsReadTheSameTables)
{
    auto make = [](bool compact) {
        content::COnlineSpriteWriter writer(compact);
        writer.addModule(0, 0, 16, 8);
        writer.addModule(-3, 40, 300, 20);
        writer.addFModule(1, 5, -6, 2);
        writer.addFModule(0, -100, 7, 0);
        writer.addFrame(-2, 3, 40, 30);
        return writer.build();
    };
    CQMLiveASprite standard;
    CQMLiveASprite compact;
    ASSERT_TRUE(standard.LoadData(make(false).data(), make(false).size()));
    ASSERT_TRUE(compact.LoadData(make(true).data(), make(true).size()));
    for (const CQMLiveASprite* bank : {&standard, &compact})
    {
        ASSERT_EQ(bank->GetModuleCount(), 2);
        EXPECT_EQ(bank->GetModuleX(1), -3);
        EXPECT_EQ(bank->GetModuleY(1), 40);
        EXPECT_EQ(bank->GetModuleWidth(1), 300);
        EXPECT_EQ(bank->GetModuleHeight(1), 20);
        EXPECT_EQ(bank->GetFrameModuleX(0, 0), 5);
        EXPECT_EQ(bank->GetFrameModuleY(0, 0), -6);
        EXPECT_EQ(bank->GetFrameModuleX(0, 1), -100);
        // The first record names module 1, so its width is 300 and not the 16 of module 0.
        EXPECT_EQ(bank->GetFrameModuleWidth(0, 0), 300);
        EXPECT_EQ(bank->GetFrameWidth(0), 40);
        int rect[4];
        // The frame's own offset (-2, 3) moves the point (100, 50) to (98, 53), and its size of 40
        // x 30 puts the far corner at (138, 83).
        bank->GetFrameRect(rect, 0, 100, 50, 0, 0, 0);
        EXPECT_EQ(rect[0], 98);
        EXPECT_EQ(rect[1], 53);
        EXPECT_EQ(rect[2], 138);
        EXPECT_EQ(rect[3], 83);
    }
}

TEST(SpriteBankTest, TruncatedBanksAreEmpty)
{
    content::COnlineSpriteWriter writer;
    writer.addModule(0, 0, 16, 8);
    writer.addFModule(0, 0, 0);
    writer.addFrame(0, 0, 16, 8);
    const std::vector<uint8_t> whole = writer.build();
    // Cuts the bank at each length from 0 to one byte short. Loading has to fail and leave no
    // modules or frames behind, so a partly read table is never used.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        CQMLiveASprite bank;
        EXPECT_FALSE(bank.LoadData(whole.data(), cut)) << cut;
        EXPECT_EQ(bank.GetModuleCount(), 0) << cut;
        EXPECT_EQ(bank.GetFrameCount(), 0) << cut;
    }
}

TEST(SpriteBankTest, HighModuleBitsFlagsAndEmptyOrMissingModules)
{
    content::COnlineSpriteWriter writer;
    // More than 256 modules are needed to reach indices that do not fit in one byte. Each module's
    // source column equals its index, which shows later which one was drawn.
    for (int m = 0; m < 800; ++m)
        writer.addModule(m, 0, m == 3 ? 0 : 8, 4);
    // 773 is 0x305: the low byte 5 goes into the index byte and the upper bits, 3, into the top
    // two bits of the flags byte, where 0xC0 and the flags 0x05 make 0xC5.
    writer.addFModule(768 + 5, 10, 20, 0x05); // flags byte 0xC5
    writer.addFModule(3, 0, 0);               // a module without width
    writer.addFrame(0, 0, 8, 4);
    writer.addFModule(900, 0, 0); // past the module table
    writer.addFrame(0, 0, 8, 4);
    const std::vector<uint8_t> bytes = writer.build();
    // The first record's flags byte as written: after it come two more records, the frame table and the ends.
    ASSERT_EQ(bytes[bytes.size() - 4 - 8 * 2 - 4 * 2 - 2 - 6 * 3 + 5], 0xC5);
    CQMLiveASprite bank;
    ASSERT_TRUE(bank.LoadData(bytes.data(), bytes.size()));
    qmlive::CGLImage sheet;
    bank.SetImage(&sheet);
    EXPECT_EQ(bank.GetFrameModuleIndex(0, 0), 773);

    CRecordingGraphics g;
    // PaintFModule takes screen pixels: the record's offset (10, 20) is added to (100, 100)
    // without any scaling.
    bank.PaintFModule(&g, 0, 0, 100, 100, 0, 0, 0);
    ASSERT_EQ(g.regions.size(), 1u);
    EXPECT_EQ(g.regions[0].srcX, 773);
    EXPECT_EQ(g.regions[0].transform, 7); // mirrored horizontally and turned
    EXPECT_EQ(g.regions[0].dstX, 110);
    EXPECT_EQ(g.regions[0].dstY, 120);

    g.regions.clear();
    // Three ways to draw nothing: a module of zero width, a module index of 900 in a table of 800,
    // and a frame number that does not exist.
    bank.PaintFModule(&g, 0, 1, 0, 0, 0, 0, 0);
    bank.PaintFrame(&g, 1, 0, 0, 0, 0, 0);
    bank.PaintFrame(&g, 7, 0, 0, 0, 0, 0);
    EXPECT_TRUE(g.regions.empty());
}

TEST(SpriteBankTest, FrameTransformsAndLayoutScaling)
{
    content::COnlineSpriteWriter writer;
    writer.addModule(0, 0, 20, 10);
    writer.addFModule(0, 30, 12);
    writer.addFrame(0, 0, 50, 22);
    const std::vector<uint8_t> bytes = writer.build();
    CQMLiveASprite bank;
    ASSERT_TRUE(bank.LoadData(bytes.data(), bytes.size()));
    qmlive::CGLImage sheet;
    bank.SetImage(&sheet);

    CRecordingGraphics g;
    bank.PaintFrame(&g, 0, 0, 0, 0, 0, 0);
    // PaintFrame scales the point but not the offsets inside the frame: 48 becomes 102 and 32
    // becomes 76, both rounded down, so the module lands at (132, 88).
    bank.PaintFrame(&g, 0, 48, 32, 0, 0, 0);
    // Mirrored horizontally the module lands left of the point, flipped around its own width.
    bank.PaintFModule(&g, 0, 0, 200, 100, 1, 0, 0);
    ASSERT_EQ(g.regions.size(), 3u);
    EXPECT_EQ(g.regions[0].dstX, 30);
    EXPECT_EQ(g.regions[0].dstY, 12);
    EXPECT_EQ(g.regions[1].dstX, 48 * 1024 / 480 + 30);
    EXPECT_EQ(g.regions[1].dstY, 32 * 768 / 320 + 12);
    // Mirroring turns the offset 30 to the left and then subtracts the module's width of 20, which
    // gives 150.
    EXPECT_EQ(g.regions[2].dstX, 200 - 30 - 20);
    EXPECT_EQ(g.regions[2].transform, 2);
    // Goes through all eight combinations of the three flag bits, so the two conversions must be
    // exact inverses.
    for (int flags = 0; flags < 8; ++flags)
        EXPECT_EQ(qmlive::CQMLiveGraphics::TransformToFlag(CQMLiveASprite::FlagToTransform(flags)), flags);
}

TEST(SpriteBankTest, ASecondBankTakesTheCachedSheetAndLeavesItToItsCreator)
{
    // Declared before the banks and therefore destroyed after them; the image cache the second
    // bank finds its sheet in is reached through the client.
    CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
    auto first = std::make_unique<CQMLiveASprite>("cachetest", nullptr, 1, false);
    auto second = std::make_unique<CQMLiveASprite>("cachetest", nullptr, 1, false);
    ASSERT_NE(first->GetImage(), nullptr);
    // Only the bank that created the sheet owns it. The second shares the pointer, so the first
    // has to stay alive as long as the sheet is in use.
    EXPECT_TRUE(first->OwnsImage());
    EXPECT_FALSE(second->OwnsImage());
    EXPECT_EQ(second->GetImage(), first->GetImage());
    EXPECT_EQ(client.GetImageByName("cachetest.gtx"), first->GetImage());
    second.reset(); // must not free the first bank's sheet (the sanitizer would see it used below)
    EXPECT_TRUE(first->GetImage()->IsNull());
}

// GetChar() decodes one character and leaves the index on the last byte it used, so a caller steps
// on by one. What it cannot map becomes code 160: a Chinese character uses up all its three bytes,
// while a lone lead byte at the end uses one and does not run past the terminator.
TEST_F(SpriteFontTest, GlyphCodes)
{
    struct Case
    {
        const char* text;
        int code;
        int last;
    } cases[] = {{"A", 65, 0},
                 {"\xC3\xA9", 190, 1},
                 {"\xE2\x82\xAC", 213, 2},
                 {"\xE9", 160, 0},
                 {"\xE2\x84\xA2", 216, 2},
                 {"\xC3\x80", 161, 1},
                 {"\xC3\xBF", 34, 1},
                 {"\xE4\xB8\xAD", 160, 2},
                 {"\xC3", 160, 0}};
    for (const Case& c : cases)
    {
        int i = 0;
        EXPECT_EQ(CQMLiveFont::GetChar(c.text, i), c.code) << c.text;
        EXPECT_EQ(i, c.last) << c.text;
    }
    // Codes from the space on are shifted down by 32, while the special codes such as 190 are
    // glyph indices already. A line feed has no glyph and gives -1.
    EXPECT_EQ(CQMLiveFont::GlyphIndex(' '), 0);
    EXPECT_EQ(CQMLiveFont::GlyphIndex('!'), 1);
    EXPECT_EQ(CQMLiveFont::GlyphIndex(190), 190);
    EXPECT_EQ(CQMLiveFont::GlyphIndex('\n'), -1);

    m_font.DrawString(&m_graphics, "\xC3\xA9\xE2\x82\xAC", 0, 0, 0);
    // Five bytes, but two characters and so two regions.
    ASSERT_EQ(m_graphics.regions.size(), 2u);
    EXPECT_EQ(m_graphics.regions[0].srcX / 16, 190);
    EXPECT_EQ(m_graphics.regions[1].srcX / 16, 213);
    // After drawing, the colour is opaque white and tinting is off, so images drawn next keep
    // their own colours.
    EXPECT_EQ(m_graphics.m_color, 0xFFFFFFFFu);
    EXPECT_FALSE(m_graphics.m_bTintImages);
}

// The language picks the separator: a comma for 0, a dot for 2, a space for 4 and 5. In language 3
// the four-digit number stays ungrouped, and numbers below 1000 have no separator.
TEST_F(SpriteFontTest, NumbersWithGroupSeparators)
{
    struct Case
    {
        int language;
        int value;
        const char* text;
    } cases[] = {{0, 1234567, "1,234,567"}, {2, 1234567, "1.234.567"}, {3, 1234, "1234"},  {4, 1234, "1 234"},
                 {5, 12345, "12 345"},      {1, 999, "999"},             {0, 0, "0"},        {0, -42, "-42"},
                 {0, 1000, "1,000"}};
    for (const Case& c : cases)
    {
        // The recording is emptied for each case, or shown() would mix the glyphs of several
        // numbers.
        m_graphics.regions.clear();
        m_font.SetLanguage(c.language);
        m_font.DrawNumber(&m_graphics, c.value, 0, 0, 0);
        EXPECT_EQ(shown(m_graphics), c.text) << c.language << " " << c.value;
    }
    // The measured width is the drawn one: the leftmost glyph starts at the point.
    m_font.SetLanguage(0);
    m_graphics.regions.clear();
    m_font.UpdateStringSize(123456);
    // "123,456" has seven glyphs, the separator included.
    EXPECT_EQ(m_font.GetWidth(), 7 * 10);
    m_font.DrawNumber(&m_graphics, 123456, 0, 0, 0);
    // Larger than any position on the screen, so the first region replaces it.
    int left = 1 << 20;
    for (const auto& r : m_graphics.regions)
        left = std::min(left, r.dstX);
    EXPECT_EQ(left, 0);
}

TEST_F(SpriteFontTest, NegativeNumberRightAnchored)
{
    const int x = 240;
    const int sx = x * 1024 / 480;
    // Anchor 8 is the right edge. Layout 240 is pixel 512, so the '2' starts at 502 and the '4' at
    // 492, with the sign drawn last and further left.
    m_font.DrawNumber(&m_graphics, -42, x, 0, 8);
    ASSERT_EQ(m_graphics.regions.size(), 3u);
    EXPECT_EQ(m_graphics.regions[0].srcX / 16, '2' - 32);
    EXPECT_EQ(m_graphics.regions[0].dstX + 10, sx); // the last digit ends at the anchor
    EXPECT_EQ(m_graphics.regions[2].srcX / 16, '-' - 32);
    EXPECT_LT(m_graphics.regions[2].dstX, sx - m_font.GetWidth()); // the sign sits left of the measured box
}

TEST_F(SpriteFontTest, WrappingBreaksAtSpacesAndInsideLongWords)
{
    // Glyphs and space are 10 pixels: a limit of 25 layout units (53 pixels) holds "aaa b".
    m_font.InitPage("aaa bbb", 25);
    ASSERT_EQ(m_font.GetLineCount(), 2);
    // The line ends at the space, index 3, which is not carried over to the next line. The last
    // line ends at the text's length.
    EXPECT_EQ(m_font.GetLineEnd(0), 3);
    EXPECT_EQ(m_font.GetLineEnd(1), 7);

    m_font.InitPage("aaaaaaaaaa", 25);
    ASSERT_EQ(m_font.GetLineCount(), 2);
    // Five letters take 50 of the 53 pixels and a sixth would need 60. Index 4 is the fifth
    // letter, where the word is cut.
    EXPECT_EQ(m_font.GetLineEnd(0), 4);
    EXPECT_EQ(m_font.GetLineEnd(1), 10);

    m_font.InitPage("ab\ncd", 200);
    ASSERT_EQ(m_font.GetLineCount(), 2);
    EXPECT_EQ(m_font.GetLineEnd(0), 2);

    // A glyph wider than the whole line stays on its own line instead of looping.
    m_font.InitPage("abc", 2);
    // A limit of 2 units is 4 pixels, less than one glyph, yet each of the three letters still
    // gets a line.
    EXPECT_EQ(m_font.GetLineCount(), 3);
}

TEST_F(SpriteFontTest, WrappingStopsAtTheLineTable)
{
    std::string text;
    // 1500 lines are more than the line table holds, so wrapping has to stop when it is full
    // instead of writing past its end.
    for (int i = 0; i < 1500; ++i)
        text += "a\n";
    m_font.InitPage(text.c_str(), 200);
    EXPECT_EQ(m_font.GetLineCount(), CQMLiveFont::kMaxLines);
    // Line i starts at byte 2 * i and its line feed is at 2 * i + 1, which is where the line ends.
    EXPECT_EQ(m_font.GetLineEnd(CQMLiveFont::kMaxLines - 2), 2 * (CQMLiveFont::kMaxLines - 2) + 1);
    m_graphics.SetClip(0, 0, 1024, 32000); // tall enough for every line
    m_font.DrawPage(&m_graphics, text.c_str(), 0, 0, 0, 0);
    // One letter a line, so the number of regions is the number of lines drawn.
    EXPECT_EQ(m_graphics.regions.size(), static_cast<size_t>(CQMLiveFont::kMaxLines));
    // Lines outside the clip are skipped.
    m_graphics.regions.clear();
    m_graphics.SetClip(0, 0, 1024, 100);
    m_font.DrawPage(&m_graphics, text.c_str(), 0, 0, 0, 0);
    EXPECT_GT(m_graphics.regions.size(), 0u);
    // Lines are 16 pixels apart, 12 for the glyph and 4 between, so about seven fit into the 100
    // pixels of the clip. The bound of 20 leaves some room.
    EXPECT_LT(m_graphics.regions.size(), 20u);
}

TEST_F(SpriteFontTest, PageOfFiveLinesInThreeShowsTwoAndDots)
{
    const char* text = "a\nb\nc\nd\ne";
    m_font.InitPage(text, 200);
    ASSERT_EQ(m_font.GetLineCount(), 5);
    // A limit of 3 gives up the third line to the dots and leaves two lines of text; a limit of 0,
    // used below, shows the whole page.
    m_font.DrawPage(&m_graphics, text, 0, 0, 0, 3);
    EXPECT_EQ(shown(m_graphics), "ab...");
    m_graphics.regions.clear();
    m_font.DrawPage(&m_graphics, text, 0, 0, 0, 0);
    EXPECT_EQ(shown(m_graphics), "abcde");
}

// Widths are layout units: 29 is 61 pixels and holds all six glyphs, 26 is 55 and holds five.
// Letters give way to dots until the result fits, "abc.." being 50 pixels wide. One dot is drawn
// even where it is too wide, as with 2 units, and a space just before the dots is replaced by a
// dot as well.
TEST_F(SpriteFontTest, CuttingToAWidthWithDots)
{
    struct Case
    {
        const char* text;
        int maxWidth;
        const char* result;
    } cases[] = {{"abcdef", 29, "abcdef"}, {"abcdef", 26, "abc.."}, {"abcdef", 17, "a.."}, {"abcdef", 10, "a."},
                 {"abcdef", 2, "."},       {"ab cdef", 26, "ab..."}, {"x", 2, "."}};
    for (const Case& c : cases)
    {
        m_graphics.regions.clear();
        EXPECT_EQ(m_font.DrawString(&m_graphics, c.text, 0, 0, 0, c.maxWidth), 0);
        EXPECT_EQ(shown(m_graphics), c.result) << c.text << " in " << c.maxWidth;
    }
    m_graphics.regions.clear();
    // An empty text stays empty: no dots appear although a width is given.
    m_font.DrawString(&m_graphics, "", 0, 0, 0, 10);
    EXPECT_TRUE(m_graphics.regions.empty());
}

TEST_F(SpriteFontTest, MeasuringLinesAndAnchors)
{
    m_font.UpdateStringSize("ab\nabcd", false);
    // The width is that of the longest line, "abcd".
    EXPECT_EQ(m_font.GetWidth(), 40);
    EXPECT_EQ(m_font.GetHeight(), 12 + 4 + 12);
    // Converted back to layout units and rounded down: 40 pixels give 18, and the 12-pixel glyph
    // height gives 5, to which the 4 of line spacing is added unscaled.
    EXPECT_EQ(m_font.GetStringSize(), 40 * 480 / 1024);
    EXPECT_EQ(m_font.GetLineHeight(), 4 + 12 * 320 / 768);
    // Right and bottom win over the centres.
    m_font.DrawString(&m_graphics, "ab", 240, 160, 1 | 8 | 2 | 32);
    ASSERT_EQ(m_graphics.regions.size(), 2u);
    // The point (240, 160) is pixel (512, 384). The text is 20 wide and 12 high, so right and
    // bottom anchoring start it at (492, 372).
    EXPECT_EQ(m_graphics.regions[0].dstX, 512 - 20);
    EXPECT_EQ(m_graphics.regions[0].dstY, 384 - 12);
}

} // namespace
