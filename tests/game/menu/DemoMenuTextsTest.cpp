// The demo's string packs, read back by the game: every language holds the game over, result and help texts and the
// 272 credit lines, with headings marked for the heading font; the Asian packs give the menus' texts in their own
// scripts, drawable by their fonts.
#include "game/sprite/FontCharacterMaps.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CDemoMenuTexts.h"
#include "tools/content/CDemoStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(DemoMenuTexts, EveryLanguagePackHoldsTheScreensTextsAndTheCredits)
{
    const auto files = content::CDemoStrings::getEntries();
    ASSERT_EQ(files.size(), 8u);
    const int screenTexts[] = {1025, 1028, 1040, 1057, 1058, 1059, 1090, 1105, 1106,  1116,
                               1117, 1123, 1124, 1140, 1141, 1142, 1143, 1147, 22541, 22556};
    for (int language = 0; language < 8; ++language)
    {
        StringManager strings(language);
        const auto& file = files[static_cast<size_t>(language)];
        ASSERT_TRUE(strings.LoadStringData(language, file.Data.data(), static_cast<long>(file.Data.size())))
            << file.Name;
        for (int id : screenTexts)
        {
            const wchar_t* text = strings.GetString(id);
            ASSERT_NE(text, nullptr) << file.Name << " " << id;
            EXPECT_NE(text[0], L'\0') << file.Name << " " << id;
        }
        for (int id = content::CDemoMenuTexts::HELP_FIRST; id <= content::CDemoMenuTexts::HELP_LAST; ++id)
            EXPECT_NE(strings.GetString(id), nullptr) << file.Name << " " << id;
        int headings = 0;
        for (int k = 0; k < content::CDemoMenuTexts::CREDIT_COUNT; ++k)
        {
            const wchar_t* line = strings.GetString(content::CDemoMenuTexts::CREDIT_FIRST + k);
            ASSERT_NE(line, nullptr) << file.Name << " credit " << k;
            if (line[0] == L'\\' && line[1] == L'0')
                ++headings;
        }
        EXPECT_EQ(headings, 16) << file.Name; // one every 17 lines
        EXPECT_EQ(strings.GetString(content::CDemoMenuTexts::CREDIT_FIRST + content::CDemoMenuTexts::CREDIT_COUNT),
                  nullptr);
    }
}

TEST(DemoMenuTexts, AsianPacksGiveTheMenusTextsInTheirOwnScriptWithAGlyphForEveryCharacter)
{
    // Each text with the font kinds of the slots that draw it: the title's items and the boxes' buttons in the black
    // font (the pressed look in the loading one), headers in the small one, rows and questions in the loading one.
    enum
    {
        SMALL = 1,
        BLACK = 2,
        LOADING = 4
    };
    struct SMenuText
    {
        int Id;
        int Kinds;
    };
    const SMenuText texts[] = {
        {1032, BLACK | LOADING}, {1033, BLACK | LOADING}, {1034, BLACK | LOADING}, {1035, BLACK | LOADING},
        {1036, BLACK | LOADING}, {1064, BLACK | LOADING}, {1065, BLACK | LOADING}, {1066, BLACK | LOADING},
        {1085, BLACK | LOADING}, {1116, BLACK | LOADING}, {1117, BLACK | LOADING}, {1071, LOADING},
        {1125, LOADING},         {1135, SMALL},           {1151, SMALL},           {1140, LOADING},
        {1025, LOADING},         {1028, LOADING},         {1027, LOADING},         {1141, LOADING},
        {1123, LOADING},         {1124, LOADING},         {1129, LOADING},         {1128, LOADING},
        {1037, LOADING},         {1070, SMALL},           {1086, LOADING},         {1087, LOADING},
        {1088, LOADING},
    };
    const auto files = content::CDemoStrings::getEntries();
    ASSERT_EQ(files.size(), 8u);
    // Korean, Japanese, Chinese: their first font bank (small, black and loading follow).
    const int firstBank[3] = {27, 24, 30};
    for (int language = 5; language < 8; ++language)
    {
        StringManager strings(language);
        const auto& file = files[static_cast<size_t>(language)];
        ASSERT_TRUE(strings.LoadStringData(language, file.Data.data(), static_cast<long>(file.Data.size())));
        StringManager english(0);
        ASSERT_TRUE(english.LoadStringData(0, files[0].Data.data(), static_cast<long>(files[0].Data.size())));
        for (const SMenuText& t : texts)
        {
            const wchar_t* text = strings.GetString(t.Id);
            ASSERT_NE(text, nullptr) << file.Name << " " << t.Id;
            ASSERT_NE(text[0], L'\0') << file.Name << " " << t.Id;
            EXPECT_NE(std::wstring(text), std::wstring(english.GetString(t.Id))) << file.Name << " " << t.Id;
            bool ownScript = false;
            for (const wchar_t* c = text; *c; ++c)
                ownScript = ownScript || *c >= 0x3000;
            EXPECT_TRUE(ownScript) << file.Name << " " << t.Id;
            for (int kind = 0; kind < 3; ++kind)
            {
                if (!(t.Kinds & (1 << kind)))
                    continue;
                const SFontCharacterMap* map = FontCharacterMaps::ForBank(firstBank[language - 5] + kind);
                ASSERT_NE(map, nullptr);
                for (const wchar_t* c = text; *c; ++c)
                    EXPECT_TRUE(std::binary_search(map->map, map->map + map->count, static_cast<unsigned short>(*c)))
                        << map->name << " lacks U+" << std::hex << static_cast<int>(*c) << " of " << std::dec << t.Id;
            }
        }
    }
}
