// String files: ids to packs and strings, repeated loads, and damaged files that must give null texts.
#include "game/sprite/ASprite.h"
#include "game/sprite/FontCharacterMaps.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CBspriteWriter.h"
#include "tools/content/CStringFileWriter.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using content::CStringFileWriter;

namespace
{
//! Pack p holds strings "p.i" for i below 40 (pack 22: below 20).
std::vector<std::vector<std::u16string>> samplePacks(const std::string& tag = "")
{
    std::vector<std::vector<std::u16string>> packs(24);
    for (int p = 0; p < 24; ++p)
        for (int i = 0; i < (p == 22 ? 20 : 40); ++i)
            packs[p].push_back(CStringFileWriter::fromUtf8(tag + std::to_string(p) + "." + std::to_string(i)));
    return packs;
}

std::wstring wide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring(L"(null)");
}

bool load(StringManager& m, int language, const std::vector<uint8_t>& bytes)
{
    return m.LoadStringData(language, bytes.data(), static_cast<long>(bytes.size()));
}
} // namespace

TEST(StringPackTest, IdsNameAPackAndAString)
{
    StringManager m(0);
    ASSERT_TRUE(load(m, 0, CStringFileWriter::write(samplePacks())));
    const struct
    {
        int id;
        const wchar_t* text;
    } cases[] = {
        {0x0000, L"0.0"},       {0x1000 + 30, L"4.30"}, {0x5800 + 12, L"22.12"}, {0x5800 + 19, L"22.19"},
        {0x5800 + 20, nullptr}, // past the pack's count
        {0x6000, nullptr},      {0xFFFF, nullptr},      {-1, nullptr},           {0x0400 + 39, L"1.39"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wide(m.GetString(c.id)), wide(c.text)) << std::hex << c.id;
}

TEST(StringPackTest, UnitsAreWidenedAndEachLanguageHasItsOwnPacks)
{
    std::vector<std::vector<std::u16string>> packs(24);
    packs[0] = {CStringFileWriter::fromUtf8("\xC3\xA9t\xC3\xA9"), CStringFileWriter::fromUtf8("\xE3\x81\x82"), u""};
    StringManager m(6);
    ASSERT_TRUE(load(m, 6, CStringFileWriter::write(packs)));
    EXPECT_EQ(wide(m.GetString(0)), std::wstring(L"\u00E9t\u00E9"));
    EXPECT_EQ(wide(m.GetString(1)), std::wstring(L"\u3042"));
    EXPECT_EQ(wide(m.GetString(2)), std::wstring(L""));
    m.SetLanguage(0); // English was never loaded
    EXPECT_EQ(m.GetString(0), nullptr);
}

TEST(StringPackTest, ASecondLoadKeepsTheFirstTexts)
{
    StringManager m(0);
    ASSERT_TRUE(load(m, 0, CStringFileWriter::write(samplePacks("a"))));
    load(m, 0, CStringFileWriter::write(samplePacks("b")));
    EXPECT_EQ(wide(m.GetString(0x1000 + 30)), std::wstring(L"a4.30"));
}

TEST(StringPackTest, DamagedFilesGiveNullTexts)
{
    const std::vector<uint8_t> good = CStringFileWriter::write(samplePacks());
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes)
    {
        std::vector<uint8_t> b = good;
        size_t i = at;
        for (uint8_t v : bytes)
            b[i++] = v;
        return b;
    };
    const size_t table = 2;
    const size_t pack0 = 2 + 4 * 25;
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"23 packs", with(0, {23, 0})},
        {"negative pack count", with(0, {0xFF, 0xFF})},
        {"decreasing table", with(table + 4, {0, 0, 0, 0})},
        {"table past the file", with(table + 4 * 24, {0xFF, 0xFF, 0xFF, 0x00})},
        {"short file", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
        {"empty", {}},
    };
    for (const auto& c : cases)
    {
        StringManager m(0);
        EXPECT_FALSE(load(m, 0, c.bytes)) << c.what;
        EXPECT_EQ(m.GetString(0), nullptr) << c.what;
        EXPECT_EQ(m.GetString(0x1000 + 30), nullptr) << c.what;
    }
    // A damaged pack stays empty; the others load.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } packCases[] = {
        {"negative string count", with(pack0, {0x00, 0x80})},
        {"offsets above the pack", with(pack0, {0xFF, 0x7F})},
    };
    for (const auto& c : packCases)
    {
        StringManager m(0);
        EXPECT_FALSE(load(m, 0, c.bytes)) << c.what;
        EXPECT_EQ(m.GetString(0), nullptr) << c.what;
        EXPECT_EQ(wide(m.GetString(0x0400 + 1)), std::wstring(L"1.1")) << c.what;
    }
    // An offset past the text, and a last string without its 0.
    std::vector<std::vector<std::u16string>> packs(24);
    packs[0] = {u"ab", u"cd"};
    std::vector<uint8_t> bytes = CStringFileWriter::write(packs);
    bytes[pack0 + 4] = 0x40; // string 1 at unit 32: past the text
    std::vector<uint8_t> unterminated = CStringFileWriter::write(packs);
    unterminated[pack0 + 2 + 4 + 6 + 4] = 'e'; // the last 0 unit becomes 'e'
    {
        StringManager m(0);
        load(m, 0, bytes);
        EXPECT_EQ(wide(m.GetString(0)), std::wstring(L"ab"));
        EXPECT_EQ(m.GetString(1), nullptr);
    }
    {
        StringManager m(0);
        load(m, 0, unterminated);
        ASSERT_NE(m.GetString(1), nullptr);
        EXPECT_EQ(std::wcslen(m.GetString(1)), 3u); // "cd" then 'e' from the 0's place, still ended
    }
}

TEST(StringPackTest, MissingFileLeavesNullTexts)
{
    StringManager m(0);
    m.LoadString(0); // no file system: the file does not open
    EXPECT_EQ(m.GetString(0), nullptr);
    EXPECT_STREQ(StringManager::GetStringFileName(7), "./strings/ZH.bar");
    EXPECT_EQ(StringManager::GetStringFileName(8), nullptr);
}

namespace
{
//! Font banks from a table of its own instead of the game's sprite cache.
class CFontSlots : public StringManager
{
public:
    explicit CFontSlots(int language) : StringManager(language) {}
    ~CFontSlots() override { FreeAllFontRes(); }
    std::vector<int> m_acquired;
    std::vector<int> m_released;

    //! What the game's sprite cache does when it lets a bank go.
    void ReleaseByGame(int bank)
    {
        m_banks[bank]->drop();
        m_banks[bank] = nullptr;
        UnLoadFont(bank);
    }

protected:
    //! Like the game's cache: one bank a row, shared by the slots that use it.
    ASprite* AcquireFontBank(int bank) override
    {
        m_acquired.push_back(bank);
        if (!m_banks[bank])
        {
            // 1000 glyphs of 10 x 10 pixels: enough for every character map.
            std::vector<content::SBspriteModule> glyphs(1000);
            for (content::SBspriteModule& g : glyphs)
                g.Width = g.Height = 10;
            const std::vector<uint8_t> bytes =
                content::CBspriteWriter::write(content::CBspriteWriter::glyphBank(glyphs, 1));
            m_banks[bank] = new ASprite(-1, false, true);
            m_banks[bank]->Load(bytes.data(), static_cast<long>(bytes.size()));
        }
        return m_banks[bank];
    }
    void ReleaseFontBank(int bank) override
    {
        m_released.push_back(bank);
        if (m_banks[bank])
            ReleaseByGame(bank);
    }

private:
    ASprite* m_banks[46] = {};
};
} // namespace

TEST(StringManagerTest, FontSlotsLoadTheirLatinBanks)
{
    CFontSlots m(1);
    const int banks[] = {12, 13, 14, 16, 15, 17, -1, 19, 20, 21, 22, 23};
    for (int slot = 0; slot < 12; ++slot)
    {
        ASprite* font = m.LoadFont(slot);
        EXPECT_EQ(font != nullptr, banks[slot] >= 0) << slot;
        EXPECT_EQ(m.GetFontBank(slot), banks[slot]) << slot;
    }
    EXPECT_EQ(m.LoadFont(-1), nullptr);
    EXPECT_EQ(m.LoadFont(12), nullptr);
    EXPECT_EQ(m.GetFontLineSpace(7), 6);
    EXPECT_EQ(m.GetFontLineSpace(0), 12);
    EXPECT_EQ(m.m_acquired.size(), 11u); // each slot once; slot 6 none
    ASSERT_NE(m.GetFont(0)->GetCharacterMap(), nullptr);
    EXPECT_EQ(m.GetFont(0)->GetCharacterMap()[65], 65);

    m.ReleaseByGame(16); // slot 3 forgets it
    EXPECT_EQ(m.GetFont(3), nullptr);
    EXPECT_EQ(m.GetFontBank(3), -1);
    m.RefreshPacks(1);
    for (int slot = 0; slot < 12; ++slot)
    {
        EXPECT_EQ(m.GetFont(slot), nullptr);
        EXPECT_EQ(m.GetFontBank(slot), -1);
    }
    EXPECT_EQ(m.m_released.size(), 10u);
}

TEST(StringManagerTest, AsianSlotsBorrowTheirLanguagesMaps)
{
    const struct
    {
        int language;
        int small, black, loading;
        int lineSpacing;
    } languages[] = {{5, 27, 28, 29, 8}, {6, 24, 25, 26, 2}, {7, 30, 31, 32, 0}};
    for (const auto& l : languages)
    {
        CFontSlots m(l.language);
        for (int slot = 0; slot < 12; ++slot)
        {
            const int bank = slot == 6 ? -1 : slot == 0 ? l.small : (slot == 3 || slot == 7) ? l.black : l.loading;
            ASprite* font = m.LoadFont(slot);
            ASSERT_EQ(font != nullptr, bank >= 0) << l.language << " slot " << slot;
            EXPECT_EQ(m.GetFontBank(slot), bank) << l.language << " slot " << slot;
            if (!font)
                continue;
            EXPECT_TRUE(font->IsAsianFont());
            const SFontCharacterMap* map = FontCharacterMaps::ForBank(bank);
            EXPECT_EQ(font->GetCharacterMap(), map->map);
            EXPECT_EQ(font->m_nLineSpacing, l.lineSpacing);
            // The search spans the whole map: its last code has a glyph with a width.
            const wchar_t last[] = {static_cast<wchar_t>(map->map[map->count - 1]), 0};
            EXPECT_GT(font->GetStringSize(last, -1, -1), 0) << l.language << " slot " << slot;
        }
        // The loading bank serves eight slots; when the game lets it go, all of them forget it.
        m.ReleaseByGame(l.loading);
        for (int slot : {1, 2, 4, 5, 8, 9, 10, 11})
            EXPECT_EQ(m.GetFont(slot), nullptr) << l.language << " slot " << slot;
        EXPECT_NE(m.GetFont(0), nullptr);
        EXPECT_NE(m.GetFont(3), nullptr);
        ASprite* again = m.LoadFont(9); // loads again on use
        EXPECT_NE(again, nullptr);
        EXPECT_EQ(m.GetFont(9), again);
        EXPECT_EQ(m.GetFontBank(9), l.loading);
    }
    CFontSlots japanese(6);
    EXPECT_EQ(japanese.GetFontLineSpace(3), 2);
    EXPECT_EQ(japanese.GetFontBank(3), 25);
}

TEST(StringManagerTest, IdsWithoutTextAndFontlessSlotsDrawNothing)
{
    CFontSlots m(0);
    m.DrawString(4, 0x1000, 10, 10, 0); // nothing loaded: a null text reaches no font
    m.DrawString(6, L"A", 10, 10, 0);
    EXPECT_EQ(m.DrawPage(4, 0x6000, 0, 0, 0, 100), 0);
    EXPECT_TRUE(m.m_acquired.size() <= 1u);
    EXPECT_EQ(m.GetFont(6), nullptr);
}
