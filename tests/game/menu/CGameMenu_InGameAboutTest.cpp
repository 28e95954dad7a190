// The ending opened over play: the credits scroll and start over once their last entry has left the window, taps in
// the first two seconds do nothing, and a later tap ends play for the front end.
#include "tests/game/flow/PlayFixture.h"

#include "game/flow/CAchievementManager.h"
#include "game/flow/SettingsLayout.h"
#include "game/menu/CGameMenu_InGameAbout.h"
#include "game/sprite/StringManager.h"

namespace
{
class CGameMenu_InGameAboutTest : public PlayFixture
{
};
} // namespace

TEST_F(CGameMenu_InGameAboutTest, EarlyTapsDoNothingALaterTapEndsPlay)
{
    enterRunningPlay();
    play()->Pause();
    play()->EnterGameMenu(GAMEMENU_INGAME_ABOUT, 0);
    auto* menu = static_cast<CGameMenu_InGameAbout*>(play()->GetGameMenuScreen());
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->GetScroll(), 100.f);
    m_game->SetSettingByte(SETTING_MAIN_MENU_FLAG, 0);
    frame();
    EXPECT_LT(menu->GetScroll(), 100.f);
    EXPECT_GT(menu->GetTimer(), 0);
    tapAt(240, 180);
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_ABOUT);
    for (int i = 0; i < 200 && menu->GetTimer() <= CGameMenu_InGameAbout::TAP_AFTER_MS; ++i)
        frame();
    ASSERT_GT(menu->GetTimer(), CGameMenu_InGameAbout::TAP_AFTER_MS);
    // The credits run down the screen: the last entry lies far below the first.
    EXPECT_GT(menu->GetLastEntryY(),
              150 + 20 * (CGameMenu_InGameAbout::CREDIT_COUNT - 1) + static_cast<int>(menu->GetScroll()) - 1);
    tapAt(240, 180);
    EXPECT_NE(m_game->GetState(), GAMESTATE_GAMEPLAY);
    EXPECT_EQ(m_game->GetSettingByte(SETTING_MAIN_MENU_FLAG), 1);
}

TEST_F(CGameMenu_InGameAboutTest, TheEndingAwardsByTheDifficultyPlayed)
{
    enterRunningPlay();
    const struct
    {
        int difficulty;
        bool ten, eleven;
    } cases[] = {{0, true, false}, {1, true, false}, {2, true, true}, {3, false, false}, {-1, false, false}};
    for (const auto& c : cases)
    {
        for (int id : {ACHIEVEMENT_INGAME_ABOUT, ACHIEVEMENT_INGAME_ABOUT_HARD})
            m_game->SetSettingByte(SETTING_ACHIEVEMENT_FLAGS + id, 0);
        m_game->SetSettingInt(SETTING_DIFFICULTY, c.difficulty);
        play()->EnterGameMenu(GAMEMENU_INGAME_ABOUT, 0);
        ASSERT_NE(play()->GetGameMenuScreen(), nullptr);
        EXPECT_EQ(CAchievementManager::GetInstance()->IsCompleted(ACHIEVEMENT_INGAME_ABOUT), c.ten) << c.difficulty;
        EXPECT_EQ(CAchievementManager::GetInstance()->IsCompleted(ACHIEVEMENT_INGAME_ABOUT_HARD), c.eleven)
            << c.difficulty;
        play()->EnterGameMenu(-1, 0);
    }
}

TEST_F(CGameMenu_InGameAboutTest, TheCreditsStartOverJustAfterTheirLastEntryLeavesTheWindow)
{
    enterRunningPlay();
    play()->Pause();
    play()->EnterGameMenu(GAMEMENU_INGAME_ABOUT, 0);
    auto* menu = static_cast<CGameMenu_InGameAbout*>(play()->GetGameMenuScreen());
    ASSERT_NE(menu, nullptr);
    StringManager* strings = m_game->GetStringManager();
    const CMenuCredits::SPlacement& p = CMenuCredits::ENDING;
    const int top = p.Window.UpperLeftCorner.Y, bottom = p.Window.LowerRightCorner.Y;
    const float end = menu->GetScrollEnd();
    // They close on a blank row after the last name. Where they wrap, that row stands at the window's top: the last
    // name has just risen out of the window; a few rows earlier the last names still stood in it.
    const wchar_t* closing = strings->GetString(CMenuCredits::FIRST + CMenuCredits::COUNT - 1);
    ASSERT_TRUE(closing && closing[0] == 0);
    const int lastAtEnd = CMenuCredits::Render(m_game.get(), strings, p, end);
    EXPECT_LE(lastAtEnd, top);
    EXPECT_GT(lastAtEnd, top - 10) << "the window left empty before they start over";
    const int lastBefore = CMenuCredits::Render(m_game.get(), strings, p, end + 60.f);
    EXPECT_GT(lastBefore, top);
    EXPECT_LT(lastBefore, bottom);
    // One step past the end, they start over from the top.
    EXPECT_FLOAT_EQ(CMenuCredits::Step(end, false, end), CMenuCredits::TOP);
    EXPECT_FLOAT_EQ(CMenuCredits::Step(end + 0.5f, false, end), end);
}
