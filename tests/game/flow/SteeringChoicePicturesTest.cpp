// The steering control a player chooses by touch in the options, drawn for real on Mesa with the demo content: for
// each choice the lit label names it, the options' picture shows it (the stick: a round plate with the stick's ball
// upright in its middle; the direction pad: a round pad with an arrow at each of its four ways), the pad of play
// draws it and steers the hero by the keys a player's press or drag gives, drawing the stick tilted toward the
// direction held and the direction pad's thumb moved along the drag; the help page of the control in use pictures it
// beside the words that name it. Each picture is judged by its shape.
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
#include "tools/content/CDemoHud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace
{
//! The back buttons in the lower left corner: the front end's options', the in-game options'; the pause menu's
//! resume button and its help entry.
constexpr int STEERING_OPTIONS_BACK[2] = {30, 290};
constexpr int STEERING_INGAME_BACK[2] = {30, 300};
constexpr int STEERING_RESUME[2] = {31, 300};
constexpr int STEERING_HELP[2] = {100, 218};
constexpr int STEERING_HUD1 = 4;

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
    STEERING_DIRECTION_PAD,
};

//! The eight directions from up on clockwise (x right, y down) and the keys each holds down.
struct SSteeringWay
{
    int dx, dy;
    bool up, left, right, down;
};
const SSteeringWay STEERING_WAYS[8] = {
    {0, -1, true, false, false, false}, {1, -1, true, false, true, false}, {1, 0, false, false, true, false},
    {1, 1, false, false, true, true},   {0, 1, false, false, false, true}, {-1, 1, false, true, false, true},
    {-1, 0, false, true, false, false}, {-1, -1, true, true, false, false},
};

//! The layout point reach units out from (x, y) toward a way.
std::pair<int, int> SteeringOut(int x, int y, int reach, const SSteeringWay& way)
{
    const double n = std::hypot(way.dx, way.dy);
    return {x + static_cast<int>(std::lround(reach * way.dx / n)), y + static_cast<int>(std::lround(reach * way.dy / n))};
}

//! A picture's colours round its middle, as distances of mean colours (0 to 441): the four axes from the four
//! diagonals at half its reach and at the reach of the direction pad's arrows, all round near its rim and near its
//! middle from the ring at half its reach; and what they make it.
struct SSteeringShape
{
    ESteering kind = STEERING_NONE;
    double halfAxesToDiagonals = 0.0, arrowAxesToDiagonals = 0.0, rimToHalf = 0.0, middleToHalf = 0.0;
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

bool SteeringNear(unsigned a, unsigned b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

//! The pixel bounds (x0, y0, x1, y1) of what is drawn in a layout box: the pixels unlike its top left corner (its
//! background); x1 < x0 when nothing is.
std::array<int, 4> SteeringDrawn(const CMenuScreenView& view, SSteeringBox box)
{
    const int l = CMenuScreenView::pixel(box.l), t = CMenuScreenView::pixel(box.t);
    const int r = CMenuScreenView::pixel(box.r), b = CMenuScreenView::pixel(box.b);
    const unsigned background = view.at(l, t);
    std::array<int, 4> out = {r, b, l, t};
    for (int x = l; x < r; ++x)
        for (int y = t; y < b; ++y)
            if (!SteeringNear(view.at(x, y), background, 24))
            {
                out[0] = std::min(out[0], x);
                out[1] = std::min(out[1], y);
                out[2] = std::max(out[2], x);
                out[3] = std::max(out[3], y);
            }
    return out;
}

//! The steering control that a layout box of the drawn picture shows. The direction pad's arrows make its four axes
//! unlike its diagonals near its rim; the stick is alike all round, its ball in the middle and its plate at the rim
//! both unlike the gate between them.
SSteeringShape SteeringIn(const CMenuScreenView& view, SSteeringBox box)
{
    SSteeringShape out;
    const std::array<int, 4> d = SteeringDrawn(view, box);
    if (d[2] - d[0] < 60 || d[3] - d[1] < 60)
        return out;
    const double cx = (d[0] + d[2]) / 2.0, cy = (d[1] + d[3]) / 2.0, reach = std::min(d[2] - d[0], d[3] - d[1]) / 2.0;
    auto axes = [&](double f) { return SteeringArcColour(view, cx, cy, reach * f, {0, 90, 180, 270}); };
    auto diagonals = [&](double f) { return SteeringArcColour(view, cx, cy, reach * f, {45, 135, 225, 315}); };
    const std::array<double, 3> half = SteeringArcColour(view, cx, cy, reach * 0.5, {0, 45, 90, 135, 180, 225, 270, 315});
    const std::array<double, 3> rim =
        SteeringArcColour(view, cx, cy, reach * 0.93, {0, 45, 90, 135, 180, 225, 270, 315});
    const std::array<double, 3> middle = SteeringArcColour(view, cx, cy, reach * 0.12, {0, 90, 180, 270});
    out.halfAxesToDiagonals = SteeringColourDistance(axes(0.5), diagonals(0.5));
    out.arrowAxesToDiagonals = SteeringColourDistance(axes(0.63), diagonals(0.63));
    out.rimToHalf = SteeringColourDistance(rim, half);
    out.middleToHalf = SteeringColourDistance(middle, half);
    if (out.arrowAxesToDiagonals > 24.0)
        out.kind = STEERING_DIRECTION_PAD;
    else if (out.halfAxesToDiagonals < 8.0 && out.arrowAxesToDiagonals < 8.0 && out.rimToHalf > 24.0 &&
             out.middleToHalf > 24.0)
        out.kind = STEERING_STICK;
    return out;
}

::testing::AssertionResult SteeringIs(const SSteeringShape& seen, ESteering wanted)
{
    if (seen.kind == wanted)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << seen.kind << " (axes to diagonals at half reach "
                                         << seen.halfAxesToDiagonals << ", at the arrows "
                                         << seen.arrowAxesToDiagonals << ", rim to half reach " << seen.rimToHalf
                                         << ", middle to half reach " << seen.middleToHalf << "), not " << wanted;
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

//! Whether the pixels of a layout box near a colour lie, as a whole, toward a direction from a point (pixels): their
//! middle at least minReach from it, within 20 degrees of the direction.
::testing::AssertionResult SteeringLeans(const CMenuScreenView& view, SSteeringBox box, unsigned colour, double cx,
                                         double cy, const SSteeringWay& way, double minReach)
{
    double sx = 0.0, sy = 0.0;
    int n = 0;
    for (int x = CMenuScreenView::pixel(box.l); x < CMenuScreenView::pixel(box.r); ++x)
        for (int y = CMenuScreenView::pixel(box.t); y < CMenuScreenView::pixel(box.b); ++y)
            if (SteeringNear(view.at(x, y), colour, 12))
            {
                sx += x;
                sy += y;
                ++n;
            }
    if (n < 100)
        return ::testing::AssertionFailure() << "only " << n << " pixels of its colour";
    const double mx = sx / n - cx, my = sy / n - cy;
    const double off = std::atan2(my, mx) - std::atan2(way.dy, way.dx);
    const double degrees = std::fabs(std::remainder(off, 2 * 3.14159265358979)) * 180.0 / 3.14159265358979;
    if (std::hypot(mx, my) >= minReach && degrees <= 20.0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "its middle lies " << std::hypot(mx, my) << " pixels out, " << degrees
                                         << " degrees off the direction " << way.dx << "," << way.dy;
}

//! A choice of the options: its settings value, the control it gives, a word of its label and the help page, with
//! its text, that pictures it.
struct SSteeringChoice
{
    int value;
    ESteering steering;
    const char* word;
    int helpPage, helpText;
};
const SSteeringChoice STEERING_CHOICES[2] = {{0, STEERING_STICK, "stick", 0, 23554},
                                              {1, STEERING_DIRECTION_PAD, "direction pad", 1, 23553}};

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
    //! The pad of play drawn alone on black.
    void drawPad()
    {
        CGamePad* pad = play()->GetGamePad();
        m_View.draw(0xFF000000u, [pad] { pad->Render(); });
    }
    //! What the pad of play's steering control in the lower left corner shows.
    SSteeringShape drawnSteering()
    {
        drawPad();
        return SteeringIn(m_View, {0, 150, 200, 335});
    }
    //! Whether the direction keys held are those of a way (none when way is null).
    ::testing::AssertionResult keysOf(const SSteeringWay* way)
    {
        const bool held[4] = {m_game->IsKeyHold(CGamePad::KEY_UP), m_game->IsKeyHold(CGamePad::KEY_LEFT),
                              m_game->IsKeyHold(CGamePad::KEY_RIGHT), m_game->IsKeyHold(CGamePad::KEY_DOWN)};
        const bool wanted[4] = {way && way->up, way && way->left, way && way->right, way && way->down};
        if (std::equal(held, held + 4, wanted))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "keys up, left, right, down held: " << held[0] << held[1] << held[2]
                                             << held[3];
    }
    //! Nothing of the control drawn farther than radius (layout units) from (cx, cy), within its touch area.
    ::testing::AssertionResult nothingOffTheControl(double cx, double cy, double radius)
    {
        int off = 0;
        for (int ly = 150; ly < 320; ++ly)
            for (int lx = 0; lx < 160; ++lx)
                if (std::hypot(lx + 0.5 - cx, ly + 0.5 - cy) > radius &&
                    (m_View.at(CMenuScreenView::pixel(lx), CMenuScreenView::pixel(ly)) & 0xFFFFFFu) != 0)
                    ++off;
        if (off == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << off << " layout points drawn off the control";
    }
    //! The stick held by presses 30 units out from its middle toward each way: each gives that way's keys and draws
    //! the stick's lit ball leaning that way; lifting the finger lets every key go and stands the stick up again.
    void pressTheStick()
    {
        constexpr int CX = 58, CY = 258, REACH = 30; // the stick's middle, where a new settings file places it
        for (int k = 0; k < 8; ++k)
        {
            const SSteeringWay& way = STEERING_WAYS[k];
            SCOPED_TRACE(testing::Message() << "toward " << way.dx << "," << way.dy);
            const auto [x, y] = SteeringOut(CX, CY, REACH, way);
            m_game->GetMouseEventManager()->PadTouchEvent(px(x), px(y), &s_steeringFinger);
            frame();
            EXPECT_TRUE(keysOf(&way));
            EXPECT_EQ(play()->GetGamePad()->GetCurrentAngle(), -1.0) << "the stick reads no angle";
            drawPad();
            // The stick tilted toward way k is frame 53 + k, its ball lit in that frame's own colour.
            const unsigned lit = content::CDemoHud::frameColour(STEERING_HUD1, 53 + k) & 0xFFFFFFu;
            EXPECT_TRUE(SteeringLeans(m_View, {0, 150, 200, 335}, lit, px(CX), px(CY), way, 20.0));
            EXPECT_TRUE(nothingOffTheControl(CX, CY, 46)); // the stick's plate, 45 round its middle
            m_game->GetMouseEventManager()->PadUntouchEvent(px(x), px(y), &s_steeringFinger);
            frame();
            EXPECT_TRUE(keysOf(nullptr));
        }
        EXPECT_TRUE(SteeringIs(drawnSteering(), STEERING_STICK)) << "upright again";
    }
    //! The direction pad dragged: the finger's first move on it sets its middle, then it leans 40 units toward each
    //! way in turn: each gives that way's keys and an angle, and draws the thumb moved that way; lifting the finger
    //! lets every key go and centres the thumb again.
    void dragTheDirectionPad()
    {
        constexpr int X = 62, Y = 250, REACH = 40;
        CMouseEventManager* events = m_game->GetMouseEventManager();
        events->PadTouchEvent(px(X - 2), px(Y), &s_steeringFinger);
        frame();
        events->PadMoveEvent(px(X), px(Y), &s_steeringFinger);
        frame();
        EXPECT_TRUE(keysOf(nullptr)) << "the first move only sets the middle";
        const unsigned thumb = content::CDemoHud::frameColour(STEERING_HUD1, 1) & 0xFFFFFFu;
        for (int k = 0; k < 8; ++k)
        {
            const SSteeringWay& way = STEERING_WAYS[k];
            SCOPED_TRACE(testing::Message() << "toward " << way.dx << "," << way.dy);
            const auto [x, y] = SteeringOut(X, Y, REACH, way);
            events->PadMoveEvent(px(x), px(y), &s_steeringFinger);
            frame();
            EXPECT_TRUE(keysOf(&way));
            EXPECT_NE(play()->GetGamePad()->GetCurrentAngle(), -1.0) << "the direction pad reads an angle";
            drawPad();
            // The thumb rests on the pad's middle (68, 240) and moves 30 units out toward the finger.
            EXPECT_TRUE(SteeringLeans(m_View, {0, 150, 200, 335}, thumb, px(68), px(240), way, 40.0));
            // The thumb's glow reaches 24 round it, the thumb at most 31 out (30, its place truncated).
            EXPECT_TRUE(nothingOffTheControl(68, 240, 57));
        }
        events->PadUntouchEvent(px(X), px(Y), &s_steeringFinger);
        frame();
        EXPECT_TRUE(keysOf(nullptr));
        EXPECT_TRUE(SteeringIs(drawnSteering(), STEERING_DIRECTION_PAD)) << "its thumb centred again";
    }
    //! Steers by the control of a choice as a player's finger does, and checks the keys and pictures it gives.
    void steerBy(const SSteeringChoice& choice)
    {
        SCOPED_TRACE(choice.word);
        ASSERT_EQ(play()->GetGameMenu(), -1);
        EXPECT_TRUE(SteeringIs(drawnSteering(), choice.steering)) << "the pad of play";
        if (choice.steering == STEERING_STICK)
            pressTheStick();
        else
            dragTheDirectionPad();
    }
    //! The pause menu's help page that pictures a choice's control: its picture, and its text naming the control.
    void checkHelpPage(CGameMenu_InGameNew& menu, const SSteeringChoice& choice)
    {
        SCOPED_TRACE(choice.helpPage);
        for (int i = 0; i < 7 && menu.GetHelpPage() != choice.helpPage; ++i)
            tapAt(450, 110); // the right arrow
        ASSERT_EQ(menu.GetHelpPage(), choice.helpPage);
        m_View.draw(0xFF000000u, [&menu] { menu.Render(); });
        EXPECT_TRUE(SteeringIs(SteeringIn(m_View, {285, 160, 415, 285}), choice.steering));
        EXPECT_TRUE(SteeringSays(m_game->GetStringManager()->GetString(choice.helpText), choice.word));
    }
    static inline int s_steeringFinger = 0;
};
} // namespace

TEST_F(SteeringChoicePicturesTest, TheChosenControlIsTheLitLabelItsPictureItsHelpPageAndThePadThatSteersInPlay)
{
    // Each control chosen by touch in a first start's options, then stage 0 reached by touch and steered by it; in
    // its pause menu's options the other control is chosen, the help shows it, and play goes on steered by it.
    for (int k = 0; k < 2; ++k)
    {
        const SSteeringChoice& chosen = STEERING_CHOICES[k];
        const SSteeringChoice& other = STEERING_CHOICES[1 - k];
        SCOPED_TRACE(chosen.word);
        platform::setSystemClock(&m_clock);
        startGame();
        finishLoading();
        EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), 1) << "a first start's control: the direction pad";
        m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
        auto* title = frontEndScreen<CGameMenu_Main>(GAMEMENU_MAIN);
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(framesUntil([title] { return title->GetBarState() == 0; }));
        tapMiddle(title->GetButtonRect(CGameMenu_Main::BUTTON_OPTIONS));
        ASSERT_TRUE(framesUntil([this] { return frontEndScreen<CGameMenu_Option>(GAMEMENU_OPTION) != nullptr; }));
        auto* options = frontEndScreen<CGameMenu_Option>(GAMEMENU_OPTION);
        tapMiddle(options->GetTabRect(CGameMenu_Option::TAB_CONTROLS));
        tapMiddle(options->GetChoiceRect(chosen.value));
        EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), chosen.value);
        // The lit label names the control that its picture shows.
        EXPECT_EQ(options->GetChoiceFont(chosen.value), menu_common::FONT_LIT);
        EXPECT_EQ(options->GetChoiceFont(other.value), menu_common::FONT_PLAIN);
        EXPECT_TRUE(SteeringSays(choiceText(*options, chosen.value), chosen.word));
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
        steerBy(chosen);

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
        for (const SSteeringChoice* c : {&chosen, &other})
        {
            if (c == &other)
                tapMiddle(inGame->GetChoiceRect(other.value));
            SCOPED_TRACE(c->word);
            EXPECT_EQ(inGame->GetControlsChoice(), c->value);
            EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), c->value);
            EXPECT_EQ(inGame->GetChoiceFont(c->value), menu_common::FONT_LIT);
            EXPECT_TRUE(SteeringSays(choiceText(*inGame, c->value), c->word));
            m_View.draw(0xFF000000u, [inGame] { inGame->Render(); });
            EXPECT_TRUE(SteeringIs(SteeringIn(m_View, {265, 185, 440, 318}), c->steering));
            EXPECT_TRUE(SteeringIs(drawnSteering(), c->steering)) << "the pad of play";
        }

        // Back in the pause menu, its help shows the control now in use; play goes on steered by it.
        tapAt(STEERING_INGAME_BACK[0], STEERING_INGAME_BACK[1]);
        CGameMenu_InGameNew* pause = nullptr;
        ASSERT_TRUE(framesUntil(
            [&]
            {
                pause = playScreen<CGameMenu_InGameNew>(GAMEMENU_INGAME);
                return pause && pause->GetState() == CGameMenu_InGameNew::IGM_HOLD;
            }));
        tapAt(STEERING_HELP[0], STEERING_HELP[1]);
        ASSERT_TRUE(pause->IsHelpOpen());
        checkHelpPage(*pause, other);
        tapAt(STEERING_RESUME[0], STEERING_RESUME[1]);
        ASSERT_TRUE(framesUntil([this] { return play()->GetGameMenu() == -1; }));
        steerBy(other);

        // The next choice is a first start's again.
        stopGame();
        std::filesystem::remove(settingsFile());
        std::filesystem::remove(documents() / "garvo4status.sav");
    }
}
