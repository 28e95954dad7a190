// Every picture the view shows from launch through the front end's screens, driven by taps as a player would: a
// screen change never shows a mostly black picture. A frame in which the front end swaps one screen for the next
// draws nothing, and the last picture stays on screen for it; while the front end loads, its spinner turns over the
// title that the player left. The splash's black pause before the story movie is the one black picture meant to be
// there. On the way, the splash and the title show the game's name in their logos, and the title's sky brightens
// towards the horizon without bands.
#include "game/flow/CGame.h"
#include "game/flow/CGameSelect.h"
#include "game/flow/CGameSplash.h"
#include "game/menu/CGameMenuBase.h"

#include "platform/CLandscapeMapping.h"

#include "tests/ContrastRatio.h"
#include "tests/app/GameRun.h"
#include "tests/app/HeadlessViewFixture.h"

#include "tools/content/CDemoLogo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kScreenChangeTickMs = 31;

//! Where the front end's loading spinner turns in the landscape picture, and how far from there it draws.
constexpr int kScreenChangeSpinnerX = 865, kScreenChangeSpinnerY = 695, kScreenChangeSpinnerReach = 48;

//! Whether a picture differs from another only near the loading spinner (and somewhere there).
bool ScreenChangeSpinnerOnly(const platform::SPicture& picture, const std::vector<uint8_t>& previous)
{
    if (picture.rgba.size() != previous.size() || picture.width <= 0)
        return false;
    bool differs = false;
    for (size_t i = 0; i < previous.size(); i += 4)
    {
        if (std::memcmp(&picture.rgba[i], &previous[i], 4) == 0)
            continue;
        const int x = static_cast<int>(i / 4 % picture.width), y = static_cast<int>(i / 4 / picture.width);
        if (std::abs(x - kScreenChangeSpinnerX) > kScreenChangeSpinnerReach ||
            std::abs(y - kScreenChangeSpinnerY) > kScreenChangeSpinnerReach)
            return false;
        differs = true;
    }
    return differs;
}

//! Whether a picture's pixel is within tolerance of a colour (0xAARRGGBB) in each channel.
bool ScreenChangeNear(const platform::SPicture& picture, int x, int y, uint32_t argb, int tolerance)
{
    const uint32_t p = picture.pixel(x, y);
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((p >> (shift + 8)) & 0xFF) - static_cast<int>((argb >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

//! The runs of a colour along a row from x0 to x1: every stroke of a letter that the row crosses is one.
int ScreenChangeRuns(const platform::SPicture& picture, int y, int x0, int x1, uint32_t argb)
{
    int runs = 0;
    bool inside = false;
    for (int x = x0; x <= x1; ++x)
    {
        const bool on = ScreenChangeNear(picture, x, y, argb, 40);
        runs += on && !inside ? 1 : 0;
        inside = on;
    }
    return runs;
}

//! The contrast of a picture's pixel with a colour (0xAARRGGBB).
double ScreenChangeContrast(const platform::SPicture& picture, int x, int y, uint32_t argb)
{
    return testsupport::contrastRatio(testsupport::relativeLuminance(picture.pixel(x, y) >> 8),
                                      testsupport::relativeLuminance(argb));
}

class ScreenChangeTest : public HeadlessViewFixture
{
protected:
    void chooseOptions(platform::COptions& options) override
    {
        options.language = "en"; // a language the game knows: no language screen
        options.skipStoryMovie = true;
    }

    void SetUp() override
    {
        HeadlessViewFixture::SetUp();
        if (HasFatalFailure())
            return;
        // As the program starts: the device reports the orientation it is in, and the game turns its drawing to it.
        m_host->setDeviceOrientation(m_host->deviceOrientation());
        // Every presented picture is captured and looked at.
        m_host->surface().captureNextPresent();
        m_view->setFrameObserver([this](int64_t frame) { look(frame); });
        m_view->layoutSubviews();
    }

    void look(int64_t frame)
    {
        platform::CSurface& surface = m_host->surface();
        const platform::SPicture& picture = surface.lastCapture();
        CGame* game = CGame::GetGame();
        auto* splash = game ? static_cast<CGameSplash*>(game->GetSession(GAMESTATE_SPLASH)) : nullptr;
        // The black pause's frames: the second asks for the story movie once it is drawn.
        const bool blackByDesign = splash && game->GetState() == GAMESTATE_SPLASH &&
                                   (splash->GetPhase() == CGameSplash::PHASE_BLACK || m_nMoviePlayState == 1);
        if (splash && game->GetState() == GAMESTATE_SPLASH && !splash->IsLoading() && m_nMoviePlayState == 0)
        {
            if (splash->GetPhase() == CGameSplash::PHASE_LOGO)
                m_splash = picture;
            else if (splash->GetPhase() == CGameSplash::PHASE_TITLE)
                m_title = picture;
        }
        if (!blackByDesign && nearBlackShare(picture.rgba) > 0.85)
            m_blackFrames.push_back(describe(frame));
        if (game && !game->IsFramePictureDrawn())
        {
            // The last picture stays on screen: as it was (a swap), or under the loading spinner.
            if (picture.rgba == m_previous)
                ++m_keptFrames;
            else if (ScreenChangeSpinnerOnly(picture, m_previous))
                ++m_spinnerFrames;
            else
                ADD_FAILURE() << "the last picture is not kept at " << describe(frame);
        }
        m_previous = picture.rgba;
        surface.captureNextPresent();
    }

    std::string describe(int64_t frame) const
    {
        CGame* game = CGame::GetGame();
        CGameSelect* front = frontEnd();
        return "frame " + std::to_string(frame) + " (state " + std::to_string(game ? game->GetState() : -1) +
               ", screen " + std::to_string(front ? front->GetMenu() : -1) + ", movie " +
               std::to_string(m_nMoviePlayState) + ")";
    }

    CGameSelect* frontEnd() const
    {
        CGame* game = CGame::GetGame();
        return game && game->GetState() == GAMESTATE_FRONTEND
                   ? static_cast<CGameSelect*>(game->GetSession(GAMESTATE_FRONTEND))
                   : nullptr;
    }

    //! Runs until the splash shows its title picture, after its logo and the story movie's request.
    void runToTheTitlePicture()
    {
        for (int i = 0; i < 600; ++i)
        {
            CGame* game = CGame::GetGame();
            auto* splash = game ? static_cast<CGameSplash*>(game->GetSession(GAMESTATE_SPLASH)) : nullptr;
            if (splash && splash->GetPhase() == CGameSplash::PHASE_TITLE && m_nMoviePlayState == 0)
                break;
            tickAfter(kScreenChangeTickMs);
        }
        runFrames(5);
    }

    //! Ticks until n game frames have run.
    void runFrames(int n)
    {
        for (int ran = 0, ticks = 0; ran < n && ticks < 20 * n; ++ticks)
            ran += tickAfter(kScreenChangeTickMs) ? 1 : 0;
    }

    //! A finger down and up at a pixel of the landscape picture, a few frames apart.
    void tap(float x, float y)
    {
        platform::STouch touch;
        touch.id = 3;
        touch.location = platform::CLandscapeMapping::viewFromWindow(m_host->surface().orientation(), {x, y});
        touch.previousLocation = touch.location;
        m_view->touchesBegan({touch});
        runFrames(3);
        touch.phase = platform::ETouchPhase::Ended;
        m_view->touchesEnded({touch});
    }

    //! Runs frames until the front end shows the screen (at most limit frames); whether it does.
    bool runUntilScreen(int screen, int limit = 120)
    {
        for (int i = 0; i < limit; ++i)
        {
            CGameSelect* front = frontEnd();
            if (front && !front->IsLoading() && front->GetMenu() == screen)
                return true;
            runFrames(1);
        }
        return false;
    }

    platform::SPicture m_splash, m_title;
    std::vector<std::string> m_blackFrames;
    std::vector<uint8_t> m_previous;
    int m_keptFrames = 0;
    int m_spinnerFrames = 0;
};

} // namespace

TEST_F(ScreenChangeTest, NoMostlyBlackPictureFromLaunchThroughTheFrontEndsLoadAndScreens)
{
    // The intro, the splash's logo, its black pause and the title picture, which a tap leaves.
    runToTheTitlePicture();
    tap(512, 600);
    ASSERT_TRUE(runUntilScreen(GAMEMENU_MAIN));

    struct SStep
    {
        float x, y;
        int screen;
    };
    // Help & about and back, options and back, level select and back: the buttons of each screen where they lie.
    const SStep steps[] = {{684, 502, GAMEMENU_INFO}, {50, 630, GAMEMENU_MAIN},       {530, 501, GAMEMENU_OPTION},
                           {50, 630, GAMEMENU_MAIN},  {512, 373, GAMEMENU_LOADLEVEL}, {50, 615, GAMEMENU_MAIN}};
    for (const SStep& step : steps)
    {
        runFrames(15); // the screen settles in before it is touched
        tap(step.x, step.y);
        ASSERT_TRUE(runUntilScreen(step.screen)) << "no screen " << step.screen << " after a tap at " << step.x << ","
                                                 << step.y << "; " << describe(m_view->gameFrames());
    }
    runFrames(10);

    EXPECT_TRUE(m_blackFrames.empty()) << m_blackFrames.size() << " black pictures, the first at "
                                       << m_blackFrames.front();
    // Five of the six changes swap the screen in a frame of their own (level select opens at once); the front end's
    // seven loading steps turn the spinner over the title.
    EXPECT_EQ(m_keptFrames, 5);
    EXPECT_EQ(m_spinnerFrames, 7);
}

TEST_F(ScreenChangeTest, TheSplashAndTheTitleShowTheGamesNameAndTheSkyHasNoBands)
{
    using content::CDemoLogo;
    runToTheTitlePicture();
    ASSERT_EQ(m_splash.width, 1024);
    ASSERT_EQ(m_title.width, 1024);

    // The splash: its logo in the middle of the screen's width, 198 pixels down; the name's letters in plum, each
    // crossed by the row through their middle, and plainly darker than the white round them.
    const int splashX = (1024 - CDemoLogo::kSplashWidth) / 2 + CDemoLogo::kSplashNameX;
    const int splashY = 198 + CDemoLogo::kSplashNameY;
    EXPECT_GE(ScreenChangeRuns(m_splash, splashY, splashX - 160, splashX + 160, CDemoLogo::kSplashName), 8);
    EXPECT_TRUE(ScreenChangeNear(m_splash, splashX, 198 + CDemoLogo::kSplashHeight + 8, 0xFFFFFFFFu, 4));
    EXPECT_GE(ScreenChangeContrast(m_splash, splashX, 198 + CDemoLogo::kSplashHeight + 8, CDemoLogo::kSplashName), 4.5);

    // The title: the banner at (132, 225) of the 480 x 360 layout, read the right way round; the name's letters in
    // gold on the plaque's plum face, which shows below them.
    const double unit = 1024.0 / 480.0;
    const int titleX = static_cast<int>(std::lround((132 + CDemoLogo::kBannerNameX) * unit));
    const int titleY = static_cast<int>(std::lround((225 + CDemoLogo::kBannerNameY) * unit));
    EXPECT_GE(ScreenChangeRuns(m_title, titleY, titleX - 160, titleX + 160, CDemoLogo::kGold), 8);
    const int faceY = static_cast<int>(std::lround((225 + 50) * unit));
    EXPECT_GE(ScreenChangeContrast(m_title, titleX, faceY, CDemoLogo::kGold), 4.5)
        << std::hex << m_title.pixel(titleX, faceY);
    // The name reads the right way round: where the banner's picture and its mirror image differ in the name's
    // room, the screen shows the picture, not its mirror image.
    const content::SPixelImage banner = CDemoLogo::banner(2);
    auto differ = [](uint32_t a, uint32_t b)
    {
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 80)
                return true;
        return false;
    };
    int upright = 0, mirrored = 0, telling = 0;
    for (uint32_t v = 36; v < 92; v += 3)
        for (uint32_t u = 140; u < 408; u += 3)
        {
            const uint32_t texel = banner.at(u, v), mirror = banner.at(banner.Width - 1 - u, v);
            if ((texel >> 24) != 255 || (mirror >> 24) != 255 || !differ(texel, mirror))
                continue;
            const int x = static_cast<int>(std::lround((132 + (u + 0.5) / 2) * unit));
            const int y = static_cast<int>(std::lround((225 + (v + 0.5) / 2) * unit));
            ++telling;
            upright += ScreenChangeNear(m_title, x, y, texel, 48) ? 1 : 0;
            mirrored += ScreenChangeNear(m_title, x, y, mirror, 48) ? 1 : 0;
        }
    EXPECT_GT(telling, 100);
    EXPECT_GT(upright, 2 * mirrored) << upright << " upright, " << mirrored << " mirrored of " << telling;

    // The sky, left of the tap prompt: the mean of each colour over four rows against the next four rows changes by
    // less than one step of the view's colour depth anywhere down to the hill.
    double largest = 0;
    int largestRow = 0;
    auto mean = [&](int y0, int shift)
    {
        double sum = 0;
        for (int y = y0; y < y0 + 4; ++y)
            for (int x = 16; x < 336; ++x)
                sum += (m_title.pixel(x, y) >> shift) & 0xFF;
        return sum / (4 * 320);
    };
    for (int y = 0; y + 8 <= 440; ++y)
        for (int shift : {24, 16, 8})
        {
            const double step = std::abs(mean(y + 4, shift) - mean(y, shift));
            if (step > largest)
            {
                largest = step;
                largestRow = y;
            }
        }
    EXPECT_LT(largest, 3.0) << "a band edge at row " << largestRow + 4;
}
