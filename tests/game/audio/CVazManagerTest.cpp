// The sound manager without a sound engine (sound switched off): the singleton and the operations that must then do
// nothing. Playback with the engine is tested beside the engine (tests/game/audio/CVazManagerPlayTest.cpp).
#include "game/audio/CVazManager.h"
#include "game/audio/SoundFileNames.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(SoundFileNamesTest, TableHas459PathsUnderSoundAndANullEnd)
{
    const struct
    {
        int id;
        const char* path;
    } rows[] = {{0, "./Sound/vfx/outro/vfx_outro_cin_L01_villager.wav"},
                {52, "./Sound/vfx/lv_12/vfx_lvl12_L20 _mule.wav"},
                {235, "./Sound/sfx/objects/sfx_boulder_bounce.wav"},
                {288, "./Sound/sfx/interface/sfx_menu_confirm.wav"},
                {311, "./Sound/music/m_title.wav"},
                {319, "./Sound/music/m_save_mule.wav"},
                {443, "./Sound/music/m_piper_loop.wav"},
                {458, "./Sound/sfx/objects/sfx_wooden_barrel_roll_loop.wav"}};
    for (const auto& r : rows)
        EXPECT_STREQ(SOUND_FILE_NAMES[r.id], r.path) << r.id;
    for (int id = 0; id < SOUND_FILE_COUNT; ++id)
    {
        ASSERT_NE(SOUND_FILE_NAMES[id], nullptr) << id;
        EXPECT_EQ(std::string(SOUND_FILE_NAMES[id]).rfind("./Sound/", 0), 0u) << id;
    }
    EXPECT_EQ(SOUND_FILE_NAMES[SOUND_FILE_COUNT], nullptr);
}
