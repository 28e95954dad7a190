// The help and about screen drawn for real on Mesa through the game's engine device, probed by pixels: the entry
// column's key colour, the lit entry, and the backdrop of the help pages and credits with its key colour only while
// one of them is open; the credits, left to scroll, start over a few seconds after their last line left the window.
#include "tests/game/menu/MenuDrawFixture.h"

#include "game/menu/CGameMenu_Info.h"
#include "game/menu/CMenuCredits.h"

#include "tools/content/CDemoMenus.h"

#include <vector>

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

TEST_F(CGameMenu_InfoDrawTest, TheCreditsStartOverWithinSecondsOfTheirLastLineLeaving)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_INFO, 0);
    auto* menu = dynamic_cast<CGameMenu_Info*>(screen());
    ASSERT_NE(menu, nullptr);
    tap(67, 153);
    ASSERT_TRUE(menu->IsCreditsOpen());
    // The inside of the credits' window over the backdrop: how many pixels the credits' letters cover.
    constexpr int L = 150, T = 100, R = 462, B = 294;
    std::vector<unsigned char> rgba;
    auto lettered = [&rgba]
    {
        // The landscape picture lies turned in the portrait framebuffer: its rows are the framebuffer's columns.
        const int x0 = T * 768 / 360, y0 = L * 1024 / 480, w = (B - T) * 768 / 360, h = (R - L) * 1024 / 480;
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const uint32_t key = content::CDemoMenus::KEY_INFO_PAGES;
        int n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            n += std::abs(rgba[i] - static_cast<int>((key >> 16) & 0xFF)) > 12 ||
                 std::abs(rgba[i + 1] - static_cast<int>((key >> 8) & 0xFF)) > 12 ||
                 std::abs(rgba[i + 2] - static_cast<int>(key & 0xFF)) > 12;
        return n;
    };
    drawn();
    ASSERT_GT(lettered(), 100) << "the credits' first lines";
    // A finger pulls them up, stroke by stroke, to their last few dozen entries.
    for (int i = 0; i < 40 && menu->GetScroll() > -20.f * (CMenuCredits::COUNT - 24); ++i)
    {
        down(300, 300);
        frame();
        move(300, 100);
        frame();
        up(300, 100);
        frame();
    }
    ASSERT_LE(menu->GetScroll(), -20.f * (CMenuCredits::COUNT - 24));
    // Left to scroll: the last lines go up and out, the window stays empty a while, and the first lines come back.
    const int frameMs = CMenuCredits::IsSixtyMsFrames(m_game.get()) ? 60 : 30;
    int gone = -1, back = -1;
    for (int f = 0; f < 3000 && back < 0; ++f)
    {
        drawn();
        const int n = lettered();
        if (gone < 0 && n == 0)
            gone = f;
        else if (gone >= 0 && n > 0)
            back = f;
    }
    ASSERT_GE(gone, 0) << "the window never empties";
    ASSERT_GE(back, 0) << "the credits never come back";
    EXPECT_GT(menu->GetScroll(), 100.f) << "what comes back is their start";
    EXPECT_LE((back - gone) * frameMs, 5000) << "empty for " << back - gone << " frames";
}
