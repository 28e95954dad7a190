// The game over screen opened over play: the fading message, taps ignored until the question shows, and the two
// answers (continue with the lives of the difficulty and no coins, or back to the front end).
#include "tests/game/flow/PlayFixture.h"

#include "game/flow/SettingsLayout.h"
#include "game/menu/CGameMenu_GameOver.h"

namespace
{
class CGameMenu_GameOverTest : public PlayFixture
{
protected:
    CGameMenu_GameOver* openGameOver()
    {
        enterRunningPlay();
        play()->Pause();
        play()->EnterGameMenu(GAMEMENU_GAMEOVER, 0);
        return static_cast<CGameMenu_GameOver*>(play()->GetGameMenuScreen());
    }
    void untilQuestion(CGameMenu_GameOver* menu)
    {
        for (int i = 0; i < 200 && menu->GetState() != CGameMenu_GameOver::STATE_QUESTION; ++i)
            frame();
        ASSERT_EQ(menu->GetState(), CGameMenu_GameOver::STATE_QUESTION);
    }
};
} // namespace

TEST(CGameMenu_GameOverTables, MessageFadesInAndOutOverTwoSeconds)
{
    const int cases[][2] = {{0, 0}, {500, 127}, {1000, 255}, {1500, 127}, {1999, 0}, {2000, 0}, {2600, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameMenu_GameOver::MessageAlpha(c[0]), c[1]) << c[0];
}

TEST(CGameMenu_GameOverTables, LivesOfTheDifficulty)
{
    const int cases[][2] = {{0, 5}, {1, 4}, {2, 2}, {3, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameMenu_GameOver::LivesForDifficulty(c[0]), c[1]) << c[0];
}

TEST_F(CGameMenu_GameOverTest, TapsWaitForTheQuestionThenYesContinuesTheLevel)
{
    CGameMenu_GameOver* menu = openGameOver();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetState(), CGameMenu_GameOver::STATE_MESSAGE);
    m_game->SetSettingInt(SETTING_DIFFICULTY, 2);
    // A tap on YES while the message shows does nothing.
    tapAt(160, 190);
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_GAMEOVER);
    EXPECT_FALSE(menu->IsExit());
    EXPECT_GT(menu->GetTimer(), 0);
    untilQuestion(menu);
    EXPECT_GE(menu->GetTimer(), CGameMenu_GameOver::MESSAGE_MS);
    m_game->SetSettingInt(SETTING_COINS, 57);

    m_game->GetMouseEventManager()->PadTouchEvent(px(160), px(190), kFinger);
    frame();
    EXPECT_EQ(menu->GetYesFont(), 8);
    EXPECT_EQ(menu->GetNoFont(), 7);
    // Sliding over NO presses NO instead.
    m_game->GetMouseEventManager()->PadMoveEvent(px(330), px(190), kFinger);
    frame();
    EXPECT_EQ(menu->GetYesFont(), 7);
    EXPECT_EQ(menu->GetNoFont(), 8);
    m_game->GetMouseEventManager()->PadMoveEvent(px(160), px(190), kFinger);
    frame();
    EXPECT_EQ(menu->GetYesFont(), 8);
    m_game->GetMouseEventManager()->PadUntouchEvent(px(160), px(190), kFinger);
    frame();
    // The session closed the screen on its exit flag and resumed.
    EXPECT_FALSE(play()->HasGameMenu());
    EXPECT_FALSE(play()->IsPaused());
    EXPECT_EQ(m_game->GetSettingInt(SETTING_COINS), 0);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), 2);
}

TEST_F(CGameMenu_GameOverTest, NoEndsPlayForTheFrontEnd)
{
    CGameMenu_GameOver* menu = openGameOver();
    ASSERT_NE(menu, nullptr);
    untilQuestion(menu);
    m_game->GetMouseEventManager()->PadTouchEvent(px(330), px(190), kFinger);
    frame();
    EXPECT_EQ(menu->GetNoFont(), 8);
    m_game->GetMouseEventManager()->PadUntouchEvent(px(330), px(190), kFinger);
    frame();
    // The play session ended with exit code 1 and the game left play for the front end.
    EXPECT_NE(m_game->GetState(), GAMESTATE_GAMEPLAY);
}

TEST_F(CGameMenu_GameOverTest, ReleaseOutsideBothButtonsAnswersNothing)
{
    CGameMenu_GameOver* menu = openGameOver();
    ASSERT_NE(menu, nullptr);
    untilQuestion(menu);
    m_game->GetMouseEventManager()->PadTouchEvent(px(160), px(190), kFinger);
    frame();
    m_game->GetMouseEventManager()->PadUntouchEvent(px(240), px(300), kFinger);
    frame();
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_GAMEOVER);
    EXPECT_FALSE(menu->IsExit());
    EXPECT_EQ(menu->GetYesFont(), 7);
    EXPECT_EQ(play()->GetExitCode(), 0);
}
