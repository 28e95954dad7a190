// The help and about screen drawn for real on Mesa through the game's engine device, probed by pixels: the entry
// column's key colour, the lit entry, and the backdrop of the help pages and credits with its key colour only while
// one of them is open.
#include "tests/game/menu/MenuDrawFixture.h"

#include "game/menu/CGameMenu_Info.h"

#include "tools/content/CDemoMenus.h"

namespace
{
class CGameMenu_InfoDrawTest : public MenuDrawFixture
{
};
constexpr uint32_t LIT = 0xFFF0D040u;
constexpr uint32_t ARROW = 0xFF805020u;
} // namespace

TEST_F(CGameMenu_InfoDrawTest, KeyColoursShowWhereTheScreenPutsThem)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_INFO, 0);
    drawn();
    using content::CDemoMenus;
    // The entry column's strip under the entries, nothing lit, no backdrop.
    for (int x : {10, 67, 125})
        EXPECT_TRUE(Shows(x, 256, CDemoMenus::KEY_INFO_PANEL)) << x;
    EXPECT_FALSE(Shows(10, 118, LIT));
    EXPECT_FALSE(Shows(144, 210, CDemoMenus::KEY_INFO_PAGES));

    struct SCase
    {
        const char* Name;
        int Entry;
        int Y; //!< inside that entry, left of its text
    };
    const SCase cases[] = {{"help", 1, 118}, {"credits", 2, 153}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        tap(67, c.Y);
        drawn();
        EXPECT_TRUE(Shows(10, c.Y, LIT));
        EXPECT_TRUE(Shows(144, 160, CDemoMenus::KEY_INFO_PAGES));
        EXPECT_TRUE(Shows(144, 260, CDemoMenus::KEY_INFO_PAGES));
        EXPECT_TRUE(Shows(10, 256, CDemoMenus::KEY_INFO_PANEL));
        // The arrows with the help pages only.
        EXPECT_EQ(Shows(160, 130, ARROW), c.Entry == 1);
        EXPECT_EQ(Shows(445, 130, ARROW), c.Entry == 1);
    }
}
