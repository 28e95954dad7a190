// The play session: frame-time clamps, the slow-motion divisor and the cinematic period, the loading screen's tap,
// the closing iris holding the update back, and the countdown's frames.
#include "tests/game/flow/PlayFixture.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCinematicManager.h"
#include "game/hud/HUD.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"

namespace
{
class CGamePlayTest : public PlayFixture
{
protected:
    CGamePlay* session() { return play(); }
    //! A tap anywhere; one that ends the loading screen also closes the report the demo stage asks for.
    void tap()
    {
        const bool loading = play()->IsLoading();
        tapAt(140, 140);
        if (loading)
            dismissReport();
    }
    CGameObjectManager* objects() { return m_game->GetAIManager()->GetGameObjectManager(); }
};
} // namespace

TEST(CGamePlayTables, FrameTimesAreClampedByFrameMode)
{
    struct SCase
    {
        int ms, mode, clamped;
    };
    const SCase cases[] = {{10, 1, 28},   {27, 1, 28}, {28, 1, 28}, {29, 1, 29}, {31, 1, 31},   {200, 1, 200},
                           {500, 1, 200}, {10, 0, 50}, {49, 0, 50}, {60, 0, 60}, {201, 0, 200}, {500, 0, 200}};
    for (const SCase& c : cases)
        EXPECT_EQ(CGamePlay::ClampFrameTime(c.ms, c.mode), c.clamped) << c.ms << " ms in mode " << c.mode;
}

TEST(CGamePlayTables, CountdownFramesByStep)
{
    struct SCase
    {
        int step, frame, x, y, scale;
    };
    const SCase cases[] = {{0, 97, 240, 140, 100},   {19, 97, 240, 140, 242},  {20, 96, 240, 140, 100},
                           {39, 96, 240, 140, 242},  {40, 95, 240, 140, 100},  {59, 95, 240, 140, 242},
                           {60, 118, 190, 127, 100}, {62, 118, 190, 133, 100}, {65, 118, 190, 127, 100},
                           {79, 118, 190, 133, 100}, {80, -1, 240, 140, 100}};
    for (const SCase& c : cases)
    {
        int frame, x, y, scale;
        CGamePlay::GetReadyGOFrame(c.step, frame, x, y, scale);
        EXPECT_EQ(frame, c.frame) << c.step;
        if (frame < 0)
            continue;
        EXPECT_EQ(x, c.x) << c.step;
        EXPECT_EQ(y, c.y) << c.step;
        EXPECT_EQ(scale, c.scale) << c.step;
    }
}

TEST_F(CGamePlayTest, FirstStageOfALevelWaitsForATapOnItsLoadingScreen)
{
    CGamePlay* play = enterPlay();
    const int tip = play->GetTip();
    EXPECT_GE(tip, 1);
    EXPECT_LE(tip, 6);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_TRUE(play->IsLoading());
    EXPECT_EQ(play->GetTip(), tip); // one tip a load
    // The stage is ready but stays silent under its loading screen: the tap gives the sound back.
    CVazManager* vaz = m_game->GetVazManager();
    ASSERT_NE(vaz, nullptr);
    const int volume = m_game->GetSettingInt(SETTING_MASTER_VOLUME);
    ASSERT_GT(volume, 0);
    EXPECT_EQ(vaz->GetMasterVolume(), 0);
    tap();
    EXPECT_FALSE(play->IsLoading());
    EXPECT_NEAR(vaz->GetMasterVolume(), volume, 1);
}

TEST_F(CGamePlayTest, RestartFromTheCheckpointReArmsTheHudsActiveTrollGameOnly)
{
    struct SCase
    {
        bool active;
        bool hint;
    };
    // The HUD's game decides, not the session's flag; the flag is cleared either way.
    for (const SCase& c : {SCase{true, true}, SCase{true, false}, SCase{false, true}})
    {
        SCOPED_TRACE(testing::Message() << c.active << c.hint);
        CGamePlay* play = enterRunningPlay();
        HUD* hud = play->GetHUD();
        ASSERT_NE(hud, nullptr);
        if (c.active)
        {
            hud->SetTrollGameActive(5);
            hud->m_bTrollRunning = true;
            hud->m_nTrollGauge = 40;
            hud->m_nTrollScore = 70;
        }
        hud->m_bHintAnimation = 0;
        play->m_bTrollHint = c.hint;
        play->RestartFromCheckPoint();
        EXPECT_EQ(hud->m_bTrollActive, c.active);
        EXPECT_FALSE(play->m_bTrollHint);
        if (c.active)
        {
            EXPECT_FALSE(hud->m_bTrollRunning);
            EXPECT_EQ(hud->m_nTrollGauge, 100);
            EXPECT_EQ(hud->m_nTrollScore, 0);
            EXPECT_EQ(hud->m_nTrollScript, 5);
            EXPECT_TRUE(hud->m_bHintAnimation); // the hint box with text 36
            EXPECT_EQ(hud->m_nHintType, 36);
        }
        else
            EXPECT_FALSE(hud->m_bHintAnimation);
        stopGame();
    }
}

TEST_F(CGamePlayTest, LaterStagesAndStagesOfNoLevelContinueByThemselves)
{
    struct SCase
    {
        int stage;
        int resume;
    };
    // Stage 1 is the second stage of level 1; stage 14 belongs to no level, even when a saved game is resumed.
    const SCase cases[] = {{1, 0}, {14, 0}, {14, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.stage);
        CGamePlay* play = beginStage(c.stage, 0);
        ASSERT_NE(play, nullptr);
        m_game->SetCheckpointResumeMode(c.resume);
        // No tap is given: a loading screen that waited for one would never let go.
        for (int i = 0; i < 200 && play->IsLoading(); ++i)
            frame();
        EXPECT_TRUE(play->IsStageReady());
        EXPECT_FALSE(play->IsLoading());
        EXPECT_EQ(objects()->GetCurrentStageID(), c.stage);
        stopGame();
    }
}

TEST_F(CGamePlayTest, DivisorAppliesOutsideCinematicsOnly)
{
    CGamePlay* play = enterPlay();
    tap();
    ASSERT_FALSE(play->IsLoading());
    play->SetSlowDownFactor(2.0f);
    frame(40);
    EXPECT_EQ(play->GetFrameTime(), 40);
    EXPECT_FLOAT_EQ(play->GetLastUpdateTime(), 20.0f);

    CCinematicManager* cinematics = m_game->GetAIManager()->GetCinematicManager();
    cinematics->m_bRun = 1;
    frame(40);
    EXPECT_FLOAT_EQ(play->GetLastUpdateTime(), 40.0f);
    EXPECT_EQ(m_game->GetFramePeriod(), 60);
    cinematics->m_bRun = 0;
}

TEST_F(CGamePlayTest, ClosingIrisHoldsTheUpdateAndThePauseKey)
{
    CGamePlay* play = enterPlay();
    tap();
    frame(31);
    ASSERT_EQ(play->GetFrameTime(), 31);
    m_game->GetBlackScreen()->EnterState(BLACK_STATE_LEVEL_CLOSE, true);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 16; ++i)
    {
        m_game->GetTouchPad()->UnTouch(CGamePlay::PAUSE_KEY);
        frame(31);
    }
    const std::string during = testing::internal::GetCapturedStderr();
    EXPECT_EQ(during.find("screen 2"), std::string::npos) << during; // no pause menu asked for
    EXPECT_EQ(play->GetFrameTime(), 31);                             // not measured while closing
    EXPECT_EQ(m_game->GetBlackScreen()->GetBackState(), 2);
    // The first frame after the close measures the whole gap, clamped.
    frame(31);
    EXPECT_EQ(play->GetFrameTime(), 200);
    // Now the pause key opens the pause menu.
    m_game->GetTouchPad()->UnTouch(CGamePlay::PAUSE_KEY);
    frame(31);
    EXPECT_EQ(play->GetGameMenu(), GAMEMENU_INGAME);
    EXPECT_TRUE(play->IsPauseMenuOpen());
    EXPECT_TRUE(play->IsPaused());
}

TEST_F(CGamePlayTest, LifeHintShowsForOnePointTwoSecondsThenOpensTheIris)
{
    CGamePlay* play = enterPlay();
    tap();
    play->EnableLifeHint();
    const int frames = m_game->GetAIManager()->GetAIFPSMode() == 1 ? 40 : 20;
    EXPECT_EQ(play->GetLifeHintFrames(), frames);
    for (int i = 0; i < frames - 1; ++i)
        frame();
    EXPECT_TRUE(play->IsLifeHintShowing());
    frame();
    EXPECT_FALSE(play->IsLifeHintShowing());
    EXPECT_EQ(m_game->GetBlackScreen()->GetBlackState(), BLACK_STATE_LEVEL_OPEN);
}

TEST_F(CGamePlayTest, CountdownAdvancesByFrameModeAndEnds)
{
    CGamePlay* play = enterPlay();
    tap();
    play->StartReadyGO();
    const int perFrame = m_game->GetAIManager()->GetAIFPSMode() == 0 ? 2 : 1;
    frame();
    EXPECT_EQ(play->GetCountdownStep(), perFrame);
    for (int i = 0; i < 100 && play->IsCountdownShowing(); ++i)
        frame();
    EXPECT_FALSE(play->IsCountdownShowing());
    EXPECT_GE(play->GetCountdownStep(), CGamePlay::COUNTDOWN_END);
}

TEST_F(CGamePlayTest, StageZeroPlaysItsMusicFromTheBundle)
{
    // Read before the tap: without a GL context the guard has no model and stays out of play, so once play runs its
    // group asks for the level report at once, and the report takes over the music.
    enterPlay();
    CVazManager* vaz = m_game->GetVazManager();
    ASSERT_NE(vaz, nullptr);
    ASSERT_TRUE(vaz->IsInitialized());
    // The id is taken only once the file loaded and its emitter started.
    EXPECT_EQ(vaz->GetCurrentMusicId(), 295);
}
