// Achievements screen: the index wrapping round 0..13 both ways, the picture of an earned or not earned achievement
// (a broken flag byte counts as earned), the arrow where a touch ends wins, Back to the help page with from value 0,
// and the text font's line spacing set for the language and restored.
#include "tests/game/menu/MenuFixture.h"

#include "game/flow/CAchievementManager.h"
#include "game/menu/CGameMenu_Achievement.h"
#include "game/menu/CGameMenu_Info.h"
#include "game/sprite/StringManager.h"

namespace
{
constexpr int ACH_LEFT[2] = {160, 147};
constexpr int ACH_RIGHT[2] = {420, 150};
constexpr int ACH_BACK[2] = {40, 285};

class CGameMenu_AchievementTest : public MenuFixture
{
protected:
    CGameMenu_Achievement* openAchievements()
    {
        enterFrontEnd();
        frontEnd()->EnterMenu(GAMEMENU_ACHIEVEMENT, GAMEMENU_INFO);
        return achievements();
    }
    CGameMenu_Achievement* achievements()
    {
        EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_ACHIEVEMENT);
        return static_cast<CGameMenu_Achievement*>(screen());
    }
};
} // namespace

TEST_F(CGameMenu_AchievementTest, TheIndexWrapsRoundBothWays)
{
    CGameMenu_Achievement* menu = openAchievements();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetIndex(), 0);
    tap(ACH_LEFT[0], ACH_LEFT[1]);
    EXPECT_EQ(menu->GetIndex(), 13);
    tap(ACH_RIGHT[0], ACH_RIGHT[1]);
    EXPECT_EQ(menu->GetIndex(), 0);
    for (int i = 1; i <= 13; ++i)
    {
        tap(ACH_RIGHT[0], ACH_RIGHT[1]);
        EXPECT_EQ(menu->GetIndex(), i);
    }
    tap(ACH_RIGHT[0], ACH_RIGHT[1]);
    EXPECT_EQ(menu->GetIndex(), 0) << "13 -> 0";
    EXPECT_FALSE(menu->IsLeftPressed() || menu->IsRightPressed() || menu->IsBackPressed());
}

TEST_F(CGameMenu_AchievementTest, ATouchFromLeftEndingOnRightGoesForward)
{
    CGameMenu_Achievement* menu = openAchievements();
    down(ACH_LEFT[0], ACH_LEFT[1]);
    frame();
    EXPECT_TRUE(menu->IsLeftPressed());
    move(ACH_RIGHT[0], ACH_RIGHT[1]);
    frame();
    EXPECT_TRUE(menu->IsRightPressed());
    EXPECT_FALSE(menu->IsLeftPressed());
    up(ACH_RIGHT[0], ACH_RIGHT[1]);
    frame();
    EXPECT_EQ(menu->GetIndex(), 1);
    // Ending outside every button does nothing and clears the looks.
    down(ACH_LEFT[0], ACH_LEFT[1]);
    frame();
    up(300, 20);
    frame();
    EXPECT_EQ(menu->GetIndex(), 1);
    EXPECT_FALSE(menu->IsLeftPressed());
}

TEST_F(CGameMenu_AchievementTest, EarnedAchievementsShowTheirPictureTheOthersPictureFourteen)
{
    CGameMenu_Achievement* menu = openAchievements();
    CAchievementManager::GetInstance()->Complete(2);
    // A broken settings file: any non-zero flag byte reads as earned, never as an index.
    m_game->SetSettingByte(SETTING_ACHIEVEMENT_FLAGS + 5, 0xFF);
    for (int i = 0; i < 14; ++i)
    {
        const bool earned = i == 2 || i == 5;
        EXPECT_EQ(menu->GetPictureFrame(), earned ? i : CGameMenu_Achievement::NOT_EARNED_FRAME) << i;
        tap(ACH_RIGHT[0], ACH_RIGHT[1]);
    }
    EXPECT_EQ(menu->GetIndex(), 0);
}

TEST_F(CGameMenu_AchievementTest, BackOpensTheHelpPageWithFromZero)
{
    openAchievements();
    tap(ACH_BACK[0], ACH_BACK[1]);
    ASSERT_EQ(frontEnd()->GetMenu(), GAMEMENU_INFO);
    EXPECT_EQ(screen()->GetFromMenu(), GAMEMENU_MAIN);
}

TEST_F(CGameMenu_AchievementTest, TheTextFontsSpacingIsSetPerLanguageAndRestored)
{
    for (int language = 0; language < 8; ++language)
        EXPECT_EQ(CGameMenu_Achievement::TextLineSpace(language), language == 6 ? 0 : 5) << language;
    CGameMenu_Achievement* menu = openAchievements();
    StringManager* strings = m_game->GetStringManager();
    ASSERT_NE(strings, nullptr);
    strings->SetFontLineSpace(CGameMenu_Achievement::FONT_TEXT, 11);
    menu->Render();
    EXPECT_EQ(strings->GetFontLineSpace(CGameMenu_Achievement::FONT_TEXT), 11);
}

TEST_F(CGameMenu_AchievementTest, EveryAchievementHasATitleAndADescription)
{
    openAchievements();
    StringManager* strings = m_game->GetStringManager();
    for (int i = 0; i < CGameMenu_Achievement::COUNT; ++i)
    {
        for (int id : {CGameMenu_Achievement::TITLE_FIRST + i, CGameMenu_Achievement::PAGE_FIRST + i})
        {
            const wchar_t* text = strings->GetString(id);
            ASSERT_NE(text, nullptr) << std::hex << id;
            EXPECT_NE(text[0], L'\0') << std::hex << id;
        }
    }
}
