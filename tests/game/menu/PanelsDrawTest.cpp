// The front end's panels and bars drawn for real on Mesa from the demo banks: each shows its face where its own
// picture lies (no strip of another colour inside it), its rim inside the screen, and the selects' bar a shelf of
// planks rather than one flat colour; the help pages' texts keep clear of their page number; the title's buttons show
// only with their labels, and a pressed button's label reads through the click flash.
#include "tests/game/flow/PlayViewFixture.h"
#include "tests/game/menu/MenuViewFixture.h"

#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_LoadLevel.h"
#include "game/menu/CGameMenu_Main.h"
#include "game/menu/CMenuHelpPages.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CDemoMenuArt.h"
#include "tools/content/CDemoMenus.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
using content::CDemoMenuArt;
using content::CDemoMenus;

constexpr unsigned PANELS_FILL = 0xFFFF00FFu; // under everything
constexpr unsigned PANELS_RIM = 0x805020u;    // the menus' button and rim colour

bool PanelsNear(unsigned a, unsigned b)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4)
            return false;
    return true;
}

//! A layout point and the colour (0xRRGGBB) it must show, or must not show.
struct SPanelSpot
{
    int X, Y;
    unsigned Colour;
    bool Shows;
    const char* What;
};

void ExpectSpots(const CMenuScreenView& view, const std::vector<SPanelSpot>& spots)
{
    for (const SPanelSpot& s : spots)
    {
        const unsigned seen = view.at(CMenuScreenView::pixel(s.X), CMenuScreenView::pixel(s.Y));
        EXPECT_EQ(PanelsNear(seen, s.Colour & 0xFFFFFFu), s.Shows)
            << s.What << " at (" << s.X << ", " << s.Y << "): " << std::hex << seen;
    }
}

class FrontEndPanelsDrawTest : public MenuViewFixture<>
{
};

class PausePanelsDrawTest : public PlayViewFixture<>
{
};
} // namespace

TEST_F(FrontEndPanelsDrawTest, PanelsShowTheirFaceAndTheSelectsBarIsAShelf)
{
    const unsigned panel = CDemoMenus::KEY_INFO_PANEL, pages = CDemoMenus::KEY_INFO_PAGES;
    const unsigned shelf = CDemoMenus::KEY_LEVEL_FRAME, edge = CDemoMenuArt::SHELF_EDGE_COLOUR;
    struct SScreen
    {
        const char* Name;
        int Menu;
        std::function<void()> Open; //!< after entering the screen
        std::vector<SPanelSpot> Spots;
    };
    const std::vector<SScreen> screens = {
        {"help and about, help open",
         GAMEMENU_INFO,
         [this] { tap(67, 118); },
         {{10, 256, panel, true, "the entry column under the share button"},
          {67, 256, panel, true, "the entry column under the share button"},
          {125, 268, panel, true, "the entry column's foot"},
          {144, 160, pages, true, "the pages' backdrop at its left edge"},
          {144, 260, pages, true, "the pages' backdrop at its left edge"},
          {465, 250, pages, true, "the pages' backdrop at its right edge"},
          {141, 200, PANELS_RIM, true, "the backdrop's rim"}}},
        {"help and about, credits open",
         GAMEMENU_INFO,
         [this] { tap(67, 153); },
         {{144, 200, pages, true, "the credits' backdrop at its left edge"},
          {141, 200, PANELS_RIM, true, "the backdrop's rim"}}},
        {"level select",
         GAMEMENU_LOADLEVEL,
         [] {},
         {{240, 345, shelf, true, "the bar's planks"},
          {240, 323, edge, true, "the bar's light top edge"},
          {201, 345, shelf, false, "a joint between two planks"},
          {201, 345, edge, false, "a joint between two planks"}}},
    };
    enterFrontEnd();
    for (const SScreen& s : screens)
    {
        SCOPED_TRACE(s.Name);
        frontEnd()->EnterMenu(s.Menu, 0);
        frames(2);
        s.Open();
        CGameMenuBase* menu = screen();
        ASSERT_NE(menu, nullptr);
        m_View.draw(PANELS_FILL, [menu] { menu->Render(); });
        ExpectSpots(m_View, s.Spots);
    }
}

TEST_F(PausePanelsDrawTest, ThePauseMenusHelpLiesInsideTheScreenWithItsRimAllRound)
{
    enterRunningPlay();
    CGameMenu_InGameNew* menu = openPauseMenu();
    ASSERT_NE(menu, nullptr);
    tapAt(110, 220); // help
    ASSERT_TRUE(menu->IsHelpOpen());
    m_View.draw(PANELS_FILL, [menu] { menu->Render(); });
    const unsigned pages = CDemoMenus::KEY_INFO_PAGES;
    ExpectSpots(m_View, {{470, 250, pages, true, "the backdrop near its right edge"},
                         {475, 250, PANELS_RIM, true, "the backdrop's right rim"},
                         {478, 250, PANELS_RIM, false, "beyond the rim"},
                         {478, 250, pages, false, "beyond the rim"},
                         {470, 100, PANELS_RIM, true, "the right arrow's face"},
                         {478, 100, PANELS_RIM, false, "the right arrow stops short of the screen's edge"}});
}

TEST_F(FrontEndPanelsDrawTest, APressedButtonsLabelReadsThroughTheClickFlash)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_LOADLEVEL, 0);
    auto* menu = static_cast<CGameMenu_LoadLevel*>(screen());
    ASSERT_NE(menu, nullptr);
    frame();
    tap(420, 284); // Play: a first start asks for the difficulty
    frames(5);
    ASSERT_EQ(menu->GetStartState(), CGameMenu_LoadLevel::START_DIFFICULTY);
    const irr::core::rect<int> normal = menu->GetDifficultyRect(1);
    // The dark letters on the label's face, in the middle of the button (where the flash starts, 380 units right of
    // and 40 above the screen's click position (-140, 209)).
    auto letters = [&]
    {
        m_View.draw(PANELS_FILL, [menu] { menu->Render(); });
        int n = 0;
        for (int x = CMenuScreenView::pixel(226); x < CMenuScreenView::pixel(254); ++x)
            for (int y = CMenuScreenView::pixel(normal.UpperLeftCorner.Y + 4);
                 y < CMenuScreenView::pixel(normal.LowerRightCorner.Y - 4); ++y)
            {
                const unsigned p = m_View.at(x, y);
                n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 600 ? 1 : 0; // not the light face
            }
        return n;
    };
    down(normal.getCenter().X, normal.getCenter().Y);
    frame();
    const int pressed = letters();
    ASSERT_GT(pressed, 30) << "the pressed label's letters";
    up(normal.getCenter().X, normal.getCenter().Y);
    frame();
    ASSERT_TRUE(menu->IsClickRunning());
    EXPECT_GE(letters(), pressed * 95 / 100) << "letters hidden under the flash, of " << pressed;
}

TEST_F(FrontEndPanelsDrawTest, TheTitlesButtonsShowOnlyWithTheirLabels)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_MAIN, 0);
    auto* menu = static_cast<CGameMenu_Main*>(screen());
    ASSERT_NE(menu, nullptr);
    // New game's face beside its label (no game in progress: no Continue).
    auto faceShows = [&]
    {
        m_View.draw(PANELS_FILL, [menu] { menu->Render(); });
        return PanelsNear(m_View.at(CMenuScreenView::pixel(140), CMenuScreenView::pixel(131)),
                          CDemoMenus::KEY_LABEL_FACE & 0xFFFFFFu);
    };
    ASSERT_EQ(menu->GetBarState(), 1);
    EXPECT_FALSE(faceShows()) << "opening";
    for (int i = 0; i < 20 && menu->GetBarState() != 0; ++i)
        frame();
    ASSERT_EQ(menu->GetBarState(), 0);
    EXPECT_TRUE(faceShows()) << "standing";
    tap(240, 175); // Select level
    for (int i = 0; i < 20 && menu->GetBarState() != 2; ++i)
        frame();
    ASSERT_EQ(menu->GetBarState(), 2);
    EXPECT_FALSE(faceShows()) << "closing";
}

TEST_F(FrontEndPanelsDrawTest, EachHelpPagesTextKeepsClearOfItsNumberInEveryLanguage)
{
    enterFrontEnd();
    StringManager* strings = m_game->GetStringManager();
    // The layout box (inclusive) of what paint draws over the fill; empty (left > right) for nothing.
    auto drawnBox = [this](const std::function<void()>& paint)
    {
        m_View.draw(PANELS_FILL, paint);
        irr::core::rect<int> box(480, 360, -1, -1);
        for (int sx = 0; sx < CMenuScreenView::WIDTH; ++sx)
            for (int sy = 0; sy < CMenuScreenView::HEIGHT; ++sy)
                if (!PanelsNear(m_View.at(sx, sy), PANELS_FILL & 0xFFFFFFu))
                {
                    const int x = sx * 480 / CMenuScreenView::WIDTH, y = sy * 360 / CMenuScreenView::HEIGHT;
                    box.UpperLeftCorner.X = std::min(box.UpperLeftCorner.X, x);
                    box.UpperLeftCorner.Y = std::min(box.UpperLeftCorner.Y, y);
                    box.LowerRightCorner.X = std::max(box.LowerRightCorner.X, x);
                    box.LowerRightCorner.Y = std::max(box.LowerRightCorner.Y, y);
                }
        return box;
    };
    const std::pair<const char*, const CMenuHelpPages::SPlacement*> placements[] = {
        {"help and about", &CMenuHelpPages::INFO}, {"pause menu", &CMenuHelpPages::PAUSE}};
    for (int language = 0; language < 8; ++language)
    {
        strings->SetLanguage(language);
        strings->LoadString(language);
        strings->FreeAllFontRes();
        for (const auto& [name, placement] : placements)
            for (int page = 0; page < CMenuHelpPages::PAGES; ++page)
            {
                SCOPED_TRACE(::testing::Message() << name << ", language " << language << ", page " << page);
                const CMenuHelpPages::SPageText t = CMenuHelpPages::PageText(*placement, page);
                const irr::core::rect<int> text =
                    drawnBox([&] { strings->DrawPage(CMenuHelpPages::FONT, t.Id, t.At.X, t.At.Y, t.Anchor, t.Width); });
                const irr::core::rect<int> number =
                    drawnBox([&] { CMenuHelpPages::DrawNumber(*placement, strings, page); });
                ASSERT_LE(text.UpperLeftCorner.X, text.LowerRightCorner.X) << "no text";
                ASSERT_LE(number.UpperLeftCorner.X, number.LowerRightCorner.X) << "no number";
                // Clear room between them, so the number never reads as part of the text's last word.
                constexpr int ROOM = 4;
                irr::core::rect<int> room = number;
                room.UpperLeftCorner -= irr::core::position2d<int>(ROOM, ROOM);
                room.LowerRightCorner += irr::core::position2d<int>(ROOM, ROOM);
                EXPECT_FALSE(room.isRectCollided(text))
                    << "text (" << text.UpperLeftCorner.X << ", " << text.UpperLeftCorner.Y << ")-("
                    << text.LowerRightCorner.X << ", " << text.LowerRightCorner.Y << "), number ("
                    << number.UpperLeftCorner.X << ", " << number.UpperLeftCorner.Y << ")-("
                    << number.LowerRightCorner.X << ", " << number.LowerRightCorner.Y << ")";
            }
    }
}
