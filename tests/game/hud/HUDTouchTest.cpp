// The HUD's touch buttons driven by scripted touches through the game's touch queue: pause, the music panel and
// its lock-out, the debug gesture, the run toggle and the hint box's close area.
#include "tests/game/hud/HUDFixture.h"

#include "game/menu/CGameMenuBase.h"

namespace
{
int TouchFinger1 = 0, TouchFinger2 = 0; // finger identities, only their addresses count

class HUDTouchTest : public HUDFixture
{
protected:
    CPad& keys() { return *m_pGame->GetPad(); }
    CTouchPad& touchKeys() { return *m_pGame->GetTouchPad(); }

    //! A tap: down and up in one frame.
    void tap(double x, double y)
    {
        touch(x, y, &TouchFinger1);
        lift(x, y, &TouchFinger1);
        touchFrame();
    }

    //! Opens the music panel with a tap on its toggle and lets its slide play out.
    void openPanel()
    {
        tap(20, 70);
        for (int i = 0; i < 20 && !hud().m_bPanelOpen; ++i)
            hud().Update();
        ASSERT_TRUE(hud().m_bPanelOpen);
    }
};
} // namespace

TEST_F(HUDTouchTest, PauseIsHeldUntilTheFingerLiftsAndReleasedForOneFrame)
{
    hud().Init();
    touch(20, 20, &TouchFinger1);
    touchFrame();
    EXPECT_TRUE(keys().IsKeyHold(16));
    touchFrame();
    move(25, 25, &TouchFinger1);
    touchFrame();
    EXPECT_TRUE(keys().IsKeyHold(16));
    lift(25, 25, &TouchFinger1);
    hud().UpdatePadEvent();
    EXPECT_TRUE(touchKeys().IsPadUnTouched(16));
    EXPECT_FALSE(keys().IsKeyHold(16));
    m_pGame->GetMouseEventManager()->Clear();
    touchKeys().Clear();
    touchFrame();
    EXPECT_FALSE(touchKeys().IsPadUnTouched(16));
}

TEST_F(HUDTouchTest, PauseLiftDuringABlockingToastKeepsTheKeyHeld)
{
    hud().Init();
    touch(20, 20, &TouchFinger1);
    touchFrame();
    hud().SetTextOutActive(false, 43, -1, -1, 0);
    lift(20, 20, &TouchFinger1);
    touchFrame();
    EXPECT_TRUE(keys().IsKeyHold(16));
    EXPECT_FALSE(hud().m_bPressed[HUD::BUTTON_PAUSE]);
}

TEST_F(HUDTouchTest, NothingReactsWhileThePlaySessionIsPausedOrAStageLoads)
{
    hud().Init();
    m_Play.SetPaused(true);
    tap(20, 20);
    EXPECT_FALSE(keys().IsKeyHold(16));
    m_Play.SetPaused(false);
    m_Objects.m_bLoading = 1;
    touch(20, 20, &TouchFinger1);
    touchFrame();
    EXPECT_FALSE(keys().IsKeyHold(16));
    m_Objects.m_bLoading = 0;
    touch(20, 20, &TouchFinger1);
    touchFrame();
    EXPECT_TRUE(keys().IsKeyHold(16));
}

TEST_F(HUDTouchTest, PanelButtonTapsWithinThreeHundredMillisecondsAreIgnored)
{
    m_pGame->GetDevice()->SetFirmware("3.1");
    hud().Init();
    openPanel();
    EXPECT_EQ(hud().SoundCount(288), 1);
    tap(140, 80); // next
    EXPECT_EQ(hud().SoundCount(288), 2);
    m_Clock.advance(200);
    tap(140, 80);
    EXPECT_EQ(hud().SoundCount(288), 2) << "the second tap, 200 ms later, does nothing";
    EXPECT_FALSE(hud().m_bPressed[HUD::BUTTON_NEXT]);
    m_Clock.advance(301);
    tap(110, 80); // play
    EXPECT_EQ(hud().SoundCount(288), 3);
    EXPECT_EQ(hud().GetUserMusicFlag(), 1);

    // The play list asks the session for the song list screen, which opens over paused play, and closes the panel.
    m_Clock.advance(400);
    tap(190, 80);
    EXPECT_EQ(m_Play.GetGameMenu(), GAMEMENU_PLAYLIST);
    EXPECT_TRUE(m_Play.IsPaused());
    EXPECT_TRUE(hud().m_bPanelClosing);
    // The fixture's session outlives the game: the screen (holding the game's banks) closes while the game stands.
    m_Play.EnterGameMenu(-1, 0);
}

TEST_F(HUDTouchTest, WithoutMusicControlsThePanelNeverReactsButPauseWorks)
{
    m_pGame->GetDevice()->SetFirmware("2.1");
    hud().Init();
    tap(20, 70);
    for (int i = 0; i < 20; ++i)
        hud().Update();
    EXPECT_FALSE(hud().m_bPanelOpening || hud().m_bPanelOpen);
    EXPECT_EQ(hud().SoundCount(288), 0);
    touch(20, 20, &TouchFinger1);
    touchFrame();
    EXPECT_TRUE(keys().IsKeyHold(16));
}

TEST_F(HUDTouchTest, QuickTapsPastTheGestureFlipKeyTwentyTwo)
{
    m_pGame->m_bDebugAllowed = true;
    hud().Init();
    for (int i = 0; i < HUD::DEBUG_TAPS; ++i)
    {
        tap(70, 30);
        m_Clock.advance(200);
    }
    EXPECT_FALSE(keys().IsKeyHold(22));
    tap(70, 30);
    EXPECT_TRUE(keys().IsKeyHold(22));
    m_Clock.advance(200);
    tap(70, 30);
    EXPECT_FALSE(keys().IsKeyHold(22)) << "every further quick tap flips it again";
    m_Clock.advance(1001);
    tap(70, 30);
    EXPECT_EQ(hud().m_nDebugTaps, 1) << "a pause restarts the count";
    EXPECT_FALSE(keys().IsKeyHold(22));

    // Without the debug permission the taps count nothing.
    m_pGame->m_bDebugAllowed = false;
    m_Clock.advance(200);
    tap(70, 30);
    EXPECT_EQ(hud().m_nDebugTaps, 1);
}

TEST_F(HUDTouchTest, DebugKeyIsHeldWhileTouched)
{
    m_pGame->m_bDebugAllowed = true;
    hud().Init();
    touch(200, 30, &TouchFinger2);
    touchFrame();
    EXPECT_TRUE(keys().IsKeyHold(14));
    lift(200, 30, &TouchFinger2);
    touchFrame();
    EXPECT_FALSE(keys().IsKeyHold(14));
}

TEST_F(HUDTouchTest, TheTopLeftPointTogglesTheRunMode)
{
    hud().Init();
    events().PadTouchEvent(0, 0, &TouchFinger1);
    touchFrame();
    EXPECT_EQ(m_Hero.m_bRunToggle, 1);
    events().PadTouchEvent(0, 0, &TouchFinger1);
    touchFrame();
    EXPECT_EQ(m_Hero.m_bRunToggle, 0);
    m_Hero.m_bRunToggle = 7;
    events().PadTouchEvent(0, 0, &TouchFinger1);
    touchFrame();
    EXPECT_EQ(m_Hero.m_bRunToggle, 0);
}

TEST_F(HUDTouchTest, ATouchOnTheHintCloseAreaClosesAShownHint)
{
    setStrings({{HUD::GetHintStringId(16), "Spin"}, {HUD::GetHintStringId(37), "Jump"}});
    hud().Init();
    hud().SetTextOutActive(true, 16, -1, -1, 0);
    tap(400, 50);
    EXPECT_TRUE(hud().m_bHintAnimation) << "no closing before the text shows";
    for (int i = 0; i < 20 && !hud().m_bHintTextPhase; ++i)
        renderFrame();
    ASSERT_TRUE(hud().m_bHintTextPhase);
    tap(400, 50);
    EXPECT_EQ(hud().m_nHintType, 37) << "closing hint 16 opens hint 37";
    EXPECT_FALSE(hud().m_bHintTextPhase);
    for (int i = 0; i < 20 && !hud().m_bHintTextPhase; ++i)
        renderFrame();
    tap(400, 50);
    EXPECT_FALSE(hud().m_bHintAnimation);
}
