// The pause menu in play (through the play session) and in a mini-game (against the mini-game session).
#include "tests/game/flow/PlayFixture.h"

#include "game/flow/CBlackScreen.h"
#include "game/flow/CGameMiniGame.h"
#include "game/input/CTouchPad.h"
#include "game/menu/CGameMenu_InGameNew.h"

namespace
{
// Tests in play let frame() drive the menu through the session. The mini-game test builds its own
// menu and has to step it by hand.
class CGameMenu_InGameNewTest : public PlayFixture
{
protected:
    //! Play past its loading screen with the pause menu open and interactive.
    CGameMenu_InGameNew* openPause()
    {
        enterRunningPlay();
        return openPauseMenu();
    }
    void tap(int x, int y) { tapAt(x, y); }
};
} // namespace

TEST_F(CGameMenu_InGameNewTest, ResumeClosesTheMenuAndPlayGoesOn)
{
    CGameMenu_InGameNew* menu = openPause();
    ASSERT_NE(menu, nullptr);
    // Taps are sent only once the menu has reached IGM_HOLD, the state in which it answers them.
    ASSERT_EQ(menu->GetState(), CGameMenu_InGameNew::IGM_HOLD);
    EXPECT_TRUE(play()->IsPaused());
    tap(30, 300); // resume
    // The menu takes some frames to close. The limit of 20 makes a menu that never closes fail the
    // checks below instead of hanging the test.
    for (int i = 0; i < 20 && play()->HasGameMenu(); ++i)
        frame();
    EXPECT_FALSE(play()->HasGameMenu());
    EXPECT_FALSE(play()->IsPaused());
    EXPECT_FALSE(play()->IsPauseMenuOpen());
}

TEST_F(CGameMenu_InGameNewTest, RestartFromTheCheckpointOpensTheIrisAgainAndThePauseButtonAnswersAfterwards)
{
    // The second round is what proves the restart left play usable: its menu can open only if the
    // HUD's pause button still answers.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        CGameMenu_InGameNew* menu = nullptr;
        if (round == 0)
            menu = openPause();
        else
        {
            // Through the HUD's pause button, as a player opens it.
            tap(20, 20);
            frame();
            auto* screen = static_cast<CGameMenu_InGameNew*>(play()->GetGameMenuScreen());
            ASSERT_NE(screen, nullptr) << "the pause button did not answer";
            // A menu opened through the button is still on its way in, so the test waits for
            // IGM_HOLD itself.
            for (int i = 0; i < 20 && screen->GetState() != CGameMenu_InGameNew::IGM_HOLD; ++i)
                frame();
            menu = screen;
        }
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME);
        tap(100, 80); // restart from the last checkpoint
        ASSERT_EQ(menu->GetQuestion(), CGameMenu_InGameNew::QUESTION_RESTART);
        tap(160, 180); // YES
        // YES is not acted on within the tap, so the menu needs a few more frames to go away.
        for (int i = 0; i < 10 && play()->HasGameMenu(); ++i)
            frame();
        EXPECT_FALSE(play()->HasGameMenu());
        // The iris closes, the hero respawns at its checkpoint, and the iris opens again.
        CBlackScreen* black = m_game->GetBlackScreen();
        ASSERT_NE(black, nullptr);
        for (int i = 0; i < 300 && black->GetBackState() != 3; ++i)
            frame();
        EXPECT_EQ(black->GetBackState(), 3);
        // Play must be running here, as the next round begins with a tap on the HUD.
        EXPECT_FALSE(play()->IsPaused());
    }
}

TEST_F(CGameMenu_InGameNewTest, QuitAsksFirstNoKeepsTheMenuYesLeavesForTheFrontEnd)
{
    CGameMenu_InGameNew* menu = openPause();
    ASSERT_NE(menu, nullptr);
    tap(100, 185); // quit
    EXPECT_EQ(menu->GetQuestion(), CGameMenu_InGameNew::QUESTION_QUIT);
    tap(330, 180); // NO
    // The question stays up while the press of NO plays out, and these frames let it finish before
    // the state is checked.
    for (int i = 0; i < 6; ++i)
        frame();
    EXPECT_EQ(menu->GetQuestion(), CGameMenu_InGameNew::QUESTION_NONE);
    EXPECT_EQ(menu->GetState(), CGameMenu_InGameNew::IGM_HOLD);
    // Asking again after a NO shows that the earlier answer left nothing behind.
    tap(100, 185);
    tap(160, 180); // YES: acted on after the press animation
    EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    for (int i = 0; i < 8 && m_game->GetState() == GAMESTATE_GAMEPLAY; ++i)
        frame();
    EXPECT_EQ(m_game->GetState(), GAMESTATE_FRONTEND);
}

TEST_F(CGameMenu_InGameNewTest, SlidingOffClearsTheSelectionAndItsReleaseDoesNothing)
{
    CGameMenu_InGameNew* menu = openPause();
    ASSERT_NE(menu, nullptr);
    m_game->GetMouseEventManager()->PadTouchEvent(px(100), px(80), kFinger);
    frame();
    EXPECT_EQ(menu->GetSelect(), 0);
    EXPECT_EQ(menu->GetItemFont(0), 2);
    // The finger leaves the item sideways at the same height, which drops the selection to -1 and
    // returns the item from font 2 to 4.
    m_game->GetMouseEventManager()->PadMoveEvent(px(300), px(80), kFinger);
    frame();
    EXPECT_EQ(menu->GetSelect(), -1);
    EXPECT_EQ(menu->GetItemFont(0), 4);
    m_game->GetMouseEventManager()->PadUntouchEvent(px(300), px(80), kFinger);
    frame();
    EXPECT_EQ(menu->GetQuestion(), CGameMenu_InGameNew::QUESTION_NONE);
    // Pressed on restart, released on the stage restart: nothing.
    m_game->GetMouseEventManager()->PadTouchEvent(px(100), px(80), kFinger);
    frame();
    // Press and release both hit an item, but not the same one, so neither item's action may run.
    m_game->GetMouseEventManager()->PadUntouchEvent(px(100), px(115), kFinger);
    frame();
    EXPECT_EQ(menu->GetQuestion(), CGameMenu_InGameNew::QUESTION_NONE);
}

// The pages run from 0 to 6: left of 0 is 6 and right of 6 is 0.
TEST_F(CGameMenu_InGameNewTest, HelpPagesWrapBothWaysAndReopenAtPageZero)
{
    CGameMenu_InGameNew* menu = openPause();
    ASSERT_NE(menu, nullptr);
    tap(100, 218); // help
    ASSERT_TRUE(menu->IsHelpOpen());
    EXPECT_EQ(menu->GetHelpPage(), 0);
    tap(250, 110); // left: wraps to 6
    EXPECT_EQ(menu->GetHelpPage(), 6);
    tap(450, 110); // right: back to 0
    // This step leaves page 1 showing. From page 0 the return to the first page on reopening could
    // not be seen.
    tap(450, 110);
    EXPECT_EQ(menu->GetHelpPage(), 1);
    tap(100, 218);
    EXPECT_EQ(menu->GetHelpPage(), 0);
}

TEST_F(CGameMenu_InGameNewTest, OptionsClosesThePauseMenuIntoTheInGameOptions)
{
    CGameMenu_InGameNew* menu = openPause();
    ASSERT_NE(menu, nullptr);
    tap(100, 150); // options
    EXPECT_EQ(menu->GetState(), CGameMenu_InGameNew::IGM_CLOSING);
    // The options replace the pause menu only when its closing has ended, so the loop waits for
    // the menu id to change. Play stays paused throughout the change.
    for (int i = 0; i < 20 && play()->GetGameMenu() == GAMEMENU_INGAME; ++i)
        frame();
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_OPTION);
    EXPECT_TRUE(play()->HasGameMenu());
    EXPECT_TRUE(play()->IsPaused());
}

TEST_F(CGameMenu_InGameNewTest, MiniGameFormHasThreeItemsAndRestartsWithItsArgument)
{
    startGame();
    finishLoading();
    m_game->EnterState(GAMESTATE_MINIGAME, 2, 0);
    finishLoading();
    auto* session = static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
    ASSERT_NE(session, nullptr);
    // This menu belongs to the test and is not the session's own screen, so nothing but the calls
    // below initializes, updates or draws it.
    CGameMenu_InGameNew menu(session);
    menu.Initialize();
    menu.SetRestartArgument(3);
    EXPECT_TRUE(menu.IsInMiniGame());
    for (int i = 0; i < 20 && menu.GetState() != CGameMenu_InGameNew::IGM_HOLD; ++i)
        menu.Update();
    ASSERT_EQ(menu.GetState(), CGameMenu_InGameNew::IGM_HOLD);
    CMouseEventManager* events = m_game->GetMouseEventManager();
    // Each half of the tap gets its own Update, and the events are cleared after it so that the
    // release is not handled together with the old press.
    auto tapMenu = [&](int x, int y)
    {
        events->PadTouchEvent(px(x), px(y), kFinger);
        menu.Update();
        events->Clear();
        events->PadUntouchEvent(px(x), px(y), kFinger);
        menu.Update();
        events->Clear();
    };
    tapMenu(100, 185); // item 3 has no place in a mini-game
    // In play the same point opens the quit question, as the quit test shows. Here it must select
    // nothing.
    EXPECT_EQ(menu.GetSelect(), -1);
    EXPECT_EQ(menu.GetQuestion(), CGameMenu_InGameNew::QUESTION_NONE);
    tapMenu(100, 80); // restart
    EXPECT_EQ(menu.GetSelect(), 0);
    ASSERT_EQ(menu.GetQuestion(), CGameMenu_InGameNew::QUESTION_RESTART);
    tapMenu(160, 180); // YES
    // The answer needs further rounds of Render and Update after the tap, and the loop stops as
    // soon as the session is done.
    for (int i = 0; i < 6 && !session->IsDone(); ++i)
    {
        menu.Render();
        menu.Update();
    }
    EXPECT_TRUE(session->IsDone());
    EXPECT_EQ(session->GetExitCode(), 12);
    // The 3 given to SetRestartArgument comes back as the exit argument, so the session's end
    // carries what the restart needs.
    EXPECT_EQ(session->GetExitArgument(), 3);
}
