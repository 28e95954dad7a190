// The play list in play: the song-list panel it makes and fills (blank rows without a library), the categories' query
// kinds and fonts, a drag springing back to the top, Back closing it 11 frames after its closing animation, the
// now-playing ticker starting over, opening and closing it again and again, and a picked song playing on in play
// while the game's music yields to it.
#include "tests/game/flow/PlayFixture.h"

#include "game/audio/CSongListView.h"
#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/menu/CGameMenu_PlayList.h"
#include "game/menu/CMenuSongScroll.h"
#include "platform/music/CMusicPlayerController.h"
#include "platform/music/CNotificationCenter.h"
#include "platform/views/CLabel.h"
#include "platform/views/CViewWindow.h"
#include "sound/VazIphone.h"
#include "sound/VazIphoneInternal.h"
#include "tests/MusicFolderFixture.h"
#include "tools/content/CMusicFolderWriter.h"

namespace
{
constexpr int PL_CATEGORY[4][2] = {{80, 82}, {80, 117}, {80, 150}, {80, 185}};
constexpr int PL_BACK[2] = {36, 293};
constexpr int PL_LIST[2] = {250, 120};

class CGameMenu_PlayListTest : public PlayFixture
{
protected:
    CGameMenu_PlayList* openPlayList()
    {
        if (!m_game || !play())
            enterRunningPlay();
        // As the HUD's play-list button does.
        play()->EnterGameMenu(GAMEMENU_PLAYLIST, 0);
        if (play()->HasGameMenu())
            play()->Pause();
        auto* menu = playList();
        for (int i = 0; i < 30 && menu && menu->IsOpening(); ++i)
            frame();
        return menu;
    }
    CGameMenu_PlayList* playList()
    {
        if (!m_game || !play() || play()->GetGameMenu() != GAMEMENU_PLAYLIST)
            return nullptr;
        return static_cast<CGameMenu_PlayList*>(play()->GetGameMenuScreen());
    }
    CMouseEventManager* events() { return m_game->GetMouseEventManager(); }
    static bool panelShown() { return CSongListView::GetClipView() && !CSongListView::GetClipView()->hidden(); }
    static bool stripShown() { return CSongListView::GetClipMiniView() && !CSongListView::GetClipMiniView()->hidden(); }
    //! The rows' offset from their first place, read back from the first row's centre.
    static float rowOffset()
    {
        const CSongListView* panel = CSongListView::GetInstance();
        return CSongListView::GetRowLabel(0)->center().y - static_cast<float>(panel->GetFirstRowOffset()) -
               static_cast<float>(panel->GetRowHeight() / 2);
    }
    //! The now-playing label's left edge in its strip.
    static float tickerX() { return CSongListView::GetMiniLabel()->frame().x; }
    //! Enough frames for a finger held still to count as a tap on a row.
    void settle()
    {
        for (int i = 0; i <= CMenuSongScroll::TAP_STILL_FRAMES; ++i)
            frame();
    }
    //! A row is chosen by a finger held still on it for a few frames.
    void holdAndLift(int x, int y)
    {
        events()->PadTouchEvent(px(x), px(y), kFinger);
        settle();
        events()->PadUntouchEvent(px(x), px(y), kFinger);
        frame();
    }
};
} // namespace

TEST_F(CGameMenu_PlayListTest, OpensThePanelWithSevenBlankRowsWhilePlayIsPaused)
{
    CGameMenu_PlayList* menu = openPlayList();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsOpening());
    EXPECT_TRUE(menu->IsClosingAnim()) << "the opening animation hands over to the closing one, not yet running";
    EXPECT_TRUE(play()->IsPaused());
    CSongListView* panel = CSongListView::GetInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(stripShown());
    ASSERT_EQ(panel->GetRowCount(), 7);
    EXPECT_EQ(panel->GetSpacing(), 47);
    EXPECT_EQ(panel->GetRowHeight(), 16);
    EXPECT_EQ(panel->GetFirstRowOffset(), 13);
    // Centre (320, 116) and 260 x 107 layout units on the portrait view, mirrored in the other orientation.
    const platform::CView* clip = CSongListView::GetClipView();
    EXPECT_FLOAT_EQ(clip->bounds().width, 554);
    EXPECT_FLOAT_EQ(clip->bounds().height, 228);
    const bool builtFor = m_game->GetFlipFlag() == 1;
    EXPECT_FLOAT_EQ(clip->center().x, builtFor ? 521 : 247);
    EXPECT_FLOAT_EQ(clip->center().y, builtFor ? 682 : 342);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(CSongListView::GetRowLabel(row)->text(), "") << row;
    EXPECT_FLOAT_EQ(rowOffset(), 0);
    EXPECT_EQ(menu->GetSelect(), -1);
}

TEST_F(CGameMenu_PlayListTest, CategoriesAskTheLibraryForTheirKindAndLightUp)
{
    CGameMenu_PlayList* menu = openPlayList();
    ASSERT_NE(menu, nullptr);
    const VazSoundManager* library = m_game->GetVazSoundManager();
    ASSERT_NE(library, nullptr);
    const int kinds[4] = {1, 3, 2, 4}; // playlists, albums, artists, songs
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(CGameMenu_PlayList::QueryTypeOf(k), kinds[k]);
        tapAt(PL_CATEGORY[k][0], PL_CATEGORY[k][1]);
        EXPECT_EQ(menu->GetSelect(), k);
        EXPECT_EQ(library->Ipod_GetMainQueryType(), kinds[k]);
        EXPECT_EQ(library->Ipod_GetSubQueryType(), kinds[k]);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(menu->GetCategoryFont(j), j == k ? 2 : 4);
        EXPECT_EQ(menu->GetScroll().GetCount(), 0) << "no library: no entries";
    }
    EXPECT_FALSE(menu->IsClosing());
}

TEST_F(CGameMenu_PlayListTest, ADragPastTheTopSpringsBackAndAReleaseRightAfterItOpensNothing)
{
    CGameMenu_PlayList* menu = openPlayList();
    ASSERT_NE(menu, nullptr);
    tapAt(PL_CATEGORY[3][0], PL_CATEGORY[3][1]);
    events()->PadTouchEvent(px(PL_LIST[0]), px(PL_LIST[1]), kFinger);
    frame();
    events()->PadMoveEvent(px(PL_LIST[0]), px(PL_LIST[1]) + 20, kFinger);
    frame();
    EXPECT_EQ(menu->GetScroll().GetPosition(), 20);
    EXPECT_EQ(menu->GetScroll().GetStill(), 1);
    events()->PadUntouchEvent(px(PL_LIST[0]), px(PL_LIST[1]) + 20, kFinger);
    frame();
    // Released: no choice, the screen stays; the list eases back by 30 % a frame.
    EXPECT_FALSE(menu->IsClosing());
    int position = 20;
    position = 7 * position / 10;
    EXPECT_EQ(menu->GetScroll().GetPosition(), position);
    for (int i = 0; i < 10 && position != 0; ++i)
    {
        frame();
        position = 7 * position / 10;
        EXPECT_EQ(menu->GetScroll().GetPosition(), position) << i;
    }
    EXPECT_EQ(menu->GetScroll().GetPosition(), 0);
    frame(); // the panel takes the list's position of the frame before
    ASSERT_NE(CSongListView::GetInstance(), nullptr);
    EXPECT_FLOAT_EQ(rowOffset(), 0);
}

TEST_F(CGameMenu_PlayListTest, BackClosesElevenFramesAfterTheClosingAnimation)
{
    CGameMenu_PlayList* menu = openPlayList();
    ASSERT_NE(menu, nullptr);
    tapAt(PL_BACK[0], PL_BACK[1]);
    ASSERT_TRUE(menu->IsClosing());
    ASSERT_NE(CSongListView::GetInstance(), nullptr);
    int animation = 0;
    while (panelShown() && animation < 40)
    {
        frame();
        ++animation;
    }
    ASSERT_FALSE(panelShown());
    EXPECT_FALSE(stripShown());
    EXPECT_TRUE(CSongListView::GetTitleLabel()->hidden()) << "the title goes with the panel";
    EXPECT_EQ(menu->GetCloseCount(), 1);
    // The frame that hid the panel is the first of eleven; the session closes the screen in the eleventh.
    int after = 1;
    while (play()->HasGameMenu() && after < 40)
    {
        EXPECT_EQ(menu->GetCloseCount(), after);
        frame();
        ++after;
    }
    EXPECT_EQ(after, 11);
    EXPECT_FALSE(play()->HasGameMenu());
    EXPECT_FALSE(play()->IsPaused());
    EXPECT_EQ(CSongListView::GetInstance(), nullptr) << "the panel goes with the screen";
    EXPECT_EQ(CSongListView::GetClipView(), nullptr);
    EXPECT_FALSE(platform::CViewWindow::shared().overlaysGLPicture()) << "nothing of it stays on the game's view";
}

TEST_F(CGameMenu_PlayListTest, TheTickerStartsOverBelowFiveTimesTheTitlesBytes)
{
    const int cases[][3] = {{-49, 10, -49}, {-50, 10, -50}, {-51, 10, 112}, {-1, 0, 112}, {0, 0, 0}, {50, 3, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameMenu_PlayList::TickerOffset(c[0], c[1]), c[2]) << c[0] << " " << c[1];
    // No song plays without a library: the empty title's label runs from 112 down to 0, then starts over.
    openPlayList();
    ASSERT_NE(CSongListView::GetInstance(), nullptr);
    EXPECT_EQ(CSongListView::GetMiniLabel()->text(), "");
    int previous = static_cast<int>(tickerX());
    int restarts = 0;
    for (int i = 0; i < 120; ++i)
    {
        frame();
        const int now = static_cast<int>(tickerX());
        ASSERT_GE(now, 0);
        if (now == 112)
        {
            ++restarts;
            EXPECT_EQ(previous, 0);
        }
        else
            EXPECT_EQ(now, previous - 2);
        previous = now;
    }
    EXPECT_EQ(restarts, 2);
}

TEST_F(CGameMenu_PlayListTest, OpeningAndClosingAgainLeavesNothingBehind)
{
    const auto& onGameView = platform::CViewWindow::shared().glView()->subviews();
    const size_t before = onGameView.size();
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        CGameMenu_PlayList* menu = openPlayList();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(CSongListView::GetInstance(), nullptr);
        EXPECT_EQ(onGameView.size(), before + 3) << "panel, strip and title";
        menu->Release(); // a release before the destructor's own
        EXPECT_EQ(CSongListView::GetInstance(), nullptr);
        EXPECT_EQ(onGameView.size(), before);
        play()->EnterGameMenu(-1, 0);
        play()->Resume();
        EXPECT_FALSE(play()->HasGameMenu());
        frame();
    }
}

TEST_F(CGameMenu_PlayListTest, InTheOtherOrientationThePanelTurnsThreeQuarters)
{
    enterRunningPlay();
    const bool other = m_game->GetFlipFlag() == 0;
    openPlayList();
    const platform::CView* const tops[] = {CSongListView::GetClipView(), CSongListView::GetClipMiniView(),
                                           CSongListView::GetTitleLabel()};
    for (const platform::CView* view : tops)
    {
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->rotation(), other ? 4.712389f : 1.5707964f);
    }
}

TEST_F(CGameMenu_PlayListTest, WithAMusicFolderTheLibraryFillsThePanelAndATappedSongPlays)
{
    testsupport::CMusicFolder music;
    CGameMenu_PlayList* menu = openPlayList();
    ASSERT_NE(menu, nullptr);
    VazSoundManager* library = m_game->GetVazSoundManager();
    CSongListView* panel = CSongListView::GetInstance();
    ASSERT_NE(panel, nullptr);

    // Albums: the panel shows their names; a tapped album opens its songs in place.
    tapAt(PL_CATEGORY[1][0], PL_CATEGORY[1][1]);
    EXPECT_EQ(menu->GetScroll().GetCount(), 6);
    settle();
    const char* albums[] = {"Canyon", "River", "Strings", "Sunrise", "Tides", "Zulu", ""};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(CSongListView::GetRowLabel(row)->text(), albums[row]) << row;
    holdAndLift(250, 124); // the third row: its centre is two row steps below the first's
    EXPECT_EQ(library->Ipod_GetSubQueryType(), 7);
    EXPECT_EQ(menu->GetScroll().GetCount(), 3);
    settle();
    const char* strings[] = {"Alto", "Bass", "Viola", "", "", "", ""};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(CSongListView::GetRowLabel(row)->text(), strings[row]) << row;
    EXPECT_FALSE(menu->IsClosing());

    // A tapped song plays, its title runs along the panel's bottom line, and the screen closes.
    holdAndLift(250, 102);
    EXPECT_TRUE(library->Ipod_IsPlaying());
    EXPECT_EQ(library->Ipod_GetNowPlayingItemName(), "Bass");
    EXPECT_TRUE(menu->IsClosing());
    frame();
    EXPECT_EQ(CSongListView::GetMiniLabel()->text(), "Bass");
}

TEST_F(CGameMenu_PlayListTest, ATaggedSongPickedInPlayPlaysOnWhileTheGamesMusicFadesOut)
{
    // A folder of tagged songs, read afresh with them in it; the game starts on it.
    testsupport::CMusicFolder music(false);
    using content::CMusicFolderWriter;
    const CMusicFolderWriter::SSong songs[] = {
        {"Tones/sine.wav", CMusicFolderWriter::EFormat::Wav, 440.0, 1.0, "01 Sine Song", "Test Tones", "Sines", 1},
        {"Tones/fifth.flac", CMusicFolderWriter::EFormat::Flac, 660.0, 1.0, "02 Fifth Song", "Test Tones", "Sines", 2}};
    std::string error;
    for (const CMusicFolderWriter::SSong& song : songs)
        ASSERT_TRUE(CMusicFolderWriter::writeSong(music.dir().string(), song, &error)) << error;
    platform::CMediaLibrary::setFolder(music.dir().string());
    // Nothing of an earlier game's player: stopped, its news delivered, the sound layer not ducking.
    if (platform::CMusicPlayerController* player = platform::CMusicPlayerController::iPodMusicPlayer())
        player->stop();
    platform::CNotificationCenter::defaultCenter().deliverPending();
    vaz::g_bPlayerIpod = false;

    CGameMenu_PlayList* menu = openPlayList();
    ASSERT_NE(menu, nullptr);
    VazSoundManager* library = m_game->GetVazSoundManager();
    vaz::VazIphoneInternal* layer = vaz::VazIphone::GetInternal();
    ASSERT_NE(layer, nullptr);
    const int musicGroup = CVazManager::GROUP_MUSIC;
    const float musicLevel = layer->GetEffectiveGain(musicGroup);
    ASSERT_GT(musicLevel, 0.0f);
    const float musicGain = layer->GetGroupGain(musicGroup);

    tapAt(PL_CATEGORY[3][0], PL_CATEGORY[3][1]);
    ASSERT_EQ(menu->GetScroll().GetCount(), 2);
    settle();
    ASSERT_EQ(CSongListView::GetRowLabel(0)->text(), "01 Sine Song");
    holdAndLift(250, 80);
    ASSERT_TRUE(menu->IsClosing());
    // The screen closes and play goes on. What the platform has posted since the game started (the library's news
    // among it) reaches the game between frames, as the program's run loop delivers it.
    for (int i = 0; i < 60 && play()->HasGameMenu(); ++i)
    {
        platform::CNotificationCenter::defaultCenter().deliverPending();
        frame();
    }
    ASSERT_FALSE(play()->HasGameMenu());
    EXPECT_FALSE(play()->IsPaused());
    // Beyond the half second of the fade (an engine update a frame, 1/15 s each).
    for (int i = 0; i < 10; ++i)
    {
        platform::CNotificationCenter::defaultCenter().deliverPending();
        frame();
    }

    EXPECT_TRUE(library->Ipod_IsPlaying());
    EXPECT_EQ(library->Ipod_GetNowPlayingItemName(), "01 Sine Song");
    EXPECT_TRUE(layer->IsDevicePlayerPlaying());
    EXPECT_EQ(layer->GetEffectiveGain(musicGroup), 0.0f) << "the game's music faded out under the song";
    EXPECT_FLOAT_EQ(layer->GetSavedGain(musicGroup), musicGain) << "its level set aside for when the song stops";

    if (platform::CMusicPlayerController* player = platform::CMusicPlayerController::iPodMusicPlayer())
        player->stop();
    platform::CNotificationCenter::defaultCenter().deliverPending();
}
