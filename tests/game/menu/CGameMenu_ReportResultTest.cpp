// The level result screen opened by the demo stage's script: level totals, the counted rows, taps finishing steps,
// gifts turned into coins and lives, and the tap that asks for the deferred stage change.
#include "tests/game/flow/PlayFixture.h"

#include "game/flow/CBlackScreen.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/menu/CGameMenu_ReportResult.h"

namespace
{
class CGameMenu_ReportResultTest : public PlayFixture
{
protected:
    void tap() { tapAt(240, 180); }
    //! Play on stage 0 with records in level 1's two stages, the guard beaten, until the script's report opens.
    CGameMenu_ReportResult* openReport()
    {
        enterPlay();
        const int stage0[4] = {3, 1, 2, 2}, stage1[4] = {4, 0, 1, 1};
        for (int i = 0; i < 4; ++i)
        {
            m_game->GetStageResult(0)[i] = stage0[i];
            m_game->GetStageResult(1)[i] = stage1[i];
        }
        m_game->SetSettingInt(SETTING_COINS, 85);
        m_game->SetSettingInt(SETTING_LIVES, 3);
        tap(); // the loading screen
        beatTheGuard();
        for (int i = 0; i < 10 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++i)
            frame();
        return static_cast<CGameMenu_ReportResult*>(play()->GetGameMenuScreen());
    }
};
} // namespace

TEST(CGameMenu_ReportResultTotals, LevelRowsAndStagesOfNoLevel)
{
    int totals[4] = {9, 9, 9, 9};
    EXPECT_FALSE(CGameMenu_ReportResult::SumLevel(14, totals)); // no level: no row, a log line
    for (int t : totals)
        EXPECT_EQ(t, 0);
    EXPECT_FALSE(CGameMenu_ReportResult::SumLevel(-1, totals));
}

TEST_F(CGameMenu_ReportResultTest, TalliesTheLevelTapsFinishOneStepEachAndGiftsBecomeCoins)
{
    CGameMenu_ReportResult* menu = openReport();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(play()->IsPaused());
    EXPECT_EQ(menu->GetTotal(0), 7);
    EXPECT_EQ(menu->GetTotal(1), 1);
    EXPECT_EQ(menu->GetTotal(2), 3);
    EXPECT_EQ(menu->GetTotal(3), 3);
    for (int i = 0; i < 30 && menu->GetPhase() == 0; ++i)
        frame();
    ASSERT_EQ(menu->GetPhase(), 1);
    // Each tap finishes the running step only.
    for (int step = 1; step <= 5; ++step)
    {
        EXPECT_FALSE(menu->IsStepDone(step)) << step;
        tap();
        EXPECT_TRUE(menu->IsStepDone(step)) << step;
        if (step < 5)
        {
            EXPECT_FALSE(menu->IsStepDone(step + 1)) << step;
        }
    }
    EXPECT_EQ(menu->GetShown(0), 7);
    EXPECT_EQ(menu->GetShown(2), 3);
    // Three gifts: 30 coins on 85 make one more life and 15 coins.
    EXPECT_EQ(m_game->GetSettingInt(SETTING_COINS), 15);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 4);

    // The prompt must show for F / 2 frames before a tap counts; then the deferred stage change closes the iris,
    // which ends the screen and resumes play.
    for (int i = 0; i < 60; ++i)
        frame();
    tap();
    for (int i = 0; i < 40 && play()->HasGameMenu(); ++i)
        frame();
    EXPECT_FALSE(play()->HasGameMenu());
    EXPECT_FALSE(play()->IsPaused());
}

TEST_F(CGameMenu_ReportResultTest, GiftsCountedFrameByFrameGiveTheSameCoinsAsATap)
{
    CGameMenu_ReportResult* menu = openReport();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 30 && menu->GetPhase() == 0; ++i)
        frame();
    tap();
    tap();
    tap(); // steps 1 to 3 done; step 4 counts by itself
    ASSERT_TRUE(menu->IsStepDone(3));
    for (int i = 0; i < 200 && !menu->IsStepDone(4); ++i)
        frame();
    EXPECT_TRUE(menu->IsStepDone(4));
    EXPECT_EQ(m_game->GetSettingInt(SETTING_COINS), 15);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 4);
}
