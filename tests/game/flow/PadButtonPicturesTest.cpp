// The pad's action buttons drawn for real on Mesa with the demo content: the button whose touch makes the hero punch
// shows a fist and the one whose touch makes him jump shows a jump, and the pause menu's help pages show those
// pictures beside texts that say what they do. The roar button, while an enemy calls for it, shows its roar inside
// the HUD's pulsing prompt ring, with nothing drawn beside it; the achievement pop-up won meanwhile stands whole on
// the screen above that ring.
#include "tests/game/flow/PlayViewFixture.h"

#include "game/flow/CAchievementManager.h"
#include "game/level/CActorsManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/sprite/StringManager.h"
#include "tests/ContrastRatio.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CShapeField.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace
{
using content::CShapeField;
using SPadPixels = std::vector<std::pair<int, int>>;

//! A layout box (left, top, right, bottom) of the 480 x 360 layout.
struct SPadBox
{
    int l, t, r, b;
};

//! The light pixels of a layout box: the symbols are drawn near-white on their buttons, over a black screen.
SPadPixels PadLightPixels(const CMenuScreenView& view, SPadBox box)
{
    SPadPixels out;
    for (int x = CMenuScreenView::pixel(box.l); x < CMenuScreenView::pixel(box.r); ++x)
        for (int y = CMenuScreenView::pixel(box.t); y < CMenuScreenView::pixel(box.b); ++y)
            if (testsupport::relativeLuminance(view.at(x, y)) > 0.7)
                out.push_back({x, y});
    return out;
}

//! A shape fitted into a grid of CELLS x CELLS over its own box: which cells it covers for the most part.
constexpr int CELLS = 16;
std::vector<bool> PadFitted(const SPadPixels& pixels)
{
    std::vector<bool> cells(CELLS * CELLS, false);
    if (pixels.empty())
        return cells;
    int x0 = pixels[0].first, x1 = x0, y0 = pixels[0].second, y1 = y0;
    for (const auto& [x, y] : pixels)
    {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    std::vector<int> hits(CELLS * CELLS, 0), area(CELLS * CELLS, 0);
    auto cell = [](int v, int lo, int hi) { return std::min(CELLS - 1, (v - lo) * CELLS / (hi - lo + 1)); };
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            ++area[static_cast<size_t>(cell(y, y0, y1) * CELLS + cell(x, x0, x1))];
    for (const auto& [x, y] : pixels)
        ++hits[static_cast<size_t>(cell(y, y0, y1) * CELLS + cell(x, x0, x1))];
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = 2 * hits[i] > area[i];
    return cells;
}

//! A symbol's own shape, drawn large, fitted the same way.
std::vector<bool> PadSymbolFitted(CShapeField::ESymbol symbol)
{
    SPadPixels inside;
    for (int x = -100; x <= 100; ++x)
        for (int y = -100; y <= 100; ++y)
            if (CShapeField::symbol(symbol, {x + 0.5, y + 0.5}, 0, 0, 200) <= 0)
                inside.push_back({x, y});
    return PadFitted(inside);
}

//! How much two fitted shapes share: the cells both cover over the cells either covers.
double PadOverlap(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either > 0 ? static_cast<double>(both) / either : 0.0;
}

const CShapeField::ESymbol g_padActions[] = {CShapeField::SYMBOL_PUNCH, CShapeField::SYMBOL_JUMP,
                                             CShapeField::SYMBOL_ROAR};

//! Whether a picture's light shape is the wanted action's symbol: close to it, and clearly closer than to the
//! other actions' symbols.
::testing::AssertionResult PadShows(const SPadPixels& light, CShapeField::ESymbol wanted)
{
    if (light.size() < 200)
        return ::testing::AssertionFailure() << "no light symbol: " << light.size() << " pixels";
    const std::vector<bool> shape = PadFitted(light);
    const double own = PadOverlap(shape, PadSymbolFitted(wanted));
    if (own < 0.7)
        return ::testing::AssertionFailure() << "overlap with the wanted symbol only " << own;
    for (CShapeField::ESymbol other : g_padActions)
    {
        const double overlap = PadOverlap(shape, PadSymbolFitted(other));
        if (other != wanted && overlap > own - 0.2)
            return ::testing::AssertionFailure()
                   << "as close to symbol " << other << " (" << overlap << ") as to " << wanted << " (" << own << ")";
    }
    return ::testing::AssertionSuccess();
}

std::string PadNarrow(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* c = text; c && *c; ++c)
        out += static_cast<char>(*c < 128 ? std::tolower(static_cast<int>(*c)) : '?');
    return out;
}

class PadButtonPicturesTest : public PlayViewFixture<>
{
protected:
    CActor_Hero* hero()
    {
        CAIManager* ai = m_game->GetAIManager();
        return ai && ai->GetActorsManager() ? ai->GetActorsManager()->GetHero() : nullptr;
    }
    //! A finger down at a layout point and held there for a few frames, until the hero is in the state or the
    //! frames are over; then lifted. Whether the hero got there.
    bool press(int x, int y, int state)
    {
        m_game->GetMouseEventManager()->PadTouchEvent(px(x), px(y), kFinger);
        bool reached = false;
        for (int i = 0; i < 6 && !reached; ++i)
        {
            frame();
            reached = hero() && hero()->m_nState == state;
        }
        m_game->GetMouseEventManager()->PadUntouchEvent(px(x), px(y), kFinger);
        frame();
        return reached;
    }
    //! Play entered and settled, with the hero, the pad and the HUD there.
    void enterSettledPlay()
    {
        enterRunningPlay();
        ASSERT_NE(hero(), nullptr);
        ASSERT_NE(play()->GetGamePad(), nullptr);
        ASSERT_NE(play()->GetHUD(), nullptr);
        settle();
    }
    //! Frames until the hero stands or runs again (a punch or a jump is over).
    void settle()
    {
        for (int i = 0; i < 200 && hero() && hero()->m_nState != HERO_STATE_WAIT && hero()->m_nState != HERO_STATE_RUN;
             ++i)
            frame();
    }
};
} // namespace

TEST_F(PadButtonPicturesTest, EachActionButtonShowsWhatItsTouchMakesTheHeroDo)
{
    enterRunningPlay();
    ASSERT_NE(hero(), nullptr);
    CGamePad* pad = play()->GetGamePad();
    ASSERT_NE(pad, nullptr);
    settle();
    // Each button's touch area, touched in its middle: the hero's answer, and what the button shows.
    struct SButton
    {
        SPadBox area;
        int state;
        CShapeField::ESymbol symbol;
    };
    const SButton buttons[] = {{{336, 238, 411, 320}, HERO_STATE_HIT, CShapeField::SYMBOL_PUNCH},
                               {{412, 190, 480, 275}, HERO_STATE_JUMP, CShapeField::SYMBOL_JUMP}};
    for (const SButton& b : buttons)
    {
        SCOPED_TRACE(b.symbol);
        EXPECT_TRUE(press((b.area.l + b.area.r) / 2, (b.area.t + b.area.b) / 2, b.state));
        settle();
        m_View.draw(0xFF000000u, [pad] { pad->Render(); });
        EXPECT_TRUE(PadShows(PadLightPixels(m_View, b.area), b.symbol));
    }
}

TEST_F(PadButtonPicturesTest, TheRoarButtonShowsItsRoarInItsPulsingPromptRingAndNothingBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(enterSettledPlay());
    CGamePad* pad = play()->GetGamePad();
    HUD* hud = play()->GetHUD();
    const irr::core::rect<int>& area = pad->m_rcButton3;
    const SPadBox roar = {area.UpperLeftCorner.X, area.UpperLeftCorner.Y, area.LowerRightCorner.X,
                          area.LowerRightCorner.Y};
    // The pad draws the roar button (HUD1 frame 6), and the HUD the prompt that calls for it (animation 19), at one
    // point; the jump button's picture starts 204 down.
    constexpr int HUD1 = 4, ROAR_FRAME = 6, PROMPT_ANIM = 19, DRAW_X = 417, DRAW_Y = 185, JUMP_TOP = 204;
    const content::SFieldPoint middle = content::CDemoHud::probe(HUD1, ROAR_FRAME);
    const double cx = DRAW_X + middle.x, cy = DRAW_Y + middle.y;
    auto layout = [](int pixel) { return (pixel + 0.5) * 480.0 / CMenuScreenView::WIDTH; };
    auto screen = [](double v) { return static_cast<int>(v * CMenuScreenView::WIDTH / 480.0); };
    auto close = [](unsigned a, unsigned b)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12)
                return false;
        return true;
    };
    bool seen[content::CDemoHud::ANIM_FRAMES] = {};
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        // An enemy the roar reaches calls for the button in every frame, after the pad has taken the last call: the
        // pad shows the button and the HUD draws the prompt over it, as play draws them.
        pad->m_bButton3Request = 1;
        frame();
        pad->m_bButton3Request = 1;
        ASSERT_TRUE(pad->m_bButton3Enabled);
        m_View.draw(0xFF000000u,
                    [pad, hud]
                    {
                        pad->Render();
                        hud->Render();
                    });
        EXPECT_TRUE(PadShows(PadLightPixels(m_View, roar), CShapeField::SYMBOL_ROAR));
        // From the button's top down to the jump button, whatever is drawn lies round the roar button's middle,
        // within the prompt's ring.
        int apart = 0, ax = 0, ay = 0;
        for (int x = CMenuScreenView::pixel(roar.l); x < CMenuScreenView::pixel(roar.r); ++x)
            for (int y = CMenuScreenView::pixel(roar.t); y < CMenuScreenView::pixel(JUMP_TOP - 4); ++y)
            {
                const unsigned c = m_View.at(x, y);
                const bool drawn = ((c >> 16) & 0xFF) > 40 || ((c >> 8) & 0xFF) > 40 || (c & 0xFF) > 40;
                if (drawn && std::hypot(layout(x) - cx, layout(y) - cy) > 40.0 && apart++ == 0)
                {
                    ax = x;
                    ay = y;
                }
            }
        EXPECT_EQ(apart, 0) << "pixels drawn apart from the roar button, the first at (" << ax << ", " << ay << ")";
        // One frame of the prompt shows its own colour all round the button: at its ring's top, bottom, left and
        // right.
        int shown = 0;
        for (int k = 0; k < content::CDemoHud::ANIM_FRAMES; ++k)
        {
            const int f = content::CDemoHud::animFrame(HUD1, PROMPT_ANIM, k);
            const content::SFieldPoint top = content::CDemoHud::probe(HUD1, f);
            const unsigned colour = content::CDemoHud::frameColour(HUD1, f) & 0xFFFFFFu;
            const double r = std::hypot(top.x - middle.x, top.y - middle.y);
            bool round = r > 0;
            for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
                round = round && close(m_View.at(screen(cx + dx * r), screen(cy + dy * r)), colour);
            if (round)
            {
                seen[k] = true;
                ++shown;
            }
        }
        EXPECT_EQ(shown, 1) << "the prompt's ring round the button";
    }
    for (int k = 0; k < content::CDemoHud::ANIM_FRAMES; ++k)
        EXPECT_TRUE(seen[k]) << "the ring pulses: its frame " << k << " never showed";
}

TEST_F(PadButtonPicturesTest, TheHelpPagesShowTheButtonsBesideTextsThatNameTheirActions)
{
    enterRunningPlay();
    CGameMenu_InGameNew* menu = openPauseMenu();
    ASSERT_NE(menu, nullptr);
    tapAt(100, 218); // help
    ASSERT_TRUE(menu->IsHelpOpen());
    StringManager* strings = m_game->GetStringManager();
    ASSERT_NE(strings, nullptr);
    // The first page's text (under the stick) names the button that jumps, as its symbol shows it.
    const std::string first = PadNarrow(strings->GetString(23554));
    EXPECT_NE(first.find("jump"), std::string::npos) << first;
    EXPECT_NE(first.find("arrow"), std::string::npos) << first;
    // The pages with a button's picture: the picture, and the words its text must hold.
    struct SPage
    {
        int page, text;
        CShapeField::ESymbol symbol;
        const char* words[2];
    };
    const SPage pages[] = {{2, 23555, CShapeField::SYMBOL_ROAR, {"roar", "enem"}},
                           {3, 23556, CShapeField::SYMBOL_PUNCH, {"punch", "fist"}}};
    for (const SPage& p : pages)
    {
        SCOPED_TRACE(p.page);
        while (menu->GetHelpPage() != p.page)
            tapAt(450, 110); // the right arrow
        m_View.draw(0xFF000000u, [menu] { menu->Render(); });
        // The page's picture, above its text and between the arrows.
        EXPECT_TRUE(PadShows(PadLightPixels(m_View, {290, 96, 400, 168}), p.symbol));
        const std::string text = PadNarrow(strings->GetString(p.text));
        for (const char* word : p.words)
            EXPECT_NE(text.find(word), std::string::npos) << text;
    }
}

TEST_F(PadButtonPicturesTest, TheRoarButtonsRingWaitsForTheButtonAndNeverShowsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(enterSettledPlay());
    CGamePad* pad = play()->GetGamePad();
    HUD* hud = play()->GetHUD();
    const irr::core::rect<int>& area = pad->m_rcButton3;
    constexpr int JUMP_TOP = 204; // the jump button's picture starts here
    auto drawnNearTheButton = [&]
    {
        m_View.draw(0xFF000000u,
                    [pad, hud]
                    {
                        pad->Render();
                        hud->Render();
                    });
        int drawn = 0;
        for (int x = CMenuScreenView::pixel(area.UpperLeftCorner.X);
             x < CMenuScreenView::pixel(area.LowerRightCorner.X); ++x)
            for (int y = CMenuScreenView::pixel(area.UpperLeftCorner.Y); y < CMenuScreenView::pixel(JUMP_TOP - 4); ++y)
            {
                const unsigned c = m_View.at(x, y);
                drawn += ((c >> 16) & 0xFF) > 40 || ((c >> 8) & 0xFF) > 40 || (c & 0xFF) > 40;
            }
        return drawn;
    };
    // No enemy calls: nothing there.
    frame();
    ASSERT_FALSE(pad->m_bButton3Enabled);
    EXPECT_EQ(drawnNearTheButton(), 0);
    // An enemy's update calls for the button; the pad offers it from its next update on, and until then neither
    // the button nor its ring is drawn.
    pad->m_bButton3Request = 1;
    EXPECT_EQ(drawnNearTheButton(), 0) << "the ring drawn before its button";
    frame();
    pad->m_bButton3Request = 1;
    ASSERT_TRUE(pad->m_bButton3Enabled);
    EXPECT_GT(drawnNearTheButton(), 200) << "the button with its ring";
}

TEST_F(PadButtonPicturesTest, TheAchievementPopUpStandsWholeOnTheScreenClearOfTheRoarButtonAndItsRing)
{
    ASSERT_NO_FATAL_FAILURE(enterSettledPlay());
    CGamePad* pad = play()->GetGamePad();
    HUD* hud = play()->GetHUD();
    constexpr int W = CMenuScreenView::WIDTH, H = CMenuScreenView::HEIGHT, JUMP_TOP = 204;
    constexpr unsigned RIM = 0xE8B848u;
    auto call = [pad]
    {
        // An enemy the roar reaches calls for the button in every frame.
        pad->m_bButton3Request = 1;
    };
    call();
    frame();
    call();
    ASSERT_TRUE(pad->m_bButton3Enabled);
    // The hero's first lost life wins an achievement while the button is called for; its pop-up opens.
    ASSERT_TRUE(CAchievementManager::GetInstance()->Complete(ACHIEVEMENT_LIFE_LOST));
    ASSERT_TRUE(hud->m_bAchieveShown);
    for (int i = 0; i < 20 && hud->m_bAchieveOpening; ++i)
    {
        frame();
        call();
    }
    ASSERT_FALSE(hud->m_bAchieveOpening);
    ASSERT_TRUE(hud->m_bAchieveShown);
    auto draw = [&]
    {
        m_View.draw(0xFF000000u,
                    [pad, hud]
                    {
                        pad->Render();
                        hud->Render();
                    });
        std::vector<unsigned> picture(static_cast<size_t>(W) * H);
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                picture[static_cast<size_t>(y) * W + x] = m_View.at(x, y);
        return picture;
    };
    const std::vector<unsigned> open = draw();
    hud->m_bAchieveShown = false;
    const std::vector<unsigned> shut = draw();
    hud->m_bAchieveShown = true;
    // The pop-up: what the open picture shows that the other does not.
    int l = W, t = H, r = -1, b = -1;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            if (open[static_cast<size_t>(y) * W + x] != shut[static_cast<size_t>(y) * W + x])
            {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    ASSERT_LE(l, r) << "no pop-up drawn";
    // Whole on the screen: its rim shows on all four sides, a few pixels in from its drawn edge.
    const int in = CMenuScreenView::pixel(4);
    auto rimFrom = [&](int x, int y, int dx, int dy)
    {
        for (int k = 0; k <= in; ++k)
        {
            const unsigned c = open[static_cast<size_t>(y + dy * k) * W + (x + dx * k)];
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near &&
                       std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((RIM >> shift) & 0xFF)) <= 12;
            if (near)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(rimFrom((l + r) / 2, t, 0, 1)) << "no rim along the top";
    EXPECT_TRUE(rimFrom((l + r) / 2, b, 0, -1)) << "no rim along the bottom";
    EXPECT_TRUE(rimFrom(l, (t + b) / 2, 1, 0)) << "no rim along the left";
    EXPECT_TRUE(rimFrom(r, (t + b) / 2, -1, 0)) << "no rim along the right, at x " << r;
    EXPECT_LT(r, W - 1) << "the pop-up runs off the right edge";
    EXPECT_GT(t, 0);
    // The roar button and its ring as drawn without the pop-up, round the button's middle above the jump button:
    // the pop-up ends above them.
    constexpr int HUD1 = 4, ROAR_FRAME = 6, DRAW_X = 417, DRAW_Y = 185;
    const content::SFieldPoint middle = content::CDemoHud::probe(HUD1, ROAR_FRAME);
    const double cx = DRAW_X + middle.x, cy = DRAW_Y + middle.y;
    int ringTop = H;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < CMenuScreenView::pixel(JUMP_TOP - 4); ++y)
        {
            const unsigned c = shut[static_cast<size_t>(y) * W + x];
            const bool drawn = ((c >> 16) & 0xFF) > 40 || ((c >> 8) & 0xFF) > 40 || (c & 0xFF) > 40;
            if (drawn && std::hypot((x + 0.5) * 480.0 / W - cx, (y + 0.5) * 480.0 / W - cy) <= 40.0)
                ringTop = std::min(ringTop, y);
        }
    ASSERT_LT(ringTop, CMenuScreenView::pixel(JUMP_TOP - 4)) << "no roar button drawn";
    EXPECT_LT(b, ringTop) << "the pop-up over the roar button's ring";
}
