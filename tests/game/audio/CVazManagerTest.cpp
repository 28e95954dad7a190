// The sound manager without a sound engine (sound switched off): the singleton and the operations that must then do
// nothing. Playback with the engine is tested beside the engine (tests/game/audio/CVazManagerPlayTest.cpp).
#include "game/audio/CVazManager.h"

#include <gtest/gtest.h>

TEST(CVazManagerServiceTest, InstanceExistsExactlyWhileTheManagerLives)
{
    EXPECT_EQ(CVazManager::GetVaz(), nullptr);
    {
        CVazManager manager;
        EXPECT_EQ(CVazManager::GetVaz(), &manager);
        EXPECT_FALSE(manager.IsInitialized());
        manager.Init(); // sound off: no engine is taken
        EXPECT_FALSE(manager.IsInitialized());
    }
    EXPECT_EQ(CVazManager::GetVaz(), nullptr);
}

TEST(CVazManagerServiceTest, WithoutAnEngineEveryOperationDoesNothing)
{
    CVazManager manager;
    manager.Init();
    manager.SetMasterVolume(0.5f);
    manager.SetMusicVolume(0.4f);
    manager.SetSoundVolume(0.7f);
    EXPECT_EQ(manager.GetMasterVolume(), 0);
    EXPECT_EQ(manager.GetMusicVolume(), 0);
    manager.PlaySound(288);
    manager.StopSound(288, true, 0.0f);
    manager.StopMusic();
    manager.PauseSound();
    manager.UnLoadSound(0, 0);
    manager.Update(0.0f);
    EXPECT_FALSE(manager.IsSoundPlaying(288));
    EXPECT_FALSE(manager.IsVoicePlaying());
    // With sound off the music id is still recorded, so it can be started later.
    manager.PlayMusic(311, true, 0.0f);
    EXPECT_EQ(manager.GetCurrentMusicId(), 311);
}
