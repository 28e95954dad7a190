// Level select: reachable slides, arrows, swipes, the name scroll, the difficulty box of a first game and the cheat
// grid; and the front-end session's preview rotation and screen switches.
#include "tests/game/menu/MenuFixture.h"

#include "game/menu/CGameMenu_LoadLevel.h"

namespace
{
// Points in layout units for tap(). The swipe test does not use them and queues screen pixels
// instead.
constexpr int LEFT[2] = {30, 185};
constexpr int RIGHT[2] = {450, 160};
constexpr int PLAY[2] = {420, 290};

class CGameMenu_LoadLevelTest : public MenuFixture
{
protected:
    // Starts a game and opens level select with the given progress. The settings and the cheat
    // flag are written before the front end is entered, so they are in place when the screen is
    // created. Each call starts the game anew, so a test that loops over cases calls stopGame() at
    // the end of each one.
    CGameMenu_LoadLevel* openLevelSelect(int furthest, bool fresh, int cheat = 0)
    {
        startGame();
        finishLoading();
        m_game->SetSettingInt(SETTING_FURTHEST_LEVEL, furthest);
        m_game->SetSettingByte(SETTING_MAIN_MENU_FLAG, fresh ? 1 : 0);
        m_game->SetCheatFlag(cheat);
        m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
        frontEnd()->EnterMenu(GAMEMENU_LOADLEVEL, -1);
        return levelSelect();
    }
    CGameMenu_LoadLevel* levelSelect()
    {
        // A wrong menu is reported here but does not stop the cast below, so the result is usable
        // only while level select is the current screen.
        EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_LOADLEVEL);
        return static_cast<CGameMenu_LoadLevel*>(screen());
    }
    //! Taps and lets the slide animation settle.
    void tapAndSettle(int x, int y)
    {
        tap(x, y);
        // A slide takes five frames, so six are enough for it to end.
        frames(6);
        // A failed ASSERT returns from this helper only; the calling test goes on and has to check
        // what it relies on.
        ASSERT_TRUE(levelSelect()->IsSlideSettled());
    }
};
} // namespace

TEST_F(CGameMenu_LoadLevelTest, ArrowsReachOnlyTheUnlockedLevels)
{
    struct SCase
    {
        int furthest, cheat, highest;
    };
    // The highest index is one less than the furthest level, but at least 0: 3 gives 2, 11 gives
    // 10, and both 0 and 1 give 0. The cheat flag opens all of them, up to index 10.
    const SCase cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 2}, {11, 0, 10}, {0, 1, 10}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE("furthest " + std::to_string(c.furthest) + " cheat " + std::to_string(c.cheat));
        CGameMenu_LoadLevel* menu = openLevelSelect(c.furthest, false, c.cheat);
        EXPECT_EQ(menu->GetHighestIndex(), c.highest);
        EXPECT_EQ(menu->GetSelect(), 0);
        // Two taps more than needed, to show that the selection stops at the highest level: with 2
        // as the highest, four taps still end on 2.
        for (int i = 0; i < c.highest + 2; ++i)
            tapAndSettle(RIGHT[0], RIGHT[1]);
        EXPECT_EQ(levelSelect()->GetSelect(), c.highest);
        tapAndSettle(LEFT[0], LEFT[1]);
        // At index 0 the left arrow has nowhere to go and the selection stays at 0.
        EXPECT_EQ(levelSelect()->GetSelect(), c.highest > 0 ? c.highest - 1 : 0);
        stopGame();
    }
}

TEST_F(CGameMenu_LoadLevelTest, ASlideTakesFiveFramesOfNinetySixUnits)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(3, false);
    tap(RIGHT[0], RIGHT[1]); // released in the second frame, drawn in the same frame
    ASSERT_FALSE(menu->IsSlideSettled());
    EXPECT_EQ(menu->GetSlideOffset(), -96);
    // Frames two to four bring the offset to -192, -288 and -384.
    for (int step = 2; step <= 4; ++step)
    {
        frame();
        EXPECT_EQ(menu->GetSlideOffset(), -96 * step);
        EXPECT_FALSE(menu->IsSlideSettled());
    }
    // The fifth step completes 5 * 96 = 480 units, and the slide is over.
    frame();
    EXPECT_TRUE(menu->IsSlideSettled());
    // An arrow while sliding is ignored.
    tap(RIGHT[0], RIGHT[1]);
    tap(RIGHT[0], RIGHT[1]);
    frames(8);
    EXPECT_EQ(menu->GetSelect(), 2);
}

TEST_F(CGameMenu_LoadLevelTest, SwipesLongerThanTheThresholdTurnTheSlide)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(5, false);
    struct SSwipe
    {
        int fromX, toX; // screen pixels (the swipe works in the queue's own coordinates)
        int select;
    };
    // 30 pixels toward -x: the next level; 20 (400 < 600): nothing; 30 toward +x: back.
    const SSwipe swipes[] = {{300, 270, 1}, {300, 280, 1}, {270, 300, 0}};
    // The swipes build on one another: the selection goes from 0 to 1, stays at 1 and returns to
    // 0. The test compares squared lengths with 600, so 30 pixels count as 900 and turn the slide.
    for (const SSwipe& s : swipes)
    {
        events()->PadTouchEvent(s.fromX, 150, kFinger);
        frame();
        events()->PadMoveEvent(s.toX, 150, kFinger);
        frame();
        events()->PadUntouchEvent(s.toX, 150, kFinger);
        // Six frames let the slide settle before the next swipe begins.
        frames(6);
        EXPECT_EQ(menu->GetSelect(), s.select) << s.fromX << " -> " << s.toX;
    }
}

TEST_F(CGameMenu_LoadLevelTest, LongNamesScrollBetweenTheirEndsWithTwentyFramePauses)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(1, false);
    // Setting the width directly keeps the numbers independent of the font and of the level's real
    // name.
    menu->SetNameWidth(400);
    ASSERT_TRUE(menu->IsNameScrolling());
    // The ends fit a window of 290 units: a name of 400 is 110 too wide, half of it to each side,
    // which gives -55 and 55.
    EXPECT_EQ(menu->GetNameScrollMin(), -55);
    EXPECT_EQ(menu->GetNameScrollMax(), 55);
    EXPECT_EQ(menu->GetNameScrollPos(), -55);
    // One unit a step: 110 steps lead from -55 to 55.
    for (int i = 0; i < 110; ++i)
        menu->StepNameScroll();
    EXPECT_EQ(menu->GetNameScrollPos(), 55);
    for (int i = 0; i < 20; ++i)
        menu->StepNameScroll();
    EXPECT_EQ(menu->GetNameScrollPos(), 55);
    // The 20 steps before this one were the pause; the 21st is the first to move back.
    menu->StepNameScroll();
    EXPECT_EQ(menu->GetNameScrollPos(), 54);
    // Odd widths: the minimum rounds toward zero, the maximum shifts.
    menu->SetNameWidth(311);
    // 311 is 21 too wide. Dividing -21 by 2 gives -10, where a shift would give -11; shifting 21
    // gives 10.
    EXPECT_EQ(menu->GetNameScrollMin(), -10);
    EXPECT_EQ(menu->GetNameScrollMax(), 10);
}

TEST_F(CGameMenu_LoadLevelTest, PlayWithNothingEverStartedAsksForTheDifficulty)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(0, true);
    // Some coins are put in so that the reset to 0 by the new game can be seen below.
    m_game->SetSettingInt(SETTING_COINS, 55);
    tap(PLAY[0], PLAY[1]);
    EXPECT_EQ(menu->GetStartState(), CGameMenu_LoadLevel::START_DIFFICULTY);
    frames(5);
    // Back returns to the slides and saves nothing.
    std::filesystem::remove(settingsFile());
    tap(MENU_BACK[0], MENU_BACK[1]);
    EXPECT_EQ(menu->GetStartState(), CGameMenu_LoadLevel::START_CHOOSING);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    tap(PLAY[0], PLAY[1]);
    frames(5);
    tap(MENU_HARD[0], MENU_HARD[1]);
    frames(10);
    EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 2);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_DIFFICULTY), 2);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_COINS), 0);
    // Starting the game clears the flag that made Play ask for the difficulty.
    EXPECT_EQ(m_game->GetSettingByte(SETTING_MAIN_MENU_FLAG), 0);
    EXPECT_EQ(m_game->GetStageToPlay(), 0);
    // The file was deleted before the visit to the box, so finding it here shows that starting the
    // game has saved.
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
}

TEST_F(CGameMenu_LoadLevelTest, AFirstGameWithEveryLevelOpenStartsTheChosenLevel)
{
    // The help page's gesture opens every level; a first game still asks for the difficulty, then starts the level
    // on the slide: level 11 begins at stage 20, level 1 at stage 0.
    struct SCase
    {
        int rightTaps, stage;
    };
    const SCase cases[] = {{10, 20}, {0, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE("right taps " + std::to_string(c.rightTaps));
        // The furthest level is 0, so only the cheat flag makes the ten taps to the right
        // possible.
        CGameMenu_LoadLevel* menu = openLevelSelect(0, true, 1);
        for (int i = 0; i < c.rightTaps; ++i)
            tapAndSettle(RIGHT[0], RIGHT[1]);
        ASSERT_EQ(menu->GetSelect(), c.rightTaps);
        tap(PLAY[0], PLAY[1]);
        ASSERT_EQ(menu->GetStartState(), CGameMenu_LoadLevel::START_DIFFICULTY);
        frames(5);
        tap(MENU_HARD[0], MENU_HARD[1]);
        frames(10);
        EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
        EXPECT_EQ(m_game->GetStageToPlay(), c.stage);
        EXPECT_EQ(m_game->GetSettingInt(SETTING_CURRENT_STAGE), c.stage);
        EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 2);
        stopGame();
    }
}

TEST_F(CGameMenu_LoadLevelTest, PlayStartsTheChosenLevelsFirstStage)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(3, false);
    tapAndSettle(RIGHT[0], RIGHT[1]);
    tapAndSettle(RIGHT[0], RIGHT[1]);
    ASSERT_EQ(menu->GetSelect(), 2);
    // With the main menu flag at 0, Play starts the level without the difficulty box.
    tap(PLAY[0], PLAY[1]);
    frames(10);
    EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    EXPECT_EQ(m_game->GetStageToPlay(), CGame::GetStageIDFromLevelID(3));
    // The literal pins the level table itself, which the line above only compares with its own
    // lookup. Index 2 is level 3, and level 3 begins at stage 7.
    EXPECT_EQ(m_game->GetStageToPlay(), 7);
}

TEST_F(CGameMenu_LoadLevelTest, BackReturnsToTheTitleMenu)
{
    openLevelSelect(3, false);
    tap(MENU_BACK[0], MENU_BACK[1]);
    frames(6);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
}

TEST_F(CGameMenu_LoadLevelTest, CheatGridStartsAStageDirectly)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(0, false, 1);
    tap(350, 270); // the grid's opener
    ASSERT_TRUE(menu->IsGridOpen());
    const irr::core::rect<int>& cell = menu->GetGridCell(8);
    // Taps the middle of the cell. The cell is a reference, and its corners are read before the
    // tap starts the stage and leaves this screen.
    tap((cell.UpperLeftCorner.X + cell.LowerRightCorner.X) / 2, (cell.UpperLeftCorner.Y + cell.LowerRightCorner.Y) / 2);
    EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    // Cells count from 0 and stages from 1 here, so cell 8 starts stage 9.
    EXPECT_EQ(m_game->GetStageToPlay(), 9);
}

TEST_F(CGameMenu_LoadLevelTest, GridOpenerIsDeadWithoutTheCheatFlag)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(0, false, 0);
    // The same point that opens the grid in the test above, this time without the flag.
    tap(350, 270);
    EXPECT_FALSE(menu->IsGridOpen());
}

TEST_F(CGameMenu_LoadLevelTest, PreviewStagesTakeTurnsAndMissingFilesGiveNoNode)
{
    startGame();
    finishLoading();
    // The count belongs to the class, not to one session, so visits made by earlier tests would
    // otherwise shift the expected stages.
    CGameSelect::ResetVisitCount();
    // Three stages in turn, then the first again. The front end is entered directly once; the
    // later visits come from leaving play at the end of the loop.
    const int expected[] = {1, 2, 3, 1};
    m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
    for (int visit : expected)
    {
        finishLoading();
        ASSERT_EQ(m_game->GetState(), GAMESTATE_FRONTEND);
        EXPECT_EQ(frontEnd()->GetPreviewStage(), visit);
        // The demo has no preview files: the session runs on without the scene.
        EXPECT_EQ(frontEnd()->GetPreviewScene(), nullptr);
        frames(3);
        EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
        // Into play and back: the next visit.
        frontEnd()->StopGameWndSession(1);
        // The stop takes effect in the next frame, which makes the change of state.
        frame();
        ASSERT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
        finishLoading();
        m_game->GetSession(GAMESTATE_GAMEPLAY)->StopGameWndSession(1);
        frame();
    }
}

TEST_F(CGameMenu_LoadLevelTest, WhilePausedTheScreenIsDrawnButNotUpdated)
{
    CGameMenu_LoadLevel* menu = openLevelSelect(3, false);
    m_game->Pause();
    tap(RIGHT[0], RIGHT[1]);
    frames(6);
    EXPECT_EQ(menu->GetSelect(), 0);
    m_game->Resume();
    // One tap after resuming gives index 1 and not 2, so the tap made during the pause was
    // dropped, not kept for later.
    tapAndSettle(RIGHT[0], RIGHT[1]);
    EXPECT_EQ(menu->GetSelect(), 1);
}
