// Every picture the view shows from launch through the front end's screens, driven by taps as a player would: a
// screen change never shows a wholly black picture. A frame in which the front end swaps one screen for the next
// draws nothing, and the last picture stays on screen for it. The splash's black pause before the story movie is the
// one black picture meant to be there.
#include "game/flow/CGame.h"
#include "game/flow/CGameSelect.h"
#include "game/flow/CGameSplash.h"
#include "game/menu/CGameMenuBase.h"

#include "platform/CLandscapeMapping.h"

#include "tests/app/HeadlessViewFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kScreenChangeTickMs = 31;

//! Whether no pixel of a picture is brighter than near black.
bool ScreenChangeWhollyBlack(const platform::SPicture& picture)
{
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        if (picture.rgba[i] > 12 || picture.rgba[i + 1] > 12 || picture.rgba[i + 2] > 12)
            return false;
    return true;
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
        if (!blackByDesign && ScreenChangeWhollyBlack(picture))
            m_blackFrames.push_back(describe(frame));
        if (game && !game->IsFramePictureDrawn())
        {
            ++m_keptFrames;
            EXPECT_EQ(picture.rgba, m_previous) << "the last picture stays on screen at " << describe(frame);
        }
        m_previous = picture.rgba;
        surface.captureNextPresent();
    }

    std::string describe(int64_t frame) const
    {
        CGame* game = CGame::GetGame();
        CGameSelect* front = frontEnd();
        return "frame " + std::to_string(frame) + " (state " + std::to_string(game ? game->GetState() : -1) +
               ", screen " + std::to_string(front ? front->GetMenu() : -1) + ", movie " + std::to_string(m_nMoviePlayState) + ")";
    }

    CGameSelect* frontEnd() const
    {
        CGame* game = CGame::GetGame();
        return game && game->GetState() == GAMESTATE_FRONTEND
                   ? static_cast<CGameSelect*>(game->GetSession(GAMESTATE_FRONTEND))
                   : nullptr;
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

    std::vector<std::string> m_blackFrames;
    std::vector<uint8_t> m_previous;
    int m_keptFrames = 0;
};

} // namespace

TEST_F(ScreenChangeTest, NoWhollyBlackPictureFromLaunchThroughTheFrontEndsScreens)
{
    // The intro, the splash's logo, its black pause and the title picture, which a tap leaves.
    for (int i = 0; i < 600; ++i)
    {
        CGame* game = CGame::GetGame();
        auto* splash = game ? static_cast<CGameSplash*>(game->GetSession(GAMESTATE_SPLASH)) : nullptr;
        if (splash && splash->GetPhase() == CGameSplash::PHASE_TITLE && m_nMoviePlayState == 0)
            break;
        tickAfter(kScreenChangeTickMs);
    }
    runFrames(5);
    tap(512, 600);
    ASSERT_TRUE(runUntilScreen(GAMEMENU_MAIN));

    struct SStep
    {
        float x, y;
        int screen;
    };
    // Help & about and back, options and back, level select and back: the buttons of each screen where they lie.
    const SStep steps[] = {{684, 502, GAMEMENU_INFO},   {50, 630, GAMEMENU_MAIN},      {530, 501, GAMEMENU_OPTION},
                           {50, 630, GAMEMENU_MAIN},    {512, 373, GAMEMENU_LOADLEVEL}, {50, 615, GAMEMENU_MAIN}};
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
    // Five of the six changes swap the screen in a frame of their own (level select opens at once).
    EXPECT_EQ(m_keptFrames, 5);
}
