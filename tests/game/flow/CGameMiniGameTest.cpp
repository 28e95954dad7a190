// The mini-game session on a driven clock: frame clamps by state and frame mode, the description's tap and the
// countdown, the pause button, the result only after the pause menu, the exits at the time limit, the intro's black,
// the flying awards and the level-up banner, and the menus it opens.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/flow/MiniGameSessionFixture.h"

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_InGameOption.h"

#include <gtest/gtest.h>

#include <string>

TEST(CGameMiniGameRules, FrameTimesAreClampedByModeAndState)
{
    const struct
    {
        int ms, mode, max, want;
    } cases[] = {{60, 1, 40, 40}, {60, 1, 45, 45}, {41, 1, 40, 40}, {27, 1, 40, 28}, {10, 1, 45, 28}, {28, 1, 45, 28},
                 {33, 1, 40, 33}, {0, 0, 45, 50}, {49, 0, 40, 50}, {70, 0, 45, 70}, {101, 0, 40, 100}, {900, 0, 45, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameMiniGame::ClampFrameTime(c.ms, c.mode, c.max), c.want) << c.ms << " mode " << c.mode;
}

TEST(CGameMiniGameRules, IntroBlackFadesButNeverBelowOneHundredFifty)
{
    const struct
    {
        int t, want;
    } cases[] = {{0, 255}, {2999, 255}, {3000, 255}, {3100, 229}, {3400, 153}, {3411, 150}, {3500, 150}, {5999, 150}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameMiniGame::IntroBlackAlpha(c.t), c.want) << c.t;
    for (int t = 0; t < 7000; t += 7)
        EXPECT_GE(CGameMiniGame::IntroBlackAlpha(t), 150) << t;
}

TEST(CGameMiniGameRules, PauseMenuModeByKind)
{
    EXPECT_EQ(CGameMiniGame::PauseMenuMode(MINIGAME_COWBOY), 1);
    EXPECT_EQ(CGameMiniGame::PauseMenuMode(MINIGAME_ARCHERY), 4);
    EXPECT_EQ(CGameMiniGame::PauseMenuMode(MINIGAME_BASKETBALL), 2);
    EXPECT_EQ(CGameMiniGame::PauseMenuMode(MINIGAME_DANCING), 3);
}

namespace
{
class CGameMiniGameTest : public MiniGameSessionFixture
{
};
} // namespace

TEST_F(CGameMiniGameTest, ForcesThirtyMillisecondFramesAndRestoresTheModeAtTheEnd)
{
    platform::setSystemClock(&m_clock);
    startGame();
    finishLoading();
    m_game->GetAIManager()->SetAIFPSMode(0);
    m_game->EnterState(GAMESTATE_MINIGAME, 3, 0);
    EXPECT_EQ(m_game->GetAIManager()->GetAIFPSMode(), 1);
    EXPECT_EQ(m_game->GetFramePeriod(), 30);
    ASSERT_NE(session(), nullptr);
    EXPECT_EQ(session()->GetType(), MINIGAME_DANCING);
    EXPECT_EQ(session()->GetTimeLimit(), CGameMiniGame::TIME_LIMIT);
    for (int i = 0; i < 20 && session()->IsLoading(); ++i)
        frame();
    session()->StopGameWndSession(11);
    frame();
    EXPECT_EQ(m_game->GetState(), GAMESTATE_FRONTEND);
    EXPECT_EQ(m_game->GetAIManager()->GetAIFPSMode(), 0);
}

TEST_F(CGameMiniGameTest, DescriptionUpdatesTheSceneByFortyButPlayTheGameByFortyFive)
{
    CGameMiniGame* s = enterMiniGame(2, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetMiniGameState(), MINIGAME_STATE_DESCRIPTION);
    frame(60);
    EXPECT_EQ(s->GetSceneFrameTime(), 40);
    frame(20);
    EXPECT_EQ(s->GetSceneFrameTime(), 28);
    EXPECT_TRUE(m_pRecorder->m_Updates.empty());
    startPlay();
    ASSERT_EQ(s->GetMiniGameState(), MINIGAME_STATE_PLAY);
    m_pRecorder->m_Updates.clear();
    frame(60);
    ASSERT_EQ(m_pRecorder->m_Updates.size(), 1u);
    EXPECT_FLOAT_EQ(m_pRecorder->m_Updates[0], 45.f);
    EXPECT_EQ(s->GetSceneFrameTime(), 45);
    frame(33);
    EXPECT_FLOAT_EQ(m_pRecorder->m_Updates.back(), 33.f);
    // The game draws every frame, its 2D layer too.
    EXPECT_GT(m_pRecorder->m_nRenders, 0);
    EXPECT_EQ(m_pRecorder->m_nRenders, m_pRecorder->m_nSFXRenders);
    EXPECT_EQ(m_pRecorder->m_nRenders, m_pRecorder->m_n2DRenders);
}

TEST_F(CGameMiniGameTest, ATouchStartsTheCountdownButATouchDuringItDoesNothing)
{
    CGameMiniGame* s = enterMiniGame(2, false);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(s->GetMiniGameState(), MINIGAME_STATE_DESCRIPTION);
    down(400, 300);
    frame();
    ASSERT_EQ(s->GetMiniGameState(), MINIGAME_STATE_COUNTDOWN);
    up(400, 300);
    frame();
    const int step = s->GetCountdownStep();
    EXPECT_GT(step, 0);
    const int elapsed = s->GetElapsed();
    tapAt(240, 180);
    tapAt(20, 20);
    EXPECT_EQ(s->GetMiniGameState(), MINIGAME_STATE_COUNTDOWN);
    EXPECT_EQ(s->GetCountdownStep(), step + 4);
    EXPECT_GT(s->GetElapsed(), elapsed); // the countdown's start stays where the first touch put it
    EXPECT_FALSE(s->HasGameMenu());
    for (int i = 0; i < 80 && s->GetMiniGameState() == MINIGAME_STATE_COUNTDOWN; ++i)
        frame();
    EXPECT_EQ(s->GetMiniGameState(), MINIGAME_STATE_PLAY);
    EXPECT_EQ(s->GetCountdownStep(), CGameMiniGame::COUNTDOWN_END);
}

TEST_F(CGameMiniGameTest, ThePauseMenuOpensOnlyOnAReleaseInsideTheButtonWithNoMenu)
{
    CGameMiniGame* s = enterMiniGame(2, false);
    ASSERT_NE(s, nullptr);
    startPlay();
    ASSERT_EQ(s->GetMiniGameState(), MINIGAME_STATE_PLAY);

    // Pressed inside, released outside: nothing.
    down(25, 25);
    frame();
    EXPECT_TRUE(s->IsPausePressed());
    up(200, 200);
    frame();
    EXPECT_FALSE(s->IsPausePressed());
    EXPECT_FALSE(s->HasGameMenu());
    // A tap elsewhere: nothing.
    tapAt(300, 200);
    EXPECT_FALSE(s->HasGameMenu());
    // Pressed and released inside: the pause menu, in the kind's form, and play paused.
    tapAt(25, 25);
    ASSERT_TRUE(s->HasGameMenu());
    EXPECT_EQ(s->GetGameMenuType(), GAMEMENU_MINIGAME_INGAME);
    EXPECT_TRUE(s->IsPaused());
    const size_t updates = m_pRecorder->m_Updates.size();
    frame();
    EXPECT_EQ(m_pRecorder->m_Updates.size(), updates);
    CGameMenuBase* pauseMenu = s->GetGameMenuScreen();
    // With a menu open the button opens nothing more.
    tapAt(25, 25);
    EXPECT_EQ(s->GetGameMenuScreen(), pauseMenu);
    // The menu finishing closes it and play resumes.
    pauseMenu->Exit();
    frame();
    EXPECT_FALSE(s->HasGameMenu());
    EXPECT_FALSE(s->IsPaused());
    frame();
    EXPECT_GT(m_pRecorder->m_Updates.size(), updates);
}

TEST_F(CGameMiniGameTest, TheResultOpensOnlyAfterThePauseMenuClosed)
{
    CGameMiniGame* s = enterMiniGame(3, false);
    ASSERT_NE(s, nullptr);
    startPlay();
    tapAt(25, 25);
    ASSERT_EQ(s->GetGameMenuType(), GAMEMENU_MINIGAME_INGAME);
    m_pRecorder->m_bOver = true;
    s->SetReprotInfo({4, 6, 321});
    const int polls = m_pRecorder->m_nOverPolls;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(s->GetGameMenuType(), GAMEMENU_MINIGAME_INGAME);
    EXPECT_GT(m_pRecorder->m_nOverPolls, polls); // asked while paused too
    s->GetGameMenuScreen()->Exit();
    frame();
    EXPECT_FALSE(s->HasGameMenu());
    testing::internal::CaptureStderr();
    m_game->SetOrientationState(1);
    const int drawn = m_pRecorder->m_n2DRenders;
    frame();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(s->GetGameMenuType(), GAMEMENU_MINIGAME_REPORT_RESULT);
    EXPECT_TRUE(s->IsPaused());
    EXPECT_EQ(m_game->GetOrientationState(), 0);
    EXPECT_NE(log.find("minigame result: type 3 level 4 levels 6 score 321\n"), std::string::npos) << log;
    // From the frame the result opens in, the game's 2D layer is no longer drawn.
    EXPECT_EQ(m_pRecorder->m_n2DRenders, drawn);
    EXPECT_FALSE(s->IsGameDrawing2D());
    frame();
    EXPECT_EQ(m_pRecorder->m_n2DRenders, drawn);
}

TEST_F(CGameMiniGameTest, TheTimeLimitEndsAStoryRunForPlayAndAFrontEndRunForTheMiniGameScreen)
{
    for (bool story : {true, false})
    {
        CGameMiniGame* s = enterMiniGame(2, story);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetMiniGameState(), story ? MINIGAME_STATE_INTRO : MINIGAME_STATE_DESCRIPTION);
        // The games with a clock of their own switch the limit off; the session's own limit is what is tested here.
        s->SetTimeLimit(CGameMiniGame::TIME_LIMIT);
        s->EnterState(MINIGAME_STATE_COUNTDOWN);
        frame(CGameMiniGame::TIME_LIMIT - CGameMiniGame::TIME_WARNING - 100);
        EXPECT_FALSE(s->IsTimeNearlyUp());
        frame(100);
        EXPECT_TRUE(s->IsTimeNearlyUp());
        frame(CGameMiniGame::TIME_WARNING);
        ASSERT_EQ(m_game->GetState(), GAMESTATE_MINIGAME) << "at the limit itself the session runs on";
        frame(1);
        EXPECT_EQ(m_game->GetState(), story ? GAMESTATE_GAMEPLAY : GAMESTATE_FRONTEND) << story;
        EXPECT_EQ(session(), nullptr);
        if (story)
            EXPECT_EQ(m_game->GetCheckpointResumeMode(), 2);
        stopGame();
    }
}

TEST_F(CGameMiniGameTest, ALimitOfZeroNeverEnds)
{
    CGameMiniGame* s = enterMiniGame(1, false);
    ASSERT_NE(s, nullptr);
    startPlay();
    s->SetTimeLimit(0);
    frame(CGameMiniGame::TIME_LIMIT + 5000);
    frame();
    EXPECT_EQ(m_game->GetState(), GAMESTATE_MINIGAME);
    EXPECT_FALSE(s->IsTimeNearlyUp());
}

TEST_F(CGameMiniGameTest, AStoryRunShowsTheBlackForSixSecondsThenTheDescription)
{
    CGameMiniGame* s = enterMiniGame(3, true);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetMiniGameState(), MINIGAME_STATE_INTRO);
    EXPECT_TRUE(s->IsBlackScreenOn());
    // A touch during the intro starts nothing.
    tapAt(240, 180);
    for (int i = 0; i < 180; ++i)
        frame(31);
    EXPECT_EQ(s->GetMiniGameState(), MINIGAME_STATE_INTRO);
    for (int i = 0; i < 20 && s->GetMiniGameState() == MINIGAME_STATE_INTRO; ++i)
        frame(31);
    EXPECT_EQ(s->GetMiniGameState(), MINIGAME_STATE_DESCRIPTION);
    EXPECT_FALSE(s->IsBlackScreenOn());
}

TEST_F(CGameMiniGameTest, FlyingAwardsMoveTwoUnitsAFrameAndFade)
{
    CGameMiniGame* s = enterMiniGame(2, false);
    ASSERT_NE(s, nullptr);
    startPlay();
    s->StartAinmWardScore(100, 50, 30);
    s->StartAinmWardTime(200, 100, 5);
    for (int n = 1; n <= 25; ++n)
    {
        frame();
        EXPECT_FLOAT_EQ(s->GetScoreAward().pos[1], 50.f - 2.f * n) << n;
        EXPECT_FLOAT_EQ(s->GetScoreAward().pos[0], 100.f);
        EXPECT_FLOAT_EQ(s->GetTimeAward().pos[1], 100.f + 2.f * n) << n;
        EXPECT_EQ(s->GetScoreAward().alpha, 255 - 4 * n) << n;
    }
    EXPECT_TRUE(s->GetScoreAward().active);
    // The score's flight is 50 long: it ends on the frame that passes it.
    frame();
    EXPECT_FALSE(s->GetScoreAward().active);
    // The time's flight is 60 long.
    for (int n = 27; n <= 30; ++n)
        frame();
    EXPECT_TRUE(s->GetTimeAward().active);
    frame();
    EXPECT_FALSE(s->GetTimeAward().active);
    // The alpha stops falling once at or below 10.
    s->StartAinmWardScore(0, 1000, 1);
    for (int n = 0; n < 70; ++n)
        frame();
    EXPECT_EQ(s->GetScoreAward().alpha, 7);
}

TEST_F(CGameMiniGameTest, TheLevelUpBannerTravelsTowardTheCornerAndFades)
{
    CGameMiniGame* s = enterMiniGame(2, false);
    ASSERT_NE(s, nullptr);
    startPlay();
    s->StartAnimLevelUp();
    frame();
    // One frame in mode 1: travel 40, placed 40 x 0.4 = 16 along the way from (240, 160) to (460, 20).
    const float len = std::sqrt(220.f * 220.f + 140.f * 140.f);
    EXPECT_FLOAT_EQ(s->GetLevelUp().travel, 40.f);
    EXPECT_NEAR(s->GetLevelUp().pos[0], 240.f + 220.f / len * 16.f, 1e-3);
    EXPECT_NEAR(s->GetLevelUp().pos[1], 160.f - 140.f / len * 16.f, 1e-3);
    EXPECT_EQ(s->GetLevelUp().alpha, 251);
    for (int i = 0; i < 30; ++i)
        frame();
    // Within 10 of the corner it stops there.
    const float dx = 460.f - s->GetLevelUp().pos[0], dy = 20.f - s->GetLevelUp().pos[1];
    EXPECT_LE(std::sqrt(dx * dx + dy * dy), 10.f + 16.f);
    const float x = s->GetLevelUp().pos[0];
    frame();
    EXPECT_FLOAT_EQ(s->GetLevelUp().pos[0], x);
    for (int i = 0; i < 40 && s->GetLevelUp().active; ++i)
        frame();
    EXPECT_FALSE(s->GetLevelUp().active);
}

TEST_F(CGameMiniGameTest, ThePauseMenuLeadsToTheOptionsAndBackToItself)
{
    CGameMiniGame* s = enterMiniGame(2, false);
    ASSERT_NE(s, nullptr);
    startPlay();
    tapAt(25, 25);
    ASSERT_EQ(s->GetGameMenuType(), GAMEMENU_MINIGAME_INGAME);
    s->EnterGameMenu(GAMEMENU_INGAME_OPTION, 0);
    auto* options = dynamic_cast<CGameMenu_InGameOption*>(s->GetGameMenuScreen());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(s->GetGameMenuType(), GAMEMENU_INGAME_OPTION);
    EXPECT_TRUE(s->IsPaused());
    for (int i = 0; i < 5; ++i)
        frame();
    // Its closing hands back to the pause menu, and play stays paused.
    options->EnterState(CGameMenu_InGameOption::IGM_CLOSED);
    EXPECT_EQ(s->GetGameMenuType(), GAMEMENU_MINIGAME_INGAME);
    EXPECT_NE(dynamic_cast<CGameMenu_InGameNew*>(s->GetGameMenuScreen()), nullptr);
    EXPECT_TRUE(s->IsPaused());
    frame();
    // A screen that belongs to no mini-game is refused with a log line and play resumes.
    {
        irr::test::CScopedCaptureLogger logger;
        s->EnterGameMenu(GAMEMENU_PLAYLIST, 0);
        bool refused = false;
        for (const auto& entry : logger->entries)
            refused = refused || entry.text.find("screen 18 is not available") != std::string::npos;
        EXPECT_TRUE(refused);
    }
    EXPECT_FALSE(s->HasGameMenu());
    EXPECT_FALSE(s->IsPaused());
}
