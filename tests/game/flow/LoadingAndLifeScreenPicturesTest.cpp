// The stage loading screen and the life screen drawn for real on Mesa by the play session with the demo content: the
// loading screen's frame lies round the whole screen, with no palette square of the HUD's in its place, on a
// session's first loading screen and on a stage change's alike; the life screen's picture of the hero stands just
// left of its "x" and count, level with them; the loading spinner is dots round a hub whose bright head runs round.
#include "tests/game/flow/PlayViewFixture.h"

#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CActorsManager.h"
#include "game/level/CAIManager.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CDemoMenus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using content::CDemoMenus;

bool PictureNear(unsigned a, unsigned b, int tolerance = 6)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

//! The box (left, top, right, bottom; pixels, inclusive) of the picture's pixels in a colour; left > right when none.
std::array<int, 4> PictureBox(const CMenuScreenView& view, unsigned rgb)
{
    std::array<int, 4> box = {CMenuScreenView::WIDTH, CMenuScreenView::HEIGHT, -1, -1};
    for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
        for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
            if (PictureNear(view.at(x, y), rgb))
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
}

//! A pixel of the loading spinner's mint, however far dimmed: blue and green well above red, unlike the grass and
//! the dark band behind it.
bool InSpinnerColour(unsigned c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return b > 0x50 && g > r + 0x10 && b > r + 0x10;
}

class LoadingAndLifeScreenPicturesTest : public PlayViewFixture<>
{
protected:
    //! Checks the picture just read as a loading screen's: the rim along the top, left and right edges (the bottom
    //! lies under the tips' dark band) with its gold line inside, and in the top-left corner nothing of the HUD
    //! square that a frame without a picture of its own would show.
    void expectLoadingFrame(const std::string& what)
    {
        SCOPED_TRACE(what);
        const unsigned rim = CDemoMenus::LOADING_RIM & 0xFFFFFFu, line = CDemoMenus::LOADING_RIM_LINE & 0xFFFFFFu;
        const int inRim = CMenuScreenView::pixel(1), onLine = CMenuScreenView::pixel(CDemoMenus::LOADING_RIM_WIDTH) + 1;
        for (int x : {20, 120, 240, 360, 460})
        {
            EXPECT_EQ(m_View.at(CMenuScreenView::pixel(x), inRim), rim) << "top at " << x;
            EXPECT_EQ(m_View.at(CMenuScreenView::pixel(x), onLine), line) << "top line at " << x;
        }
        for (int y : {20, 100, 180, 260})
        {
            EXPECT_EQ(m_View.at(inRim, CMenuScreenView::pixel(y)), rim) << "left at " << y;
            EXPECT_EQ(m_View.at(onLine, CMenuScreenView::pixel(y)), line) << "left line at " << y;
            EXPECT_EQ(m_View.at(CMenuScreenView::WIDTH - 1 - inRim, CMenuScreenView::pixel(y)), rim) << "right at " << y;
            EXPECT_EQ(m_View.at(CMenuScreenView::WIDTH - 1 - onLine, CMenuScreenView::pixel(y)), line)
                << "right line at " << y;
        }
        const unsigned square = content::CDemoHud::frameColour(1, CDemoMenus::LOADING_FRAME) & 0xFFFFFFu;
        int squarePixels = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                squarePixels += PictureNear(m_View.at(x, y), square, 2);
        EXPECT_EQ(squarePixels, 0) << "the HUD's square in the top-left corner";
        // Inside the frame the level's picture shows.
        EXPECT_NE(m_View.at(CMenuScreenView::pixel(8), CMenuScreenView::pixel(8)), rim);
    }
};
} // namespace

TEST_F(LoadingAndLifeScreenPicturesTest, TheLoadingScreensFrameLiesRoundTheScreenWhileLoadingAndAtTheTap)
{
    beginStage(0, 0);
    bool loadingSeen = false, readySeen = false;
    for (int i = 0; i < 400 && play()->IsLoading() && !(loadingSeen && readySeen); ++i)
    {
        frame();
        if (play()->GetLoadingStep() < 1)
            continue; // nothing drawn yet
        m_View.read();
        const bool ready = play()->IsStageReady();
        if (ready ? readySeen : loadingSeen)
            continue;
        expectLoadingFrame(ready ? "waiting for the tap" : "while the stage loads");
        (ready ? readySeen : loadingSeen) = true;
    }
    EXPECT_TRUE(loadingSeen);
    EXPECT_TRUE(readySeen);
}

TEST_F(LoadingAndLifeScreenPicturesTest, TheLoadingSpinnerIsDotsRoundAHubWhoseBrightHeadRunsRound)
{
    // The spinner's corner of the screen (layout units), right of the tip and above the loading line.
    const int left = CMenuScreenView::pixel(388), top = CMenuScreenView::pixel(308);
    const int right = CMenuScreenView::pixel(428), bottom = CMenuScreenView::pixel(340);
    const unsigned head = content::CDemoHud::frameColour(5, 38) & 0xFFFFFFu;
    struct SShot
    {
        std::array<int, 4> lit; //!< the box of the spinner's pixels
        double headX, headY;
    };
    std::vector<SShot> shots;
    beginStage(0, 0);
    for (int i = 0; i < 400 && play()->IsLoading() && !play()->IsStageReady() && shots.size() < 6; ++i)
    {
        frame();
        if (play()->GetLoadingStep() < 1)
            continue; // nothing drawn yet
        m_View.read();
        SShot shot{{right, bottom, -1, -1}, 0, 0};
        int headPixels = 0;
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
            {
                const unsigned c = m_View.at(x, y);
                if (InSpinnerColour(c))
                    shot.lit = {std::min(shot.lit[0], x), std::min(shot.lit[1], y), std::max(shot.lit[2], x),
                                std::max(shot.lit[3], y)};
                if (PictureNear(c, head, 12))
                {
                    shot.headX += x;
                    shot.headY += y;
                    ++headPixels;
                }
            }
        ASSERT_GT(headPixels, 0) << "no spinner drawn in its frame's colour";
        shot.headX /= headPixels;
        shot.headY /= headPixels;
        shots.push_back(shot);
    }
    ASSERT_GE(shots.size(), 6u) << "the stage loads too fast to watch the spinner";
    for (const SShot& shot : shots)
    {
        const std::array<int, 4>& b = shot.lit;
        ASSERT_GE(b[2] - b[0], CMenuScreenView::pixel(8));
        ASSERT_GE(b[3] - b[1], CMenuScreenView::pixel(8));
        // Dots round a ring leave most of their box clear, where a plain tile would fill nearly all of it.
        int inColour = 0;
        for (int x = b[0]; x <= b[2]; ++x)
            for (int y = b[1]; y <= b[3]; ++y)
                inColour += InSpinnerColour(m_View.at(x, y));
        const int area = (b[2] - b[0] + 1) * (b[3] - b[1] + 1);
        EXPECT_LT(inColour * 2, area) << inColour << " of " << area << " pixels in the spinner's colour";
    }
    // Five frames on, the bright head has moved round the ring.
    const double moved = std::hypot(shots[5].headX - shots[0].headX, shots[5].headY - shots[0].headY);
    EXPECT_GE(moved, CMenuScreenView::pixel(1)) << "the spinner's head stands still";
}

TEST_F(LoadingAndLifeScreenPicturesTest, AStageChangeToAnotherLevelsFirstStageShowsTheSameFrame)
{
    ASSERT_TRUE(changeStageInPlay(4));
    frame();
    m_View.read();
    expectLoadingFrame("level 4's loading screen");
}

TEST_F(LoadingAndLifeScreenPicturesTest, TheLifeScreensHeroStandsJustLeftOfItsCountAndLevelWithIt)
{
    enterStage(0, 0);
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CActor_Hero* hero = m_game->GetAIManager()->GetActorsManager()->GetHero();
    ASSERT_NE(hero, nullptr);
    hero->Die(0, 1); // a life lost, with the life screen
    for (int i = 0; i < 300 && !play()->IsLifeHintShowing(); ++i)
        frame();
    ASSERT_TRUE(play()->IsLifeHintShowing());
    frame();
    m_View.read();
    const int lives = m_game->GetSettingInt(SETTING_LIVES);
    ASSERT_GE(lives, 0);
    ASSERT_LT(lives, 10);
    const auto colour = [](int frame) { return content::CDemoHud::frameColour(HUD::BANK_HUD1, frame) & 0xFFFFFFu; };
    const std::array<int, 4> face = PictureBox(m_View, colour(142)), times = PictureBox(m_View, colour(20)),
                             count = PictureBox(m_View, colour(22 + lives));
    ASSERT_LE(face[0], face[2]) << "no hero on the life screen";
    ASSERT_LE(times[0], times[2]) << "no times sign";
    ASSERT_LE(count[0], count[2]) << "no count";
    // Left of the sign, at most 8 layout units apart; as tall as the sign at least, its middle within 2 units of
    // the sign's and the count's.
    EXPECT_LT(face[2], times[0]);
    EXPECT_LE(times[0] - face[2], CMenuScreenView::pixel(8)) << "the hero stands far from his count";
    EXPECT_GE(face[3] - face[1], times[3] - times[1]);
    const int middle = face[1] + face[3];
    EXPECT_LE(std::abs(middle - (times[1] + times[3])), 2 * CMenuScreenView::pixel(2));
    EXPECT_LE(std::abs(middle - (count[1] + count[3])), 2 * CMenuScreenView::pixel(2));
}
