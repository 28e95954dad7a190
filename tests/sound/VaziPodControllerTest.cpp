// The music-library controller over a real music folder: the four caches and their keys, queueing without playing,
// the modes, names, the library-change path and its notifications, and the defaults without a music player.
#include "platform/music/CMediaQuery.h"
#include "platform/music/CMusicPlayerController.h"
#include "platform/music/CNotificationCenter.h"
#include "sound/VazAlloc.h"
#include "sound/VazIphoneInternal.h"
#include "sound/VaziPodController.h"
#include "sound/VaziPodNotificationHandler.h"
#include "tests/MusicFolderFixture.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::CMediaQuery;
using platform::CMusicPlayerController;
using platform::CNotificationCenter;
using vaz::VaziPodController;

namespace
{

std::vector<int> g_states;
int g_songChanges = 0;
int g_libraryChanges = 0;

void recordState(int state)
{
    g_states.push_back(state);
}
void recordSong()
{
    ++g_songChanges;
}
void recordLibrary()
{
    ++g_libraryChanges;
}

//! A controller made and initialised as the platform layer does, destroyed with the fixture.
class VaziPodControllerTest : public testing::Test
{
protected:
    explicit VaziPodControllerTest(bool withFolder = true)
    {
        if (withFolder)
            m_folder = std::make_unique<testsupport::CMusicFolder>();
        g_states.clear();
        g_songChanges = 0;
        g_libraryChanges = 0;
        // The shared player outlives a test: each starts from no repeat and no shuffle.
        if (CMusicPlayerController* p = player())
        {
            p->setRepeatMode(platform::MUSIC_REPEAT_NONE);
            p->setShuffleMode(platform::MUSIC_SHUFFLE_OFF);
        }
        m_controller = VaziPodController::GetiPodController();
        m_controller->Init(recordState, recordSong, recordLibrary);
    }
    ~VaziPodControllerTest() override
    {
        if (CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer())
            player->stop();
        vaz::VazDelete(m_controller);
        CNotificationCenter::defaultCenter().deliverPending();
    }

    static uint64_t queries() { return CMediaQuery::queriesMade(); }
    static CMusicPlayerController* player() { return CMusicPlayerController::iPodMusicPlayer(); }
    static std::string nowPlaying()
    {
        CMusicPlayerController* p = player();
        return p && p->nowPlayingItem() ? p->nowPlayingItem()->title() : std::string();
    }
    //! The queue from the now-playing item on, as the player's next steps give it.
    static std::vector<std::string> queueFromNowPlaying()
    {
        std::vector<std::string> titles;
        for (int i = 0; i < 20 && player()->nowPlayingItem(); ++i)
        {
            titles.push_back(nowPlaying());
            player()->skipToNextItem();
        }
        return titles;
    }

    std::unique_ptr<testsupport::CMusicFolder> m_folder;
    VaziPodController* m_controller = nullptr;
};

class VaziPodControllerNoFolderTest : public VaziPodControllerTest
{
protected:
    VaziPodControllerNoFolderTest() : VaziPodControllerTest(false) {}
};

} // namespace

TEST_F(VaziPodControllerTest, OneArtistsQueryServesTheCountAndTheNames)
{
    ASSERT_TRUE(m_controller->HasPlayerClass());
    const uint64_t before = queries();
    EXPECT_EQ(m_controller->GetArtistCount(-1), 6);
    EXPECT_EQ(queries(), before + 1);
    EXPECT_EQ(m_controller->GetArtistCount(-1), 6);
    EXPECT_EQ(m_controller->GetArtistName(3, -1), "Delta");
    EXPECT_EQ(queries(), before + 1) << "the second count and the name come from the cache";
    EXPECT_EQ(m_controller->GetArtistsKey(), -1);
}

TEST_F(VaziPodControllerTest, AKeyInRangeCachesThatCollectionsSongsAndTheListIsQueriedAgain)
{
    EXPECT_EQ(m_controller->GetArtistCount(-1), 6);
    const uint64_t before = queries();
    EXPECT_EQ(m_controller->GetArtistCount(2), 3) << "Cello's songs";
    EXPECT_EQ(m_controller->GetArtistsKey(), 2);
    EXPECT_EQ(m_controller->GetArtistName(2, 0), "Alto");
    EXPECT_EQ(queries(), before + 1);
    EXPECT_EQ(m_controller->GetArtistName(3, -1), "Delta");
    EXPECT_EQ(m_controller->GetArtistsKey(), -1);
    EXPECT_EQ(queries(), before + 2) << "the list's own names need the key -1 again";
}

TEST_F(VaziPodControllerTest, CountsByKindAndKey)
{
    struct SCase
    {
        const char* kind;
        int key;
        int count;
    };
    // A key outside the list's range caches the list itself: its count is the number of collections.
    const SCase cases[] = {{"playlists", -1, 2}, {"playlists", 0, 3}, {"playlists", 1, 1}, {"playlists", 2, 2},
                           {"artists", -1, 6},   {"artists", 0, 2},   {"artists", 4, 2},   {"artists", 6, 6},
                           {"artists", -7, 6},   {"albums", -1, 6},   {"albums", 2, 3},    {"albums", 99, 6}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.key);
        const std::string kind = c.kind;
        const int count = kind == "playlists" ? m_controller->GetPlaylistCount(c.key)
                          : kind == "artists" ? m_controller->GetArtistCount(c.key)
                                              : m_controller->GetAlbumCount(c.key);
        EXPECT_EQ(count, c.count);
    }
    EXPECT_EQ(m_controller->GetSongCount(), 10);
}

TEST_F(VaziPodControllerTest, NamesOfListsAndOfTheirSongs)
{
    struct SCase
    {
        const char* kind;
        int list, item;
        const char* name;
    };
    const SCase cases[] = {
        {"playlists", 0, -1, "Road Trip"}, {"playlists", 1, -1, "Zen"},  {"playlists", 2, -1, ""},
        {"playlists", -1, -1, ""},         {"playlists", 0, 0, "Viola"}, {"playlists", 0, 2, "Call"},
        {"playlists", 0, 3, ""},           {"artists", 1, -1, "bravo"},  {"artists", 5, -1, "Foxtrot"},
        {"artists", 4, 1, "Return"},       {"artists", 4, -2, ""},       {"albums", 0, -1, "Canyon"},
        {"albums", 5, -1, "Zulu"},         {"albums", 3, 1, "Noon"},     {"albums", 6, 0, ""},
        // A list outside the range caches the albums themselves: no song to name.
        {"albums", 9, 0, ""}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.list << " " << c.item);
        const std::string kind = c.kind;
        const std::string name = kind == "playlists" ? m_controller->GetPlaylistName(c.list, c.item)
                                 : kind == "artists" ? m_controller->GetArtistName(c.list, c.item)
                                                     : m_controller->GetAlbumName(c.list, c.item);
        EXPECT_EQ(name, c.name);
    }
    const char* songs[] = {"Call", "Return", "Mouth", "Alto", "Bass", "Viola", "Morning", "Noon", "Low", "Last"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_controller->GetSongName(i), songs[i]) << i;
    EXPECT_EQ(m_controller->GetSongName(10), "");
    EXPECT_EQ(m_controller->GetSongName(-1), "");
}

TEST_F(VaziPodControllerTest, TheSongsAreQueriedOnceAndKeptUntilTheLibraryChanges)
{
    const uint64_t before = queries();
    EXPECT_FALSE(m_controller->HasSongsCache());
    EXPECT_EQ(m_controller->GetSongCount(), 10);
    EXPECT_EQ(m_controller->GetSongName(4), "Bass");
    m_controller->SetSongs(1);
    EXPECT_EQ(m_controller->GetSongCount(), 10);
    EXPECT_EQ(queries(), before + 1);
    VaziPodController::LibraryChangeHandler();
    EXPECT_FALSE(m_controller->HasSongsCache());
    EXPECT_EQ(m_controller->GetSongCount(), 10);
    EXPECT_EQ(queries(), before + 2);
}

TEST_F(VaziPodControllerTest, QueueingSetsTheQueueAndTheNowPlayingItemWithoutPlaying)
{
    struct SCase
    {
        const char* kind;
        int list, item;
        std::vector<std::string> queue; // from the now-playing item on
    };
    const SCase cases[] = {
        {"playlists", 0, 5, {"Viola", "Morning", "Call"}}, // the item outside: the queue's first stays
        {"playlists", 0, 1, {"Morning", "Call"}},
        {"playlists", 1, 0, {"Last"}},
        {"artists", 2, 2, {"Viola"}},
        {"artists", 4, -1, {"Call", "Return"}},
        {"albums", 3, 1, {"Noon"}},
        {"songs", 0, 8, {"Low", "Last"}},
        {"songs", 0, 10, {"Call", "Return", "Mouth", "Alto", "Bass", "Viola", "Morning", "Noon", "Low", "Last"}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.list << " " << c.item);
        const std::string kind = c.kind;
        player()->stop();
        if (kind == "playlists")
            m_controller->SetPlaylist(c.list, c.item);
        else if (kind == "artists")
            m_controller->SetArtist(c.list, c.item);
        else if (kind == "albums")
            m_controller->SetAlbum(c.list, c.item);
        else
            m_controller->SetSongs(c.item);
        EXPECT_EQ(m_controller->GetPlaybackState(), platform::MUSIC_PLAYBACK_STOPPED) << "queueing does not play";
        EXPECT_EQ(m_controller->GetNowPlayingItemTitle(), c.queue.front());
        EXPECT_EQ(queueFromNowPlaying(), c.queue);
    }
}

TEST_F(VaziPodControllerTest, AListOutsideTheRangeQueuesNothing)
{
    m_controller->SetArtist(4, 1);
    ASSERT_EQ(nowPlaying(), "Return");
    struct SCase
    {
        const char* kind;
        int list;
    };
    // Each of these cached the collections themselves, which are no songs.
    const SCase cases[] = {{"artists", -1}, {"artists", 6}, {"playlists", 2}, {"albums", -1}, {"playlists", -3}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.list);
        const std::string kind = c.kind;
        if (kind == "playlists")
            m_controller->SetPlaylist(c.list, 0);
        else if (kind == "artists")
            m_controller->SetArtist(c.list, 0);
        else
            m_controller->SetAlbum(c.list, 0);
        EXPECT_EQ(nowPlaying(), "Return") << "the queue stays as it was";
    }
    player()->skipToPreviousItem();
    EXPECT_EQ(nowPlaying(), "Call") << "still Echo's songs";
}

TEST_F(VaziPodControllerTest, PlaybackCommandsAndModesReachThePlayer)
{
    m_controller->SetArtist(0, 0);
    m_controller->Play();
    EXPECT_EQ(m_controller->GetPlaybackState(), platform::MUSIC_PLAYBACK_PLAYING);
    EXPECT_EQ(m_controller->GetNowPlayingItemTitle(), "Morning");
    EXPECT_TRUE(m_controller->HasNowPlayingItem());
    m_controller->Next();
    EXPECT_EQ(m_controller->GetNowPlayingItemTitle(), "Noon");
    m_controller->Previous();
    EXPECT_EQ(m_controller->GetNowPlayingItemTitle(), "Morning");
    m_controller->Pause();
    EXPECT_EQ(m_controller->GetPlaybackState(), platform::MUSIC_PLAYBACK_PAUSED);

    const int modes[][2] = {{3, 3}, {4, 3}, {-1, 3}, {0, 0}, {2, 2}, {1, 1}};
    for (const auto& m : modes)
    {
        m_controller->SetRepeatMode(m[0]);
        EXPECT_EQ(player()->repeatMode(), m[1]) << "repeat " << m[0];
        m_controller->SetShuffleMode(m[0]);
        EXPECT_EQ(player()->shuffleMode(), m[1]) << "shuffle " << m[0];
    }
}

TEST_F(VaziPodControllerTest, PlayerNotificationsReachTheCallbacksOnDelivery)
{
    m_controller->SetSongs(2);
    CNotificationCenter::defaultCenter().deliverPending();
    g_states.clear();
    g_songChanges = 0;
    m_controller->Play();
    EXPECT_TRUE(g_states.empty()) << "nothing before the main thread delivers";
    CNotificationCenter::defaultCenter().deliverPending();
    ASSERT_FALSE(g_states.empty());
    EXPECT_EQ(g_states.back(), platform::MUSIC_PLAYBACK_PLAYING) << "the player's own state";
    m_controller->Next();
    CNotificationCenter::defaultCenter().deliverPending();
    EXPECT_GE(g_songChanges, 1);
    ASSERT_NE(vaz::s_iPodStateNotificationHandler, nullptr);
    EXPECT_EQ(vaz::s_iPodStateNotificationHandler->GetLibraryCallback(), &VaziPodController::LibraryChangeHandler);
}

TEST_F(VaziPodControllerTest, AFileAddedWhileRunningEmptiesTheCachesStopsThePlayerAndObservesAgain)
{
    EXPECT_EQ(m_controller->GetPlaylistCount(-1), 2);
    EXPECT_EQ(m_controller->GetArtistCount(1), 1);
    EXPECT_EQ(m_controller->GetAlbumCount(-1), 6);
    EXPECT_EQ(m_controller->GetSongCount(), 10);
    m_controller->SetSongs(0);
    m_controller->Play();
    CNotificationCenter::defaultCenter().deliverPending();

    m_folder->addSong("Golf/Green/Putt.wav", 600);
    CNotificationCenter& center = CNotificationCenter::defaultCenter();
    for (int i = 0; i < 100 && g_libraryChanges == 0; ++i)
        if (center.waitForPending(100))
            center.deliverPending();
    ASSERT_EQ(g_libraryChanges, 1);
    EXPECT_EQ(m_controller->GetPlaylistsKey(), -2);
    EXPECT_EQ(m_controller->GetArtistsKey(), -2);
    EXPECT_EQ(m_controller->GetAlbumsKey(), -2);
    EXPECT_FALSE(m_controller->HasSongsCache());
    EXPECT_EQ(m_controller->GetPlaybackState(), platform::MUSIC_PLAYBACK_STOPPED);
    EXPECT_EQ(m_controller->GetSongCount(), 11);
    EXPECT_EQ(m_controller->GetArtistName(6, -1), "Golf");

    // The player's notifications are still followed (the ducking needs them), each delivered once.
    center.deliverPending();
    g_states.clear();
    m_controller->SetSongs(0);
    m_controller->Play();
    center.deliverPending();
    ASSERT_EQ(g_states.size(), 1u);
    EXPECT_EQ(g_states.back(), platform::MUSIC_PLAYBACK_PLAYING);
}

TEST_F(VaziPodControllerTest, TheSettersRegisterOnlyTheFirstCallback)
{
    vaz::VaziPodNotificationHandler* handler = vaz::s_iPodStateNotificationHandler;
    ASSERT_NE(handler, nullptr);
    static int replaced = 0;
    replaced = 0;
    handler->setStateCallback([](int) { ++replaced; });
    m_controller->SetSongs(0);
    m_controller->Play();
    CNotificationCenter::defaultCenter().deliverPending();
    EXPECT_EQ(replaced, 1) << "the new callback replaced the old one on the same registration";
    EXPECT_TRUE(g_states.empty());
}

TEST_F(VaziPodControllerNoFolderTest, WithoutAMusicPlayerEveryOperationGivesItsDefault)
{
    EXPECT_FALSE(m_controller->HasPlayerClass());
    EXPECT_EQ(vaz::s_iPodStateNotificationHandler, nullptr) << "Init does nothing";
    EXPECT_EQ(m_controller->GetPlaybackState(), -1);
    m_controller->Play();
    m_controller->SetSongs(0);
    m_controller->SetPlaylist(0, 0);
    m_controller->SetRepeatMode(3);
    EXPECT_EQ(m_controller->GetPlaylistCount(-1), 0);
    EXPECT_EQ(m_controller->GetArtistCount(0), 0);
    EXPECT_EQ(m_controller->GetAlbumCount(-1), 0);
    EXPECT_EQ(m_controller->GetSongCount(), 0);
    EXPECT_EQ(m_controller->GetPlaylistName(0, -1), "");
    EXPECT_EQ(m_controller->GetArtistName(0, 0), "");
    EXPECT_EQ(m_controller->GetSongName(0), "");
    EXPECT_EQ(m_controller->GetNowPlayingItemTitle(), "");
    EXPECT_FALSE(m_controller->HasNowPlayingItem());
    EXPECT_EQ(CMusicPlayerController::iPodMusicPlayer(), nullptr);
}

TEST(VazIphoneMusicTest, ThePlatformLayerHandsTheCallsToItsController)
{
    testsupport::CMusicFolder folder;
    soundtest::CEngineFixture f;
    vaz::VazIphone* engine = f.engine();
    VaziPodController* controller = f.internal()->GetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller, vaz::s_iPodControllerInstance);
    EXPECT_EQ(controller->GetPlaylistsKey(), -1) << "the layer asked for the playlists once";
    EXPECT_TRUE(engine->iPod_IsAvailable());
    EXPECT_EQ(engine->iPod_GetPlaylistCount(-1), 2);
    EXPECT_EQ(engine->iPod_GetArtistCount(3), 1);
    EXPECT_EQ(engine->iPod_GetAlbumCount(-1), 6);
    EXPECT_EQ(engine->iPod_GetSongCount(), 10);
    EXPECT_EQ(engine->iPod_GetPlaylistName(0, 1), "Morning");
    EXPECT_EQ(engine->iPod_GetArtistName(1, -1), "bravo");
    EXPECT_EQ(engine->iPod_GetAlbumName(2, -1), "Strings");
    EXPECT_EQ(engine->iPod_GetSongName(2), "Mouth");

    engine->iPod_SetRepeat(1);
    engine->iPod_SetShuffle(1);
    engine->iPod_SetArtist(4, 1);
    EXPECT_EQ(engine->iPod_GetPlaybackState(), 2) << "queued, not playing";
    engine->iPod_Play();
    EXPECT_EQ(engine->iPod_GetPlaybackState(), 0);
    EXPECT_EQ(engine->iPod_GetNowPlayingItemTitle(), "Return");
    engine->iPod_Previous();
    EXPECT_EQ(engine->iPod_GetNowPlayingItemTitle(), "Call");
    engine->iPod_Next();
    EXPECT_EQ(engine->iPod_GetNowPlayingItemTitle(), "Return");
    engine->iPod_Pause();
    EXPECT_EQ(engine->iPod_GetPlaybackState(), 1);
    engine->iPod_SetPlaylist(1, 0);
    engine->iPod_SetAlbum(0, 0);
    EXPECT_EQ(engine->iPod_GetNowPlayingItemTitle(), "Call");
    engine->iPod_SetSongs(9);
    EXPECT_EQ(engine->iPod_GetNowPlayingItemTitle(), "Last");
    CMusicPlayerController::iPodMusicPlayer()->stop();
    CNotificationCenter::defaultCenter().deliverPending();
    vaz::g_bPlayerIpod = false;
}

TEST(VazIphoneMusicTest, ANewSongIsLoggedOnlyWithAMusicPlayer)
{
    {
        testsupport::CMusicFolder folder;
        soundtest::CEngineFixture f;
        CMusicPlayerController::iPodMusicPlayer()->setQueueWithItemCollection(nullptr); // no song
        irr::test::CScopedCaptureLogger logger;
        vaz::VazIphoneInternal::iPodSongChanged();
        f.engine()->iPod_SetSongs(1);
        vaz::VazIphoneInternal::iPodSongChanged();
        ASSERT_EQ(logger->entries.size(), 2u);
        EXPECT_EQ(logger->entries[0].text, "No new song");
        EXPECT_EQ(logger->entries[1].text, "New song : Return");
    }
    soundtest::CEngineFixture f;
    irr::test::CScopedCaptureLogger logger;
    vaz::VazIphoneInternal::iPodSongChanged();
    EXPECT_TRUE(logger->entries.empty());
}

TEST(VazIphoneMusicTest, RaisingTheInterruptibleGroupPausesTheUsersSong)
{
    testsupport::CMusicFolder folder;
    soundtest::CEngineFixture f;
    vaz::VazIphone* engine = f.engine();
    engine->SetInterruptableGroup(2);
    struct SCase
    {
        unsigned mask;
        float gain;
        bool paused;
    };
    const SCase cases[] = {{4, 0.7f, false}, {2, 0.0f, false}, {2, 0.5f, true}, {6, 0.3f, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.gain);
        engine->iPod_SetSongs(0);
        engine->iPod_Play();
        ASSERT_EQ(engine->iPod_GetPlaybackState(), 0);
        engine->SetGroupGain(c.mask, c.gain, 0.0f);
        EXPECT_EQ(engine->iPod_GetPlaybackState(), c.paused ? 1 : 0);
    }
    CMusicPlayerController::iPodMusicPlayer()->stop();
    CNotificationCenter::defaultCenter().deliverPending();
    vaz::g_bPlayerIpod = false;
}
