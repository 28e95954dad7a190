// The texts of the title menu, the help and about screen, the pause menu, both options screens with their sound
// page, the play list and the pad layout screen drawn for real on Mesa with the demo fonts, each alone over a key
// colour: in every language the pixels of each text lie inside the touch zone of the button it names, and a tap on
// the middle of the text acts on that button. The buttons' faces that hold a text lie on its zone too, each volume
// knob follows a drag that starts on it, the light of a pressed flag stays inside the flag's cell and shows all round
// the flag, and each cell's flag is that of the language a tap on it chooses. The selects' Play and difficulty texts,
// the game over's answers and the back buttons of the selects, the achievements and the help page lie on their zones
// as well; a select's scrolling name keeps its rows and shows both its ends, the achievements' texts lie on their
// panel, and the mini-game result's rows read as lines while the fonts change under the open screen.
#include "tests/game/flow/PlayViewFixture.h"
#include "tests/game/menu/MenuScreenView.h"
#include "tests/game/menu/MenuViewFixture.h"

#include "game/flow/CGameMiniGame.h"
#include "game/flow/CGameSelect.h"
#include "game/flow/CGameSplash.h"
#include "game/flow/SettingsLayout.h"
#include "game/input/CTouchPad.h"
#include "game/menu/CGameMenuItem.h"
#include "game/menu/CGameMenu_Achievement.h"
#include "game/menu/CGameMenu_Customize.h"
#include "game/menu/CGameMenu_GameOver.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_InGameOption.h"
#include "game/menu/CGameMenu_Info.h"
#include "game/menu/CGameMenu_Language.h"
#include "game/menu/CGameMenu_LoadLevel.h"
#include "game/menu/CGameMenu_Main.h"
#include "game/menu/CGameMenu_MiniGame.h"
#include "game/menu/CGameMenu_MiniGameReportResult.h"
#include "game/menu/CGameMenu_Option.h"
#include "game/menu/CGameMenu_PlayList.h"
#include "game/menu/CMenuSoundPage.h"
#include "game/sprite/StringManager.h"
#include "game/system/CDevice.h"
#include "game/system/CIrrDevice.h"
#include "tools/content/CDemoMenuArt.h"
#include "tools/content/CDemoMenus.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr unsigned kLabelKey = 0xFFFF00FFu; // magenta: no demo font draws it
// English, French, German, Korean, Japanese, Chinese: the Latin texts, the longest ones and the three Asian scripts.
const int kLabelLanguages[] = {0, 1, 2, 5, 6, 7};

//! Whether a pixel (0xRRGGBB) shows the key colour.
bool LabelIsKey(unsigned c)
{
    return std::abs(static_cast<int>(c >> 16) - 255) + static_cast<int>((c >> 8) & 0xFF) +
               std::abs(static_cast<int>(c & 0xFF) - 255) <
           40;
}

bool LabelNear(unsigned rgb, unsigned argb, int tolerance)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((argb >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

//! The game's 2D screens on a headless view, and the layout boxes of what they draw.
class CLabelView : public CMenuScreenView
{
public:
    //! The layout box (inclusive) of the pixels (x, y of the picture) inside area that the test accepts; empty (left >
    //! right) for none.
    irr::core::rect<int> boxOf(const std::function<bool(int, int)>& test,
                               const irr::core::rect<int>& area = irr::core::rect<int>(0, 0, 479, 359)) const
    {
        irr::core::rect<int> box(480, 360, -1, -1);
        eachPixel(area,
                  [&](int sx, int sy, int x, int y)
                  {
                      if (!test(sx, sy))
                          return;
                      box.UpperLeftCorner.X = std::min(box.UpperLeftCorner.X, x);
                      box.UpperLeftCorner.Y = std::min(box.UpperLeftCorner.Y, y);
                      box.LowerRightCorner.X = std::max(box.LowerRightCorner.X, x);
                      box.LowerRightCorner.Y = std::max(box.LowerRightCorner.Y, y);
                  });
        return box;
    }
    //! How many pixels of the last picture inside area (layout) lie amid the colour argb: they and the pixels two
    //! away on every side show it, so the blends along the edges of other colours do not count.
    int countOf(unsigned argb, const irr::core::rect<int>& area) const
    {
        auto shows = [&](int sx, int sy)
        { return sx >= 0 && sy >= 0 && sx < WIDTH && sy < HEIGHT && LabelNear(at(sx, sy), argb, 8); };
        int n = 0;
        eachPixel(area,
                  [&](int sx, int sy, int, int)
                  {
                      n += shows(sx, sy) && shows(sx - 2, sy) && shows(sx + 2, sy) && shows(sx, sy - 2) &&
                                   shows(sx, sy + 2)
                               ? 1
                               : 0;
                  });
        return n;
    }
    //! The layout box (inclusive) of what the item draws over the key colour; empty (left > right) for nothing.
    irr::core::rect<int> drawnBox(CGameMenuItem& item)
    {
        draw(kLabelKey, [&item] { item.Draw(); });
        return boxOf([this](int sx, int sy) { return !LabelIsKey(at(sx, sy)); });
    }
    //! The layout box of the pixels of colour argb in a picture of paint over the key colour.
    irr::core::rect<int> colourBox(const std::function<void()>& paint, unsigned argb, const irr::core::rect<int>& area)
    {
        draw(kLabelKey, paint);
        return boxOf([this, argb](int sx, int sy) { return LabelNear(at(sx, sy), argb, 4); }, area);
    }
    //! The pixels of a picture of paint over the key colour.
    std::vector<unsigned> picture(const std::function<void()>& paint)
    {
        draw(kLabelKey, paint);
        std::vector<unsigned> pixels(static_cast<size_t>(WIDTH) * HEIGHT);
        for (int sx = 0; sx < WIDTH; ++sx)
            for (int sy = 0; sy < HEIGHT; ++sy)
                pixels[static_cast<size_t>(sx) * HEIGHT + static_cast<size_t>(sy)] = at(sx, sy);
        return pixels;
    }
    //! The layout box of what a picture of paint over the key colour shows unlike an earlier picture.
    irr::core::rect<int> changedBox(const std::function<void()>& paint, const std::vector<unsigned>& before)
    {
        draw(kLabelKey, paint);
        return changedIn(before, irr::core::rect<int>(0, 0, 479, 359));
    }
    //! The layout box of what the last picture shows unlike an earlier picture inside area.
    irr::core::rect<int> changedIn(const std::vector<unsigned>& before, const irr::core::rect<int>& area) const
    {
        return boxOf(
            [this, &before](int sx, int sy)
            { return !LabelNear(at(sx, sy), before[static_cast<size_t>(sx) * HEIGHT + static_cast<size_t>(sy)], 4); },
            area);
    }

private:
    //! Runs visit(picture x, picture y, layout x, layout y) on each pixel of the picture inside area (layout).
    template <typename Visit> void eachPixel(const irr::core::rect<int>& area, Visit visit) const
    {
        for (int sx = 0; sx < WIDTH; ++sx)
            for (int sy = 0; sy < HEIGHT; ++sy)
            {
                const int x = sx * 480 / WIDTH, y = sy * 360 / HEIGHT;
                if (area.isPointInside(irr::core::position2d<int>(x, y)))
                    visit(sx, sy, x, y);
            }
    }
};

void LabelUseLanguage(CGame& game, int language)
{
    StringManager* strings = game.GetStringManager();
    strings->SetLanguage(language);
    strings->LoadString(language);
    strings->FreeAllFontRes();
}

//! Checks that something was drawn and that it lies inside the zone.
void LabelExpectBoxInside(const irr::core::rect<int>& box, const irr::core::rect<int>& zone, const std::string& what)
{
    EXPECT_LE(box.UpperLeftCorner.X, box.LowerRightCorner.X) << what << " draws nothing";
    EXPECT_TRUE(zone.isPointInside(box.UpperLeftCorner) && zone.isPointInside(box.LowerRightCorner))
        << what << " drawn over (" << box.UpperLeftCorner.X << ", " << box.UpperLeftCorner.Y << ")-("
        << box.LowerRightCorner.X << ", " << box.LowerRightCorner.Y << "), its zone (" << zone.UpperLeftCorner.X << ", "
        << zone.UpperLeftCorner.Y << ")-(" << zone.LowerRightCorner.X << ", " << zone.LowerRightCorner.Y << ")";
}

//! Checks that the item draws something and that it lies inside the zone; the middle of what it draws.
irr::core::position2d<int> LabelExpectInside(CLabelView& view, CGameMenuItem& item, const irr::core::rect<int>& zone)
{
    const irr::core::rect<int> box = view.drawnBox(item);
    LabelExpectBoxInside(box, zone, "text " + std::to_string(item.m_nStringID));
    return box.getCenter();
}

//! A text of a screen, the touch zone it names and the two font slots the screen draws it in (plain, then lit or
//! pressed).
struct SLabelCase
{
    CGameMenuItem* item;
    irr::core::rect<int> zone;
    int fonts[2];
};

//! Checks each text in every language and in both its slots; the middles of the texts (the last language, plain).
std::vector<irr::core::position2d<int>> LabelMiddles(CGame& game, CLabelView& view,
                                                     const std::vector<SLabelCase>& labels)
{
    std::vector<irr::core::position2d<int>> middle(labels.size());
    for (int language : kLabelLanguages)
    {
        SCOPED_TRACE(language);
        LabelUseLanguage(game, language);
        for (size_t i = 0; i < labels.size(); ++i)
        {
            if (!labels[i].item)
            {
                ADD_FAILURE() << "text " << i << " has no item";
                continue;
            }
            for (int slot = 1; slot >= 0; --slot)
            {
                labels[i].item->m_nFont = labels[i].fonts[slot];
                middle[i] = LabelExpectInside(view, *labels[i].item, labels[i].zone);
            }
        }
    }
    return middle;
}

//! Screen pixels of a layout position (the queue scales by 480 / 1024 here).
int LabelPx(int layout)
{
    return (layout * 1024 + 479) / 480;
}

int s_labelFinger = 0;

//! The open sound page of an options screen that render draws and frame runs a game frame of: the OK text lies on
//! the OK rectangle and on the OK face, each knob as drawn follows a drag that starts on it, and a tap on the OK text
//! closes the page.
void LabelCheckSoundPage(CGame& game, CLabelView& view, CMenuSoundPage& page, const std::function<void()>& render,
                         const std::function<void()>& frame)
{
    ASSERT_TRUE(page.IsOpen());
    const irr::core::rect<int>& ok = CMenuSoundPage::GetOkRect();
    const irr::core::position2d<int> okMiddle = LabelMiddles(game, view, {{&page.GetOkLabel(), ok, {7, 8}}})[0];
    // The OK face lies on the OK rectangle round the text.
    const irr::core::rect<int> face =
        view.colourBox(render, content::CDemoMenus::KEY_LABEL_FACE, irr::core::rect<int>(0, 0, 479, 359));
    EXPECT_TRUE(ok.isPointInside(face.getCenter()) && face.isPointInside(okMiddle))
        << "the OK face drawn over (" << face.UpperLeftCorner.X << ", " << face.UpperLeftCorner.Y << ")-("
        << face.LowerRightCorner.X << ", " << face.LowerRightCorner.Y << ")";
    CMouseEventManager* events = game.GetMouseEventManager();
    for (int slider = 0; slider < CMenuSoundPage::SLIDER_COUNT; ++slider)
    {
        SCOPED_TRACE(slider);
        // A knob lies between the top of its grab strip and the top of the next one.
        const int top = page.GetStrip(slider).UpperLeftCorner.Y;
        const int bottom =
            slider + 1 < CMenuSoundPage::SLIDER_COUNT ? page.GetStrip(slider + 1).UpperLeftCorner.Y - 1 : 359;
        const irr::core::rect<int> knob =
            view.colourBox(render, content::CDemoMenus::KEY_VOLUME_KNOB, irr::core::rect<int>(0, top, 479, bottom));
        ASSERT_LE(knob.UpperLeftCorner.X, knob.LowerRightCorner.X) << "no knob drawn";
        const irr::core::position2d<int> at = knob.getCenter();
        const int before = page.GetValue(slider);
        events->PadTouchEvent(LabelPx(at.X), LabelPx(at.Y), &s_labelFinger);
        frame();
        events->PadMoveEvent(LabelPx(at.X - 40), LabelPx(at.Y), &s_labelFinger);
        frame();
        events->PadUntouchEvent(LabelPx(at.X - 40), LabelPx(at.Y), &s_labelFinger);
        frame();
        EXPECT_NEAR(page.GetValue(slider), before - 40, 1);
    }
    events->PadTouchEvent(LabelPx(okMiddle.X), LabelPx(okMiddle.Y), &s_labelFinger);
    frame();
    events->PadUntouchEvent(LabelPx(okMiddle.X), LabelPx(okMiddle.Y), &s_labelFinger);
    frame();
    EXPECT_FALSE(page.IsOpen());
}

//! Each flag of a language page lights under a finger held on its cell's middle, the light inside that cell (what
//! the press adds to the page that render draws) and showing all round its own middle, on the flag's four sides;
//! the finger then leaves by a place outside every cell.
void LabelCheckHighlights(CGame& game, CLabelView& view, const std::vector<irr::core::rect<int>>& cells,
                          const std::function<void()>& render, const std::function<void()>& frame)
{
    CMouseEventManager* events = game.GetMouseEventManager();
    const int away[2] = {LabelPx(440), LabelPx(340)};
    for (size_t c = 0; c < cells.size(); ++c)
    {
        const std::vector<unsigned> before = view.picture(render);
        const irr::core::position2d<int> at = cells[c].getCenter();
        events->PadTouchEvent(LabelPx(at.X), LabelPx(at.Y), &s_labelFinger);
        frame();
        const std::string light = "the light of cell " + std::to_string(c);
        const irr::core::rect<int> box = view.changedBox(render, before);
        LabelExpectBoxInside(box, cells[c], light);
        const irr::core::position2d<int> m = box.getCenter();
        using Rect = irr::core::rect<int>;
        const Rect sides[4] = {Rect(box.UpperLeftCorner.X, m.Y - 2, m.X - 1, m.Y + 2),
                               Rect(m.X + 1, m.Y - 2, box.LowerRightCorner.X, m.Y + 2),
                               Rect(m.X - 2, box.UpperLeftCorner.Y, m.X + 2, m.Y - 1),
                               Rect(m.X - 2, m.Y + 1, m.X + 2, box.LowerRightCorner.Y)};
        const char* const sideNames[4] = {"left", "right", "top", "bottom"};
        for (int side = 0; side < 4; ++side)
        {
            const Rect seen = view.changedIn(before, sides[side]);
            EXPECT_LE(seen.UpperLeftCorner.X, seen.LowerRightCorner.X) << light << " hidden on its " << sideNames[side];
        }
        events->PadMoveEvent(away[0], away[1], &s_labelFinger);
        frame();
        events->PadUntouchEvent(away[0], away[1], &s_labelFinger);
        frame();
    }
}

//! Each flag of a language page pictures the language that a tap on its cell chooses: inside cell c the page as
//! render draws it shows the field and the mark of exactly one language's flag, language chosen(c).
void LabelCheckFlags(CLabelView& view, const std::vector<irr::core::rect<int>>& cells,
                     const std::function<void()>& render, const std::function<int(int)>& chosen)
{
    view.draw(kLabelKey, render);
    std::vector<std::vector<int>> shown(cells.size());
    for (size_t c = 0; c < cells.size(); ++c)
        for (int language = 0; language < 8; ++language)
        {
            const content::CDemoMenuArt::SFlagColours flag = content::CDemoMenuArt::flagColours(language);
            if (view.countOf(flag.Field, cells[c]) > 10 && view.countOf(flag.Mark, cells[c]) > 10)
                shown[c].push_back(language);
        }
    for (size_t c = 0; c < cells.size(); ++c)
    {
        const int language = chosen(static_cast<int>(c));
        EXPECT_EQ(shown[c], std::vector<int>{language}) << "the flags in cell " << c << ", which chooses " << language;
    }
}

//! An options screen's tab texts (tab t's is item t) and the first choices' texts (the items after the tabs) in
//! every language on their zones; then a tap on each text: Controls and the choices, Language with the light of each
//! of its cells, Sound with its page. The middles of the texts.
template <typename Options>
std::vector<irr::core::position2d<int>> LabelCheckOptions(CGame& game, CLabelView& view, Options& options, int choices,
                                                          const std::vector<irr::core::rect<int>>& cells,
                                                          const std::function<void(int, int)>& tap,
                                                          const std::function<void()>& frame)
{
    std::vector<SLabelCase> labels;
    for (int t = 0; t < Options::TAB_COUNT; ++t)
        labels.push_back({options.GetMenuItem(t), options.GetTabRect(t), {4, 2}});
    for (int c = 0; c < choices; ++c)
        labels.push_back({options.GetMenuItem(Options::ITEM_CHOICE + c), options.GetChoiceRect(c), {4, 2}});
    const std::vector<irr::core::position2d<int>> middle = LabelMiddles(game, view, labels);
    tap(middle[Options::TAB_CONTROLS].X, middle[Options::TAB_CONTROLS].Y);
    EXPECT_EQ(options.GetTab(), Options::TAB_CONTROLS);
    for (int c = 1; c >= 0; --c) // the direction pad, then the stick
    {
        tap(middle[Options::ITEM_CHOICE + c].X, middle[Options::ITEM_CHOICE + c].Y);
        EXPECT_EQ(options.GetControlsChoice(), c);
    }
    tap(middle[Options::TAB_LANGUAGE].X, middle[Options::TAB_LANGUAGE].Y);
    EXPECT_EQ(options.GetTab(), Options::TAB_LANGUAGE);
    const auto render = [&options] { options.Render(); };
    LabelCheckHighlights(game, view, cells, render, frame);
    LabelCheckFlags(view, cells, render,
                    [&](int c)
                    {
                        tap(cells[c].getCenter().X, cells[c].getCenter().Y);
                        return game.GetStringManager()->GetLanguage();
                    });
    tap(middle[Options::TAB_SOUND].X, middle[Options::TAB_SOUND].Y);
    LabelCheckSoundPage(game, view, options.GetSoundPage(), render, frame);
    return middle;
}

class MenuLabelFrontEndTest : public MenuViewFixture<CLabelView>
{
};

class MenuLabelPauseTest : public PlayViewFixture<CLabelView>
{
protected:
    //! A started game in the mini-game session of a kind (1 archery, 2 basketball, 3 dancing), loaded.
    CGameMiniGame* enterMiniGame(int kind)
    {
        startGame();
        finishLoading();
        m_game->EnterState(GAMESTATE_MINIGAME, kind, 0);
        finishLoading();
        return static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
    }
    //! The play session's open screen, or null when another one is open.
    template <typename Screen> Screen* gameMenu(int type)
    {
        return play()->GetGameMenu() == type ? static_cast<Screen*>(play()->GetGameMenuScreen()) : nullptr;
    }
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
        {
            const irr::core::rect<int> zone = title->GetButtonRect(buttons[i]);
            middle[i] = LabelExpectInside(m_View, *title->GetMenuItem(i), zone);
            // Its middle on the zone's, within the text's rounding to whole layout units.
            EXPECT_NEAR(middle[i].X, zone.getCenter().X, 2) << "text " << title->GetMenuItem(i)->m_nStringID;
        }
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

TEST_F(MenuLabelFrontEndTest, OptionsTextsAndLightsLieOnTheirZonesAndATapOnOneActsOnIt)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_OPTION, 0);
    auto* options = static_cast<CGameMenu_Option*>(screen());
    ASSERT_NE(options, nullptr);
    frame();
    std::vector<irr::core::rect<int>> slots;
    for (int k = 0; k < CGameMenu_Option::SLOT_COUNT; ++k)
        slots.push_back(options->GetSlotRect(k));
    const std::vector<irr::core::position2d<int>> middle = LabelCheckOptions(
        *m_game, m_View, *options, 2, slots, [this](int x, int y) { tap(x, y); }, [this] { frame(); });
    tap(middle[CGameMenu_Option::TAB_MINIGAMES].X, middle[CGameMenu_Option::TAB_MINIGAMES].Y);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MINIGAME);
}

TEST_F(MenuLabelPauseTest, InGameOptionsTextsAndLightsLieOnTheirZonesAndATapOnOneActsOnIt)
{
    enterRunningPlay();
    ASSERT_NE(openPauseMenu(), nullptr);
    tapAt(100, 150); // the pause menu's Options
    for (int i = 0; i < 30 && !gameMenu<CGameMenu_InGameOption>(GAMEMENU_INGAME_OPTION); ++i)
        frame();
    using Options = CGameMenu_InGameOption;
    auto* options = gameMenu<Options>(GAMEMENU_INGAME_OPTION);
    ASSERT_NE(options, nullptr);
    for (int i = 0; i < 30 && options->GetState() != Options::IGM_HOLD; ++i)
        frame();
    std::vector<irr::core::rect<int>> cells;
    for (int c = 0; c < Options::CELL_COUNT; ++c)
        cells.push_back(options->GetCellRect(c));
    const std::vector<irr::core::position2d<int>> middle = LabelCheckOptions(
        *m_game, m_View, *options, Options::CHOICE_COUNT, cells, [this](int x, int y) { tapAt(x, y); },
        [this] { frame(); });
    tapAt(middle[Options::TAB_CONTROLS].X, middle[Options::TAB_CONTROLS].Y);
    const irr::core::position2d<int>& customize = middle[Options::TAB_COUNT + Options::CHOICE_CUSTOMIZE];
    tapAt(customize.X, customize.Y);
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_CUSTOMIZE);
}

TEST_F(MenuLabelPauseTest, MiniGameOptionsTextsLieOnTheirTabsAndATapOnOneOpensIt)
{
    CGameMiniGame* session = enterMiniGame(2);
    ASSERT_NE(session, nullptr);
    using Options = CGameMenu_InGameOption;
    Options options(session);
    options.Initialize();
    CMouseEventManager* events = m_game->GetMouseEventManager();
    // The mini-game session draws the screen; this test stands in for it.
    auto render = [&]
    {
        m_View.draw(kLabelKey, [&options] { options.Render(); });
        events->Clear();
    };
    for (int i = 0; i < 30 && options.GetState() != Options::IGM_HOLD; ++i)
        render();
    ASSERT_EQ(options.GetState(), Options::IGM_HOLD);
    const int tabs[2] = {Options::TAB_SOUND, Options::TAB_LANGUAGE};
    std::vector<SLabelCase> labels;
    for (int t : tabs)
        labels.push_back({options.GetMenuItem(t), options.GetTabRect(t), {4, 2}});
    const std::vector<irr::core::position2d<int>> middle = LabelMiddles(*m_game, m_View, labels);
    auto tapMenu = [&](const irr::core::position2d<int>& at)
    {
        events->PadTouchEvent(px(at.X), px(at.Y), kFinger);
        render();
        events->PadUntouchEvent(px(at.X), px(at.Y), kFinger);
        render();
    };
    tapMenu(middle[1]);
    EXPECT_EQ(options.GetTab(), Options::TAB_LANGUAGE);
    tapMenu(middle[0]);
    EXPECT_TRUE(options.GetSoundPage().IsOpen());
}

TEST_F(MenuLabelPauseTest, PlayListTextsLieOnTheirCategoriesAndATapOnOneChoosesIt)
{
    enterRunningPlay();
    play()->EnterGameMenu(GAMEMENU_PLAYLIST, 0);
    play()->Pause();
    auto* menu = gameMenu<CGameMenu_PlayList>(GAMEMENU_PLAYLIST);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 30 && menu->IsOpening(); ++i)
        frame();
    std::vector<SLabelCase> labels;
    for (int k = 0; k < CGameMenu_PlayList::CATEGORY_COUNT; ++k)
        labels.push_back({menu->GetMenuItem(k), menu->GetCategoryRect(k), {4, 2}});
    const std::vector<irr::core::position2d<int>> middle = LabelMiddles(*m_game, m_View, labels);
    for (int k = CGameMenu_PlayList::CATEGORY_COUNT - 1; k >= 0; --k)
    {
        tapAt(middle[k].X, middle[k].Y);
        EXPECT_EQ(menu->GetSelect(), k);
    }
}

TEST_F(MenuLabelPauseTest, PadLayoutTextsAndFacesLieOnTheirButtonsAndATapOnOneActsOnIt)
{
    enterRunningPlay();
    m_game->SetSettingInt(SETTING_BUTTON_OFFSETS + 8, -100);
    play()->Pause();
    play()->EnterGameMenu(GAMEMENU_CUSTOMIZE, 0);
    using PadLayout = CGameMenu_Customize;
    auto* menu = gameMenu<PadLayout>(GAMEMENU_CUSTOMIZE);
    ASSERT_NE(menu, nullptr);
    const irr::core::rect<int> buttons[2] = {menu->GetResetRect(), menu->GetBackRect()};
    const std::vector<irr::core::position2d<int>> middle =
        LabelMiddles(*m_game, m_View,
                     {{menu->GetMenuItem(PadLayout::ITEM_RESET), buttons[0], {7, 8}},
                      {menu->GetMenuItem(PadLayout::ITEM_BACK), buttons[1], {7, 8}}});
    // The faces: reset's in the left half of the top, back's in the right half.
    const irr::core::rect<int> halves[2] = {irr::core::rect<int>(0, 0, 234, 100),
                                            irr::core::rect<int>(235, 0, 479, 100)};
    for (int b = 0; b < 2; ++b)
        LabelExpectBoxInside(
            m_View.colourBox([menu] { menu->Render(); }, content::CDemoMenus::KEY_LABEL_FACE, halves[b]), buttons[b],
            b == 0 ? "the reset face" : "the back face");
    tapAt(middle[0].X, middle[0].Y);
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_BUTTON2).offsetX, 0);
    tapAt(middle[1].X, middle[1].Y);
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_OPTION);
}

TEST_F(MenuLabelPauseTest, FirstStartLanguageChoiceLightsTheFlagUnderTheFinger)
{
    platform::setSystemClock(&m_clock);
    startGame();
    m_game->GetDevice()->SetLanguage("sv"); // a language the game does not carry
    auto* splash = static_cast<CGameSplash*>(m_game->GetSession(GAMESTATE_SPLASH));
    ASSERT_NE(splash, nullptr);
    for (int i = 0; i < 400 && splash->GetPhase() != CGameSplash::PHASE_LANGUAGE; ++i)
        frame();
    auto* choice = static_cast<CGameMenu_Language*>(splash->GetLanguageMenu());
    ASSERT_NE(choice, nullptr);
    std::vector<irr::core::rect<int>> cells;
    for (int c = 0; c < 8; ++c)
        cells.push_back(choice->GetCellRect(c));
    LabelCheckHighlights(
        *m_game, m_View, cells, [choice] { choice->Render(); }, [this] { frame(); });
    EXPECT_EQ(splash->GetLanguageMenu(), choice) << "no language was chosen";
    // A tap ends the screen; CGameMenu_LanguageTest taps each cell and finds that cell c chooses language c.
    LabelCheckFlags(
        m_View, cells, [choice] { choice->Render(); }, [](int c) { return c; });
}

namespace
{
//! Where the selects' Play button lies: the bottom right corner above the bar.
const irr::core::rect<int> kLabelPlayCorner(350, 230, 479, 320);

//! A button's face: the colour it is drawn in, where to look for it and the touch zone it lies in.
struct SFaceCase
{
    unsigned colour;
    irr::core::rect<int> area;
    irr::core::rect<int> zone;
    const char* what;
};

//! Checks that each face as render draws it lies inside its zone; the middles of the faces.
std::vector<irr::core::position2d<int>> LabelFaces(CLabelView& view, const std::function<void()>& render,
                                                   const std::vector<SFaceCase>& faces)
{
    std::vector<irr::core::position2d<int>> middle;
    for (const SFaceCase& face : faces)
    {
        const irr::core::rect<int> box = view.colourBox(render, face.colour, face.area);
        LabelExpectBoxInside(box, face.zone, face.what);
        middle.push_back(box.getCenter());
    }
    return middle;
}

//! Checks that each text's middle (as LabelMiddles found it) lies on the middle of its zone.
void LabelExpectOnMiddles(const std::vector<SLabelCase>& labels, const std::vector<irr::core::position2d<int>>& middle)
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const irr::core::position2d<int> centre = labels[i].zone.getCenter();
        EXPECT_LE(std::abs(middle[i].X - centre.X), 3) << "text " << labels[i].item->m_nStringID;
        EXPECT_LE(std::abs(middle[i].Y - centre.Y), 3) << "text " << labels[i].item->m_nStringID;
    }
}

//! The layout box of what the last picture shows inside area other than the key colour.
irr::core::rect<int> LabelShownBox(const CLabelView& view,
                                   const irr::core::rect<int>& area = irr::core::rect<int>(0, 0, 479, 359))
{
    return view.boxOf([&view](int sx, int sy) { return !LabelIsKey(view.at(sx, sy)); }, area);
}

//! The layout box of what paint draws over the key colour.
irr::core::rect<int> LabelDrawnBox(CLabelView& view, const std::function<void()>& paint)
{
    view.draw(kLabelKey, paint);
    return LabelShownBox(view);
}

//! A select screen's name (string id) as RenderName draws it, against the name drawn whole at the same place: a
//! name that fits lies in the box (30 to 340); one that scrolls has all its rows at either end of its scroll, its
//! columns in the box, and at the scroll's minimum its end shows, at the maximum its start.
template <typename Screen> void LabelCheckScrollingName(CGame& game, CLabelView& view, Screen& menu, int id)
{
    if (!menu.IsNameScrolling())
    {
        const irr::core::rect<int> shown = LabelDrawnBox(view, [&menu] { menu.RenderName(); });
        LabelExpectBoxInside(shown, irr::core::rect<int>(30, 0, 340, 359), "the name");
        return;
    }
    for (const int end : {menu.GetNameScrollMin(), menu.GetNameScrollMax()})
    {
        SCOPED_TRACE(end);
        for (int i = 0; i < 1000 && menu.GetNameScrollPos() != end; ++i)
            menu.StepNameScroll();
        ASSERT_EQ(menu.GetNameScrollPos(), end);
        const irr::core::rect<int> whole =
            LabelDrawnBox(view, [&game, id, end] { game.GetStringManager()->DrawString(1, id, 190 + end, 79, 1); });
        const irr::core::rect<int> shown = LabelDrawnBox(view, [&menu] { menu.RenderName(); });
        ASSERT_LE(shown.UpperLeftCorner.X, shown.LowerRightCorner.X) << "no name drawn";
        EXPECT_EQ(shown.UpperLeftCorner.Y, whole.UpperLeftCorner.Y);
        EXPECT_EQ(shown.LowerRightCorner.Y, whole.LowerRightCorner.Y);
        EXPECT_GE(shown.UpperLeftCorner.X, 30);
        EXPECT_LE(shown.LowerRightCorner.X, 340);
        if (end == menu.GetNameScrollMin())
            EXPECT_EQ(shown.LowerRightCorner.X, whole.LowerRightCorner.X) << "the name's end";
        else
            EXPECT_EQ(shown.UpperLeftCorner.X, whole.UpperLeftCorner.X) << "the name's start";
    }
}

//! The runs of layout columns within rows top..bottom of the last picture that show something other than the key
//! colour, split where at least gap columns show nothing: (first, last) of each, left to right.
std::vector<std::pair<int, int>> LabelRuns(const CLabelView& view, int top, int bottom, int gap)
{
    std::vector<bool> drawn(480, false);
    for (int sx = 0; sx < CLabelView::WIDTH; ++sx)
        for (int sy = CMenuScreenView::pixel(top); sy <= CMenuScreenView::pixel(bottom); ++sy)
            if (!LabelIsKey(view.at(sx, sy)))
                drawn[static_cast<size_t>(sx * 480 / CLabelView::WIDTH)] = true;
    std::vector<std::pair<int, int>> runs;
    int empty = gap;
    for (int x = 0; x < 480; ++x)
    {
        if (!drawn[static_cast<size_t>(x)])
        {
            ++empty;
            continue;
        }
        if (empty >= gap)
            runs.push_back({x, x});
        runs.back().second = x;
        empty = 0;
    }
    return runs;
}
} // namespace

TEST_F(MenuLabelFrontEndTest, MiniGameSelectsPlayTextLiesOnItsButtonAndATapOnItStartsTheGame)
{
    enterFrontEnd();
    m_game->SetSettingInt(SETTING_MINIGAME_LEVEL, 3);
    frontEnd()->EnterMenu(GAMEMENU_MINIGAME, 0);
    auto* menu = static_cast<CGameMenu_MiniGame*>(screen());
    ASSERT_NE(menu, nullptr);
    frame();
    // Its Play face is the level select's.
    const std::vector<SLabelCase> labels = {{menu->GetPlayLabel(), menu->GetPlayRect(), {7, 8}}};
    const std::vector<irr::core::position2d<int>> middle = LabelMiddles(*m_game, m_View, labels);
    LabelExpectOnMiddles(labels, middle);
    tap(middle[0].X, middle[0].Y);
    ASSERT_EQ(m_game->GetState(), GAMESTATE_MINIGAME);
    EXPECT_EQ(static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME))->GetType(), 2); // basketball
}

TEST_F(MenuLabelFrontEndTest, LevelSelectsPlayAndDifficultyTextsLieOnTheirButtonsAndATapOnOneActsOnIt)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_LOADLEVEL, 0);
    auto* menu = static_cast<CGameMenu_LoadLevel*>(screen());
    ASSERT_NE(menu, nullptr);
    frame();
    std::vector<SLabelCase> labels = {{menu->GetPlayLabel(), menu->GetPlayRect(), {7, 8}}};
    std::vector<SFaceCase> faces;
    for (int i = 0; i < 3; ++i)
    {
        labels.push_back({&menu->GetDifficultyBox().GetLabel(i), menu->GetDifficultyRect(i), {7, 8}});
        // Each face looked for from halfway to the one before it to halfway to the one after it.
        faces.push_back({content::CDemoMenus::KEY_LABEL_FACE,
                         irr::core::rect<int>(i == 0 ? 0 : 35 + 140 * i, 130, i == 2 ? 479 : 174 + 140 * i, 230),
                         menu->GetDifficultyRect(i), "a difficulty's face"});
    }
    const std::vector<irr::core::position2d<int>> middle = LabelMiddles(*m_game, m_View, labels);
    LabelExpectOnMiddles(labels, middle);
    auto render = [menu] { menu->Render(); };
    LabelFaces(m_View, render,
               {{content::CDemoMenus::KEY_LABEL_FACE, kLabelPlayCorner, menu->GetPlayRect(), "the Play face"}});
    // On a first start Play asks for the difficulty.
    tap(middle[0].X, middle[0].Y);
    frames(5);
    ASSERT_EQ(menu->GetStartState(), CGameMenu_LoadLevel::START_DIFFICULTY);
    LabelFaces(m_View, render, faces);
    tap(middle[3].X, middle[3].Y);
    frames(10);
    EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_DIFFICULTY), 2); // Hard
}

TEST_F(MenuLabelFrontEndTest, SelectsScrollingNamesKeepTheirRowsAndShowBothEnds)
{
    enterFrontEnd();
    m_game->SetCheatFlag(1);
    // Level 8's long name.
    frontEnd()->EnterMenu(GAMEMENU_LOADLEVEL, 0);
    auto* levels = static_cast<CGameMenu_LoadLevel*>(screen());
    ASSERT_NE(levels, nullptr);
    for (int i = 0; i < 7; ++i)
    {
        levels->MoveSlide_Right();
        frames(6);
    }
    ASSERT_EQ(levels->GetSelect(), 7);
    for (int language : kLabelLanguages)
    {
        SCOPED_TRACE(language);
        LabelUseLanguage(*m_game, language);
        // Measured in the language as its slide comes back.
        levels->MoveSlide_Left();
        frames(6);
        levels->MoveSlide_Right();
        frames(6);
        LabelCheckScrollingName(*m_game, m_View, *levels, 1042 + 7);
    }
    // A mini-game's name made to scroll.
    frontEnd()->EnterMenu(GAMEMENU_MINIGAME, 0);
    auto* games = static_cast<CGameMenu_MiniGame*>(screen());
    ASSERT_NE(games, nullptr);
    for (int language : kLabelLanguages)
    {
        SCOPED_TRACE(language);
        LabelUseLanguage(*m_game, language);
        games->SetNameWidth(400);
        LabelCheckScrollingName(*m_game, m_View, *games, 1086);
    }
}

TEST_F(MenuLabelFrontEndTest, BackButtonsLieOnTheirRectanglesAndATapOnOneGoesBack)
{
    struct SCase
    {
        int menu;
        int back;
    };
    const SCase cases[] = {{GAMEMENU_LOADLEVEL, GAMEMENU_MAIN},
                           {GAMEMENU_MINIGAME, GAMEMENU_OPTION},
                           {GAMEMENU_ACHIEVEMENT, GAMEMENU_INFO},
                           {GAMEMENU_INFO, GAMEMENU_MAIN}};
    enterFrontEnd();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.menu);
        frontEnd()->EnterMenu(c.menu, 0);
        CGameMenuBase* menu = screen();
        ASSERT_NE(menu, nullptr);
        frame();
        irr::core::rect<int> zone;
        if (c.menu == GAMEMENU_LOADLEVEL)
            zone = static_cast<CGameMenu_LoadLevel*>(menu)->GetBackRect();
        else if (c.menu == GAMEMENU_MINIGAME)
            zone = static_cast<CGameMenu_MiniGame*>(menu)->GetBackRect();
        else if (c.menu == GAMEMENU_ACHIEVEMENT)
            zone = static_cast<CGameMenu_Achievement*>(menu)->GetBackRect();
        else
            zone = static_cast<CGameMenu_Info*>(menu)->GetBackRect();
        // The button's face is what a finger held on it changes: up and pressed, it lies on its rectangle.
        auto render = [menu] { menu->Render(); };
        const std::vector<unsigned> up = m_View.picture(render);
        const irr::core::position2d<int> held = zone.getCenter();
        down(held.X, held.Y);
        frame();
        const irr::core::rect<int> face = m_View.changedBox(render, up);
        LabelExpectBoxInside(face, zone, "the back face");
        const irr::core::position2d<int> at = face.getCenter();
        move(at.X, at.Y);
        frame();
        this->up(at.X, at.Y);
        for (int i = 0; i < 30 && frontEnd()->GetMenu() == c.menu; ++i)
            frame();
        EXPECT_EQ(frontEnd()->GetMenu(), c.back);
    }
}

TEST_F(MenuLabelFrontEndTest, AchievementsArrowsLieOnTheirRectanglesAndItsTextsOnItsPanel)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_ACHIEVEMENT, 0);
    auto* menu = static_cast<CGameMenu_Achievement*>(screen());
    ASSERT_NE(menu, nullptr);
    frame();
    constexpr unsigned kButton = 0xFF805020u;
    auto render = [menu] { menu->Render(); };
    // The arrows inside the panel's rim, each on its half.
    const std::vector<irr::core::position2d<int>> arrow =
        LabelFaces(m_View, render,
                   {{kButton, irr::core::rect<int>(100, 60, 285, 300), menu->GetLeftRect(), "the left arrow"},
                    {kButton, irr::core::rect<int>(290, 60, 470, 300), menu->GetRightRect(), "the right arrow"}});
    const irr::core::rect<int> panel =
        m_View.colourBox(render, content::CDemoMenus::KEY_ACHIEVEMENT_FRAME, irr::core::rect<int>(0, 0, 479, 359));
    for (int language : kLabelLanguages)
    {
        SCOPED_TRACE(language);
        LabelUseLanguage(*m_game, language);
        for (int index = 0; index < CGameMenu_Achievement::COUNT; ++index)
        {
            SCOPED_TRACE(index);
            LabelExpectBoxInside(LabelDrawnBox(m_View, [menu] { menu->RenderText(); }), panel, "the texts");
            tap(arrow[1].X, arrow[1].Y);
        }
    }
    EXPECT_EQ(menu->GetIndex(), 0); // round the list, once a language
    tap(arrow[0].X, arrow[0].Y);
    EXPECT_EQ(menu->GetIndex(), CGameMenu_Achievement::COUNT - 1);
}

TEST_F(MenuLabelPauseTest, GameOverAnswersLieOnTheirButtonsAndATapOnOneAnswers)
{
    enterRunningPlay();
    play()->Pause();
    play()->EnterGameMenu(GAMEMENU_GAMEOVER, 0);
    auto* menu = gameMenu<CGameMenu_GameOver>(GAMEMENU_GAMEOVER);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 200 && menu->GetState() != CGameMenu_GameOver::STATE_QUESTION; ++i)
        frame();
    ASSERT_EQ(menu->GetState(), CGameMenu_GameOver::STATE_QUESTION);
    const std::vector<SLabelCase> labels = {
        {menu->GetMenuItem(CGameMenu_GameOver::ITEM_YES), menu->GetYesRect(), {7, 8}},
        {menu->GetMenuItem(CGameMenu_GameOver::ITEM_NO), menu->GetNoRect(), {7, 8}}};
    const std::vector<irr::core::position2d<int>> middle = LabelMiddles(*m_game, m_View, labels);
    LabelExpectOnMiddles(labels, middle);
    // The screen updates as it draws: a picture of it is a frame of it.
    LabelFaces(m_View, [menu] { menu->Render(); },
               {{content::CDemoMenus::KEY_LABEL_FACE, irr::core::rect<int>(0, 130, 239, 250), menu->GetYesRect(),
                 "the YES face"},
                {content::CDemoMenus::KEY_LABEL_FACE, irr::core::rect<int>(240, 130, 479, 250), menu->GetNoRect(),
                 "the NO face"}});
    tapAt(middle[0].X, middle[0].Y);
    EXPECT_FALSE(play()->HasGameMenu()) << "YES continues the level";
}

TEST_F(MenuLabelPauseTest, MiniGameResultRowsReadAsLinesInEveryLanguage)
{
    // Archery, basketball, dancing: the games with a slide, each with its icon.
    for (int type : {1, 2, 3})
    {
        SCOPED_TRACE(type);
        CGameMiniGame* session = enterMiniGame(type);
        ASSERT_NE(session, nullptr);
        session->SetReprotInfo(2, 7, 45);
        {
            CGameMenu_MiniGameReportResult menu(session);
            menu.Initialize();
            auto render = [this, &menu]
            {
                m_View.draw(kLabelKey, [&menu] { menu.Render(); });
                m_game->GetMouseEventManager()->Clear();
            };
            for (int i = 0; i < 30 && menu.GetPhase() != 2; ++i)
                render();
            // Taps finish the level's count and the score's.
            for (int i = 0; i < 4 && !menu.IsStepDone(2); ++i)
            {
                m_game->GetMouseEventManager()->PadTouchEvent(px(240), px(180), kFinger);
                render();
                m_game->GetMouseEventManager()->PadUntouchEvent(px(240), px(180), kFinger);
                render();
            }
            ASSERT_TRUE(menu.IsStepDone(2));
            // The screen stays open while the fonts change: releasing them drops the numbers' bank, a font's too.
            for (int language : kLabelLanguages)
            {
                SCOPED_TRACE(language);
                LabelUseLanguage(*m_game, language);
                render();
                m_View.draw(kLabelKey, [&menu] { menu.RenderRetValue(); });
                // The level's row above the score's; in each, its name left of the values' column and its value
                // right of it, their middles on one line.
                const int bands[2][2] = {{110, 160}, {165, 215}};
                int above = -1;
                for (int row = 0; row < 2; ++row)
                {
                    SCOPED_TRACE(row);
                    const irr::core::rect<int> name =
                        LabelShownBox(m_View, irr::core::rect<int>(184, bands[row][0], 309, bands[row][1]));
                    const irr::core::rect<int> value =
                        LabelShownBox(m_View, irr::core::rect<int>(310, bands[row][0], 476, bands[row][1]));
                    ASSERT_LE(name.UpperLeftCorner.X, name.LowerRightCorner.X) << "no name";
                    ASSERT_LE(value.UpperLeftCorner.X, value.LowerRightCorner.X) << "no value";
                    EXPECT_LE(std::abs(name.getCenter().Y - value.getCenter().Y), 3);
                    EXPECT_GT(std::min(name.UpperLeftCorner.Y, value.UpperLeftCorner.Y), above);
                    above = std::max(name.LowerRightCorner.Y, value.LowerRightCorner.Y);
                }
                // Left of the values, the score's row holds the game's icon on the panel, then apart from it the
                // name.
                std::vector<std::pair<int, int>> runs = LabelRuns(m_View, bands[1][0], bands[1][1], 4);
                runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r.first >= 310; }),
                           runs.end());
                ASSERT_EQ(runs.size(), 2u) << "the icon and the name";
                EXPECT_GE(runs[0].first, 184);
            }
        } // the screen goes before its game
        stopGame();
    }
}
