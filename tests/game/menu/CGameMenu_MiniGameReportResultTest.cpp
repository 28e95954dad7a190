// The mini-game result screen against the mini-game session: the title, the counted level and score, the score
// turned into coins after a level (counted or skipped by taps, same totals), and the tap that ends the session.
#include "tests/game/menu/MenuFixture.h"

#include "game/flow/CAchievementManager.h"
#include "game/flow/CGameMiniGame.h"
#include "game/flow/SettingsLayout.h"
#include "game/menu/CGameMenu_MiniGameReportResult.h"

#include <memory>

namespace
{
// The tests build the menu themselves on top of a real session and drive it by calling Render,
// which handles the queued touches as well as advancing the counts. No front end screen is
// involved.
class CGameMenu_MiniGameReportResultTest : public MenuFixture
{
protected:
    // A fromLevel of 0 stands for a mini-game started from the front end and 1 for one reached
    // after a level; that choice decides the coin step and the exit code. The result may be null,
    // so callers assert on it before building a menu.
    CGameMiniGame* enterMiniGame(unsigned char fromLevel, int level, int count, int score)
    {
        startGame();
        finishLoading();
        m_game->EnterState(GAMESTATE_MINIGAME, 2, 0);
        finishLoading();
        auto* session = static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
        if (session)
        {
            session->SetStoryFlag(fromLevel);
            session->SetReprotInfo(level, count, score);
        }
        return session;
    }
    // Press and release each get their own Render, and the queue is cleared after both so that no
    // event is handled twice. A tap therefore also advances the menu by two frames.
    void tapMenu(CGameMenu_MiniGameReportResult& menu)
    {
        events()->PadTouchEvent(px(240), px(180), kFinger);
        menu.Render();
        events()->Clear();
        events()->PadUntouchEvent(px(240), px(180), kFinger);
        menu.Render();
        events()->Clear();
    }
    // Hides the fixture's own frames: this one renders only the given menu and does not run the
    // game loop.
    static void frames(CGameMenu_MiniGameReportResult& menu, int n)
    {
        for (int i = 0; i < n; ++i)
            menu.Render();
    }
};
} // namespace

TEST(CGameMenu_MiniGameReportResultCoins, HundredCoinsMakeALife)
{
    const struct
    {
        // Every full hundred becomes a life and the rest stays as coins. For 90 coins, 3 lives and
        // 250 added, the sum 340 gives 3 more lives and leaves 40 coins, so 6 lives.
        int coins, lives, added, wantCoins, wantLives;
    } cases[] = {{0, 3, 0, 0, 3}, {90, 3, 9, 99, 3}, {90, 3, 10, 0, 4}, {90, 3, 250, 40, 6}, {0, 0, 100, 0, 1}};
    for (const auto& c : cases)
    {
        int coins = c.coins, lives = c.lives;
        // Both totals are passed by reference and updated in place, with no menu or session
        // needed.
        CGameMenu_MiniGameReportResult::AddCoins(coins, lives, c.added);
        EXPECT_EQ(coins, c.wantCoins) << c.coins << "+" << c.added;
        EXPECT_EQ(lives, c.wantLives) << c.coins << "+" << c.added;
    }
}

TEST_F(CGameMenu_MiniGameReportResultTest, FromTheFrontEndCountsLevelAndScoreThenReturnsWithExitTwo)
{
    CGameMiniGame* session = enterMiniGame(0, 4, 9, 30);
    ASSERT_NE(session, nullptr);
    // A marker value: without a level before the mini-game the score must not be turned into
    // coins, so 12 has to remain at the end.
    m_game->SetSettingInt(SETTING_COINS, 12);
    CGameMenu_MiniGameReportResult menu(session);
    menu.Initialize();
    // Phase 1 is the title and 2 the counting; phase 0, the achievement banner, comes before them
    // only when it has been earned.
    EXPECT_EQ(menu.GetPhase(), 1);
    EXPECT_EQ(menu.GetTarget(0), 4);
    EXPECT_EQ(menu.GetTarget(1), 9);
    EXPECT_EQ(menu.GetTarget(2), 30);
    tapMenu(menu); // the title ignores taps
    EXPECT_EQ(menu.GetPhase(), 1);
    for (int i = 0; i < 30 && menu.GetPhase() == 1; ++i)
        menu.Render();
    ASSERT_EQ(menu.GetPhase(), 2);
    // One a frame up to the level reached.
    EXPECT_EQ(menu.GetShownLevel(), 0);
    menu.Render();
    EXPECT_EQ(menu.GetShownLevel(), 1);
    menu.Render();
    EXPECT_EQ(menu.GetShownLevel(), 2);
    // Long enough to count to level 4 and score 30 and also to sit out the delay before the
    // closing prompt accepts a tap.
    frames(menu, 200);
    EXPECT_TRUE(menu.IsStepDone(1));
    EXPECT_TRUE(menu.IsStepDone(2));
    EXPECT_EQ(menu.GetShownLevel(), 4);
    EXPECT_EQ(menu.GetShownScore(), 30);
    EXPECT_FALSE(menu.IsStepDone(3)); // no coin step without a level before
    EXPECT_EQ(m_game->GetSettingInt(SETTING_COINS), 12);
    EXPECT_FALSE(session->IsDone());
    tapMenu(menu);
    EXPECT_TRUE(session->IsDone());
    // Exit code 2 goes with a start from the front end; after a level the session ends with 1.
    EXPECT_EQ(session->GetExitCode(), 2);
}

TEST_F(CGameMenu_MiniGameReportResultTest, TapsFinishOneStepEach)
{
    CGameMiniGame* session = enterMiniGame(0, 7, 9, 500);
    ASSERT_NE(session, nullptr);
    CGameMenu_MiniGameReportResult menu(session);
    menu.Initialize();
    frames(menu, 20);
    ASSERT_EQ(menu.GetPhase(), 2);
    tapMenu(menu);
    EXPECT_TRUE(menu.IsStepDone(1));
    EXPECT_EQ(menu.GetShownLevel(), 7);
    // The tap that completes the level count must not carry over into the score, which needs a tap
    // of its own.
    EXPECT_FALSE(menu.IsStepDone(2));
    tapMenu(menu);
    EXPECT_TRUE(menu.IsStepDone(2));
    EXPECT_EQ(menu.GetShownScore(), 500);
    // The prompt has to show for a while before a tap ends the session.
    tapMenu(menu);
    EXPECT_FALSE(session->IsDone());
    frames(menu, 60);
    tapMenu(menu);
    EXPECT_TRUE(session->IsDone());
}

TEST_F(CGameMenu_MiniGameReportResultTest, AfterALevelCountedAndSkippedCoinStepsGiveTheSameCoinsAndLives)
{
    // Index 0 holds the totals of the counted run and index 1 those of the skipped run, compared
    // after the loop.
    int coins[2] = {}, lives[2] = {};
    for (int skip = 0; skip < 2; ++skip)
    {
        CGameMiniGame* session = enterMiniGame(1, 2, 9, 250);
        ASSERT_NE(session, nullptr);
        m_game->SetSettingInt(SETTING_COINS, 90);
        m_game->SetSettingInt(SETTING_LIVES, 3);
        // Held by pointer so that the menu can be destroyed before the state change further down,
        // as it was built on the session that is being left.
        auto menu = std::make_unique<CGameMenu_MiniGameReportResult>(session);
        menu->Initialize();
        EXPECT_TRUE(menu->IsFromLevel());
        frames(*menu, 20);
        // These two taps finish the level and score steps in both runs; only the coin step differs
        // between them.
        tapMenu(*menu);
        tapMenu(*menu);
        ASSERT_TRUE(menu->IsStepDone(2));
        if (skip)
            tapMenu(*menu);
        // The skipped run is normally done already and passes straight through. The counted run
        // renders until the score is used up, with a limit against an endless loop.
        for (int i = 0; i < 5000 && !menu->IsStepDone(3); ++i)
        {
            menu->Render();
            // Checked after every frame because the hundredth coin has to become a life at once; a
            // stored 100 must never be visible, even for a moment.
            EXPECT_LE(m_game->GetSettingInt(SETTING_COINS), 99);
        }
        ASSERT_TRUE(menu->IsStepDone(3));
        EXPECT_EQ(menu->GetShownScore(), 0);
        coins[skip] = m_game->GetSettingInt(SETTING_COINS);
        lives[skip] = m_game->GetSettingInt(SETTING_LIVES);
        frames(*menu, 60);
        tapMenu(*menu);
        EXPECT_TRUE(session->IsDone());
        EXPECT_EQ(session->GetExitCode(), 1);
        menu.reset();
        m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
    }
    EXPECT_EQ(coins[0], 40);
    EXPECT_EQ(lives[0], 6);
    EXPECT_EQ(coins[1], coins[0]);
    EXPECT_EQ(lives[1], lives[0]);
}

TEST_F(CGameMenu_MiniGameReportResultTest, TheThreeLastLevelsEarnThirteenWithItsBannerOnce)
{
    CGameMiniGame* session = enterMiniGame(0, 6, 7, 90);
    ASSERT_NE(session, nullptr);
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    // The achievement manager is shared by all three menus below, so what is completed here or by
    // one menu is seen by the next.
    achievements->Complete(ACHIEVEMENT_BASKETBALL_LAST_LEVEL);
    achievements->Complete(ACHIEVEMENT_DANCING_LAST_LEVEL);
    {
        // Two of the three: no banner.
        CGameMenu_MiniGameReportResult menu(session);
        menu.Initialize();
        EXPECT_EQ(menu.GetPhase(), 1);
        EXPECT_FALSE(achievements->IsCompleted(ACHIEVEMENT_ALL_MINIGAMES));
    }
    achievements->Complete(ACHIEVEMENT_ARCHERY_LAST_LEVEL);
    {
        CGameMenu_MiniGameReportResult menu(session);
        menu.Initialize();
        // The third achievement completes the set, so this menu starts in the banner phase and not
        // at the title.
        ASSERT_EQ(menu.GetPhase(), 0);
        EXPECT_TRUE(achievements->IsCompleted(ACHIEVEMENT_ALL_MINIGAMES));
        EXPECT_TRUE(menu.IsBannerMoving());
        // A tap during the banner does nothing; the banner stands about 300 frames, then leaves for the title.
        tapMenu(menu);
        EXPECT_FALSE(session->IsDone());
        // Starts at 2 because the tap above has already rendered two frames of the banner.
        int frames = 2;
        while (menu.GetPhase() == 0 && frames < 600)
        {
            menu.Render();
            ++frames;
        }
        EXPECT_EQ(menu.GetPhase(), 1);
        EXPECT_GT(frames, CGameMenu_MiniGameReportResult::BANNER_FRAMES);
        EXPECT_FALSE(session->IsDone());
    }
    {
        // The combined achievement is now complete, so a new menu goes directly to the title.
        CGameMenu_MiniGameReportResult menu(session);
        menu.Initialize();
        EXPECT_EQ(menu.GetPhase(), 1) << "the banner shows only once";
    }
}
