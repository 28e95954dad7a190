// Bitmap-font text: characters to glyphs, measuring, alignment, wrapping and pages, seen through the modules a
// font bank draws. The screen is 1024 x 768, so f = 15 / 32 and an advance of 32 glyph pixels is 15 layout units.
#include "game/sprite/ASprite.h"
#include "game/sprite/FontCharacterMaps.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CBitmapFontWriter.h"
#include "tools/content/CBspriteWriter.h"
#include "tools/content/CDemoSprites.h"
#include "tools/content/CDemoStrings.h"

#include <gtest/gtest.h>

#include <memory>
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

    void PaintModule(int module, float x, float y, int, int, int, int, int, EXT_DRAW_INFO*) override
    {
        // The layout unit each box starts in; its pixel offset is the fraction beyond.
        m_draws.push_back({module, static_cast<int>(x), static_cast<int>(y)});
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
CRecordingFont* asianFont(const unsigned short* map, int count, bool japanese, bool chinese, bool korean = false)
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
    font->SetFontKind(korean, japanese, chinese, count);
    return font;
}

//! The same glyphs over one of the program's Asian maps, of the kind of its language.
CRecordingFont* asianFontOfBank(int bank)
{
    const SFontCharacterMap* m = FontCharacterMaps::ForBank(bank);
    return asianFont(m->map, m->count, m->language == 6, m->language == 7, m->language == 5);
}

const int KR_LOADING = 29, JP_LOADING = 26, SR_LOADING = 32;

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
    // Offset 2 screen pixels = 0.9375 layout units, within the pen's unit; the baseline is 23 units up.
    EXPECT_EQ(font->m_draws[0].x, 100);
    EXPECT_EQ(font->m_draws[1].x, 130);
    EXPECT_EQ(font->m_draws[0].y, 77);
    font->drop();
}

TEST(ASpriteTextTest, OutlinedDemoFontsNarrowEveryGapBetweenTwoCapitalsAlike)
{
    // Each demo Latin font against its face without the outline: the ink of a capital (its texels with any alpha, the
    // outline's included) where the bank's offset puts it, and the pen moved on by the advance the text engine reads.
    // The outline narrows the gap between any two capitals' inks by the same pixels, so a word keeps its face's own
    // spacing: a T before a Y as close as the face sets them, an H before an E as far. Within two pixels: a capital
    // whose outline would reach left of its pen (an A, a T, a Y) stands at the pen instead.
    for (const content::CDemoSprites::SFontStyle& style : content::CDemoSprites::latinFonts())
    {
        SCOPED_TRACE(style.Name);
        content::SBitmapFontOptions outlined = content::CDemoSprites::latinFontOptions(style);
        content::SBitmapFontOptions plain = outlined;
        plain.Outline = 0;
        plain.ScreenModules.clear();
        int advance[2][26], first[2][26], last[2][26];
        for (int v = 0; v < 2; ++v)
        {
            content::SBitmapFont rendered;
            ASSERT_TRUE(content::CBitmapFontWriter::render(v == 0 ? outlined : plain, rendered));
            const std::unique_ptr<ASprite, void (*)(ASprite*)> bank(new ASprite(-1, false, true),
                                                                    [](ASprite* font) { font->drop(); });
            ASSERT_TRUE(bank->Load(rendered.Bank.data(), static_cast<long>(rendered.Bank.size())));
            ASprite::SFModule blank{};
            ASSERT_TRUE(bank->GetFModule(0, 0, blank));
            for (int k = 0; k < 26; ++k)
            {
                ASprite::SFModule fm{};
                ASSERT_TRUE(bank->GetFModule(0, 'A' + k, fm));
                const int module = fm.index & 0xFF;
                const int x0 = bank->GetModuleX(module), y0 = bank->GetModuleY(module);
                const int w = bank->GetModuleWidth(module), h = bank->GetModuleHeight(module);
                advance[v][k] = w + (fm.ox & 0xFFFF) + (blank.ox & 0xFFFF);
                first[v][k] = w;
                last[v][k] = -1;
                for (int y = y0; y < y0 + h; ++y)
                    for (int x = x0; x < x0 + w; ++x)
                        if (rendered.Texture.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) >> 24)
                        {
                            first[v][k] = std::min(first[v][k], x - x0);
                            last[v][k] = std::max(last[v][k], x - x0);
                        }
                ASSERT_LE(first[v][k], last[v][k]) << static_cast<char>('A' + k) << " has no ink";
                first[v][k] += fm.ox & 0xFFFF;
                last[v][k] += fm.ox & 0xFFFF;
            }
        }
        int least = 1000, most = -1000;
        std::string leastPair, mostPair;
        for (int a = 0; a < 26; ++a)
            for (int b = 0; b < 26; ++b)
            {
                int gap[2];
                for (int v = 0; v < 2; ++v)
                    gap[v] = advance[v][a] - last[v][a] - 1 + first[v][b];
                const int narrowing = gap[1] - gap[0];
                const std::string pair = {static_cast<char>('A' + a), static_cast<char>('A' + b)};
                if (narrowing < least)
                    least = narrowing, leastPair = pair;
                if (narrowing > most)
                    most = narrowing, mostPair = pair;
            }
        EXPECT_LE(most - least, 2) << "the outline narrows " << leastPair << " by " << least << " pixels, " << mostPair
                                   << " by " << most;
    }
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

TEST(AsianFontMapsTest, MapsAscendFromTheSpaceAtTheirGlyphCounts)
{
    const struct
    {
        int bank;
        const unsigned short* map;
        int count;
        int language;
    } banks[] = {
        {24, JP_font_garvo_chr_map, 115, 6},         {25, JP_font_garvo_black_chr_map, 91, 6},
        {26, JP_font_garvo_loading_chr_map, 719, 6}, {27, KR_font_garvo_chr_map, 101, 5},
        {28, KR_font_garvo_black_chr_map, 96, 5},    {29, KR_font_garvo_loading_chr_map, 705, 5},
        {30, SR_font_garvo_chr_map, 94, 7},          {31, SR_font_garvo_black_chr_map, 86, 7},
        {32, SR_font_garvo_loading_chr_map, 988, 7},
    };
    for (const auto& b : banks)
    {
        const SFontCharacterMap* m = FontCharacterMaps::ForBank(b.bank);
        ASSERT_NE(m, nullptr) << b.bank;
        EXPECT_EQ(m->map, b.map) << b.bank;
        EXPECT_EQ(m->count, b.count) << b.bank;
        EXPECT_EQ(m->language, b.language) << b.bank;
        EXPECT_EQ(m->map[0], 32) << b.bank;
        for (int i = 1; i < m->count; ++i)
            ASSERT_LT(m->map[i - 1], m->map[i]) << "bank " << b.bank << " entry " << i;
    }
    EXPECT_EQ(FontCharacterMaps::ForBank(23), nullptr);
    EXPECT_EQ(FontCharacterMaps::ForBank(33), nullptr);
    const unsigned short srStart[] = {32, 34, 46, 47, 48};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SR_font_garvo_chr_map[i], srStart[i]);
    EXPECT_EQ(SR_font_garvo_chr_map[93], 65281);
    // The Korean loading font's own glyphs 151 and 161 are the ones the engine gives c cedilla and n tilde.
    EXPECT_EQ(KR_font_garvo_loading_chr_map[151], 231);
    EXPECT_EQ(KR_font_garvo_loading_chr_map[161], 241);
}

TEST(AsianFontMapsTest, LookupsFindTheFirstAndLastGlyphsAndNothingElse)
{
    for (int bank = FontCharacterMaps::FIRST_BANK; bank <= FontCharacterMaps::LAST_BANK; ++bank)
    {
        const SFontCharacterMap* m = FontCharacterMaps::ForBank(bank);
        CRecordingFont* font = asianFontOfBank(bank);
        // The space is a blank; the private-use U+E000 is in no map; a code between two entries is absent too.
        const wchar_t absent = 0xE000;
        int gap = 0;
        while (m->map[gap] + 1 == m->map[gap + 1])
            ++gap;
        const wchar_t between = static_cast<wchar_t>(m->map[gap] + 1);
        const std::wstring text{wchar_t(m->map[0]), wchar_t(m->map[1]), absent, between, wchar_t(m->map[m->count - 1])};
        font->DrawString(text.c_str(), 0, 100, 0);
        EXPECT_EQ(font->modules(), (std::vector<int>{1, m->count - 1})) << bank;
        EXPECT_EQ(font->GetStringSize(std::wstring{absent, between}.c_str(), -1, -1), 0) << bank;
        // The first glyph starts after the blank (11 -> 5 units), the last after the absent codes, which take no
        // room: 5 + 27.
        ASSERT_EQ(font->m_draws.size(), 2u);
        EXPECT_EQ(font->m_draws[1].x - font->m_draws[0].x, 27) << bank;
        font->drop();
    }
}

TEST(AsianFontMapsTest, KoreanCedillaAndTildeAreFixedGlyphs)
{
    // A Korean map without Latin-1: c cedilla and n tilde still draw glyphs 151 and 161, in either form.
    std::vector<unsigned short> hangul{32};
    for (unsigned short c = 0xAC00; hangul.size() < 170; ++c)
        hangul.push_back(c);
    CRecordingFont* korean = asianFont(hangul.data(), 170, false, false, true);
    korean->DrawString(
        std::wstring{L'\u00E7', L'\u00F1', wchar_t(-61), wchar_t(-89), wchar_t(-61), wchar_t(-79)}.c_str(), 0, 100, 0);
    EXPECT_EQ(korean->modules(), (std::vector<int>{151, 161, 151, 161}));
    korean->drop();
    // A Japanese font searches for them like any code: its map has neither.
    CRecordingFont* japanese = asianFontOfBank(JP_LOADING);
    japanese->DrawString(L"\u00E7\u00F1", 0, 100, 0);
    EXPECT_TRUE(japanese->m_draws.empty());
    japanese->drop();
}

TEST(AsianFontMapsTest, WrappingByLanguage)
{
    // Every glyph is 27 units wide and a blank 5 (a Korean and Japanese word is measured less the 28-pixel spacing).
    const struct
    {
        const char* what;
        int bank;
        std::wstring text;
        int width;
        bool japaneseBreaks;
        int lines;
        std::wstring wrapped;
    } cases[] = {
        {"Korean words that fit", KR_LOADING, L"\uD654\uBA74\uC744 \uD130\uCE58", 400, true, 1,
         L"\uD654\uBA74\uC744 \uD130\uCE58"},
        {"Korean words broken at the space", KR_LOADING, L"\uD654\uBA74\uC744 \uD130\uCE58\uD558\uC138\uC694", 100,
         true, 2, L"\uD654\uBA74\uC744\n\uD130\uCE58\uD558\uC138\uC694"},
        {"Japanese line break joined", JP_LOADING, L"\u753B\u9762\u3092\n\u30BF\u30C3\u30C1", 400, true, 1,
         L"\u753B\u9762\u3092|\u30BF\u30C3\u30C1"},
        {"Japanese break point used when narrow", JP_LOADING, L"\u753B\u9762\u3092\n\u30BF\u30C3\u30C1", 100, true, 2,
         L"\u753B\u9762\u3092\n\u30BF\u30C3\u30C1"},
        {"Japanese line break kept without breaks", JP_LOADING, L"\u753B\u9762\u3092\n\u30BF\u30C3\u30C1", 400, false,
         2, L"\u753B\u9762\u3092\n\u30BF\u30C3\u30C1"},
        {"Chinese text is never changed", SR_LOADING, L"\u89E6\u6478\u5C4F\u5E55\uFF0C\u5F00\u59CB", 110, true, 2,
         L"\u89E6\u6478\u5C4F\u5E55\uFF0C\u5F00\u59CB"},
    };
    for (const auto& c : cases)
    {
        CRecordingFont* font = asianFontOfBank(c.bank);
        std::wstring text = c.text;
        EXPECT_EQ(font->WrapText(&text[0], c.width, c.japaneseBreaks), c.lines) << c.what;
        EXPECT_EQ(text, c.wrapped) << c.what;
        font->drop();
    }
}

TEST(AsianFontMapsTest, ChinesePagesKeepTheCommaWithTheCharacterBeforeIt)
{
    CRecordingFont* font = asianFontOfBank(SR_LOADING);
    // Three glyphs fit 110 units; the fourth comes with its comma and starts the second line.
    std::wstring text = L"\u89E6\u6478\u5C4F\u5E55\uFF0C\u5F00\u59CB";
    EXPECT_EQ(font->DrawPage(&text[0], 0, 100, 110, 0, 20, 0, 0, 0, false, 0, false, true, true), 2);
    ASSERT_EQ(font->m_draws.size(), 7u);
    EXPECT_EQ(font->m_draws[2].y, font->m_draws[0].y);
    EXPECT_GT(font->m_draws[3].y, font->m_draws[2].y);
    EXPECT_EQ(font->m_draws[3].x, 0);
    EXPECT_EQ(font->m_draws[4].y, font->m_draws[3].y);
    font->drop();
}

TEST(AsianFontMapsTest, DemoTitleHasAGlyphForEveryCharacterInEveryFontOfItsLanguage)
{
    const std::vector<content::CDemoBundle::SEntry> files = content::CDemoStrings::getEntries();
    for (int language = 5; language <= 7; ++language)
    {
        StringManager strings(language);
        const std::string name = std::string(StringManager::GetStringFileName(language)).substr(2);
        for (const content::CDemoBundle::SEntry& file : files)
            if (file.Name == name)
            {
                ASSERT_TRUE(strings.LoadStringData(language, file.Data.data(), static_cast<long>(file.Data.size())));
            }
        const wchar_t* title = strings.GetString(content::CDemoStrings::TITLE_TEXT);
        ASSERT_NE(title, nullptr) << language;
        size_t characters = 0;
        for (const wchar_t* c = title; *c; ++c)
            characters += *c != L' ' ? 1 : 0;
        for (int bank = FontCharacterMaps::FIRST_BANK; bank <= FontCharacterMaps::LAST_BANK; ++bank)
        {
            if (FontCharacterMaps::ForBank(bank)->language != language)
                continue;
            CRecordingFont* font = asianFontOfBank(bank);
            font->DrawString(title, 0, 100, 0);
            EXPECT_EQ(font->m_draws.size(), characters) << "language " << language << " bank " << bank;
            font->drop();
        }
    }
}

TEST(AsianFontMapsTest, DemoBanksHoldAVisibleGlyphForEveryMapEntry)
{
    const std::vector<content::CDemoBundle::SEntry> files = content::CDemoSprites::getEntries();
    for (int bank = FontCharacterMaps::FIRST_BANK; bank <= FontCharacterMaps::LAST_BANK; ++bank)
    {
        const SFontCharacterMap* m = FontCharacterMaps::ForBank(bank);
        const std::string name = std::string("Sprites/") + m->name;
        const content::CDemoBundle::SEntry* bankFile = nullptr;
        bool texture = false;
        for (const content::CDemoBundle::SEntry& file : files)
        {
            if (file.Name == name + ".bsprite")
                bankFile = &file;
            texture = texture || file.Name == name + ".png";
        }
        ASSERT_NE(bankFile, nullptr) << name;
        EXPECT_TRUE(texture) << name;
        ASprite* font = new ASprite(-1, false, true);
        ASSERT_TRUE(font->Load(bankFile->Data.data(), static_cast<long>(bankFile->Data.size()))) << name;
        EXPECT_EQ(font->GetModuleCount(), m->count) << name;
        EXPECT_EQ(font->GetFModuleRecordCount(), m->count) << name;
        // Glyph 0 is the space: its width is the spacing. Every other entry was found in one of the fonts.
        EXPECT_EQ(font->GetModuleWidth(0), 1) << name;
        for (int g = 1; g < m->count; ++g)
        {
            ASprite::SFModule fm{};
            ASSERT_TRUE(font->GetFModule(0, g, fm));
            EXPECT_EQ(fm.index, g) << name;
            EXPECT_GT(font->GetModuleWidth(g), 0) << name << " code " << m->map[g];
            EXPECT_GT(font->GetModuleHeight(g), 0) << name << " code " << m->map[g];
        }
        font->drop();
    }
}
