// The in-game options in play (through the play session, which calls only Render) and in a mini-game (against the
// mini-game session): opening and closing animations back to the pause menu, the tabs of each session, the
// control choice reaching the live pad, the pad layout screen replacing this one, the language cells and the
// sound page's in-game rules.
#include "tests/game/flow/PlayFixture.h"

#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/flow/CGameMiniGame.h"
#include "game/input/CGamePad.h"
#include "game/menu/CGameMenu_Customize.h"
#include "game/menu/CGameMenu_InGameOption.h"
#include "game/sprite/StringManager.h"
#include "tests/MusicFolderFixture.h"

namespace
{
// Touch points as x, y pairs in layout units. Events that a test queues by hand pass through px()
// first, while tapAt and tapMenu are given the raw numbers.
constexpr int IGO_BACK[2] = {30, 300};
constexpr int IGO_TAB_SOUND[2] = {100, 80};
constexpr int IGO_TAB_CONTROLS[2] = {100, 115};
constexpr int IGO_TAB_LANGUAGE_PLAY[2] = {100, 150};
// The same point as IGO_TAB_CONTROLS: without a Controls tab, Language moves up from the third row
// to the second.
constexpr int IGO_TAB_LANGUAGE_MINI[2] = {100, 115};
constexpr int IGO_STICK[2] = {350, 80};
constexpr int IGO_PAD[2] = {350, 115};
constexpr int IGO_CUSTOMIZE[2] = {350, 150};
constexpr int IGO_OK[2] = {430, 295};

// Gets to the options the way a player does, through running play and its pause menu, so the
// session owns the screen and may replace or delete it. A pointer from openOptions() or options()
// holds only while that screen is the current one.
class CGameMenu_InGameOptionTest : public PlayFixture
{
protected:
    //! Play with the pause menu's Options chosen and the options interactive; null when they did not open.
    CGameMenu_InGameOption* openOptions()
    {
        enterRunningPlay();
        if (!openPauseMenu())
            return nullptr;
        tapAt(100, 150); // the pause menu's Options
        // The limit of 30 frames turns a transition that does not happen into a null result
        // instead of an endless loop.
        for (int i = 0; i < 30 && play()->GetGameMenu() != GAMEMENU_INGAME_OPTION; ++i)
            frame();
        auto* menu = options();
        // If the opening animation does not finish within 30 frames, the menu is still returned,
        // in whatever state it has reached. Null means only that the options are not the current
        // screen.
        for (int i = 0; i < 30 && menu && menu->GetState() != CGameMenu_InGameOption::IGM_HOLD; ++i)
            frame();
        return menu;
    }
    // The menu id is checked before the cast because static_cast does not check the object's type.
    // Call this again after a change of screen to get the new object.
    CGameMenu_InGameOption* options()
    {
        return play()->GetGameMenu() == GAMEMENU_INGAME_OPTION
                   ? static_cast<CGameMenu_InGameOption*>(play()->GetGameMenuScreen())
                   : nullptr;
    }
    CMouseEventManager* events() { return m_game->GetMouseEventManager(); }
};

//! A mini-game session with an options screen of its own, driven by Render as the session does.
class CGameMenu_InGameOptionMiniGameTest : public CGameMenu_InGameOptionTest
{
protected:
    // Loading is run to its end twice, once for the start of the game and once for the mini-game,
    // before the session is fetched. Callers check the result for null.
    CGameMiniGame* enterMiniGame()
    {
        startGame();
        finishLoading();
        m_game->EnterState(GAMESTATE_MINIGAME, 2, 0);
        finishLoading();
        return static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
    }
    // No game frame runs here, so the queue is emptied by hand after each Render. Each pass
    // therefore sees just the events queued since the one before.
    void render(CGameMenu_InGameOption& menu, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            menu.Render();
            events()->Clear();
        }
    }
    // Press and release go to separate Render calls, so the screen registers the press before it
    // has to handle the release.
    void tapMenu(CGameMenu_InGameOption& menu, int x, int y)
    {
        events()->PadTouchEvent(px(x), px(y), kFinger);
        render(menu);
        events()->PadUntouchEvent(px(x), px(y), kFinger);
        render(menu);
    }
};
} // namespace

TEST_F(CGameMenu_InGameOptionTest, OpensWithItsAnimationAndBackClosesToThePauseMenu)
{
    CGameMenu_InGameOption* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsInMiniGame());
    EXPECT_EQ(menu->GetState(), CGameMenu_InGameOption::IGM_HOLD);
    EXPECT_TRUE(play()->IsPaused());
    // Touch and release are queued by hand, as tapAt would leave no moment to see the button held
    // down.
    events()->PadTouchEvent(px(IGO_BACK[0]), px(IGO_BACK[1]), kFinger);
    frame();
    EXPECT_TRUE(menu->IsBackPressed());
    events()->PadUntouchEvent(px(IGO_BACK[0]), px(IGO_BACK[1]), kFinger);
    frame();
    ASSERT_EQ(menu->GetState(), CGameMenu_InGameOption::IGM_CLOSING);
    // In play the panel closes with animation 16 and opens with 15; the mini-game uses 29 and 28.
    EXPECT_EQ(menu->GetPanelAnim(), 16);
    // The loop ends as soon as the session leaves the options. After it only the session is asked,
    // because menu may point to a screen that is gone.
    for (int i = 0; i < 30 && play()->GetGameMenu() == GAMEMENU_INGAME_OPTION; ++i)
        frame();
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME);
    EXPECT_TRUE(play()->IsPaused());
}

TEST_F(CGameMenu_InGameOptionTest, AStickOrPadChoiceReachesTheLivePadOnRelease)
{
    CGameMenu_InGameOption* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    CGamePad* pad = m_game->GetGamePad();
    ASSERT_NE(pad, nullptr);
    // The test has to start from the D pad, otherwise the change to PAD_TYPE_8 and back would
    // prove nothing.
    ASSERT_EQ(pad->m_nPadType, CGamePad::PAD_TYPE_D);
    tapAt(IGO_TAB_CONTROLS[0], IGO_TAB_CONTROLS[1]);
    ASSERT_EQ(menu->GetTab(), CGameMenu_InGameOption::TAB_CONTROLS);
    EXPECT_EQ(menu->GetControlsChoice(), 1);
    events()->PadTouchEvent(px(IGO_STICK[0]), px(IGO_STICK[1]), kFinger);
    frame();
    // The choice takes effect in two steps: the press already writes the setting, and the release
    // hands it to the pad.
    EXPECT_EQ(m_game->GetSettingInt(SETTING_CONTROL_TYPE), 0);
    EXPECT_EQ(pad->m_nPadType, CGamePad::PAD_TYPE_D) << "the live pad waits for the release";
    events()->PadUntouchEvent(px(IGO_STICK[0]), px(IGO_STICK[1]), kFinger);
    frame();
    EXPECT_EQ(pad->m_nPadType, CGamePad::PAD_TYPE_8);
    tapAt(IGO_PAD[0], IGO_PAD[1]);
    EXPECT_EQ(pad->m_nPadType, CGamePad::PAD_TYPE_D);
    // Font 2 marks the chosen line and font 4 the other one, so both are checked after the choice
    // has moved back.
    EXPECT_EQ(menu->GetChoiceFont(CGameMenu_InGameOption::CHOICE_PAD), 2);
    EXPECT_EQ(menu->GetChoiceFont(CGameMenu_InGameOption::CHOICE_STICK), 4);
}

TEST_F(CGameMenu_InGameOptionTest, CustomizeReplacesTheScreenAndItsBackReturns)
{
    // The options delete themselves inside their own call; AddressSanitizer watches what follows.
    CGameMenu_InGameOption* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    tapAt(IGO_TAB_CONTROLS[0], IGO_TAB_CONTROLS[1]);
    events()->PadTouchEvent(px(IGO_CUSTOMIZE[0]), px(IGO_CUSTOMIZE[1]), kFinger);
    frame();
    // Read while the finger is still down, since the release in the next frame deletes this
    // object. From then on menu dangles until it is fetched again below.
    EXPECT_EQ(menu->GetControlsChoice(), CGameMenu_InGameOption::CHOICE_CUSTOMIZE);
    events()->PadUntouchEvent(px(IGO_CUSTOMIZE[0]), px(IGO_CUSTOMIZE[1]), kFinger);
    frame();
    ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_CUSTOMIZE);
    EXPECT_TRUE(play()->IsPaused());
    frame();
    tapAt(310, 30); // the pad layout's back
    ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_OPTION);
    // The options that come back are a new object, so the pointer from openOptions() must not be
    // used for them.
    menu = options();
    ASSERT_NE(menu, nullptr);
    // Coming back plays the opening animation from its start; the loop below then waits for the
    // screen to become interactive again.
    EXPECT_EQ(menu->GetState(), CGameMenu_InGameOption::IGM_OPENING);
    EXPECT_EQ(menu->GetPanelAnim(), 15);
    for (int i = 0; i < 30 && menu->GetState() != CGameMenu_InGameOption::IGM_HOLD; ++i)
        frame();
    EXPECT_EQ(menu->GetState(), CGameMenu_InGameOption::IGM_HOLD);
}

TEST_F(CGameMenu_InGameOptionTest, CustomizeAnswersMinusOneOnceTheScreenIsGone)
{
    CGameMenu_InGameOption* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    tapAt(IGO_TAB_CONTROLS[0], IGO_TAB_CONTROLS[1]);
    events()->PadTouchEvent(px(IGO_CUSTOMIZE[0]), px(IGO_CUSTOMIZE[1]), kFinger);
    frame();
    // No frame follows this release, so it is still in the queue when UpdatePadEvent is called
    // directly below.
    events()->PadUntouchEvent(px(IGO_CUSTOMIZE[0]), px(IGO_CUSTOMIZE[1]), kFinger);
    // Called as the session's Render does, but directly: the answer comes from a screen that no longer exists.
    EXPECT_EQ(menu->UpdatePadEvent(), -1);
    // The session is asked, not menu, which was deleted during the call above.
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_CUSTOMIZE);
    EXPECT_NE(play()->GetGameMenuScreen(), nullptr);
    // No frame has run since the release, so the test empties the queue itself.
    events()->Clear();
}

TEST_F(CGameMenu_InGameOptionTest, ALanguageCellAppliesItsLanguageAndSaves)
{
    CGameMenu_InGameOption* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    tapAt(IGO_TAB_LANGUAGE_PLAY[0], IGO_TAB_LANGUAGE_PLAY[1]);
    ASSERT_EQ(menu->GetTab(), CGameMenu_InGameOption::TAB_LANGUAGE);
    // Cell 6 (Japanese): column 1, row 2.
    events()->PadTouchEvent(px(370), px(190), kFinger);
    frame();
    EXPECT_EQ(menu->GetPressedCell(), 6);
    events()->PadMoveEvent(px(300), px(130), kFinger); // cell 1
    frame();
    // Cells are numbered down the columns, four to a column: column 1, row 2 is 1 * 4 + 2 = 6, and
    // column 0, row 1 is 1.
    EXPECT_EQ(menu->GetPressedCell(), 1);
    events()->PadMoveEvent(px(440), px(30), kFinger); // outside every cell: the last one stays
    frame();
    EXPECT_EQ(menu->GetPressedCell(), 1);
    // The finger returns to cell 6 before lifting, because the cell held at the release is the one
    // applied, not the one touched first.
    events()->PadMoveEvent(px(370), px(190), kFinger);
    frame();
    events()->PadUntouchEvent(px(370), px(190), kFinger);
    frame();
    EXPECT_EQ(menu->GetPressedCell(), -1);
    EXPECT_EQ(m_game->GetStringManager()->GetLanguage(), 6);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_LANGUAGE), 6);
    // Choosing a language leaves the options open.
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_OPTION);
}

TEST_F(CGameMenu_InGameOptionTest, TheSoundPageLetsTheGameMusicBeHeardAndItsOkIgnoresSlidingFingers)
{
    testsupport::CMusicFolder music; // the user's library, so that a song can play
    CGameMenu_InGameOption* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    VazSoundManager* player = m_game->GetVazSoundManager();
    ASSERT_NE(player, nullptr);
    // The device player must be running before the sound page opens, so that the page has
    // something to silence.
    player->Ipod_SetMainQueryType(4);
    player->Ipod_SetNowPlayingItem(0);
    ASSERT_TRUE(player->Ipod_IsPlaying());
    // Volume 0 decides the end of the test: with the game's music silent, closing the page gives
    // the sound back to the device player.
    m_game->SetSettingInt(SETTING_MUSIC_VOLUME, 0);
    tapAt(IGO_TAB_SOUND[0], IGO_TAB_SOUND[1]);
    ASSERT_TRUE(menu->GetSoundPage().IsOpen());
    // Opening the page turns the game's music on and stops the device player, even at volume 0, so
    // that a change of the slider can be heard.
    EXPECT_TRUE(menu->IsMusicOn());
    EXPECT_FALSE(player->Ipod_IsPlaying());
    events()->PadTouchEvent(px(IGO_OK[0]), px(IGO_OK[1]), kFinger);
    frame();
    EXPECT_TRUE(menu->GetSoundPage().IsOkPressed());
    events()->PadMoveEvent(px(300), px(300), kFinger);
    frame();
    EXPECT_TRUE(menu->GetSoundPage().IsOkPressed()) << "the in-game IGO_OK keeps its look";
    // The finger goes back onto the button before it lifts, so the release closes the page.
    events()->PadMoveEvent(px(IGO_OK[0]), px(IGO_OK[1]), kFinger);
    frame();
    events()->PadUntouchEvent(px(IGO_OK[0]), px(IGO_OK[1]), kFinger);
    frame();
    EXPECT_FALSE(menu->GetSoundPage().IsOpen());
    EXPECT_FALSE(menu->IsMusicOn());
    EXPECT_TRUE(player->Ipod_IsPlaying()) << "the game's music is silent: the device player comes back";
}

TEST_F(CGameMenu_InGameOptionTest, TheVolumeSliderWorksInGameToo)
{
    CGameMenu_InGameOption* menu = openOptions();
    ASSERT_NE(menu, nullptr);
    m_game->SetSettingInt(SETTING_SOUND_VOLUME, 70);
    tapAt(IGO_TAB_SOUND[0], IGO_TAB_SOUND[1]);
    ASSERT_TRUE(menu->GetSoundPage().IsOpen());
    // The slider's place depends on its value, so the value is read first and the touch aimed by
    // it: a value of 40 would put x at 105 + 40 + 50 = 195 layout units.
    const int value = menu->GetSoundPage().GetValue(2);
    const int x = px(105 + value + 50), y = px(228);
    events()->PadTouchEvent(x, y, kFinger);
    frame();
    // The move is 3 screen pixels down and none sideways, so the volume has to stay where it was.
    events()->PadMoveEvent(x, y + 3, kFinger);
    frame();
    events()->PadUntouchEvent(x, y + 3, kFinger);
    frame();
    // Compared with SettingOfValue(value) and not with 70, so the test does not depend on 70
    // surviving the conversion to a slider value and back unchanged.
    EXPECT_EQ(m_game->GetSettingInt(SETTING_SOUND_VOLUME), CMenuSoundPage::SettingOfValue(value));
}

TEST_F(CGameMenu_InGameOptionMiniGameTest, OffersSoundAndLanguageAndClosesToTheMiniGamePause)
{
    CGameMiniGame* session = enterMiniGame();
    ASSERT_NE(session, nullptr);
    // The test owns this menu as a local object, so it can still be asked for its state after it
    // has closed, unlike the screens that the play session owns.
    CGameMenu_InGameOption menu(session);
    menu.Initialize();
    EXPECT_TRUE(menu.IsInMiniGame());
    EXPECT_EQ(menu.GetPanelAnim(), 28);
    for (int i = 0; i < 30 && menu.GetState() != CGameMenu_InGameOption::IGM_HOLD; ++i)
        render(menu);
    ASSERT_EQ(menu.GetState(), CGameMenu_InGameOption::IGM_HOLD);
    // The second row is the Language tab here; Controls is not offered.
    tapMenu(menu, IGO_TAB_LANGUAGE_MINI[0], IGO_TAB_LANGUAGE_MINI[1]);
    EXPECT_EQ(menu.GetTab(), CGameMenu_InGameOption::TAB_LANGUAGE);
    // A tap a little lower, at y 140, must leave the Language tab in place.
    tapMenu(menu, 100, 140);
    EXPECT_EQ(menu.GetTab(), CGameMenu_InGameOption::TAB_LANGUAGE);
    tapMenu(menu, IGO_TAB_SOUND[0], IGO_TAB_SOUND[1]);
    EXPECT_TRUE(menu.GetSoundPage().IsOpen());
    tapMenu(menu, IGO_OK[0], IGO_OK[1]);
    EXPECT_FALSE(menu.GetSoundPage().IsOpen());
    tapMenu(menu, IGO_BACK[0], IGO_BACK[1]);
    EXPECT_EQ(menu.GetState(), CGameMenu_InGameOption::IGM_CLOSING);
    EXPECT_EQ(menu.GetPanelAnim(), 29);
    for (int i = 0; i < 30 && menu.GetState() == CGameMenu_InGameOption::IGM_CLOSING; ++i)
        render(menu);
    EXPECT_EQ(menu.GetState(), CGameMenu_InGameOption::IGM_CLOSED);
    // The closed menu has told its session to go back to the mini-game's own pause menu, not to
    // GAMEMENU_INGAME as in play.
    EXPECT_EQ(session->GetGameMenuType(), GAMEMENU_MINIGAME_INGAME);
}
