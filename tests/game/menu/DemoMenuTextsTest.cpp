// The demo's string packs, read back by the game: every language holds the game over, result and help texts and the
// 272 credit lines, with headings marked for the heading font; the Asian packs give the menus' texts in their own
// scripts, drawable by their fonts; the Latin packs keep to the Latin fonts' glyphs and name the levels and the
// credits' roles in their own language; no language keeps an English text but people's names and words spelt alike;
// the credits read as roles over the people in them, with no numbered stand-in for a name.
#include "game/menu/CGameMenu_LoadLevel.h"
#include "game/menu/CMenuCredits.h"
#include "game/sprite/FontCharacterMaps.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CDemoCredits.h"
#include "tools/content/CDemoMenuTexts.h"
#include "tools/content/CDemoMovieOverlay.h"
#include "tools/content/CDemoScreenTexts.h"
#include "tools/content/CDemoStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
//! The first level's name; the others follow, one a level.
constexpr int kDemoTextsFirstLevelName = 1042;

//! The demo's string files, each read back by a string manager of its language; none when one does not load.
std::vector<std::unique_ptr<StringManager>> ReadDemoPacks(const std::vector<content::CDemoBundle::SEntry>& files)
{
    std::vector<std::unique_ptr<StringManager>> packs;
    for (const content::CDemoBundle::SEntry& file : files)
    {
        const int language = static_cast<int>(packs.size());
        auto strings = std::make_unique<StringManager>(language);
        if (!strings->LoadStringData(language, file.Data.data(), static_cast<long>(file.Data.size())))
            return {};
        packs.push_back(std::move(strings));
    }
    return packs;
}
} // namespace

TEST(DemoMenuTexts, EveryLanguagePackHoldsTheScreensTextsAndTheCredits)
{
    const auto files = content::CDemoStrings::getEntries();
    ASSERT_EQ(files.size(), 8u);
    const int screenTexts[] = {1025, 1028, 1040, 1057, 1058, 1059, 1089, 1090, 1105,  1106, 1116,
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
    // Each text with the font kinds of the slots that draw it: the title's items and the boxes', the sound page's
    // and the pad layout's buttons and the cinematics' skip button in the black font (the pressed look in the loading
    // one), headers and the hint box's title in the small one; rows, questions, the options' tabs and choices, the
    // loading screen's tips and its loading line, the mini-games' intro, help and level-up lines in the loading one.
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
    const SMenuText screens[] = {
        {1032, BLACK | LOADING}, {1033, BLACK | LOADING}, {1034, BLACK | LOADING}, {1035, BLACK | LOADING},
        {1036, BLACK | LOADING}, {1064, BLACK | LOADING}, {1065, BLACK | LOADING}, {1066, BLACK | LOADING},
        {1085, BLACK | LOADING}, {1116, BLACK | LOADING}, {1117, BLACK | LOADING}, {1071, LOADING},
        {1125, LOADING},         {1135, SMALL},           {1151, SMALL},           {1140, LOADING},
        {1025, LOADING},         {1028, LOADING},         {1027, LOADING},         {1141, LOADING},
        {1123, LOADING},         {1124, LOADING},         {1129, LOADING},         {1128, LOADING},
        {1037, LOADING},         {1070, SMALL},           {1086, LOADING},         {1087, LOADING},
        {1088, LOADING},         {1104, BLACK | LOADING}, {1083, BLACK | LOADING}, {1084, BLACK | LOADING},
        {1072, LOADING},         {1073, LOADING},         {1082, LOADING},         {1101, LOADING},
        {1102, LOADING},         {1103, LOADING},         {1111, LOADING},         {1113, LOADING},
        {1114, LOADING},         {1126, LOADING},         {1031, BLACK | LOADING}, {1107, LOADING},
        {1108, LOADING},         {1109, LOADING},         {1144, LOADING},         {1145, LOADING},
        {1146, LOADING},         {4122, LOADING},         {1106, SMALL},           {1089, LOADING},
        {1090, LOADING},         {4114, LOADING},         {1139, SMALL | LOADING}, {1134, LOADING},
        {1133, LOADING},         {1131, LOADING},         {1132, LOADING},         {1029, LOADING},
        {1040, LOADING},         {1147, LOADING},         {1105, LOADING},         {1058, LOADING},
        {1059, LOADING},         {1119, LOADING},         {1120, LOADING},         {1121, LOADING},
        {1122, LOADING},         {22556, SMALL},
    };
    std::vector<SMenuText> texts(std::begin(screens), std::end(screens));
    // The levels' names, the help pages and the credits but the game's name, all in the loading font.
    for (int id = kDemoTextsFirstLevelName; id < kDemoTextsFirstLevelName + CGameMenu_LoadLevel::LEVEL_COUNT; ++id)
        texts.push_back({id, LOADING});
    for (int id = content::CDemoMenuTexts::HELP_FIRST; id <= content::CDemoMenuTexts::HELP_LAST; ++id)
        texts.push_back({id, LOADING});
    // The credits' headings and title card, in their own script; the names, the same in every language, drawable
    // by the loading font too.
    std::vector<int> names;
    for (int k = 0; k < content::CDemoMenuTexts::CREDIT_COUNT; ++k)
        if (content::CDemoCredits::isName(k))
            names.push_back(content::CDemoMenuTexts::CREDIT_FIRST + k);
        else if (content::CDemoMenuTexts::CREDIT_FIRST + k != CMenuCredits::VERSION_ENTRY &&
                 !content::CDemoCredits::lines(0)[static_cast<size_t>(k)].empty())
            texts.push_back({content::CDemoMenuTexts::CREDIT_FIRST + k, LOADING});
    // The achievements' titles and descriptions, in the achievements screen's and the pop-up's loading font.
    for (int k = 0; k < content::CDemoScreenTexts::ACHIEVEMENT_COUNT; ++k)
    {
        texts.push_back({content::CDemoScreenTexts::TITLE_FIRST + k, LOADING});
        texts.push_back({content::CDemoScreenTexts::DESCRIPTION_FIRST + k, LOADING});
    }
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
        const SFontCharacterMap* loading = FontCharacterMaps::ForBank(firstBank[language - 5] + 2);
        ASSERT_NE(loading, nullptr);
        for (int id : names)
        {
            const wchar_t* text = strings.GetString(id);
            ASSERT_NE(text, nullptr) << file.Name << " " << id;
            EXPECT_EQ(std::wstring(text), std::wstring(english.GetString(id))) << file.Name << " " << id;
            for (const wchar_t* c = text; *c; ++c)
                EXPECT_TRUE(
                    std::binary_search(loading->map, loading->map + loading->count, static_cast<unsigned short>(*c)))
                    << loading->name << " lacks U+" << std::hex << static_cast<int>(*c) << " of " << std::dec << id;
        }
    }
}

TEST(DemoMenuTexts, LatinPacksNameLevelsAndCreditsInTheirOwnLanguageWithGlyphsOfTheLatinFonts)
{
    const auto files = content::CDemoStrings::getEntries();
    const auto packs = ReadDemoPacks(files);
    ASSERT_EQ(packs.size(), 8u);
    const StringManager& english = *packs[0];
    for (int language = 0; language < 5; ++language)
    {
        const StringManager& strings = *packs[static_cast<size_t>(language)];
        const auto& file = files[static_cast<size_t>(language)];
        // The Latin fonts draw a character by its low byte, so every text they draw keeps to Latin-1 (the trade mark
        // sign has a glyph of its own). The movie's subtitle lines are shown by the movie's view, not by them.
        for (int id = 0; id <= 0x5FFF; ++id)
        {
            if (id >= content::CDemoMovieOverlay::FIRST_LINE &&
                id < content::CDemoMovieOverlay::FIRST_LINE + content::CDemoMovieOverlay::LINE_COUNT)
                continue;
            const wchar_t* text = strings.GetString(id);
            for (const wchar_t* c = text; c && *c; ++c)
                EXPECT_TRUE(*c <= 0xFF || *c == 0x2122)
                    << file.Name << " " << id << " U+" << std::hex << static_cast<int>(*c) << std::dec;
        }
        if (language == 0)
            continue;
        std::vector<int> own;
        for (int id = kDemoTextsFirstLevelName; id < kDemoTextsFirstLevelName + CGameMenu_LoadLevel::LEVEL_COUNT; ++id)
            own.push_back(id);
        // The credits' headings and title card; names are the same in every language.
        for (int k = 0; k < content::CDemoMenuTexts::CREDIT_COUNT; ++k)
            if (content::CDemoMenuTexts::CREDIT_FIRST + k != CMenuCredits::VERSION_ENTRY &&
                !content::CDemoCredits::isName(k) && !content::CDemoCredits::lines(0)[static_cast<size_t>(k)].empty())
                own.push_back(content::CDemoMenuTexts::CREDIT_FIRST + k);
        for (int id : own)
        {
            const wchar_t* text = strings.GetString(id);
            ASSERT_NE(text, nullptr) << file.Name << " " << id;
            EXPECT_NE(std::wstring(text), std::wstring(english.GetString(id))) << file.Name << " " << id;
        }
    }
}

TEST(DemoMenuTexts, EveryLanguageGivesItsOwnTextsBeyondNamesAndWordsItSharesWithEnglish)
{
    // The texts a language may share with English: the game's name and words spelt the same in that language. Each
    // entry is a text id and the languages that keep the English text.
    enum
    {
        FR = 1 << 1,
        DE = 1 << 2,
        IT = 1 << 3,
        ES = 1 << 4,
        ALL = 0xFE
    };
    struct SSharedText
    {
        int Id;
        unsigned Languages;
    };
    const SSharedText shared[] = {
        {1035, FR},                                            // Options
        {1036, DE | IT},                                       // Online
        {1065, FR | DE | ES},                                  // Normal
        {1086, DE},                                            // Basketball
        {1089, FR},                                            // Score
        {1090, DE},                                            // Level
        {1104, FR | DE | IT | ES},                             // OK
        {1113, DE},                                            // Stick
        {1117, IT | ES},                                       // No
        {1119, DE},                                            // Playlists
        {1120, FR},                                            // Albums
        {content::CDemoScreenTexts::TITLE_FIRST + 3, FR | DE}, // Champion
        {CMenuCredits::VERSION_ENTRY, DE | FR},                // Version
    };
    const auto files = content::CDemoStrings::getEntries();
    const auto packs = ReadDemoPacks(files);
    ASSERT_EQ(packs.size(), 8u);
    const StringManager& english = *packs[0];
    for (int language = 1; language < 8; ++language)
    {
        const StringManager& strings = *packs[static_cast<size_t>(language)];
        const auto& file = files[static_cast<size_t>(language)];
        for (int id = 0; id <= 0x5FFF; ++id)
        {
            const wchar_t* own = strings.GetString(id);
            const wchar_t* base = english.GetString(id);
            if (!own || !base || !*base || std::wstring(own) != std::wstring(base))
                continue;
            // People's names read the same in every language.
            const int credit = id - content::CDemoMenuTexts::CREDIT_FIRST;
            const bool allowed =
                (credit >= 0 && credit < content::CDemoMenuTexts::CREDIT_COUNT &&
                 content::CDemoCredits::isName(credit)) ||
                std::any_of(std::begin(shared), std::end(shared),
                            [&](const SSharedText& s) { return s.Id == id && (s.Languages & (1u << language)) != 0; });
            std::string utf8;
            for (const wchar_t* c = base; *c; ++c)
                utf8 += *c < 0x80 ? static_cast<char>(*c) : '?';
            EXPECT_TRUE(allowed) << file.Name << " " << id << " keeps the English \"" << utf8 << "\"";
        }
    }
}

TEST(DemoMenuTexts, TheCreditsReadAsRolesOverThePeopleInThemWithNoNumberedStandIn)
{
    const auto packs = ReadDemoPacks(content::CDemoStrings::getEntries());
    ASSERT_EQ(packs.size(), 8u);
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(language);
        const StringManager& strings = *packs[static_cast<size_t>(language)];
        auto line = [&](int k)
        {
            const wchar_t* text = strings.GetString(content::CDemoMenuTexts::CREDIT_FIRST + k);
            return std::wstring(text ? text : L"?");
        };
        auto heading = [&](int k) { return line(k).rfind(L"\\0", 0) == 0; };
        std::vector<std::wstring> names;
        int groups = 0;
        for (int k = 0; k < content::CDemoMenuTexts::CREDIT_COUNT; ++k)
        {
            const std::wstring text = line(k);
            // No line is numbered (past a heading's mark): credits name people, not stand-ins counted off.
            EXPECT_EQ(text.find_first_of(L"0123456789", heading(k) ? 2 : 0), std::wstring::npos) << k;
            // Every heading after the title card's names its role's people next.
            if (k > 0 && heading(k))
                EXPECT_TRUE(content::CDemoCredits::isName(k + 1)) << k << ": a heading over no one";
            if (!content::CDemoCredits::isName(k))
                continue;
            // A name: two or more words, each a capital and small letters, under a heading or another name.
            EXPECT_TRUE(heading(k - 1) || content::CDemoCredits::isName(k - 1)) << k << " follows no heading";
            groups += heading(k - 1);
            size_t words = 0;
            bool wellFormed = true;
            for (size_t at = 0; at < text.size();)
            {
                const size_t end = std::min(text.find(L' ', at), text.size());
                wellFormed = wellFormed && end > at + 1 && text[at] >= L'A' && text[at] <= L'Z';
                for (size_t c = at + 1; c < end; ++c)
                    wellFormed = wellFormed && text[c] >= L'a' && text[c] <= L'z';
                ++words;
                at = end + 1;
            }
            EXPECT_TRUE(wellFormed && words >= 2) << k << " is no name";
            names.push_back(text);
        }
        // Roles and people fill the credits; nobody is named twice.
        EXPECT_GT(groups, 1);
        EXPECT_GT(names.size() * 2, static_cast<size_t>(content::CDemoMenuTexts::CREDIT_COUNT));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    }
}
