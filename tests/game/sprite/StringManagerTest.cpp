// The string manager's language index stays inside the eight languages.
#include "game/sprite/StringManager.h"

#include <gtest/gtest.h>

TEST(StringManagerServiceTest, LanguageIndexStaysInsideTheLanguages)
{
    // Index 7 is the last one kept; -1, 8 and 1000 fall back to 0, not to the nearest end.
    const struct
    {
        int given;
        int kept;
    } cases[] = {{0, 0}, {4, 4}, {7, 7}, {8, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases)
    {
        StringManager constructed(c.given);
        EXPECT_EQ(constructed.GetLanguage(), c.kept) << c.given;
        // Starting from 3, which no case expects, shows up a bad index that is merely ignored.
        StringManager set(3);
        set.SetLanguage(c.given);
        EXPECT_EQ(set.GetLanguage(), c.kept) << c.given;
    }
}
