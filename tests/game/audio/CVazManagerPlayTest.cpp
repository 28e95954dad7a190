// The sound manager over the sound engine: sounds read from a mounted archive, the kinds and their emitters, the
// music dip, volumes, unloading, and a sound captured through SDL's "disk" driver.
#include "game/audio/CVazManager.h"
#include "game/audio/SoundFileNames.h"
#include "game/system/CNDSFile.h"

#include "engine/io/CFileSystem.h"
#include "sound/DriverCallbackSourceInterface.h"
#include "sound/DriverInterface.h"
#include "sound/EmitterObj.h"
#include "sound/VazIphone.h"
#include "sound/VazIphoneInternal.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using content::CSoundGenerator;
using content::CWavWriter;

namespace
{

const int kHurt = 272, kTap = 288, kBossWin = 297, kSwamp1 = 309, kSwamp2 = 310, kTitle = 311, kBarrel = 371;
const int kVoiceA = 0, kVoiceB = 1, kVoiceLong = 2;

//! A mounted archive of generated sounds and a manager with sound on, its output stopped unless asked.
class CVazManagerPlayTest : public ::testing::Test
{
protected:
    void SetUp() override { start("dummy", nullptr, false); }
    void TearDown() override { stop(); }

    void start(const char* driver, const char* captureFile, bool running)
    {
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (captureFile)
            setenv("SDL_DISKAUDIOFILE", captureFile, 1);
        m_archive = (std::filesystem::temp_directory_path() /
                     ("garvo_sounds_" + std::to_string(getpid()) + "_" + std::to_string(m_serial++) + ".bar"))
                        .string();
        content::CZipWriter zip;
        const std::vector<uint8_t> effect = CWavWriter::pcm16File(CSoundGenerator::noise(8000, 1, 3), 1, 32000);
        const std::vector<uint8_t> music =
            content::CImaAdpcmEncoder::buildFile(CSoundGenerator::noise(32000, 2, 4), 2, 32000, 512);
        for (int id : {kHurt, kBossWin, kBarrel, kVoiceA, kVoiceB})
            zip.addEntry(path(id), effect, content::EZM_STORED);
        for (int id : {kSwamp1, kSwamp2, kTitle})
            zip.addEntry(path(id), music, content::EZM_STORED);
        zip.addEntry(path(kTap), CWavWriter::pcm16File(m_tap, 1, 32000), content::EZM_STORED);
        zip.addEntry(path(kVoiceLong), CWavWriter::pcm16File(CSoundGenerator::noise(112000, 1, 5), 1, 32000),
                     content::EZM_STORED);
        ASSERT_TRUE(zip.writeFile(m_archive));
        m_fileSystem = irr::io::createFileSystem();
        ASSERT_TRUE(m_fileSystem->addZipFileArchive(m_archive.c_str(), true, false));
        CNDSFile::SetFileSystem(m_fileSystem);
        m_manager = new CVazManager();
        m_manager->SetSoundSwitch(true);
        m_manager->Init();
        m_manager->SetMasterVolume(1.0f);
        m_manager->SetMusicVolume(1.0f);
        m_manager->SetSoundVolume(1.0f);
        ASSERT_TRUE(m_manager->IsInitialized());
        if (!running)
            vaz::VazIphone::GetInternal()->GetDriver()->Suspend();
    }

    void stop()
    {
        vaz::VazIphone::DestroyVazEngine();
        delete m_manager; // drops its handles with no engine, as the game does
        m_manager = nullptr;
        CNDSFile::SetFileSystem(nullptr);
        if (m_fileSystem)
            m_fileSystem->drop();
        m_fileSystem = nullptr;
        std::remove(m_archive.c_str());
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    static std::string path(int id) { return std::string(SOUND_FILE_NAMES[id]).substr(2); }

    vaz::EmitterObj* object(const vaz::EmitterHandle& handle)
    {
        return vaz::VazIphone::GetInternal()->FindEmitter(handle.GetId());
    }

    void update(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_manager->Update(0.0f);
    }

    static int m_serial;
    std::string m_archive;
    irr::io::IFileSystem* m_fileSystem = nullptr;
    CVazManager* m_manager = nullptr;
    const std::vector<int16_t> m_tap = CSoundGenerator::noise(16000, 1, 8);
};

int CVazManagerPlayTest::m_serial = 0;

} // namespace

TEST_F(CVazManagerPlayTest, VolumesAreSquaredForMasterAndSoundAndLinearForMusic)
{
    const struct
    {
        float volume;
        int master;
        int music;
    } cases[] = {{0.5f, 25, 50}, {0.4f, 16, 40}, {53 / 100.0f, 28, 52}, {1.0f, 100, 100}, {0.0f, 0, 0}};
    for (const auto& k : cases)
    {
        m_manager->SetMasterVolume(k.volume);
        m_manager->SetMusicVolume(k.volume);
        m_manager->SetSoundVolume(k.volume);
        EXPECT_EQ(m_manager->GetMasterVolume(), k.master) << k.volume;
        EXPECT_EQ(m_manager->GetMusicVolume(), k.music) << k.volume;
        EXPECT_FLOAT_EQ(m_manager->GetSoundGain(), k.volume * k.volume);
    }
}

TEST_F(CVazManagerPlayTest, ASoundEffectIdHasOneEmitterThatRestarts)
{
    m_manager->PlaySound(kHurt);
    const vaz::EmitterHandle first = m_manager->GetSoundEmitter(kHurt);
    update();
    m_manager->PlaySound(kHurt);
    EXPECT_TRUE(m_manager->GetSoundEmitter(kHurt) == first);
    EXPECT_TRUE(object(first)->m_rewind);
    EXPECT_TRUE(m_manager->IsSoundPlaying(kHurt));
    EXPECT_FALSE(m_manager->IsSoundPlaying(kTap)); // never loaded
}

TEST_F(CVazManagerPlayTest, ChannelSoundsAreIndependentInstances)
{
    vaz::EmitterHandle a = m_manager->PlaySoundChannel(kBarrel, true, 0.0f);
    vaz::EmitterHandle b = m_manager->PlaySoundChannel(kBarrel, true, 0.0f);
    ASSERT_FALSE(a.IsInvalid());
    EXPECT_FALSE(a == b);
    update();
    m_manager->StopEmitter(a, 0.0f);
    EXPECT_EQ(object(a)->m_requestedState, 3);
    EXPECT_EQ(object(b)->m_requestedState, 1);
    m_manager->StopSoundChannel(kBarrel, false, 0.0f);
    EXPECT_EQ(object(b)->m_requestedState, 3);
}

TEST_F(CVazManagerPlayTest, ReferenceCountedSoundsStopWithTheLastRelease)
{
    m_manager->PlaySoundRef(kHurt, true);
    m_manager->PlaySoundRef(kHurt, true);
    update();
    m_manager->StopSoundRef(kHurt, false, 0.0f);
    EXPECT_EQ(m_manager->GetSoundRefCount(kHurt), 1);
    EXPECT_EQ(object(m_manager->GetSoundEmitter(kHurt))->m_requestedState, 1);
    m_manager->StopSoundRef(kHurt, false, 0.0f);
    EXPECT_EQ(object(m_manager->GetSoundEmitter(kHurt))->m_requestedState, 3);
    m_manager->StopSoundRef(kHurt, false, 0.0f);
    EXPECT_EQ(m_manager->GetSoundRefCount(kHurt), 0);
}

TEST_F(CVazManagerPlayTest, OneMusicTrackAtATimeExceptTheBossWinJingle)
{
    m_manager->PlayMusic(kSwamp1, true, 0.0f);
    update();
    const vaz::EmitterHandle swamp1 = m_manager->GetMusicEmitter(kSwamp1);
    m_manager->PlayMusic(kSwamp1, true, 0.0f);
    EXPECT_TRUE(m_manager->GetMusicEmitter(kSwamp1) == swamp1);
    EXPECT_FALSE(object(swamp1)->m_rewind);
    m_manager->PlayMusic(kSwamp2, true, 0.0f);
    EXPECT_EQ(m_manager->GetCurrentMusicId(), kSwamp2);
    EXPECT_EQ(object(swamp1)->m_requestedState, 3);
    update();
    m_manager->PlayMusic(kBossWin, false, 0.0f);
    EXPECT_EQ(m_manager->GetDipStep(), 0);
    EXPECT_EQ(object(m_manager->GetMusicEmitter(kSwamp2))->m_requestedState, 1); // not stopped
    m_manager->StopMusic();
    EXPECT_EQ(m_manager->GetCurrentMusicId(), -1);
}

TEST_F(CVazManagerPlayTest, TheDipSilencesTheTrackForFourUpdatesAndFadesItBackIn)
{
    m_manager->PlayMusic(kSwamp1, true, 0.0f);
    update(2);
    vaz::EmitterObj* track = object(m_manager->GetMusicEmitter(kSwamp1));
    ASSERT_EQ(track->m_voiceState, 1);
    m_manager->FadeOutMusic(7.0f);
    update();
    EXPECT_EQ(track->m_voiceState, 1); // pause requested
    for (int i = 2; i <= 5; ++i)
    {
        update();
        EXPECT_EQ(track->m_voiceState, 2) << "update " << i;
    }
    EXPECT_EQ(m_manager->GetDipStep(), 5);
    update();
    EXPECT_EQ(track->m_voiceState, 1);
    EXPECT_NEAR(track->m_gain, (1.0f / 15.0f) / 7.0f, 1e-5);
    EXPECT_EQ(m_manager->GetDipStep(), -1);
}

TEST_F(CVazManagerPlayTest, OneVoiceLineAtATime)
{
    m_manager->PlayVoice(kVoiceA);
    update();
    const vaz::EmitterHandle a = m_manager->GetVoiceEmitter(kVoiceA);
    EXPECT_TRUE(m_manager->IsVoicePlaying());
    m_manager->PlayVoice(kVoiceB);
    EXPECT_EQ(m_manager->GetCurrentVoiceId(), kVoiceB);
    EXPECT_EQ(object(a)->m_requestedState, 3);
    EXPECT_TRUE(m_manager->IsVoicePlaying());
    m_manager->StopVoice();
    EXPECT_FALSE(m_manager->IsVoicePlaying());
}

TEST_F(CVazManagerPlayTest, MusicAndVoiceLinesRideOutAFrameThatStalls)
{
    vaz::DriverInterface* driver = vaz::VazIphone::GetInternal()->GetDriver();
    auto ring = [&](const vaz::EmitterHandle& handle)
    { return static_cast<vaz::DriverCallbackSourceInterface*>(object(handle)->m_voice)->GetBufferCount(); };
    const struct
    {
        const char* kind;
        bool music;
    } cases[] = {{"music", true}, {"voice line", false}};
    for (const auto& k : cases)
    {
        vaz::EmitterHandle emitter;
        if (k.music)
        {
            m_manager->PlayMusic(kSwamp1, true, 0.0f);
            emitter = m_manager->GetMusicEmitter(kSwamp1);
        }
        else
        {
            m_manager->PlayVoice(kVoiceLong);
            emitter = m_manager->GetVoiceEmitter(kVoiceLong);
        }
        ASSERT_FALSE(emitter.IsInvalid()) << k.kind;
        EXPECT_EQ(ring(emitter), CVazManager::STREAM_BUFFERS) << k.kind;
        // Frames at the game's pace top the ring up, one quarter second an update.
        update(CVazManager::STREAM_BUFFERS + 1);
        // Then a frame stalls while a screen loads: the output goes on pulling 2.75 s without an update, and every
        // block of it still carries the sound.
        std::vector<short> block(512 * 2);
        int silentBlocks = 0;
        const int stallFrames = 32000 * 11 / 4;
        for (int n = 0; n < stallFrames / 512; ++n)
        {
            driver->FillBuffer(block.data(), 512);
            silentBlocks += std::all_of(block.begin(), block.end(), [](short s) { return s == 0; }) ? 1 : 0;
        }
        EXPECT_EQ(silentBlocks, 0) << k.kind;
        m_manager->StopMusic();
        m_manager->StopVoice();
        update();
    }
    // Sound effects, one kept emitter per id, keep the engine's small ring.
    m_manager->PlaySound(kHurt);
    EXPECT_EQ(ring(m_manager->GetSoundEmitter(kHurt)), 3);
}

TEST_F(CVazManagerPlayTest, UnloadingReleasesEverythingAndMusicReloads)
{
    m_manager->PlayMusic(kTitle, true, 0.0f);
    m_manager->PlayVoice(kVoiceA);
    m_manager->PlaySound(kTap);
    update();
    m_manager->UnLoadSound(0, 0);
    update(2);
    EXPECT_TRUE(vaz::VazIphone::GetInternal()->GetEmitters().empty());
    EXPECT_TRUE(vaz::VazIphone::GetInternal()->GetDataObjects().empty());
    EXPECT_EQ(m_manager->GetCurrentMusicId(), kTitle);
    m_manager->PlayMusic(m_manager->GetCurrentMusicId(), true, 0.0f);
    EXPECT_TRUE(m_manager->GetEngine()->IsValid(m_manager->GetMusicEmitter(kTitle)));
}

TEST_F(CVazManagerPlayTest, IdsOutsideTheTableAndMissingFilesPlayNothing)
{
    for (int id : {-1, 459, 100000})
    {
        m_manager->PlaySound(id);
        m_manager->PlayMusic(id, true, 0.0f);
        EXPECT_TRUE(m_manager->PlaySoundChannel(id).IsInvalid());
        m_manager->StopSound(id, true, 0.0f);
        EXPECT_FALSE(m_manager->IsSoundPlaying(id));
    }
    m_manager->PlaySound(100); // not in the archive
    EXPECT_FALSE(m_manager->GetEngine()->IsValid(m_manager->GetSoundEmitter(100)));
    EXPECT_TRUE(m_manager->PlaySoundChannel(100).IsInvalid());
}

TEST_F(CVazManagerPlayTest, ATapIsCapturedThroughTheDiskDriver)
{
    stop();
    const std::string capture =
        (std::filesystem::temp_directory_path() / ("garvo_tap_" + std::to_string(getpid()) + ".raw")).string();
    start("disk", capture.c_str(), true);
    m_manager->PlaySound(kTap);
    for (int i = 0; i < 40; ++i)
    {
        update();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stop();
    std::ifstream in(capture, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(capture.c_str());
    std::vector<int16_t> captured(bytes.size() / 2);
    for (size_t i = 0; i < captured.size(); ++i)
        captured[i] =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    size_t first = 0;
    while (first < captured.size() && captured[first] == 0)
        ++first;
    ASSERT_LT(first, captured.size());
    bool matched = false;
    for (size_t onset = first / 2 >= 8 ? first / 2 - 8 : 0; !matched && onset <= first / 2; ++onset)
    {
        matched = (onset + m_tap.size()) * 2 <= captured.size();
        for (size_t i = 128; matched && i < m_tap.size(); ++i)
            matched = captured[2 * (onset + i)] == ((11585 * m_tap[i]) >> 14) &&
                      captured[2 * (onset + i) + 1] == ((11585 * m_tap[i]) >> 14);
    }
    EXPECT_TRUE(matched);
}
