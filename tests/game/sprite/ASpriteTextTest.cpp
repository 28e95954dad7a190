// Bitmap-font text: characters to glyphs, measuring, alignment, wrapping and pages, seen through the modules a
// font bank draws. The screen is 1024 x 768, so f = 15 / 32 and an advance of 32 glyph pixels is 15 layout units.
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CBspriteWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
//! A font bank that records the modules it draws instead of drawing them.
class CRecordingFont : public ASprite
{
public:
    struct SDraw
    {
        int module, x, y;
    };
    std::vector<SDraw> m_draws;

    CRecordingFont() : ASprite(-1, false, true) {}

    void PaintModule(int module, int x, int y, int, int, int, int, int, EXT_DRAW_INFO*) override
    {
        m_draws.push_back({module, x, y});
    }
    std::vector<int> modules() const
    {
        std::vector<int> out;
        for (const SDraw& d : m_draws)
            out.push_back(d.module);
        return out;
    }
};

//! 256 glyphs, glyph g is module g (28 x 10 pixels, module 0 is 30 wide): advance 28 + 2 + 2 = 32, blank 2 + 30.
CRecordingFont* latinFont()
{
    std::vector<content::SBspriteModule> glyphs(256);
    for (int g = 0; g < 256; ++g)
    {
        glyphs[g].Width = g == 0 ? 30 : 28;
        glyphs[g].Height = 10;
    }
    // Glyph 0's offset is the font's spacing.
    const content::SBspriteBank bank = content::CBspriteWriter::glyphBank(glyphs, 2);
    const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
    CRecordingFont* font = new CRecordingFont();
    EXPECT_TRUE(font->Load(bytes.data(), static_cast<long>(bytes.size())));
    font->LoadCharacterMap();
    return font;
}

//! An Asian font of glyphs for the codes of map, each module 28 wide (advance 28 + 2 + 28 = 58, blank 11).
CRecordingFont* asianFont(unsigned short* map, int count, bool japanese, bool chinese)
{
    std::vector<content::SBspriteModule> glyphs(static_cast<size_t>(count));
    for (content::SBspriteModule& m : glyphs)
    {
        m.Width = 28;
        m.Height = 10;
    }
    const content::SBspriteBank bank = content::CBspriteWriter::glyphBank(glyphs, 2);
    const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
    CRecordingFont* font = new CRecordingFont();
    EXPECT_TRUE(font->Load(bytes.data(), static_cast<long>(bytes.size())));
    font->SetCharacterMap(map);
    font->SetFontKind(false, japanese, chinese, count);
    return font;
}

struct SCharCase
{
    const char* what;
    std::wstring text;
    bool french;
    bool asianGame;
    std::vector<int> glyphs;
};
} // namespace

TEST(ASpriteTextTest, CharactersBecomeGlyphs)
{
    const SCharCase cases[] = {
        {"small letters as capitals", L"abc", false, false, {'A', 'B', 'C'}},
        {"Latin-1 small letters", L"\u00E9\u00F1\u00FC", false, false, {201, 209, 220}},
        {"French capitals", L"\u00E9\u00C0\u00E7\u00F4", true, false, {'E', 'A', 'C', 'O'}},
        {"caret hides the next unit", L"a^1b", false, false, {'A', 'B'}},
        {"backslash escape", L"a\\0b", false, false, {'A', 'B'}},
        {"underscore in an English game", L"a_b", false, false, {'A', 'B'}},
        {"underscore in a Japanese game", L"a_b", false, true, {'A', '_', 'B'}},
        {"trade mark as 253", L"\u2122", false, false, {253}},
        {"two-unit c cedilla", std::wstring{wchar_t(-61), wchar_t(-89), L'a'}, false, false, {231, 'A'}},
        {"two-unit n tilde, then its capital", std::wstring{wchar_t(-61), wchar_t(-79)}, false, false, {209}},
        // Code 4 goes through the map like any code; a Latin identity map leaves entries below 32 at 0.
        {"end form stops the text", std::wstring{L'a', wchar_t(-127), L'_', L'x', L'b'}, false, false, {'A', 0}},
    };
    for (const SCharCase& c : cases)
    {
        CRecordingFont* font = latinFont();
        font->SetFrenchCapitals(c.french);
        ASprite::s_bAsianLanguage = c.asianGame;
        font->DrawString(c.text.c_str(), 0, 100, 0);
        EXPECT_EQ(font->modules(), c.glyphs) << c.what;
        font->drop();
    }
    ASprite::s_bAsianLanguage = false;
}

TEST(ASpriteTextTest, GlyphsSitAtTheirAdvances)
{
    CRecordingFont* font = latinFont();
    EXPECT_EQ(font->GetStringSize(L"AB", -1, -1), 30);
    EXPECT_EQ(font->GetStringSize(L"A B", -1, -1), 45);
    EXPECT_EQ(font->GetStringSize(L"A^B", -1, -1), 15);
    font->DrawString(L"A B", 100, 100, 0);
    ASSERT_EQ(font->m_draws.size(), 2u);
    // Offset 2 screen pixels = 0.9375 layout units, truncated; the baseline is 23 units up.
    EXPECT_EQ(font->m_draws[0].x, 100);
    EXPECT_EQ(font->m_draws[1].x, 130);
    EXPECT_EQ(font->m_draws[0].y, 77);
    font->drop();
}

TEST(ASpriteTextTest, AlignedLinesArePlacedByTheWidestFromThemToTheEnd)
{
    CRecordingFont* font = latinFont();
    // "AB" is 30 wide, "A" 15; the block is measured as 30 - 2 = 28.
    font->DrawString(L"AB\nA", 200, 100, 0x08);
    ASSERT_EQ(font->m_draws.size(), 3u);
    EXPECT_EQ(font->m_draws[0].x, 172);
    EXPECT_EQ(font->m_draws[1].x, 187);
    EXPECT_EQ(font->m_draws[2].x, 185); // placed by its own width, 13 + 2
    // The second line is one line height lower: f * (12 + 10) = 10.3.
    EXPECT_EQ(font->m_draws[2].y, font->m_draws[0].y + 10);
    font->m_draws.clear();

    font->DrawString(L"A\nAB", 200, 100, 0x08); // the first line is placed by the wider second one
    ASSERT_EQ(font->m_draws.size(), 3u);
    EXPECT_EQ(font->m_draws[0].x, 172);
    EXPECT_EQ(font->m_draws[1].x, 170);
    font->drop();
}

TEST(ASpriteTextTest, LatinWrappingBreaksBetweenWords)
{
    CRecordingFont* font = latinFont();
    std::wstring text = L"ABC DEF";
    EXPECT_EQ(font->WrapText(&text[0], 60), 2);
    EXPECT_EQ(text, L"ABC\nDEF");
    std::wstring fits = L"ABC DEF";
    EXPECT_EQ(font->WrapText(&fits[0], 200), 1);
    EXPECT_EQ(fits, L"ABC DEF");

    // A page of the wrapped text draws two lines, one line height apart.
    std::wstring page = L"ABC DEF";
    EXPECT_EQ(font->DrawPage(&page[0], 0, 100, 60, 0, 20, 0, 0, 0, false, 0, false, true, true), 2);
    ASSERT_EQ(font->m_draws.size(), 6u);
    EXPECT_EQ(font->m_draws[3].module, 'D');
    EXPECT_EQ(font->m_draws[3].x, 0);
    EXPECT_EQ(font->m_draws[3].y, font->m_draws[0].y + 10);
    font->drop();
}

TEST(ASpriteTextTest, PagesStopAtTheirLineTable)
{
    CRecordingFont* font = latinFont();
    std::wstring text;
    for (int i = 0; i < 150; ++i)
        text += L"A\n";
    EXPECT_EQ(font->DrawPage(&text[0], 0, 0, 400, 90, 50, 0, 0, 0, false, 0, false, true, true),
              ASprite::MAX_PAGE_LINES);
    EXPECT_EQ(font->m_draws.size(), 10u); // lines 90 to 99
    EXPECT_EQ(ASprite::_index1, -1);
    EXPECT_EQ(ASprite::_index2, -1);
    font->drop();
}

TEST(ASpriteTextTest, JapaneseLineBreaksJoinWithABlank)
{
    unsigned short map[] = {32, 0x3042, 0x3044};
    CRecordingFont* font = asianFont(map, 3, true, false);
    std::wstring text = L"\u3042\n\u3044";
    EXPECT_EQ(font->DrawPage(&text[0], 0, 100, 200, 0, 20, 0, 0, 0, false, 0, false, true, true), 1);
    EXPECT_EQ(text, L"\u3042|\u3044");
    ASSERT_EQ(font->m_draws.size(), 2u);
    EXPECT_EQ(font->m_draws[0].module, 1);
    EXPECT_EQ(font->m_draws[1].module, 2);
    // advance 58 -> 27, then the blank 11 -> 5: the second glyph starts 32 units on, both on one line.
    EXPECT_EQ(font->m_draws[1].x - font->m_draws[0].x, 32);
    EXPECT_EQ(font->m_draws[1].y, font->m_draws[0].y);
    font->drop();
}

TEST(ASpriteTextTest, ChineseLinesKeepNoBreakMarksWithTheirCharacter)
{
    unsigned short map[] = {32, 0x4E00, 0x4E8C, 0xFF0C};
    CRecordingFont* font = asianFont(map, 4, false, true);
    // Each glyph is 27 units; a width of 60 fits two, but the comma stays with the character before it.
    std::wstring text = L"\u4E00\u4E8C\uFF0C";
    EXPECT_EQ(font->GetSubStringIndex(text.c_str(), 0, 60), 0);
    EXPECT_EQ(font->DrawPage(&text[0], 0, 100, 60, 0, 20, 0, 0, 0, false, 0, false, true, true), 2);
    EXPECT_EQ(text, L"\u4E00\u4E8C\uFF0C"); // no character is changed
    ASSERT_EQ(font->m_draws.size(), 3u);
    EXPECT_EQ(font->m_draws[1].y, font->m_draws[2].y);
    EXPECT_GT(font->m_draws[1].y, font->m_draws[0].y);

    // A unit wider than the page still takes one line, and the page ends.
    std::wstring wide = L"\u4E00\u4E8C";
    EXPECT_EQ(font->DrawPage(&wide[0], 0, 100, 5, 0, 20, 0, 0, 0, false, 0, false, false, true), 2);
    font->drop();
}

TEST(ASpriteTextTest, NullTextsDrawNothing)
{
    CRecordingFont* font = latinFont();
    font->DrawString(nullptr, 0, 0, 0x09);
    EXPECT_EQ(font->GetStringSize(nullptr, -1, -1), 0);
    EXPECT_EQ(font->DrawPage(nullptr, 0, 0, 100, 0, 20, 0, 0, 0, false, 0, false, true, true), 0);
    EXPECT_TRUE(font->m_draws.empty());
    font->drop();
}
