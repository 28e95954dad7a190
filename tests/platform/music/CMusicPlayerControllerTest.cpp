// The music player: its queue, states and modes as the framework numbers them, its notifications reaching the main
// thread only, and, through SDL's "disk" driver, the songs it plays added to the output.
#include "platform/CAudioOutputUnit.h"
#include "platform/music/CMediaItem.h"
#include "platform/music/CMediaItemCollection.h"
#include "platform/music/CMediaLibrary.h"
#include "platform/music/CMusicPlayerController.h"
#include "platform/music/CNotificationCenter.h"
#include "tests/MusicTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>

using platform::CMusicPlayerController;

namespace
{

//! Three short sine songs on disk (two albums) and the items naming them.
class CPlayerSongs
{
public:
    explicit CPlayerSongs(const std::vector<double>& frequencies = {440.0, 660.0, 880.0}, double seconds = 0.3)
    {
        for (size_t i = 0; i < frequencies.size(); ++i)
        {
            const std::string path = musictest::tempPath("song" + std::to_string(i) + ".wav");
            musictest::writeSineWav(path, frequencies[i], i % 2 ? 44100 : 32000, 1 + static_cast<int>(i % 2), seconds);
            items.push_back(std::make_shared<const platform::CMediaItem>(
                path, "Song " + std::to_string(i), "Artist", i < 2 ? "Album A" : "Album B", static_cast<int>(i) + 1));
        }
    }
    ~CPlayerSongs()
    {
        for (const auto& item : items)
            std::remove(item->path().c_str());
    }
    platform::CMediaItemCollectionPtr collection() const
    {
        return platform::CMediaItemCollection::collectionWithItems(items);
    }
    int indexOf(const CMusicPlayerController::ItemPtr& item) const
    {
        const auto found = std::find(items.begin(), items.end(), item);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }

    std::vector<platform::CMediaItemPtr> items;
};

//! The player's notifications as the main thread sees them.
class CPlayerNotifications
{
public:
    explicit CPlayerNotifications(const CMusicPlayerController& player)
    {
        auto& centre = platform::CNotificationCenter::defaultCenter();
        centre.deliverPending(); // what earlier tests left queued is not ours
        for (const char* name : {platform::kMusicPlayerPlaybackStateDidChangeNotification,
                                 platform::kMusicPlayerNowPlayingItemDidChangeNotification})
            centre.addObserver(this, name, &player,
                               [this](const platform::SNotification& n)
                               {
                                   EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
                                   names.push_back(n.name);
                               });
    }
    ~CPlayerNotifications() { platform::CNotificationCenter::defaultCenter().removeObserver(this); }
    void deliver() { platform::CNotificationCenter::defaultCenter().deliverPending(); }
    size_t count(const char* name) const { return static_cast<size_t>(std::count(names.begin(), names.end(), name)); }

    std::vector<std::string> names;

private:
    std::thread::id m_mainThread = std::this_thread::get_id();
};

void playerRun(CMusicPlayerController& player, const std::string& commands)
{
    for (char c : commands)
        switch (c)
        {
        case 'p':
            player.play();
            break;
        case 'a':
            player.pause();
            break;
        case 's':
            player.stop();
            break;
        case 'n':
            player.skipToNextItem();
            break;
        case 'b':
            player.skipToPreviousItem();
            break;
        default:
            ADD_FAILURE() << "no command " << c;
        }
}

} // namespace

TEST(CMusicPlayerControllerTest, CommandsMoveThroughTheQueueByTheRepeatMode)
{
    // No output is open: nothing is heard, so only the commands move the player.
    const struct
    {
        int repeat;
        const char* commands;
        int nowPlaying; // index into the queue, -1 for none
        int state;
    } cases[] = {
        {1, "", 0, platform::MUSIC_PLAYBACK_STOPPED}, // queueing does not play
        {1, "p", 0, platform::MUSIC_PLAYBACK_PLAYING},
        {1, "pa", 0, platform::MUSIC_PLAYBACK_PAUSED},
        {1, "a", 0, platform::MUSIC_PLAYBACK_STOPPED}, // pause only holds what plays
        {1, "pap", 0, platform::MUSIC_PLAYBACK_PLAYING},
        {1, "pns", 1, platform::MUSIC_PLAYBACK_STOPPED}, // stop keeps the song
        {1, "pnn", 2, platform::MUSIC_PLAYBACK_PLAYING},
        {1, "pnnn", -1, platform::MUSIC_PLAYBACK_STOPPED}, // past the last song the queue has run out
        {1, "pnnnp", 0, platform::MUSIC_PLAYBACK_PLAYING}, // and play starts it again
        {0, "pnnn", -1, platform::MUSIC_PLAYBACK_STOPPED}, // the default repeats nothing
        {3, "pnnn", 0, platform::MUSIC_PLAYBACK_PLAYING},
        {2, "pn", 1, platform::MUSIC_PLAYBACK_PLAYING}, // repeat one leaves the skips alone
        {1, "pb", 0, platform::MUSIC_PLAYBACK_PLAYING}, // before the first: the first again
        {3, "pb", 2, platform::MUSIC_PLAYBACK_PLAYING},
        {1, "nnb", 1, platform::MUSIC_PLAYBACK_STOPPED}, // skips while stopped move without playing
        {1, "pann", 2, platform::MUSIC_PLAYBACK_PAUSED},
    };
    CPlayerSongs songs;
    for (const auto& k : cases)
    {
        CMusicPlayerController player;
        player.setRepeatMode(k.repeat);
        player.setQueueWithItemCollection(songs.collection());
        playerRun(player, k.commands);
        EXPECT_EQ(songs.indexOf(player.nowPlayingItem()), k.nowPlaying) << k.repeat << " " << k.commands;
        EXPECT_EQ(player.playbackState(), k.state) << k.repeat << " " << k.commands;
    }
}

TEST(CMusicPlayerControllerTest, QueueAndNowPlayingItem)
{
    CPlayerSongs songs;
    CMusicPlayerController player;
    // An empty queue plays nothing.
    EXPECT_EQ(player.nowPlayingItem(), nullptr);
    player.play();
    EXPECT_EQ(player.playbackState(), platform::MUSIC_PLAYBACK_STOPPED);

    player.setQueueWithItemCollection(songs.collection());
    player.play();
    player.setNowPlayingItem(songs.items[2]);
    EXPECT_EQ(player.nowPlayingItem(), songs.items[2]);
    // An item the queue does not hold, even one naming the same file, and null change nothing.
    player.setNowPlayingItem(std::make_shared<const platform::CMediaItem>(songs.items[0]->path(), "", "", "", 0));
    player.setNowPlayingItem(nullptr);
    EXPECT_EQ(player.nowPlayingItem(), songs.items[2]);

    // A new queue starts at its first song and keeps playing.
    CPlayerSongs others({220.0});
    player.setQueueWithItemCollection(others.collection());
    EXPECT_EQ(player.nowPlayingItem(), others.items[0]);
    EXPECT_EQ(player.playbackState(), platform::MUSIC_PLAYBACK_PLAYING);
    // No collection empties it and stops.
    player.setQueueWithItemCollection(nullptr);
    EXPECT_EQ(player.nowPlayingItem(), nullptr);
    EXPECT_EQ(player.playbackState(), platform::MUSIC_PLAYBACK_STOPPED);
}

TEST(CMusicPlayerControllerTest, ModesTakeTheFrameworksNumbersOnly)
{
    CMusicPlayerController player;
    EXPECT_EQ(player.repeatMode(), platform::MUSIC_REPEAT_DEFAULT);
    EXPECT_EQ(player.shuffleMode(), platform::MUSIC_SHUFFLE_DEFAULT);
    player.setRepeatMode(3);
    player.setShuffleMode(2);
    for (int bad : {4, -1, 100})
    {
        player.setRepeatMode(bad);
        player.setShuffleMode(bad);
    }
    EXPECT_EQ(player.repeatMode(), platform::MUSIC_REPEAT_ALL);
    EXPECT_EQ(player.shuffleMode(), platform::MUSIC_SHUFFLE_SONGS);
}

TEST(CMusicPlayerControllerTest, ShuffledOrdersStartAtTheNowPlayingSongAndPlayEachOnce)
{
    CPlayerSongs songs({200, 300, 400, 500, 600, 700});
    for (int shuffle : {platform::MUSIC_SHUFFLE_SONGS, platform::MUSIC_SHUFFLE_ALBUMS, platform::MUSIC_SHUFFLE_OFF})
    {
        CMusicPlayerController player;
        player.setQueueWithItemCollection(songs.collection());
        player.setNowPlayingItem(songs.items[3]);
        player.setShuffleMode(shuffle);
        std::vector<int> order;
        for (int i = 0; i < 10 && player.nowPlayingItem(); ++i, player.skipToNextItem())
            order.push_back(songs.indexOf(player.nowPlayingItem()));
        if (shuffle == platform::MUSIC_SHUFFLE_OFF)
        {
            EXPECT_EQ(order, (std::vector<int>{3, 4, 5}));
            continue;
        }
        EXPECT_EQ(order.size(), 6u) << shuffle;
        EXPECT_EQ(order.front(), 3) << shuffle;
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 6u) << shuffle;
        if (shuffle == platform::MUSIC_SHUFFLE_ALBUMS)
        {
            // Songs 0 and 1 make album A, the rest album B: the now-playing song's album comes first, whole, from
            // that song on, in queue order.
            EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{3, 4, 5, 2}));
            EXPECT_EQ(std::set<int>(order.begin() + 4, order.end()), (std::set<int>{0, 1}));
        }
    }
}

TEST(CMusicPlayerControllerTest, NotificationsArePostedOnlyWhileGeneratedAndDeliveredOnTheMainThread)
{
    CPlayerSongs songs;
    CMusicPlayerController player;
    CPlayerNotifications seen(player);
    player.setQueueWithItemCollection(songs.collection());
    player.play();
    seen.deliver();
    EXPECT_TRUE(seen.names.empty()); // nobody asked for them

    player.beginGeneratingPlaybackNotifications();
    player.beginGeneratingPlaybackNotifications();
    player.endGeneratingPlaybackNotifications(); // begins and ends nest
    player.pause();
    player.skipToNextItem();
    player.pause();                  // no change, no notification
    EXPECT_TRUE(seen.names.empty()); // queued until the main thread delivers
    seen.deliver();
    EXPECT_EQ(seen.names, (std::vector<std::string>{platform::kMusicPlayerPlaybackStateDidChangeNotification,
                                                    platform::kMusicPlayerNowPlayingItemDidChangeNotification}));
    player.endGeneratingPlaybackNotifications();
    player.play();
    seen.deliver();
    EXPECT_EQ(seen.names.size(), 2u);
}

namespace
{

//! The engine's part of the output in these tests: silence.
void playerSilentEngine(void*, int16_t* frames, int frameCount)
{
    std::memset(frames, 0, static_cast<size_t>(frameCount) * 4);
}

//! An output unit on SDL's "disk" driver whose capture the test reads after closing it.
class CPlayerCapture
{
public:
    CPlayerCapture() : m_path(musictest::tempPath("capture.raw"))
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_path.c_str(), 1);
        EXPECT_TRUE(m_unit.open(32000, 1024, 512, playerSilentEngine, nullptr));
        m_unit.start();
    }
    ~CPlayerCapture()
    {
        m_unit.close();
        std::remove(m_path.c_str());
    }
    //! Frames written to the capture so far.
    size_t capturedFrames() const
    {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(m_path, error);
        return error ? 0 : static_cast<size_t>(bytes) / 4;
    }
    //! Closes the output and returns the interleaved frames it wrote.
    std::vector<int16_t> finish()
    {
        m_unit.close();
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ifstream in(m_path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

private:
    std::string m_path;
    platform::CAudioOutputUnit m_unit;
};

} // namespace

TEST(CMusicPlayerControllerTest, TheOutputPlaysEachSongsSineAndMovesOnAtItsEnd)
{
    // Song 0 at 32000 Hz mono, song 1 at 44100 Hz stereo: both are heard as their sines at 32000 Hz, back to back.
    const double seconds = 0.4;
    CPlayerSongs songs({440.0, 660.0}, seconds);
    CMusicPlayerController player;
    CPlayerNotifications seen(player);
    player.beginGeneratingPlaybackNotifications();
    player.setQueueWithItemCollection(songs.collection());
    player.play();
    // Both songs fit in the ring: once they are decoded, what the output hears does not depend on how soon the
    // decoder gets its turns on a loaded machine.
    const size_t songFrames = static_cast<size_t>(seconds * 32000);
    ASSERT_TRUE(
        musictest::waitUntil([&] { return player.bufferedFrames() >= static_cast<int>(2 * songFrames - 200); }));
    CPlayerCapture capture;
    std::vector<int> nowPlaying;
    // The main thread follows the player through its notifications until the queue has run out.
    ASSERT_TRUE(musictest::waitUntil(
        [&]
        {
            seen.deliver();
            const int index = songs.indexOf(player.nowPlayingItem());
            if (nowPlaying.empty() || nowPlaying.back() != index)
                nowPlaying.push_back(index);
            return player.playbackState() == platform::MUSIC_PLAYBACK_STOPPED;
        }));
    // A little more of the output, to see that nothing follows the last song.
    const size_t framesAtStop = capture.capturedFrames();
    ASSERT_TRUE(musictest::waitUntil([&] { return capture.capturedFrames() >= framesAtStop + 8192; }));
    const std::vector<int16_t> out = capture.finish();
    seen.deliver();
    EXPECT_EQ(nowPlaying, (std::vector<int>{0, 1, -1}));
    // The queue's first song, the second at the first's end, none at the queue's end.
    EXPECT_EQ(seen.count(platform::kMusicPlayerNowPlayingItemDidChangeNotification), 3u);
    EXPECT_EQ(seen.count(platform::kMusicPlayerPlaybackStateDidChangeNotification), 2u); // playing, stopped

    // The first song starts at sin(0) = 0: its first frame is the one before the first that is not silent.
    size_t first = 0;
    while (first < out.size() / 2 && out[2 * first] == 0)
        ++first;
    ASSERT_GT(first, 0u);
    --first;
    // The file lags the output by a device buffer or two.
    ASSERT_GE(out.size() / 2, first + 2 * songFrames + 2048);
    const double frequencies[] = {440.0, 660.0};
    for (int song = 0; song < 2; ++song)
        for (int channel = 0; channel < 2; ++channel)
        {
            // Each song's frames, a little in from its edges, are its sine and nothing else.
            const musictest::SSineFit fit = musictest::fitSine(
                musictest::channelOf(out, channel, first + song * songFrames + 400, songFrames - 800), 32000,
                frequencies[song]);
            EXPECT_NEAR(fit.amplitude, 0.5, 0.01) << "song " << song << " channel " << channel;
            EXPECT_LT(fit.residual, 0.01) << "song " << song << " channel " << channel;
        }
    // After the last song only silence.
    const size_t end = first + 2 * songFrames;
    for (size_t i = end + 200; i < out.size() / 2; ++i)
        ASSERT_EQ(out[2 * i], 0) << "frame " << i;
}

TEST(CMusicPlayerControllerTest, CommandsAgainstTheDecodingThreadKeepItConsistent)
{
    // Commands in a seeded random order while the output pulls and the decoder works; the state must always be
    // one the last command allows, and the player must end cleanly.
    CPlayerSongs songs({300, 400, 500, 600}, 0.05);
    CMusicPlayerController player;
    CPlayerNotifications seen(player);
    player.beginGeneratingPlaybackNotifications();
    CPlayerCapture capture;
    std::mt19937 random(45);
    for (int i = 0; i < 3000; ++i)
    {
        switch (random() % 9)
        {
        case 0:
            player.play();
            break;
        case 1:
            player.pause();
            EXPECT_NE(player.playbackState(), platform::MUSIC_PLAYBACK_PLAYING) << i;
            break;
        case 2:
            player.stop();
            EXPECT_EQ(player.playbackState(), platform::MUSIC_PLAYBACK_STOPPED) << i;
            break;
        case 3:
            player.skipToNextItem();
            break;
        case 4:
            player.skipToPreviousItem();
            break;
        case 5:
            if (random() % 4)
                player.setQueueWithItemCollection(songs.collection());
            else
            {
                player.setQueueWithItemCollection(nullptr);
                EXPECT_EQ(player.nowPlayingItem(), nullptr) << i;
                EXPECT_EQ(player.playbackState(), platform::MUSIC_PLAYBACK_STOPPED) << i;
            }
            break;
        case 6:
            player.setRepeatMode(static_cast<int>(random() % 4));
            break;
        case 7:
            player.setShuffleMode(static_cast<int>(random() % 4));
            break;
        default:
            player.setNowPlayingItem(songs.items[random() % songs.items.size()]);
            break;
        }
        if (i % 50 == 0)
            seen.deliver();
        // Now and then the output and the decoder take their turns: a song to play is decoded again, whatever the
        // commands did to the ring.
        if (i % 500 == 0)
        {
            ASSERT_TRUE(musictest::waitUntil(
                [&]
                {
                    return player.bufferedFrames() > 0 || !player.nowPlayingItem() ||
                           player.playbackState() == platform::MUSIC_PLAYBACK_STOPPED;
                }))
                << i;
        }
    }
    player.setRepeatMode(platform::MUSIC_REPEAT_NONE);
    player.setQueueWithItemCollection(songs.collection());
    player.play();
    EXPECT_EQ(player.playbackState(), platform::MUSIC_PLAYBACK_PLAYING);
    // Left alone, the queue plays to its end.
    ASSERT_TRUE(musictest::waitUntil([&] { return player.playbackState() == platform::MUSIC_PLAYBACK_STOPPED; }));
    EXPECT_EQ(player.nowPlayingItem(), nullptr);
    capture.finish();
    seen.deliver();
    EXPECT_FALSE(seen.names.empty());
}

TEST(CMusicPlayerControllerTest, SongsThatWillNotOpenArePassedOver)
{
    // Nothing is heard here: a song that will not open ends at once, so the player moves on without the output.
    CPlayerSongs songs({440.0, 550.0});
    const auto missing =
        std::make_shared<const platform::CMediaItem>(musictest::tempPath("gone.wav"), "Gone", "", "", 0);
    const struct
    {
        std::vector<platform::CMediaItemPtr> queue;
        int repeat;
        platform::CMediaItemPtr settles;
    } cases[] = {
        {{missing, songs.items[1]}, platform::MUSIC_REPEAT_NONE, songs.items[1]},
        {{missing, missing}, platform::MUSIC_REPEAT_NONE, nullptr},
        {{missing}, platform::MUSIC_REPEAT_ONE, nullptr},          // not over and over
        {{missing, missing}, platform::MUSIC_REPEAT_ALL, nullptr}, // not round and round
    };
    for (const auto& k : cases)
    {
        CMusicPlayerController player;
        player.setRepeatMode(k.repeat);
        player.setQueueWithItemCollection(platform::CMediaItemCollection::collectionWithItems(k.queue));
        player.play();
        ASSERT_TRUE(musictest::waitUntil([&] { return player.nowPlayingItem() == k.settles; })) << k.repeat;
        EXPECT_EQ(player.playbackState(),
                  k.settles ? platform::MUSIC_PLAYBACK_PLAYING : platform::MUSIC_PLAYBACK_STOPPED);
    }
}

TEST(CMusicPlayerControllerTest, ThePlayerExistsOnlyWithAMusicLibrary)
{
    platform::CMediaLibrary::setFolder("");
    EXPECT_FALSE(CMusicPlayerController::isAvailable());
    EXPECT_EQ(CMusicPlayerController::iPodMusicPlayer(), nullptr);
    const std::string folder = musictest::tempPath("Music");
    std::filesystem::create_directories(folder);
    platform::CMediaLibrary::setFolder(folder);
    EXPECT_TRUE(CMusicPlayerController::isAvailable());
    CMusicPlayerController* shared = CMusicPlayerController::iPodMusicPlayer();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(CMusicPlayerController::iPodMusicPlayer(), shared);
    EXPECT_EQ(shared->playbackState(), platform::MUSIC_PLAYBACK_STOPPED);
    platform::CMediaLibrary::setFolder("");
    std::filesystem::remove_all(folder);
}
