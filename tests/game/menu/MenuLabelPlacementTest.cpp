// The texts of the title menu, the help and about screen and the pause menu drawn for real on Mesa with the demo
// fonts, each alone over a key colour: in every language the pixels of each text lie inside the touch zone of the
// button it names, and a tap on the middle of the text acts on that button.
#include "tests/game/flow/PlayFixture.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/menu/MenuScreenView.h"

#include "game/flow/CGameSelect.h"
#include "game/input/CTouchPad.h"
#include "game/menu/CGameMenuItem.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_Info.h"
#include "game/menu/CGameMenu_Main.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"

#include <cstdlib>
#include <vector>

namespace
{
constexpr unsigned kLabelKey = 0xFFFF00FFu; // magenta: no demo font draws it
// English, French, German, Korean, Japanese, Chinese: the Latin texts, the longest ones and the three Asian scripts.
const int kLabelLanguages[] = {0, 1, 2, 5, 6, 7};

//! The game's 2D screens on a headless view, and the layout box of what an item draws.
class CLabelView : public CMenuScreenView
{
public:
    //! The layout box (inclusive) of what the item draws over the key colour; empty (left > right) for nothing.
    irr::core::rect<int> drawnBox(CGameMenuItem& item)
    {
        draw(kLabelKey, [&item] { item.Draw(); });
        irr::core::rect<int> box(480, 360, -1, -1);
        for (int sx = 0; sx < WIDTH; ++sx)
            for (int sy = 0; sy < HEIGHT; ++sy)
            {
                const unsigned c = at(sx, sy);
                if (std::abs(static_cast<int>(c >> 16) - 255) + static_cast<int>((c >> 8) & 0xFF) +
                        std::abs(static_cast<int>(c & 0xFF) - 255) <
                    40)
                    continue;
                const int x = sx * 480 / WIDTH, y = sy * 360 / HEIGHT;
                box.UpperLeftCorner.X = std::min(box.UpperLeftCorner.X, x);
                box.UpperLeftCorner.Y = std::min(box.UpperLeftCorner.Y, y);
                box.LowerRightCorner.X = std::max(box.LowerRightCorner.X, x);
                box.LowerRightCorner.Y = std::max(box.LowerRightCorner.Y, y);
            }
        return box;
    }
};

void LabelUseLanguage(CGame& game, int language)
{
    StringManager* strings = game.GetStringManager();
    strings->SetLanguage(language);
    strings->LoadString(language);
    strings->FreeAllFontRes();
}

//! Checks that the item draws something and that it lies inside the zone; the middle of what it draws.
irr::core::position2d<int> LabelExpectInside(CLabelView& view, CGameMenuItem& item, const irr::core::rect<int>& zone)
{
    const irr::core::rect<int> box = view.drawnBox(item);
    EXPECT_LE(box.UpperLeftCorner.X, box.LowerRightCorner.X) << "text " << item.m_nStringID << " draws nothing";
    EXPECT_TRUE(zone.isPointInside(box.UpperLeftCorner) && zone.isPointInside(box.LowerRightCorner))
        << "text " << item.m_nStringID << " drawn over (" << box.UpperLeftCorner.X << ", " << box.UpperLeftCorner.Y
        << ")-(" << box.LowerRightCorner.X << ", " << box.LowerRightCorner.Y << "), its zone ("
        << zone.UpperLeftCorner.X << ", " << zone.UpperLeftCorner.Y << ")-(" << zone.LowerRightCorner.X << ", "
        << zone.LowerRightCorner.Y << ")";
    return box.getCenter();
}

class MenuLabelFrontEndTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(m_View.open());
    }
    void TearDown() override
    {
        stopGame();
        m_View.close();
        MenuFixture::TearDown();
    }
    CLabelView m_View;
};

class MenuLabelPauseTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(m_View.open());
    }
    void TearDown() override
    {
        stopGame();
        m_View.close();
        PlayFixture::TearDown();
    }
    CLabelView m_View;
};
} // namespace

TEST_F(MenuLabelFrontEndTest, TitleTextsLieOnTheirButtonsAndATapOnOneChoosesIt)
{
    enterFrontEnd();
    auto* title = static_cast<CGameMenu_Main*>(screen());
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->IsContinueOffered());
    frames(20);
    ASSERT_EQ(title->GetBarState(), 0);
    // Without Continue the items are New game, Select level, Options, Online and Help (a picture: its text lies off
    // screen on purpose).
    const int buttons[4] = {CGameMenu_Main::BUTTON_NEWGAME, CGameMenu_Main::BUTTON_SELECTLEVEL,
                            CGameMenu_Main::BUTTON_OPTIONS, CGameMenu_Main::BUTTON_ONLINE};
    irr::core::position2d<int> middle[4];
    for (int language : kLabelLanguages)
    {
        SCOPED_TRACE(language);
        LabelUseLanguage(*m_game, language);
        for (int i = 0; i < 4; ++i)
            middle[i] = LabelExpectInside(m_View, *title->GetMenuItem(i), title->GetButtonRect(buttons[i]));
    }
    // A finger held on each text highlights its button.
    for (int i = 0; i < 4; ++i)
    {
        down(middle[i].X, middle[i].Y);
        frame();
        EXPECT_EQ(title->GetSelect(), i) << buttons[i];
        move(400, 340);
        frame();
        up(400, 340);
        frame();
    }
    // Releasing on Select level's text opens the level select.
    tap(middle[1].X, middle[1].Y);
    for (int i = 0; i < 30 && frontEnd()->GetMenu() == GAMEMENU_MAIN; ++i)
        frame();
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_LOADLEVEL);
}

TEST_F(MenuLabelFrontEndTest, HelpAndAboutTextsLieOnTheirEntriesAndATapOnOneOpensIt)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_INFO, 0);
    auto* info = static_cast<CGameMenu_Info*>(screen());
    ASSERT_NE(info, nullptr);
    frame();
    irr::core::position2d<int> middle[4];
    for (int language : kLabelLanguages)
    {
        SCOPED_TRACE(language);
        LabelUseLanguage(*m_game, language);
        for (int i = 0; i < 4; ++i)
            middle[i] = LabelExpectInside(m_View, *info->GetMenuItem(i), info->GetEntryRect(i));
    }
    tap(middle[1].X, middle[1].Y); // Help
    EXPECT_TRUE(info->IsHelpOpen());
    EXPECT_FALSE(info->IsCreditsOpen());
    EXPECT_EQ(info->GetSelect(), 1);
    tap(middle[2].X, middle[2].Y); // About
    EXPECT_TRUE(info->IsCreditsOpen());
    EXPECT_FALSE(info->IsHelpOpen());
    EXPECT_EQ(info->GetSelect(), 2);
    tap(middle[3].X, middle[3].Y); // More games: the front end ends for the more-games page
    EXPECT_EQ(m_game->GetState(), GAMESTATE_MOREGARVO);
}

TEST_F(MenuLabelPauseTest, PauseTextsLieOnTheirRowsAndATapOnOneActsOnIt)
{
    enterRunningPlay();
    CGameMenu_InGameNew* menu = openPauseMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetState(), CGameMenu_InGameNew::IGM_HOLD);
    irr::core::position2d<int> middle[CGameMenu_InGameNew::ITEM_COUNT];
    for (int language : kLabelLanguages)
    {
        SCOPED_TRACE(language);
        LabelUseLanguage(*m_game, language);
        ASSERT_EQ(menu->GetMenuItemCount(), CGameMenu_InGameNew::ITEM_COUNT);
        for (int i = 0; i < CGameMenu_InGameNew::ITEM_COUNT; ++i)
            middle[i] = LabelExpectInside(m_View, *menu->GetMenuItem(i), menu->GetItemRect(i));
    }
    struct SCase
    {
        int Item;
        int Question;
    };
    const SCase asks[] = {{0, CGameMenu_InGameNew::QUESTION_RESTART},
                          {1, CGameMenu_InGameNew::QUESTION_ITEM1},
                          {3, CGameMenu_InGameNew::QUESTION_QUIT}};
    for (const SCase& c : asks)
    {
        tapAt(middle[c.Item].X, middle[c.Item].Y);
        EXPECT_EQ(menu->GetQuestion(), c.Question) << c.Item;
        tapAt(330, 180); // NO
        for (int i = 0; i < 6; ++i)
            frame();
        ASSERT_EQ(menu->GetQuestion(), CGameMenu_InGameNew::QUESTION_NONE);
    }
    tapAt(middle[4].X, middle[4].Y);
    EXPECT_TRUE(menu->IsHelpOpen());
    tapAt(middle[2].X, middle[2].Y); // Options closes the menu first
    EXPECT_EQ(menu->GetState(), CGameMenu_InGameNew::IGM_CLOSING);
}
