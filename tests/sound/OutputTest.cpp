// The output driver on real SDL audio: a sound captured by SDL's "disk" driver, the fall-back to the "dummy"
// driver, and emitters played, stopped and killed while the audio thread mixes.
#include "platform/CAudioSession.h"
#include "sound/EmitterObj.h"
#include "sound/VazIphoneInternal.h"
#include "tests/sound/SoundTestSupport.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

vaz::DataHandle loadWav(const std::vector<uint8_t>& file, int group = 2)
{
    return vaz::VazUtils::LoadDataSourceFromStreamBufferAutoDetectDecoderEx(
        reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()), group, vaz::VAZ_LOAD_AS_IS, nullptr);
}

//! True when, from some onset near the first sound, every captured frame past the ramp equals the product.
bool capturedMatches(const std::vector<int16_t>& captured, const std::vector<int16_t>& source, int checkFrames)
{
    size_t firstSound = 0;
    while (firstSound < captured.size() && captured[firstSound] == 0)
        ++firstSound;
    const size_t firstFrame = firstSound / 2;
    for (size_t onset = firstFrame >= 8 ? firstFrame - 8 : 0; onset <= firstFrame; ++onset)
    {
        bool all = (onset + static_cast<size_t>(checkFrames)) * 2 <= captured.size();
        for (int i = 128; all && i < checkFrames; ++i)
        {
            const int expected = (11585 * source[static_cast<size_t>(i)]) >> 14;
            all = captured[2 * (onset + static_cast<size_t>(i))] == expected &&
                  captured[2 * (onset + static_cast<size_t>(i)) + 1] == expected;
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

TEST(DriverIPhoneRemoteIOTest, DiskDriverCapturesTheQ14ProductsOfAPlayedSound)
{
    const std::string capture = soundtest::tempPath("capture.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    const std::vector<int16_t> source = content::CSoundGenerator::noise(24000, 1, 99);
    {
        vaz::VazIphone* engine = vaz::VazIphone::GetVazEngine();
        engine->Initialize();
        auto* driver = dynamic_cast<vaz::DriverIPhoneRemoteIO*>(vaz::VazIphone::GetInternal()->GetDriver());
        ASSERT_NE(driver, nullptr);
        EXPECT_TRUE(driver->IsInitialized());
        EXPECT_EQ(driver->GetOutputUnit().driverName(), "disk");
        {
            const vaz::DataHandle data = loadWav(content::CWavWriter::pcm16File(source, 1, 32000));
            const vaz::EmitterHandle emitter = engine->CreateEmitter(data, 2, nullptr);
            engine->Play(emitter, false, 0.0f);
            for (int i = 0; i < 60; ++i)
            {
                engine->Update(1.0f / 15.0f);
                sleepMs(20);
            }
        }
        vaz::VazIphone::DestroyVazEngine();
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<int16_t> captured = soundtest::toSamples(soundtest::readFile(capture));
    std::remove(capture.c_str());
    ASSERT_GT(captured.size(), 2u * 24000);
    EXPECT_TRUE(capturedMatches(captured, source, 24000));
}

TEST(DriverIPhoneRemoteIOTest, AnUnknownDriverFallsBackToDummy)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    vaz::VazIphone* engine = vaz::VazIphone::GetVazEngine();
    engine->Initialize();
    auto* driver = dynamic_cast<vaz::DriverIPhoneRemoteIO*>(vaz::VazIphone::GetInternal()->GetDriver());
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->IsInitialized());
    EXPECT_EQ(driver->GetOutputUnit().driverName(), "dummy");
    std::vector<short> out(512 * 2, 7);
    driver->FillBuffer(out.data(), 512);
    EXPECT_EQ(out[0], 0);
    vaz::VazIphone::DestroyVazEngine();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(DriverIPhoneRemoteIOTest, PlayStopAndKillAgainstTheLiveMix)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    vaz::VazIphone* engine = vaz::VazIphone::GetVazEngine();
    engine->Initialize();
    auto* driver = dynamic_cast<vaz::DriverIPhoneRemoteIO*>(vaz::VazIphone::GetInternal()->GetDriver());
    ASSERT_TRUE(driver && driver->GetOutputUnit().isRunning());
    const std::vector<uint8_t> mono =
        content::CWavWriter::pcm16File(content::CSoundGenerator::noise(6000, 1, 1), 1, 22050);
    const std::vector<uint8_t> stereo =
        content::CWavWriter::pcm16File(content::CSoundGenerator::noise(6000, 2, 2), 2, 32000);
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500))
    {
        const vaz::DataHandle a = loadWav(mono);
        const vaz::DataHandle b = loadWav(stereo, 5);
        std::vector<vaz::EmitterHandle> emitters;
        for (int i = 0; i < 6; ++i)
        {
            emitters.push_back(engine->CreateEmitter(i % 2 ? a : b, 2, nullptr));
            engine->Play(emitters.back(), i % 3 == 0, 0.0f);
        }
        for (int step = 0; step < 6; ++step)
        {
            engine->Update(1.0f / 15.0f);
            engine->SetGroupGain(0xffffffffu, step % 2 ? 0.5f : 1.0f, 0.0f);
            if (step == 2)
                engine->Stop(emitters[0], 0.0f);
            if (step == 3)
                engine->KillEmitter(emitters[1]);
            if (step == 4)
                engine->Pause(emitters[2], 0.0f);
            sleepMs(2);
        }
        if (rounds % 3 == 0)
            engine->ReleaseDatasource(1u << 5);
        ++rounds;
    }
    EXPECT_GT(rounds, 10);
    vaz::VazIphone::DestroyVazEngine();
}

TEST(DriverIPhoneRemoteIOTest, HardwareRatePreferenceFollowsTheMajorSystemVersion)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::CAudioSession& session = platform::CAudioSession::shared();
    const struct
    {
        const char* version;
        int major;
        double rate;
    } cases[] = {{"2.2.1", 2, 44100.0}, {"10.3", 1, 44100.0}, {"3.1", 3, 32000.0}, {"4.0", 4, 32000.0}};
    for (const auto& k : cases)
    {
        session.setSystemVersion(k.version);
        EXPECT_EQ(vaz::GetMajorOSVersion(), k.major) << k.version;
        vaz::DriverIPhoneRemoteIO driver;
        ASSERT_TRUE(driver.Init(nullptr));
        EXPECT_EQ(session.preferredHardwareSampleRate(), k.rate) << k.version;
        EXPECT_FLOAT_EQ(session.preferredIOBufferDuration(), 0.016f);
    }
    session.setSystemVersion("4.0");
}

TEST(DriverIPhoneRemoteIOTest, ADriverThatDidNotStartMakesNoVoicesAndRendersSilence)
{
    vaz::DriverIPhoneRemoteIO driver; // never started
    EXPECT_FALSE(driver.IsInitialized());
    vaz::TrackParams format;
    format.channels = 1;
    format.sampleRate = 32000;
    format.bitsPerSample = 16;
    EXPECT_EQ(driver.CreateDriverSource(&format, nullptr, 0), nullptr);
    std::vector<int16_t> out(512 * 2 + 4, 0x1234);
    vaz::DriverIPhoneRemoteIO::playbackCallback(&driver, out.data(), 512);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 1024, [](int16_t s) { return s == 0; })); // 2048 bytes
    EXPECT_EQ(out[1024], 0x1234);
}

TEST(DriverIPhoneRemoteIOTest, TheDeviceBufferOutlastsALateAudioThreadWhileTheMixKeepsItsBlock)
{
    const std::string capture = soundtest::tempPath("buffer.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    {
        vaz::DriverIPhoneRemoteIO driver;
        ASSERT_TRUE(driver.Init(nullptr));
        const platform::CAudioOutputUnit& unit = driver.GetOutputUnit();
        EXPECT_EQ(unit.driverName(), "disk");
        // 64 ms queued at the device: more than a busy machine's scheduling slice.
        EXPECT_EQ(unit.bufferFrames(), vaz::DriverIPhoneRemoteIO::kDeviceBufferFrames);
        EXPECT_GE(unit.bufferFrames() * 1000 / vaz::DriverIPhoneRemoteIO::kSampleRate, 64);
        // The mixer is still asked for blocks of the preferred hardware I/O duration.
        EXPECT_EQ(unit.renderFrames(), static_cast<int>(platform::CAudioSession::shared().preferredIOBufferDuration() *
                                                        vaz::DriverIPhoneRemoteIO::kSampleRate +
                                                        0.5f));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::remove(capture.c_str());
}
