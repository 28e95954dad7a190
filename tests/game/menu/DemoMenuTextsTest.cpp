// The demo's string packs, read back by the game: every language holds the game over, result and help texts and the
// 272 credit lines, with headings marked for the heading font.
#include "game/sprite/StringManager.h"
#include "tools/content/CDemoMenuTexts.h"
#include "tools/content/CDemoStrings.h"

#include <gtest/gtest.h>

TEST(DemoMenuTexts, EveryLanguagePackHoldsTheScreensTextsAndTheCredits)
{
    const auto files = content::CDemoStrings::getEntries();
    ASSERT_EQ(files.size(), 8u);
    const int screenTexts[] = {1040, 1057, 1090, 1105, 1106, 1116, 1117, 1147, 22541, 22556};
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
