// The front end's options through whole game frames (the session calls Update, then Render, which handles the
// touches a second time): the knobs and their drag, the saves and sounds, the language carousel, the control
// choice kept in memory, the device player's pause rule and the ways out.
#include "tests/game/menu/MenuFixture.h"

#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/menu/CGameMenu_Option.h"
#include "game/sprite/StringManager.h"
#include "tests/MusicFolderFixture.h"

#include <climits>
#include <cstring>

namespace
{
constexpr int FE_TAB_SOUND[2] = {100, 115};
constexpr int FE_TAB_CONTROLS[2] = {100, 150};
constexpr int FE_TAB_LANGUAGE[2] = {100, 187};
constexpr int FE_UP[2] = {320, 30};
constexpr int FE_DOWN[2] = {320, 300};
constexpr int FE_OK[2] = {430, 295};
constexpr int FE_BACK[2] = {30, 290};

class CGameMenu_OptionTest : public MenuFixture
{
protected:
    //! The front end with the options open on the volumes given (stored before the screen reads them).
    CGameMenu_Option* openOptions(int master = 100, int music = 40, int sound = 70)
    {
        enterFrontEnd();
        m_game->SetSettingInt(SETTING_MASTER_VOLUME, master);
        m_game->SetSettingInt(SETTING_MUSIC_VOLUME, music);
        m_game->SetSettingInt(SETTING_SOUND_VOLUME, sound);
        frontEnd()->EnterMenu(GAMEMENU_OPTION, 0);
        return options();
    }
    CGameMenu_Option* options()
    {
        return frontEnd()->GetMenu() == GAMEMENU_OPTION ? static_cast<CGameMenu_Option*>(screen()) : nullptr;
    }
    CVazManager* vaz() { return m_game->GetVazManager(); }
    //! Silences a sound so that a later check sees only a new start.
    void quiet(int id) { vaz()->StopSound(id, false, 0.0f); }
    bool playing(int id) { return vaz()->IsSoundPlaying(id); }
    //! A knob's centre row in layout units: the middle of its grab strip.
    static int knobRow(int slider) { return slider == 0 ? 67 : slider == 1 ? 148 : 228; }
};
} // namespace

TEST_F(CGameMenu_OptionTest, KnobsShowTheStoredVolumesClampedToTheirBar)
{
    struct SCase
    {
        int volume;
        int value;
    };
    // 100 shows 182, 70 shows 127, 40 shows 72; a broken file's volumes are taken at the nearest end.
    const SCase cases[] = {{100, 182}, {70, 127}, {40, 72}, {0, 0}, {101, 182}, {-5, 0}, {INT_MAX, 182}, {INT_MIN, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.volume);
        CGameMenu_Option* menu = openOptions(c.volume, c.volume, c.volume);
        ASSERT_NE(menu, nullptr);
        for (int slider = 0; slider < CMenuSoundPage::SLIDER_COUNT; ++slider)
        {
            EXPECT_EQ(menu->GetSoundPage().GetValue(slider), c.value);
            EXPECT_EQ(menu->GetSoundPage().GetStrip(slider).UpperLeftCorner.X, 105 + c.value);
            EXPECT_EQ(menu->GetSoundPage().GetStrip(slider).LowerRightCorner.X, 275 + c.value);
        }
        stopGame();
    }
}

TEST_F(CGameMenu_OptionTest, AKnobLeftWhereItWasStores69AndTheReleaseSavesWithTheConfirmSound)
{
    CGameMenu_Option* menu = openOptions(100, 40, 70);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(vaz()->IsInitialized());
    tap(FE_TAB_SOUND[0], FE_TAB_SOUND[1]);
    ASSERT_TRUE(menu->GetSoundPage().IsOpen());
    const int x = 105 + 127 + 60; // inside the sound knob's strip
    down(x, knobRow(2));
    frame();
    EXPECT_TRUE(menu->GetSoundPage().IsGrabbed(2));
    move(x, knobRow(2) + 4); // no horizontal travel
    frame();
    EXPECT_EQ(menu->GetSoundPage().GetValue(2), 127);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_SOUND_VOLUME), 69);
    quiet(288);
    up(x, knobRow(2));
    frame();
    EXPECT_FALSE(menu->GetSoundPage().IsGrabbed(2));
    EXPECT_TRUE(playing(288));
    EXPECT_EQ(savedSettingInt(SETTING_SOUND_VOLUME), 69);
}

TEST_F(CGameMenu_OptionTest, TheMusicKnobSavesOnReleaseWithoutTheConfirmSound)
{
    CGameMenu_Option* menu = openOptions(100, 40, 70);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(vaz()->IsInitialized());
    tap(FE_TAB_SOUND[0], FE_TAB_SOUND[1]);
    const int x = 105 + 72 + 60;
    down(x, knobRow(1));
    frame();
    // 100 screen pixels at 480 / 1024 layout units a pixel: the strip moves int(177 + 46.875) = 223.
    events()->PadMoveEvent(px(x) + 100, px(knobRow(1)), kFinger);
    frame();
    EXPECT_EQ(menu->GetSoundPage().GetValue(1), 118);
    EXPECT_EQ(menu->GetSoundPage().GetStrip(1).UpperLeftCorner.X, 223);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_MUSIC_VOLUME), 64); // int(118 * 100 / 182.0)
    EXPECT_NE(savedSettingInt(SETTING_MUSIC_VOLUME), 64) << "saved before the release";
    quiet(288);
    events()->PadUntouchEvent(px(x) + 100, px(knobRow(1)), kFinger);
    frame();
    EXPECT_FALSE(playing(288));
    EXPECT_EQ(savedSettingInt(SETTING_MUSIC_VOLUME), 64);
}

TEST_F(CGameMenu_OptionTest, AKnobDraggedPastEitherEndPinsThereAndMovesBackAtOnce)
{
    CGameMenu_Option* menu = openOptions(50, 40, 70);
    ASSERT_NE(menu, nullptr);
    tap(FE_TAB_SOUND[0], FE_TAB_SOUND[1]);
    const int value = 91; // 50 * 182 / 100
    ASSERT_EQ(menu->GetSoundPage().GetValue(0), value);
    int sx = px(105 + value + 40);
    const int sy = px(knobRow(0));
    events()->PadTouchEvent(sx, sy, kFinger);
    frame();
    sx += 600;
    events()->PadMoveEvent(sx, sy, kFinger);
    frame();
    EXPECT_EQ(menu->GetSoundPage().GetValue(0), 182);
    EXPECT_EQ(menu->GetSoundPage().GetStrip(0).UpperLeftCorner.X, 105 + 182);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_MASTER_VOLUME), 100);
    sx -= 20; // back by 9.375 units: the knob leaves the end at once, int(287 - 9.375) = 277
    events()->PadMoveEvent(sx, sy, kFinger);
    frame();
    EXPECT_EQ(menu->GetSoundPage().GetValue(0), 172);
    sx -= 1200;
    events()->PadMoveEvent(sx, sy, kFinger);
    frame();
    EXPECT_EQ(menu->GetSoundPage().GetValue(0), 0);
    EXPECT_EQ(menu->GetSoundPage().GetStrip(0), irr::core::rect<int>(105, 34, 275, 100));
    EXPECT_EQ(m_game->GetSettingInt(SETTING_MASTER_VOLUME), 0);
    sx += 64; // 30 units
    events()->PadMoveEvent(sx, sy, kFinger);
    frame();
    EXPECT_EQ(menu->GetSoundPage().GetValue(0), 30);
    events()->PadUntouchEvent(sx, sy, kFinger);
    frame();
    EXPECT_EQ(savedSettingInt(SETTING_MASTER_VOLUME), 16); // int(30 * 100 / 182.0)
}

TEST_F(CGameMenu_OptionTest, ASliderMovedWhileAllSoundIsPausedResumesIt)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    tap(FE_TAB_SOUND[0], FE_TAB_SOUND[1]);
    vaz()->PauseAll();
    ASSERT_TRUE(vaz()->IsPaused());
    const int x = 105 + 182 + 40;
    down(x, knobRow(0));
    frame();
    EXPECT_TRUE(vaz()->IsPaused()) << "a touch-down alone changes nothing";
    move(x - 10, knobRow(0));
    frame();
    EXPECT_FALSE(vaz()->IsPaused());
    up(x - 10, knobRow(0));
    frame();
}

TEST_F(CGameMenu_OptionTest, TheDevicePlayerResumesAfterThePageOnlyWhenTheGamesMusicIsSilent)
{
    struct SCase
    {
        int master, music;
        bool resumed;
    };
    const SCase cases[] = {{100, 40, false}, {0, 40, true}, {100, 0, true}, {0, 0, true}, {1, 1, false}};
    testsupport::CMusicFolder music; // the user's library, so that a song can play
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.music);
        CGameMenu_Option* menu = openOptions(c.master, c.music, 70);
        ASSERT_NE(menu, nullptr);
        VazSoundManager* player = m_game->GetVazSoundManager();
        ASSERT_NE(player, nullptr);
        player->Ipod_SetMainQueryType(4);
        player->Ipod_SetNowPlayingItem(0);
        ASSERT_TRUE(player->Ipod_IsPlaying());
        tap(FE_TAB_SOUND[0], FE_TAB_SOUND[1]);
        ASSERT_TRUE(menu->GetSoundPage().IsOpen());
        EXPECT_FALSE(player->Ipod_IsPlaying());
        EXPECT_TRUE(menu->GetSoundPage().IsDevicePlayerPaused());
        tap(FE_OK[0], FE_OK[1]);
        EXPECT_FALSE(menu->GetSoundPage().IsOpen());
        EXPECT_EQ(player->Ipod_IsPlaying(), c.resumed);
        EXPECT_TRUE(menu->GetSoundPage().IsDevicePlayerPaused()) << "the flag stays set";
        stopGame();
    }
}

TEST_F(CGameMenu_OptionTest, TheFrontEndOkFollowsASlidingFinger)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    tap(FE_TAB_SOUND[0], FE_TAB_SOUND[1]);
    down(FE_OK[0], FE_OK[1]);
    frame();
    EXPECT_TRUE(menu->GetSoundPage().IsOkPressed());
    move(300, 300);
    frame();
    EXPECT_FALSE(menu->GetSoundPage().IsOkPressed());
    up(300, 300);
    frame();
    EXPECT_TRUE(menu->GetSoundPage().IsOpen());
    down(300, 300);
    frame();
    move(FE_OK[0], FE_OK[1]);
    frame();
    EXPECT_TRUE(menu->GetSoundPage().IsOkPressed());
    up(FE_OK[0], FE_OK[1]);
    frame();
    EXPECT_FALSE(menu->GetSoundPage().IsOpen());
}

TEST_F(CGameMenu_OptionTest, TheCarouselWrapsBothWaysOneStepATap)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    tap(FE_TAB_LANGUAGE[0], FE_TAB_LANGUAGE[1]);
    ASSERT_EQ(menu->GetTab(), CGameMenu_Option::TAB_LANGUAGE);
    EXPECT_EQ(menu->GetCarouselOffset(), 0);
    tap(FE_UP[0], FE_UP[1]);
    EXPECT_EQ(menu->GetCarouselOffset(), 7);
    EXPECT_EQ(menu->GetSlotLanguage(0), 7);
    EXPECT_EQ(menu->GetSlotLanguage(1), 0);
    tap(FE_DOWN[0], FE_DOWN[1]);
    EXPECT_EQ(menu->GetCarouselOffset(), 0);
    for (int i = 0; i < 7; ++i)
        tap(FE_DOWN[0], FE_DOWN[1]);
    EXPECT_EQ(menu->GetCarouselOffset(), 7);
    tap(FE_DOWN[0], FE_DOWN[1]);
    EXPECT_EQ(menu->GetCarouselOffset(), 0);
}

TEST_F(CGameMenu_OptionTest, OffsetSixSlotThreeAppliesFrenchAndSavesIt)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    tap(FE_TAB_LANGUAGE[0], FE_TAB_LANGUAGE[1]);
    tap(FE_UP[0], FE_UP[1]);
    tap(FE_UP[0], FE_UP[1]);
    ASSERT_EQ(menu->GetCarouselOffset(), 6);
    down(320, 61 + 53 * 3 + 20);
    frame();
    EXPECT_EQ(menu->GetPressedSlot(), 3);
    up(320, 61 + 53 * 3 + 20);
    frame();
    EXPECT_EQ(menu->GetPressedSlot(), -1);
    EXPECT_EQ(m_game->GetStringManager()->GetLanguage(), 1);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LANGUAGE), 1);
    EXPECT_EQ(savedSettingInt(SETTING_LANGUAGE), 1);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_OPTION);
}

TEST_F(CGameMenu_OptionTest, AControlChoiceStaysInMemoryUntilAnotherSave)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    m_game->SaveSetting();
    ASSERT_EQ(savedSettingInt(SETTING_CONTROL_TYPE), 1);
    tap(FE_TAB_CONTROLS[0], FE_TAB_CONTROLS[1]);
    EXPECT_EQ(menu->GetControlsChoice(), 1) << "the tab shows the stored layout";
    EXPECT_EQ(menu->GetChoiceFont(1), 2);
    down(350, 110); // stick
    frame();
    EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), 0) << "set on the touch-down";
    up(350, 110);
    frame();
    EXPECT_EQ(menu->GetControlsChoice(), 0);
    EXPECT_EQ(menu->GetChoiceFont(0), 2);
    EXPECT_EQ(menu->GetChoiceFont(1), 4);
    tap(FE_BACK[0], FE_BACK[1]);
    frames(2);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), 0);
    EXPECT_EQ(savedSettingInt(SETTING_CONTROL_TYPE), 1) << "no save of its own";
}

TEST_F(CGameMenu_OptionTest, AStoredLayoutOutsideItsRangeHighlightsNoChoice)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    m_game->SetSettingInt(SETTING_CONTROL_TYPE, 9);
    tap(FE_TAB_CONTROLS[0], FE_TAB_CONTROLS[1]);
    EXPECT_EQ(menu->GetControlsChoice(), -1);
    EXPECT_EQ(menu->GetChoiceFont(0), 4);
    EXPECT_EQ(menu->GetChoiceFont(1), 4);
}

TEST_F(CGameMenu_OptionTest, BackReturnsToTheTitleMenu)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    down(FE_BACK[0], FE_BACK[1]);
    frame();
    EXPECT_TRUE(menu->IsBackPressed());
    up(FE_BACK[0], FE_BACK[1]);
    frames(2);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
}

TEST_F(CGameMenu_OptionTest, TheMiniGamesTabLeavesWhereverItsTouchEnds)
{
    CGameMenu_Option* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    down(100, 80);
    frame();
    EXPECT_EQ(menu->GetTab(), CGameMenu_Option::TAB_MINIGAMES);
    move(400, 300);
    frame();
    up(400, 300);
    frame();
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MINIGAME);
}

