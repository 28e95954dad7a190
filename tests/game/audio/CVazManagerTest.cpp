// The sound manager's process-wide instance and its volume figures.
#include "game/audio/CVazManager.h"

#include <gtest/gtest.h>

TEST(CVazManagerServiceTest, InstanceExistsExactlyWhileTheManagerLives)
{
    EXPECT_EQ(CVazManager::GetVaz(), nullptr);
    {
        CVazManager manager;
        EXPECT_EQ(CVazManager::GetVaz(), &manager);
        EXPECT_FALSE(manager.GetSoundSwitch());
        EXPECT_FALSE(manager.IsInitialized());
        manager.Init();
        EXPECT_TRUE(manager.IsInitialized());
    }
    EXPECT_EQ(CVazManager::GetVaz(), nullptr);
}

TEST(CVazManagerServiceTest, VolumesReadBackAsTruncatedPercentagesOfTheGains)
{
    const struct
    {
        float volume;
        int master; // volume squared
        int music;  // volume as given
    } cases[] = {{0.0f, 0, 0}, {1.0f, 100, 100}, {0.5f, 25, 50}, {0.8f, 64, 80}};
    CVazManager manager;
    for (const auto& c : cases)
    {
        manager.SetMasterVolume(c.volume);
        manager.SetMusicVolume(c.volume);
        manager.SetSoundVolume(c.volume);
        EXPECT_EQ(manager.GetMasterVolume(), c.master) << c.volume;
        EXPECT_EQ(manager.GetMusicVolume(), c.music) << c.volume;
        EXPECT_FLOAT_EQ(manager.GetSoundGain(), c.volume * c.volume) << c.volume;
    }
}
