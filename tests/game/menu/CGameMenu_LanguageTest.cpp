// The language choice inside the splash (which draws the screen, running its touch handling, and then updates it
// again): a slide from one flag to another chooses where the finger lifts, a lift between the flags chooses
// nothing, and a choice is saved with the ask-language flag cleared so the next start does not ask again.
#include "tests/game/flow/PlayFixture.h"

#include "game/flow/CGameSplash.h"
#include "game/menu/CGameMenu_Language.h"
#include "game/sprite/StringManager.h"
#include "game/system/CDevice.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
class CGameMenu_LanguageTest : public PlayFixture
{
protected:
    //! Starts the game on a device whose language the game does not carry and runs the splash to the choice.
    CGameMenu_Language* startOnUnknownLanguage(const char* deviceLanguage = "sv")
    {
        platform::setSystemClock(&m_clock);
        startGame();
        m_game->GetDevice()->SetLanguage(deviceLanguage);
        for (int i = 0; i < 400 && splash() && splash()->GetPhase() != CGameSplash::PHASE_LANGUAGE; ++i)
            frame();
        return splash() ? static_cast<CGameMenu_Language*>(splash()->GetLanguageMenu()) : nullptr;
    }
    CGameSplash* splash() { return static_cast<CGameSplash*>(m_game->GetSession(GAMESTATE_SPLASH)); }
    CMouseEventManager* events() { return m_game->GetMouseEventManager(); }
};
} // namespace

TEST_F(CGameMenu_LanguageTest, SlidingFromKoreanToJapaneseChoosesJapaneseAndSavesIt)
{
    CGameMenu_Language* menu = startOnUnknownLanguage();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(m_game->GetLanguageFollowsSystem(), 1);
    events()->PadTouchEvent(px(200), px(200), kFinger); // Korean
    frame();
    EXPECT_EQ(menu->GetPressedCell(), 5);
    events()->PadMoveEvent(px(270), px(200), kFinger); // Japanese: the highlight is drawn at (225, 158)
    frame();
    EXPECT_EQ(menu->GetPressedCell(), 6);
    events()->PadUntouchEvent(px(270), px(200), kFinger);
    frame();
    EXPECT_EQ(splash()->GetLanguageMenu(), nullptr) << "the splash deleted the screen";
    EXPECT_NE(splash()->GetPhase(), CGameSplash::PHASE_LANGUAGE);
    EXPECT_EQ(m_game->GetStringManager()->GetLanguage(), 6);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LANGUAGE), 6);
    EXPECT_EQ(m_game->GetLanguageFollowsSystem(), 0);
    // Both runs of the frame chose; the second saved after the first had cleared the ask-language flag.
    EXPECT_EQ(savedSettingInt(SETTING_LANGUAGE), 6);
    EXPECT_EQ(savedSettingInt(SETTING_LANGUAGE_FOLLOWS_SYSTEM), 0);
}

TEST_F(CGameMenu_LanguageTest, LiftingBetweenTheFlagsChoosesNothing)
{
    CGameMenu_Language* menu = startOnUnknownLanguage();
    ASSERT_NE(menu, nullptr);
    events()->PadTouchEvent(px(120), px(140), kFinger); // English
    frame();
    EXPECT_EQ(menu->GetPressedCell(), 0);
    events()->PadMoveEvent(px(200), px(300), kFinger);
    frame();
    EXPECT_EQ(menu->GetPressedCell(), 0) << "leaving every cell keeps the last";
    events()->PadUntouchEvent(px(200), px(300), kFinger);
    frame();
    EXPECT_EQ(menu->GetPressedCell(), -1);
    EXPECT_EQ(splash()->GetLanguageMenu(), menu);
    EXPECT_EQ(splash()->GetPhase(), CGameSplash::PHASE_LANGUAGE);
    EXPECT_EQ(m_game->GetLanguageFollowsSystem(), 1);
}

TEST_F(CGameMenu_LanguageTest, EveryCellChoosesItsOwnLanguage)
{
    const int centre[8][2] = {{128, 142}, {203, 142}, {276, 142}, {349, 142},
                              {128, 208}, {203, 208}, {276, 208}, {349, 208}};
    for (int cell = 0; cell < 8; ++cell)
    {
        SCOPED_TRACE(cell);
        ASSERT_NE(startOnUnknownLanguage(), nullptr);
        events()->PadTouchEvent(px(centre[cell][0]), px(centre[cell][1]), kFinger);
        frame();
        events()->PadUntouchEvent(px(centre[cell][0]), px(centre[cell][1]), kFinger);
        frame();
        EXPECT_EQ(m_game->GetSettingInt(SETTING_LANGUAGE), cell);
        stopGame();
        std::filesystem::remove(settingsFile()); // the next start asks again
    }
}

TEST_F(CGameMenu_LanguageTest, AKnownDeviceLanguageNeverShowsTheScreen)
{
    platform::setSystemClock(&m_clock);
    startGame();
    m_game->GetDevice()->SetLanguage("de");
    for (int i = 0; i < 400 && splash() && splash()->GetPhase() != CGameSplash::PHASE_TITLE; ++i)
    {
        EXPECT_EQ(splash()->GetLanguageMenu(), nullptr);
        frame();
    }
    EXPECT_EQ(splash()->GetPhase(), CGameSplash::PHASE_TITLE);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LANGUAGE), 2);
}
