// The music-library facade over a real music folder: list kinds and their counts and names, playing a chosen song
// of each kind, the playing state, the engine set-up, the music ducking under the user's song, and the defaults
// without a library.
#include "game/audio/VazSoundManager.h"

#include "platform/music/CMusicPlayerController.h"
#include "platform/music/CNotificationCenter.h"
#include "sound/VazIphone.h"
#include "sound/VazIphoneInternal.h"
#include "tests/MusicFolderFixture.h"
#include "tools/content/CMusicFolderWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::CMusicPlayerController;
using platform::CNotificationCenter;

namespace
{

//! The engine and the facade as the game makes them; the facade's destruction destroys the engine.
class VazSoundManagerTest : public testing::Test
{
protected:
    explicit VazSoundManagerTest(bool withFolder = true)
        : VazSoundManagerTest(withFolder ? std::make_unique<testsupport::CMusicFolder>() : nullptr)
    {
    }
    explicit VazSoundManagerTest(std::unique_ptr<testsupport::CMusicFolder> folder) : m_folder(std::move(folder))
    {
        if (CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer())
        {
            player->stop();
            player->setShuffleMode(platform::MUSIC_SHUFFLE_DEFAULT);
            player->setRepeatMode(platform::MUSIC_REPEAT_DEFAULT);
        }
        m_engine = vaz::VazIphone::GetVazEngine();
        m_manager = new VazSoundManager();
        m_manager->SetVazEngine(m_engine);
        deliver();
    }
    ~VazSoundManagerTest() override
    {
        if (CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer())
            player->stop();
        deliver();
        delete m_manager;
        vaz::g_bPlayerIpod = false;
    }

    static void deliver() { CNotificationCenter::defaultCenter().deliverPending(); }
    //! Shows a main list and, unless entry is -1, opens that entry's songs.
    void show(int main, int entry)
    {
        m_manager->Ipod_SetMainQueryType(main);
        if (entry != -1)
            m_manager->Ipod_SetSubQueryType(entry);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (int i = 0; i < m_manager->Ipod_GetCount(); ++i)
            all.push_back(m_manager->Ipod_GetName(i));
        return all;
    }

    std::unique_ptr<testsupport::CMusicFolder> m_folder;
    vaz::VazIphone* m_engine = nullptr;
    VazSoundManager* m_manager = nullptr;
};

class VazSoundManagerNoLibraryTest : public VazSoundManagerTest
{
protected:
    VazSoundManagerNoLibraryTest() : VazSoundManagerTest(false) {}
};

//! The content builder's fixture folder: five tagged formats, two songs named by their path, two playlists.
class VazSoundManagerFixtureFolderTest : public VazSoundManagerTest
{
protected:
    VazSoundManagerFixtureFolderTest() : VazSoundManagerTest(makeFolder()) {}
    static std::unique_ptr<testsupport::CMusicFolder> makeFolder()
    {
        auto folder = std::make_unique<testsupport::CMusicFolder>(false);
        std::string error;
        EXPECT_TRUE(content::CMusicFolderWriter::writeFixture(folder->dir().string(), &error)) << error;
        platform::CMediaLibrary::setFolder(folder->dir().string()); // scanned afresh with the songs in it
        return folder;
    }
};

} // namespace

TEST_F(VazSoundManagerTest, TheFacadeIsTheSingletonAndSetsThePlayerUp)
{
    EXPECT_EQ(Singleton<VazSoundManager>::s_instance, m_manager);
    CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->shuffleMode(), platform::MUSIC_SHUFFLE_OFF);
    EXPECT_EQ(player->repeatMode(), platform::MUSIC_REPEAT_ALL);
    EXPECT_EQ(vaz::VazIphone::GetInternal()->m_interruptibleMask, 2u);
}

TEST_F(VazSoundManagerTest, ListsByKindWithTheirCountsAndNames)
{
    EXPECT_EQ(m_manager->Ipod_GetSubQueryType(), 0);
    EXPECT_EQ(m_manager->Ipod_GetCount(), 0) << "no kind chosen";
    EXPECT_EQ(m_manager->Ipod_GetName(0), "");
    struct SCase
    {
        int main, entry;
        int kind;
        std::vector<std::string> names;
    };
    const std::vector<std::string> allSongs = {"Call",  "Return",  "Mouth", "Alto", "Bass",
                                               "Viola", "Morning", "Noon",  "Low",  "Last"};
    const SCase cases[] = {
        {1, -1, 1, {"Road Trip", "Zen"}},
        {2, -1, 2, {"Amber", "bravo", "Cello", "Delta", "Echo", "Foxtrot"}},
        {3, -1, 3, {"Canyon", "River", "Strings", "Sunrise", "Tides", "Zulu"}},
        {4, -1, 4, allSongs},
        {1, 0, 5, {"Viola", "Morning", "Call"}},
        {2, 4, 6, {"Call", "Return"}}, // the fifth artist's songs
        {2, 2, 6, {"Alto", "Bass", "Viola"}},
        {3, 3, 7, {"Morning", "Noon"}},
        {4, 1, 4, allSongs},                  // the songs have no sub-lists: nothing changes
        {2, 9, 6, {"", "", "", "", "", ""}}, // outside: the artists themselves, which name no song
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.main << " " << c.entry);
        show(c.main, c.entry);
        EXPECT_EQ(m_manager->Ipod_GetMainQueryType(), c.main);
        EXPECT_EQ(m_manager->Ipod_GetSubQueryType(), c.kind);
        EXPECT_EQ(m_manager->Ipod_GetOpenedEntry(), c.kind >= 5 ? c.entry : -1);
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(m_manager->Ipod_GetName(static_cast<int>(c.names.size())), "");
    }
}

TEST_F(VazSoundManagerTest, AChosenSongOfEachKindPlays)
{
    struct SCase
    {
        int main, entry, row;
        const char* title;
    };
    const SCase cases[] = {
        {4, -1, 3, "Alto"}, {1, 0, 2, "Call"},   {2, 4, 1, "Return"},
        {3, 3, 1, "Noon"},  {1, 0, 5, "Viola"}, // a row past the playlist: its first song
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.main << " " << c.entry << " " << c.row);
        show(c.main, c.entry);
        m_manager->Ipod_SetNowPlayingItem(c.row);
        EXPECT_TRUE(m_manager->Ipod_IsPlaying());
        EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), c.title);
        m_manager->Ipod_Pause();
        EXPECT_FALSE(m_manager->Ipod_IsPlaying()) << "paused";
    }
    // A list of artists queues nothing: the player only resumes the song it had.
    show(2, -1);
    m_manager->Ipod_SetNowPlayingItem(0);
    EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), "Viola");
    EXPECT_TRUE(m_manager->Ipod_IsPlaying());
    // So does an opened entry outside the list.
    show(2, 9);
    m_manager->Ipod_SetNowPlayingItem(0);
    EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), "Viola");
}

TEST_F(VazSoundManagerTest, TheHudsControlsDriveThePlayer)
{
    show(3, 0);
    m_manager->Ipod_SetNowPlayingItem(0); // Canyon: Call, Return
    ASSERT_EQ(m_manager->Ipod_GetNowPlayingItemName(), "Call");
    m_manager->SetRepeatModeToAll();
    m_manager->Ipod_Next();
    EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), "Return");
    m_manager->Ipod_Next();
    EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), "Call") << "repeat all wraps";
    m_manager->Ipod_Previous();
    EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), "Return");
    m_manager->Ipod_Pause();
    EXPECT_FALSE(m_manager->Ipod_IsPlaying());
    m_manager->Ipod_Play();
    EXPECT_TRUE(m_manager->Ipod_IsPlaying());
    CMusicPlayerController::iPodMusicPlayer()->stop();
    EXPECT_FALSE(m_manager->Ipod_IsPlaying()) << "stopped";
}

TEST_F(VazSoundManagerTest, TheGamesMusicGroupYieldsWhileTheUsersSongPlays)
{
    m_engine->SetGroupGain(2, 0.8f, 0.0f); // group 1, the game's music
    m_engine->SetGroupGain(4, 0.6f, 0.0f);
    show(4, -1);
    m_manager->Ipod_SetNowPlayingItem(0);
    EXPECT_FALSE(vaz::g_bPlayerIpod) << "the layer learns of it on the main thread's delivery";
    deliver();
    EXPECT_TRUE(vaz::g_bPlayerIpod);
    vaz::VazIphoneInternal* internal = vaz::VazIphone::GetInternal();
    EXPECT_TRUE(internal->IsDevicePlayerPlaying());
    EXPECT_FLOAT_EQ(internal->GetSavedGain(1), 0.8f);
    EXPECT_FLOAT_EQ(m_engine->GetGroupGain(1), 0.0f) << "faded to silence";
    EXPECT_FLOAT_EQ(m_engine->GetGroupGain(2), 0.6f) << "not interruptible";
    m_manager->Ipod_Pause();
    deliver();
    EXPECT_FALSE(vaz::g_bPlayerIpod);
    EXPECT_FLOAT_EQ(m_engine->GetGroupGain(1), 0.8f) << "back to its saved gain";
}

TEST_F(VazSoundManagerNoLibraryTest, WithoutALibraryEverythingGivesItsDefault)
{
    EXPECT_FALSE(vaz::VazIphone::iPod_IsAvailable());
    EXPECT_EQ(vaz::VazIphone::iPod_GetPlaybackState(), 3);
    for (int main = 1; main <= 4; ++main)
    {
        SCOPED_TRACE(main);
        show(main, main < 4 ? 0 : -1);
        EXPECT_EQ(m_manager->Ipod_GetSubQueryType(), main < 4 ? main + 4 : 4);
        EXPECT_EQ(m_manager->Ipod_GetCount(), 0);
        EXPECT_EQ(m_manager->Ipod_GetName(0), "");
        m_manager->Ipod_SetNowPlayingItem(0);
        m_manager->Ipod_Play();
        EXPECT_FALSE(m_manager->Ipod_IsPlaying());
        EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), "");
    }
}

TEST_F(VazSoundManagerFixtureFolderTest, NamesComeFromEachFormatsTagsOrElseFromThePath)
{
    struct SCase
    {
        int main, entry;
        std::vector<std::string> names;
    };
    const SCase cases[] = {
        // By album, track, title; the file name that is not UTF-8 keeps a replacement character.
        {4, -1, {"Alpha Wave", "Bright Flac", "Deep Opus", "Even Mp3", "Cold Vorbis", "01 untagged", "caf\xEF\xBF\xBD"}},
        {2, -1, {"Amber Lane", "Brook Hale", "cedar Moss", "Dune Vale", "Echo Fields"}},
        {2, 4, {"01 untagged", "caf\xEF\xBF\xBD"}}, // the folder above the album's is the artist
        {1, -1, {"calm", "Road Trip"}},
        {1, 1, {"Cold Vorbis", "Alpha Wave", "01 untagged"}}, // the missing and the outside entries are left out
        {3, 0, {"Alpha Wave", "Bright Flac"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.main << " " << c.entry);
        show(c.main, c.entry);
        EXPECT_EQ(names(), c.names);
    }
    show(3, -1);
    const std::vector<std::string> albums = names();
    ASSERT_FALSE(albums.empty());
    EXPECT_EQ(albums.front(), "First Light");
    EXPECT_EQ(albums.back(), "Quiet Room");
    // Each format plays through the facade.
    show(4, -1);
    for (int row = 0; row < 5; ++row)
    {
        m_manager->Ipod_SetNowPlayingItem(row);
        EXPECT_TRUE(m_manager->Ipod_IsPlaying()) << row;
        EXPECT_EQ(m_manager->Ipod_GetNowPlayingItemName(), m_manager->Ipod_GetName(row));
    }
}
