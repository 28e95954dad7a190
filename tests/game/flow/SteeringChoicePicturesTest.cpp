// The steering control a player chooses by touch in the options, drawn for real on Mesa with the demo content: the lit
// choice names it, the options' picture shows it and the pad of play draws it, in the front end's options (then stage
// 0 reached by touch) and in the pause menu's alike; the help pages picture the direction pad's cross and the stick
// beside the words that say how each steers. Each picture is judged by its shape.
#include "tests/game/flow/PlayViewFixture.h"

#include "game/flow/CGameSelect.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"
#include "game/menu/CGameMenuItem.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_InGameOption.h"
#include "game/menu/CGameMenu_LoadLevel.h"
#include "game/menu/CGameMenu_Main.h"
#include "game/menu/CGameMenu_Option.h"
#include "game/sprite/StringManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace
{
//! The back buttons in the lower left corner: the front end's options', the in-game options'.
constexpr int STEERING_OPTIONS_BACK[2] = {30, 290};
constexpr int STEERING_INGAME_BACK[2] = {30, 300};

//! A layout box (left, top, right, bottom) of the 480 x 360 layout.
struct SSteeringBox
{
    int l, t, r, b;
};

//! A steering control as its picture shows it.
enum ESteering
{
    STEERING_NONE = 0,
    STEERING_STICK,
    STEERING_CROSS,
};

//! A picture's colours round its middle, as distances of mean colours (0 to 441): the four axes from the four
//! diagonals at half its reach, all round near its rim and near its middle from the axes; and what they make it.
struct SSteeringShape
{
    ESteering kind = STEERING_NONE;
    double axesToDiagonals = 0.0, rimToAxes = 0.0, middleToAxes = 0.0;
};

//! The mean colour (r, g, b) on a circle round (cx, cy) of radius r (pixels) over the angles given in degrees, each
//! widened by 6 degrees to both sides.
std::array<double, 3> SteeringArcColour(const CMenuScreenView& view, double cx, double cy, double r,
                                        std::initializer_list<int> angles)
{
    std::array<double, 3> sum = {0.0, 0.0, 0.0};
    int n = 0;
    for (int a : angles)
        for (int d = -6; d <= 6; d += 3)
        {
            const double t = (a + d) * 3.14159265358979 / 180.0;
            const unsigned p = view.at(static_cast<int>(std::lround(cx + r * std::cos(t))),
                                       static_cast<int>(std::lround(cy - r * std::sin(t))));
            for (size_t c = 0; c < 3; ++c)
                sum[c] += (p >> (16 - 8 * c)) & 0xFF;
            ++n;
        }
    for (double& c : sum)
        c /= n;
    return sum;
}

double SteeringColourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

//! The steering control that a layout box of the drawn picture shows: the pixels unlike the box's top left corner
//! (its background) bound the control's picture. The direction pad's cross differs on the four axes from its disc
//! between the arms; the stick is alike all round, its see-through middle unlike both the ring round it and the knob
//! in it.
SSteeringShape SteeringIn(const CMenuScreenView& view, SSteeringBox box)
{
    SSteeringShape out;
    const int l = CMenuScreenView::pixel(box.l), t = CMenuScreenView::pixel(box.t);
    const int r = CMenuScreenView::pixel(box.r), b = CMenuScreenView::pixel(box.b);
    const unsigned background = view.at(l, t);
    auto unlike = [background](unsigned p)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF)) > 24)
                return true;
        return false;
    };
    int x0 = r, x1 = l, y0 = b, y1 = t;
    for (int x = l; x < r; ++x)
        for (int y = t; y < b; ++y)
            if (unlike(view.at(x, y)))
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 - x0 < 60 || y1 - y0 < 60)
        return out;
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, reach = std::min(x1 - x0, y1 - y0) / 2.0;
    const std::array<double, 3> axes = SteeringArcColour(view, cx, cy, reach * 0.5, {0, 90, 180, 270});
    const std::array<double, 3> diagonals = SteeringArcColour(view, cx, cy, reach * 0.5, {45, 135, 225, 315});
    const std::array<double, 3> rim =
        SteeringArcColour(view, cx, cy, reach * 0.89, {0, 45, 90, 135, 180, 225, 270, 315});
    const std::array<double, 3> middle = SteeringArcColour(view, cx, cy, reach * 0.15, {0, 90, 180, 270});
    out.axesToDiagonals = SteeringColourDistance(axes, diagonals);
    out.rimToAxes = SteeringColourDistance(rim, axes);
    out.middleToAxes = SteeringColourDistance(middle, axes);
    if (out.axesToDiagonals > 24.0)
        out.kind = STEERING_CROSS;
    else if (out.axesToDiagonals < 8.0 && out.rimToAxes > 16.0 && out.middleToAxes > 16.0)
        out.kind = STEERING_STICK;
    return out;
}

::testing::AssertionResult SteeringIs(const SSteeringShape& seen, ESteering wanted)
{
    if (seen.kind == wanted)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << seen.kind << " (axes to diagonals " << seen.axesToDiagonals
                                         << ", rim to axes " << seen.rimToAxes << ", middle to axes "
                                         << seen.middleToAxes << "), not " << wanted;
}

//! Whether a text of the string packs holds a word (lower case ASCII), whatever the case of its letters.
::testing::AssertionResult SteeringSays(const wchar_t* text, const char* word)
{
    std::wstring lower;
    for (const wchar_t* c = text; c && *c; ++c)
        lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*c)));
    if (lower.find(std::wstring(word, word + std::strlen(word))) != std::wstring::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << word << "\" in \"" << std::string(lower.begin(), lower.end())
                                         << "\"";
}

class SteeringChoicePicturesTest : public PlayViewFixture<>
{
protected:
    //! Frames until done says so (at most limit); whether it did.
    template <class Done> bool framesUntil(Done done, int limit = 200)
    {
        for (int i = 0; i < limit && !done(); ++i)
            frame();
        return done();
    }
    void tapMiddle(const irr::core::rect<int>& r) { tapAt(r.getCenter().X, r.getCenter().Y); }
    template <class Screen> Screen* frontEndScreen(int type)
    {
        auto* session = static_cast<CGameSelect*>(m_game->GetSession(GAMESTATE_FRONTEND));
        return session && session->GetMenu() == type ? static_cast<Screen*>(session->GetMenuScreen()) : nullptr;
    }
    //! Play's open screen of a type, or null.
    template <class Screen> Screen* playScreen(int type)
    {
        return play()->GetGameMenu() == type ? static_cast<Screen*>(play()->GetGameMenuScreen()) : nullptr;
    }
    //! The text of an options screen's choice label.
    template <class Options> const wchar_t* choiceText(const Options& options, int choice)
    {
        const CGameMenuItem* item = options.GetMenuItem(Options::ITEM_CHOICE + choice);
        return item ? m_game->GetStringManager()->GetString(item->m_nStringID) : nullptr;
    }
    //! The pad of play drawn alone on black: what its steering control in the lower left corner shows.
    SSteeringShape drawnSteering()
    {
        CGamePad* pad = play()->GetGamePad();
        m_View.draw(0xFF000000u, [pad] { pad->Render(); });
        return SteeringIn(m_View, {0, 150, 200, 335});
    }
    //! The help pages' first two pages: the cross, then the stick, each with the words that say how it steers.
    void checkHelpPages(CGameMenu_InGameNew& menu)
    {
        struct SPage
        {
            int page, text;
            ESteering steering;
            const char* word;
        };
        const SPage pages[] = {{0, 23554, STEERING_CROSS, "cross"}, {1, 23553, STEERING_STICK, "drag"}};
        for (const SPage& p : pages)
        {
            SCOPED_TRACE(p.page);
            while (menu.GetHelpPage() != p.page)
                tapAt(450, 110); // the right arrow
            m_View.draw(0xFF000000u, [&menu] { menu.Render(); });
            EXPECT_TRUE(SteeringIs(SteeringIn(m_View, {285, 160, 415, 285}), p.steering));
            EXPECT_TRUE(SteeringSays(m_game->GetStringManager()->GetString(p.text), p.word));
        }
    }
};
} // namespace

TEST_F(SteeringChoicePicturesTest, TheChosenControlIsTheLitLabelItsPictureAndThePadDrawnInPlay)
{
    // Each control chosen by touch in a first start's options, then stage 0 reached by touch; in its pause menu's
    // options the other control is chosen.
    struct SChoice
    {
        int choice;
        ESteering steering;
        const char* word; //!< in the choice's label
    };
    const SChoice choices[2] = {{0, STEERING_STICK, "stick"}, {1, STEERING_CROSS, "direction pad"}};
    for (int k = 0; k < 2; ++k)
    {
        const SChoice& chosen = choices[k];
        const SChoice& other = choices[1 - k];
        SCOPED_TRACE(chosen.word);
        platform::setSystemClock(&m_clock);
        startGame();
        finishLoading();
        m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
        auto* title = frontEndScreen<CGameMenu_Main>(GAMEMENU_MAIN);
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(framesUntil([title] { return title->GetBarState() == 0; }));
        tapMiddle(title->GetButtonRect(CGameMenu_Main::BUTTON_OPTIONS));
        ASSERT_TRUE(framesUntil([this] { return frontEndScreen<CGameMenu_Option>(GAMEMENU_OPTION) != nullptr; }));
        auto* options = frontEndScreen<CGameMenu_Option>(GAMEMENU_OPTION);
        tapMiddle(options->GetTabRect(CGameMenu_Option::TAB_CONTROLS));
        tapMiddle(options->GetChoiceRect(chosen.choice));
        EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), chosen.choice);
        // The lit label names the control that its picture shows.
        EXPECT_EQ(options->GetChoiceFont(chosen.choice), menu_common::FONT_LIT);
        EXPECT_EQ(options->GetChoiceFont(other.choice), menu_common::FONT_PLAIN);
        EXPECT_TRUE(SteeringSays(choiceText(*options, chosen.choice), chosen.word));
        m_View.draw(0xFF000000u, [options] { options->Render(); });
        EXPECT_TRUE(SteeringIs(SteeringIn(m_View, {270, 165, 440, 310}), chosen.steering));

        // Back to the title, Select level, Play on level 1, the first game's Normal, and the loading screen's tap.
        tapAt(STEERING_OPTIONS_BACK[0], STEERING_OPTIONS_BACK[1]);
        ASSERT_TRUE(framesUntil([&] { return (title = frontEndScreen<CGameMenu_Main>(GAMEMENU_MAIN)) != nullptr; }));
        ASSERT_TRUE(framesUntil([title] { return title->GetBarState() == 0; }));
        tapMiddle(title->GetButtonRect(CGameMenu_Main::BUTTON_SELECTLEVEL));
        CGameMenu_LoadLevel* levels = nullptr;
        ASSERT_TRUE(
            framesUntil([&] { return (levels = frontEndScreen<CGameMenu_LoadLevel>(GAMEMENU_LOADLEVEL)) != nullptr; }));
        ASSERT_TRUE(framesUntil([levels] { return levels->IsSlideSettled(); }));
        tapMiddle(levels->GetPlayRect());
        ASSERT_TRUE(framesUntil([levels] { return levels->GetStartState() == CGameMenu_LoadLevel::START_DIFFICULTY; }));
        for (int i = 0; i < 5; ++i) // the box opens
            frame();
        tapMiddle(levels->GetDifficultyRect(1));
        ASSERT_TRUE(framesUntil([this] { return m_game->GetState() == GAMESTATE_GAMEPLAY; }));
        tapIntoPlay();
        ASSERT_NE(m_game->GetAIManager()->GetActorsManager()->GetHero(), nullptr);
        EXPECT_TRUE(SteeringIs(drawnSteering(), chosen.steering)) << "stage 0 after the front end's choice";

        // The pause menu's options show the control in play; choosing the other one switches the pad of play.
        ASSERT_NE(openPauseMenu(), nullptr);
        tapAt(100, 150); // the pause menu's Options
        CGameMenu_InGameOption* inGame = nullptr;
        ASSERT_TRUE(framesUntil(
            [&]
            {
                inGame = playScreen<CGameMenu_InGameOption>(GAMEMENU_INGAME_OPTION);
                return inGame && inGame->GetState() == CGameMenu_InGameOption::IGM_HOLD;
            }));
        tapMiddle(inGame->GetTabRect(CGameMenu_InGameOption::TAB_CONTROLS));
        for (const SChoice* c : {&chosen, &other})
        {
            if (c == &other)
                tapMiddle(inGame->GetChoiceRect(other.choice));
            SCOPED_TRACE(c->word);
            EXPECT_EQ(inGame->GetControlsChoice(), c->choice);
            EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), c->choice);
            EXPECT_EQ(inGame->GetChoiceFont(c->choice), menu_common::FONT_LIT);
            EXPECT_TRUE(SteeringSays(choiceText(*inGame, c->choice), c->word));
            m_View.draw(0xFF000000u, [inGame] { inGame->Render(); });
            EXPECT_TRUE(SteeringIs(SteeringIn(m_View, {265, 185, 440, 318}), c->steering));
            EXPECT_TRUE(SteeringIs(drawnSteering(), c->steering)) << "the pad of play";
        }
        if (k == 0)
        {
            // Back in the pause menu, its help pages.
            tapAt(STEERING_INGAME_BACK[0], STEERING_INGAME_BACK[1]);
            CGameMenu_InGameNew* pause = nullptr;
            ASSERT_TRUE(framesUntil(
                [&]
                {
                    pause = playScreen<CGameMenu_InGameNew>(GAMEMENU_INGAME);
                    return pause && pause->GetState() == CGameMenu_InGameNew::IGM_HOLD;
                }));
            tapAt(100, 218); // help
            ASSERT_TRUE(pause->IsHelpOpen());
            checkHelpPages(*pause);
        }
        // The next choice is a first start's again.
        stopGame();
        std::filesystem::remove(settingsFile());
        std::filesystem::remove(documents() / "garvo4status.sav");
    }
}
