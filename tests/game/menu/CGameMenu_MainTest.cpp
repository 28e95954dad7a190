// The title menu driven by touches through whole game frames: Continue's conditions, the new-game road through the
// confirmation and difficulty boxes, Select level, the highlight rules and the back button of the difficulty box.
#include "tests/game/menu/MenuFixture.h"

#include "game/flow/CGamePlay.h"
#include "game/menu/CGameMenu_LoadLevel.h"
#include "game/menu/CGameMenu_Main.h"

namespace
{
// Centres of the buttons in layout units on a 1024 x 768 screen.
constexpr int NEWGAME_NO_CONTINUE[2] = {240, 130};
constexpr int SELECT_NO_CONTINUE[2] = {240, 175};
// When Continue is offered it takes the top row and New game moves down from y 130 to 165. A test
// has to use the constant that matches the menu it set up, because a tap at y 130 would then meet
// Continue.
constexpr int NEWGAME_CONTINUE[2] = {240, 165};
constexpr int CONTINUE[2] = {240, 128};
constexpr int YES[2] = {160, 180};
constexpr int NO[2] = {330, 180};

class CGameMenu_MainTest : public MenuFixture
{
protected:
    // The check on the menu type does not stop the test, so the cast is valid only while the front
    // end really shows the title. Callers fetch the screen afresh through here instead of keeping
    // a pointer across menu changes.
    CGameMenu_Main* title()
    {
        EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
        return static_cast<CGameMenu_Main*>(screen());
    }
    //! Lets the bar's opening animation finish.
    void settle()
    {
        // The loop ends as soon as the bar is idle (state 0), and the 20-frame limit keeps a stuck
        // animation from hanging the run. The assertion that follows leaves only this helper, not
        // the test that called it.
        for (int i = 0; i < 20 && title()->GetBarState() != 0; ++i)
            frame();
        ASSERT_EQ(title()->GetBarState(), 0);
    }
    //! Frames until the front end is left (or a limit).
    void runUntilLeft(int limit = 60)
    {
        // Reaching the limit is not reported here, so callers check the game state themselves
        // afterwards.
        for (int i = 0; i < limit && m_game->GetState() == GAMESTATE_FRONTEND; ++i)
            frame();
    }
    // Flag 0 means a game is in progress and 1 means none. The caller still has to enter the front
    // end afterwards, so that the title is set up with this flag.
    void setGameInProgress()
    {
        startGame();
        finishLoading();
        m_game->SetSettingByte(SETTING_MAIN_MENU_FLAG, 0);
    }
};
} // namespace

TEST_F(CGameMenu_MainTest, ContinueIsOfferedOnlyWithAGameInProgressAndAValidCheckpoint)
{
    struct SCase
    {
        const char* name;
        bool gameInProgress;
        std::vector<unsigned char> checkpoint; // empty: no file
        bool offered;
        // The title also writes the flag: a row that starts at 0 but cannot offer Continue ends at
        // 1, so the game no longer counts as in progress.
        int flagAfter;
        bool kept; // damaged: kept beside it
    };
    // The first int is the validity mark: 0 is a usable checkpoint, while the row with {1, 0, 0,
    // 0} is an invalidated one. The other 220 bytes are the body.
    const std::vector<unsigned char> whole(224, 0); // a checkpoint of a stage without actors, triggers or nodes
    // An invalidated file is a normal state and is not set aside. Two bytes, too few for the first
    // int, and five bytes, a good first int with a cut body, both count as damage and leave a
    // copy.
    const SCase cases[] = {
        {"first start", false, {}, false, 1, false},
        {"in progress, no file", true, {}, false, 1, false},
        {"in progress, invalidated", true, {1, 0, 0, 0}, false, 1, false},
        {"in progress, short file", true, {0, 0}, false, 1, true},
        {"in progress, cut after its first int", true, {0, 0, 0, 0, 9}, false, 1, true},
        {"in progress, valid", true, whole, true, 0, false},
        {"no game, valid file", false, whole, false, 1, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both files go before each row; a damaged copy left by the short-file row would otherwise
        // make later rows with kept false fail.
        std::filesystem::remove(documents() / "garvo4status.sav");
        std::filesystem::remove(documents() / "garvo4status.sav.damaged");
        if (!c.checkpoint.empty())
            writeCheckpoint(c.checkpoint);
        startGame();
        finishLoading();
        m_game->SetSettingByte(SETTING_MAIN_MENU_FLAG, c.gameInProgress ? 0 : 1);
        // The flag and the checkpoint file are both in place before the front end is entered,
        // since the title's offer depends on the two together.
        m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
        CGameMenu_Main* menu = title();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->IsContinueOffered(), c.offered);
        EXPECT_EQ(menu->GetMenuItemCount(), c.offered ? 6 : 5);
        EXPECT_EQ(m_game->GetSettingByte(SETTING_MAIN_MENU_FLAG), c.flagAfter);
        EXPECT_EQ(std::filesystem::exists(documents() / "garvo4status.sav.damaged"), c.kept);
        stopGame();
    }
}

TEST_F(CGameMenu_MainTest, FirstStartNewGameGoesStraightToTheDifficultyAndHardStartsStageZero)
{
    enterFrontEnd();
    settle();
    // Written once the title is already open, so it cannot bring up Continue. It gives the last
    // check a valid file whose first int has to change from 0 to 1.
    writeCheckpoint({0, 0, 0, 0});
    // The offset 8 is the entry for difficulty 2 at four bytes each. The 3 stored here has to
    // appear as the furthest level once Hard is chosen.
    m_game->SetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 8, 3);
    m_game->SetCheckpointResumeMode(1); // left from an earlier Continue
    tap(NEWGAME_NO_CONTINUE[0], NEWGAME_NO_CONTINUE[1]);
    // The box opens some frames after the tap, so the test polls for it, giving up after 30
    // frames.
    for (int i = 0; i < 30 && !title()->IsDiffOpen(); ++i)
        frame();
    ASSERT_TRUE(title()->IsDiffOpen());
    EXPECT_FALSE(title()->IsConfirmOpen());
    // Start mode 0 belongs to New game; Continue sets 1 and Select level sets 2.
    EXPECT_EQ(m_game->GetStartMode(), 0);

    tap(MENU_HARD[0], MENU_HARD[1]);
    runUntilLeft();
    EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_DIFFICULTY), 2);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 2);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_FURTHEST_LEVEL), 3);
    // A new game begins at stage 0 even though the furthest level for this difficulty is 3.
    EXPECT_EQ(m_game->GetStageToPlay(), 0);
    EXPECT_EQ(m_game->GetCheckpointResumeMode(), 2); // a fresh start writes a new checkpoint
    // Saved, and the checkpoint invalidated.
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(readFile(documents() / "garvo4status.sav"), (std::vector<unsigned char>{1, 0, 0, 0}));
}

TEST_F(CGameMenu_MainTest, NewGameWithAGameInProgressAsksFirstAndNoChangesNothing)
{
    writeCheckpoint(std::vector<unsigned char>(224, 0));
    setGameInProgress();
    // Stage 7 is a marker: it has to survive the No answer unchanged.
    m_game->SetSettingInt(SETTING_CURRENT_STAGE, 7);
    m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
    finishLoading();
    ASSERT_TRUE(title()->IsContinueOffered());
    settle();
    tap(NEWGAME_CONTINUE[0], NEWGAME_CONTINUE[1]);
    EXPECT_TRUE(title()->IsConfirmOpen());
    frames(6); // the click flash
    tap(NO[0], NO[1]);
    frames(8);
    EXPECT_FALSE(title()->IsConfirmOpen());
    EXPECT_FALSE(title()->IsDiffOpen());
    EXPECT_EQ(m_game->GetSettingInt(SETTING_CURRENT_STAGE), 7);

    // Yes opens the difficulty box.
    tap(NEWGAME_CONTINUE[0], NEWGAME_CONTINUE[1]);
    frames(6);
    tap(YES[0], YES[1]);
    frames(8);
    EXPECT_TRUE(title()->IsDiffOpen());
}

TEST_F(CGameMenu_MainTest, BackInTheDifficultyBoxReturnsToTheIdleMenuWithoutSaving)
{
    enterFrontEnd();
    settle();
    tap(NEWGAME_NO_CONTINUE[0], NEWGAME_NO_CONTINUE[1]);
    for (int i = 0; i < 30 && !title()->IsDiffOpen(); ++i)
        frame();
    ASSERT_TRUE(title()->IsDiffOpen());
    // Removed only after the box is open, so a settings file found at the end can only have been
    // written by Back or the frames after it.
    std::filesystem::remove(settingsFile());
    tap(MENU_BACK[0], MENU_BACK[1]);
    EXPECT_FALSE(title()->IsDiffOpen());
    EXPECT_EQ(title()->GetBarState(), 0);
    EXPECT_EQ(title()->GetHighlightedButton(), -1);
    frames(3);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(m_game->GetState(), GAMESTATE_FRONTEND);
}

TEST_F(CGameMenu_MainTest, ReleaseMustEndOnTheHighlightedButton)
{
    enterFrontEnd();
    settle();
    // Down on New game, up on Select level with no move between: only the highlight goes.
    down(NEWGAME_NO_CONTINUE[0], NEWGAME_NO_CONTINUE[1]);
    frame();
    EXPECT_EQ(title()->GetHighlightedButton(), CGameMenu_Main::BUTTON_NEWGAME);
    up(SELECT_NO_CONTINUE[0], SELECT_NO_CONTINUE[1]);
    frame();
    EXPECT_EQ(title()->GetHighlightedButton(), -1);
    // Twenty frames are enough for a tapped Select level to open its screen, so staying on the
    // title shows that the release was dropped and not merely delayed.
    frames(20);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
    EXPECT_FALSE(title()->IsDiffOpen());

    // A touch that began outside every button never acts.
    down(20, 20);
    frame();
    move(SELECT_NO_CONTINUE[0], SELECT_NO_CONTINUE[1]);
    up(SELECT_NO_CONTINUE[0] + 300, SELECT_NO_CONTINUE[1]);
    frame();
    frames(20);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
}

TEST_F(CGameMenu_MainTest, SelectLevelOpensTheLevelSelectWithStartModeTwo)
{
    enterFrontEnd();
    settle();
    m_game->SetCheckpointResumeMode(1); // left from an earlier Continue
    tap(SELECT_NO_CONTINUE[0], SELECT_NO_CONTINUE[1]);
    for (int i = 0; i < 30 && frontEnd()->GetMenu() == GAMEMENU_MAIN; ++i)
        frame();
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_LOADLEVEL);
    EXPECT_EQ(frontEnd()->GetMenuArgument(), -1);
    EXPECT_EQ(m_game->GetStartMode(), 2);
    EXPECT_EQ(m_game->GetCheckpointResumeMode(), 2);
}

TEST_F(CGameMenu_MainTest, ContinueLoadsTheCheckpointStage)
{
    std::vector<unsigned char> checkpoint(4 + 220, 0);
    // Byte 28 is offset 24 of the body, after the 4-byte mark. With the bytes around it zero it
    // reads as stage 8, which cannot be confused with a default of 0.
    checkpoint[28] = 8; // the checkpoint's stage
    writeCheckpoint(checkpoint);
    setGameInProgress();
    m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
    finishLoading();
    ASSERT_TRUE(title()->IsContinueOffered());
    settle();
    tap(CONTINUE[0], CONTINUE[1]);
    runUntilLeft();
    EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    EXPECT_EQ(m_game->GetStartMode(), 1);
    // The stage about to load restores the checkpoint rather than starting afresh.
    EXPECT_EQ(m_game->GetCheckpointResumeMode(), 1);
    EXPECT_EQ(m_game->GetStageToPlay(), 8);
    // The current stage setting was not set by this test, so the 8 has to come from the
    // checkpoint.
    EXPECT_EQ(m_game->GetSettingInt(SETTING_CURRENT_STAGE), 8);
}

TEST_F(CGameMenu_MainTest, OptionsOpensTheOptionsScreenWhoseBackLeavesTheTitleUsable)
{
    enterFrontEnd();
    settle();
    tap(248, 235);
    frames(30);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_OPTION);
    tap(MENU_BACK[0], MENU_BACK[1]);
    frames(2);
    ASSERT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
    // The bar has to be idle again before the next tap, just as after first entering the front
    // end.
    settle();
    tap(SELECT_NO_CONTINUE[0], SELECT_NO_CONTINUE[1]);
    frames(20);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_LOADLEVEL);
}
