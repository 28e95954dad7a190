// The user's music against the game's: while the device player plays, the game's music group fades to silence over
// half a second, and nothing the engine does (its gains, its pauses) reaches the user's song, which the output adds
// after the engine's mix.
#include "platform/music/CMediaItem.h"
#include "platform/music/CMediaItemCollection.h"
#include "platform/music/CMusicPlayerController.h"
#include "platform/music/CNotificationCenter.h"
#include "sound/VazIphoneInternal.h"
#include "tests/MusicTestSupport.h"
#include "tests/sound/SoundTestSupport.h"
#include "tools/content/CWavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using soundtest::CEngineFixture;

TEST(UserMusicDuckingTest, TheGamesMusicFadesOutOverHalfASecondWhileTheUsersSongPlaysOn)
{
    CEngineFixture f;
    vaz::g_bPlayerIpod = false;
    f.engine()->SetInterruptableGroup(1u << 1); // the game's music group

    // The game's music: a looping 300 Hz sine in group 1.
    std::vector<int16_t> gameMusic(32000);
    for (size_t i = 0; i < gameMusic.size(); ++i)
        gameMusic[i] = static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * M_PI * 300.0 * i / 32000.0)));
    const vaz::DataHandle data = f.load(content::CWavWriter::pcm16File(gameMusic, 1, 32000), 1);
    const vaz::EmitterHandle music = f.engine()->CreateEmitter(data, 2, nullptr);
    f.engine()->Play(music, true, 0.0f);
    f.update();
    f.mix(32000 / 15); // the voice's start
    f.update();
    // The game's music as heard before the user's song starts (the mixer's pan law included).
    const double full =
        musictest::fitSine(musictest::channelOf(f.mix(32000 / 15), 0, 0, 32000 / 15), 32000, 300.0).amplitude;
    ASSERT_GT(full, 0.1);

    // The user's song: 440 Hz, long enough for the whole test.
    const std::string path = musictest::tempPath("song.wav");
    ASSERT_TRUE(musictest::writeSineWav(path, 440.0, 44100, 2, 3.0));
    platform::CMusicPlayerController player;
    player.setQueueWithItemCollection(platform::CMediaItemCollection::collectionWithItems(
        {std::make_shared<const platform::CMediaItem>(path, "Song", "Artist", "Album", 1)}));
    // The state reaches the sound layer as the music-library controller hands it on: on the main thread.
    platform::CNotificationCenter& centre = platform::CNotificationCenter::defaultCenter();
    centre.deliverPending();
    centre.addObserver(&player, platform::kMusicPlayerPlaybackStateDidChangeNotification, &player,
                       [&](const platform::SNotification&)
                       { vaz::VazIphoneInternal::iPodStateChanged(player.playbackState()); });
    player.beginGeneratingPlaybackNotifications();
    player.play();
    centre.deliverPending();
    EXPECT_TRUE(vaz::g_bPlayerIpod);

    // Each update of 1/15 s, the output's share of it: the engine's mix, then the user's song on top.
    const int frames = 32000 / 15;
    struct SLevels
    {
        double game;
        double song;
    };
    auto playUpdate = [&]() -> SLevels
    {
        f.update();
        std::vector<int16_t> out = f.mix(frames);
        const std::vector<int16_t> engineOnly = out;
        EXPECT_TRUE(musictest::waitUntil([&] { return player.bufferedFrames() >= frames; }));
        player.mixInto(out.data(), frames);
        std::vector<int16_t> songOnly(out.size());
        for (size_t i = 0; i < out.size(); ++i)
            songOnly[i] = static_cast<int16_t>(out[i] - engineOnly[i]);
        return {musictest::fitSine(musictest::channelOf(engineOnly, 0, 0, frames), 32000, 300.0).amplitude,
                musictest::fitSine(musictest::channelOf(songOnly, 0, 0, frames), 32000, 440.0).amplitude};
    };
    // The game's music goes down in even steps of 1/15 s over 0.5 s (7.5 updates) and stays silent.
    for (int update = 0; update < 10; ++update)
    {
        const SLevels levels = playUpdate();
        const double expected = full * std::max(0.0, 1.0 - (update + 1) / 7.5);
        EXPECT_NEAR(levels.game, expected, full * 0.03) << "update " << update;
        EXPECT_NEAR(levels.song, 0.5, 0.01) << "update " << update;
    }
    EXPECT_EQ(f.internal()->GetEffectiveGain(1), 0.0f);
    // Whatever the game does with its own volumes and pauses, the user's song stays as it is.
    f.engine()->SetMasterGain(0.1f, 0.0f);
    f.engine()->SetGroupGain(~(1u << 1), 0.0f, 0.0f);
    f.engine()->PauseAllEmitters(~0u, 0.0f);
    for (int update = 0; update < 3; ++update)
        EXPECT_NEAR(playUpdate().song, 0.5, 0.01) << "update " << update;

    // The user's pause brings the game's music back.
    player.pause();
    centre.deliverPending();
    EXPECT_FALSE(vaz::g_bPlayerIpod);
    EXPECT_EQ(f.engine()->GetGroupGain(1), 1.0f);
    EXPECT_EQ(f.engine()->GetGroupGain(2), 0.0f); // set while the user's song played, kept
    centre.removeObserver(&player);
    std::remove(path.c_str());
}
