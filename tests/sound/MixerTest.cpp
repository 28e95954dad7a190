// The software mixer in Q14: the gain ramp, the four paths, saturation, the buffer ring hand-over and the 3D gains,
// each expected value computed here from the mixer's formulas.
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using soundtest::CTestDriver;
using vaz::DriverCallbackInterface;
using vaz::DriverCallbackSourceInterface;

namespace
{

// Gives repeatable, uneven samples from -20000 to 19999, so a wrong index or gain shows up. The
// product wraps as unsigned, and the narrowing cast restores the sign: i = 1 gives 40503 % 40000 -
// 20000 = -19497.
std::vector<int16_t> pattern(int frames, int channels)
{
    std::vector<int16_t> s(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>((static_cast<int>(i) * 2654435761u >> 16) % 40000 - 20000);
    return s;
}

void upload(DriverCallbackSourceInterface* voice, const std::vector<int16_t>& samples)
{
    // The size is in bytes and covers all channels, hence two per sample rather than per frame.
    voice->UploadData(samples.data(), static_cast<int>(samples.size() * 2));
}

//! The gain of output frame i of a ramp from 0 to target, as the mixer steps it.
int rampGain(int target, int i)
{
    // Integer division makes the last step uneven: for 11585 the step is 90, frame 127 has 11430,
    // and frame 128 jumps to 11585. A target below 128 has step 0 and never leaves 0.
    const int step = target / 128;
    return step == 0 ? 0 : i < 128 ? step * i : target;
}

} // namespace

TEST(MixerTest, CentredMonoAtTheOutputRateIsTheSampleTimes11585AfterTheRamp)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(1, 32000, 16);
    const std::vector<int16_t> samples = pattern(1000, 1);
    upload(voice, samples);
    voice->Play();
    const std::vector<int16_t> out = driver.mix(512);
    for (int i = 0; i < 512; ++i)
    {
        // The shift rounds down, also for negative products: frame 1 is 90 * -19497 >> 14 = -108,
        // not -107. Both channels are equal because the voice is centred.
        const int expected = (rampGain(11585, i) * samples[static_cast<size_t>(i)]) >> 14;
        ASSERT_EQ(out[2 * i], expected) << "frame " << i;
        ASSERT_EQ(out[2 * i + 1], expected) << "frame " << i;
    }
    EXPECT_EQ(voice->GetCurrentGainLeft(), 11585);
    EXPECT_EQ(voice->GetCurrentGainRight(), 11585);
}

TEST(MixerTest, HalfRateMonoInterpolatesWithStep8192)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(1, 16000, 16);
    EXPECT_EQ(voice->GetResampleStep(), 8192);
    const std::vector<int16_t> w = pattern(1000, 1);
    upload(voice, w);
    voice->Play();
    // These 256 output frames use up 128 source frames at half rate, so the next mix continues
    // from source frame 128.
    driver.mix(256); // past the ramp
    const std::vector<int16_t> out = driver.mix(256);
    for (int i = 0; i < 256; ++i)
    {
        // The position is in Q14: the upper bits give the source frame and the low 14 bits the
        // fraction. For i = 1 it is 257 * 8192, which is frame 128 plus one half, so the result
        // lies midway between w[128] and w[129].
        const int64_t fraction = (256 + i) * 8192ll;
        const int64_t idx = fraction >> 14;
        const int s = w[static_cast<size_t>(idx)] +
                      static_cast<int>(
                          ((fraction & 16383) * (w[static_cast<size_t>(idx + 1)] - w[static_cast<size_t>(idx)])) >> 14);
        ASSERT_EQ(out[2 * i], (11585 * s) >> 14) << "frame " << i;
    }
}

TEST(MixerTest, TwoFullScaleVoicesSaturate)
{
    CTestDriver driver;
    std::vector<int16_t> loud(2000);
    for (size_t i = 0; i < loud.size(); i += 2)
    {
        loud[i] = 32767;
        loud[i + 1] = -32768;
    }
    for (int v = 0; v < 2; ++v)
    {
        // Stereo voices skip the centre pan of 11585, so each one reaches the full gain of 16384
        // and two of them are enough to overflow 16 bits.
        DriverCallbackSourceInterface* voice = driver.makeVoice(2, 32000, 16);
        upload(voice, loud);
        voice->Play();
    }
    const std::vector<int16_t> out = driver.mix(200);
    EXPECT_EQ(out[2 * 199], 32767);
    EXPECT_EQ(out[2 * 199 + 1], -32768);
    // Inside the ramp the sum is still below full scale: 2 x (64 x 32767 >> 14).
    EXPECT_EQ(out[2 * 1], 2 * ((128 * 32767) >> 14));
}

TEST(MixerTest, GainAndPitchSettersClampToQ14)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(1, 32000, 16);
    // Gain is held to 0 to 16384, that is 0.0 to 1.0, while pitch goes up to 32768, or 2.0, and
    // stops at 1 rather than 0. In between both scale by 16384, so a pitch of 1.5 is 24576.
    const struct
    {
        float value;
        int gain;
        int pitch;
    } cases[] = {{3.0f, 16384, 32768}, {0.0f, 0, 1}, {-1.0f, 0, 1}, {0.5f, 8192, 8192}, {1.5f, 16384, 24576}};
    for (const auto& k : cases)
    {
        voice->SetGain(k.value);
        voice->SetPitch(k.value);
        EXPECT_EQ(voice->GetGainQ14(), k.gain) << k.value;
        EXPECT_EQ(voice->GetPitchQ14(), k.pitch) << k.value;
    }
}

TEST(MixerTest, StereoRampRisesBy64AndARampFrom100TowardsZeroStays)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(2, 32000, 16);
    upload(voice, std::vector<int16_t>(16000, 16384));
    voice->SetGain(0.5f);
    voice->Play();
    const std::vector<int16_t> out = driver.mix(130);
    // A sample of 16384 cancels the shift by 14, so the output equals the gain itself. The step is
    // 8192 / 128 = 64, and the target is met exactly at frame 128.
    for (int i = 0; i < 130; ++i)
        ASSERT_EQ(out[2 * i], (std::min(64 * i, 8192) * 16384) >> 14) << i;
    EXPECT_EQ(voice->GetCurrentGainLeft(), 8192);
    // Falling from 8192 to 100 has step -8092 / 128 = -63, which leaves 128 after 128 frames; the
    // ramp then lands on 100. That is the start for the next check, where the remaining distance
    // is too small for a step.
    voice->SetGain(100.0f / 16384.0f);
    driver.mix(256);
    EXPECT_EQ(voice->GetCurrentGainLeft(), 100);
    voice->SetGain(0.0f);
    const std::vector<int16_t> after = driver.mix(256);
    EXPECT_EQ(voice->GetCurrentGainLeft(), 100); // (0 - 100) / 128 truncates to 0
    EXPECT_EQ(after[2 * 255], (100 * 16384) >> 14);
}

TEST(MixerTest, RingHandsOverThroughTheFreeFlags)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(1, 32000, 16);
    EXPECT_EQ(voice->GetBufferCount(), 3);
    // 8000 samples are a quarter of a second at 32000 Hz, so each mix of 8000 frames below uses up
    // exactly one buffer.
    const std::vector<int16_t> quarter(8000, 100);
    EXPECT_TRUE(voice->NeedData());
    upload(voice, quarter);
    EXPECT_TRUE(voice->NeedData());
    upload(voice, quarter);
    // A voice asks for data only while fewer than two buffers are queued, so one of the three
    // stays free.
    EXPECT_FALSE(voice->NeedData()); // two of three queued
    voice->Play();
    EXPECT_EQ(voice->GetState(), vaz::VOICE_PLAYING);
    driver.mix(8000);
    EXPECT_TRUE(voice->NeedData());
    driver.mix(8000);
    EXPECT_EQ(voice->GetState(), vaz::VOICE_STOPPED); // run dry
    // The state follows the last call even on a voice that ran dry: Pause makes it paused, and
    // only Reset brings it back to idle.
    voice->Pause();
    EXPECT_EQ(voice->GetState(), vaz::VOICE_PAUSED);
    voice->Stop();
    EXPECT_EQ(voice->GetState(), vaz::VOICE_STOPPED);
    voice->Reset();
    EXPECT_EQ(voice->GetState(), vaz::VOICE_IDLE);
}

TEST(MixerTest, OnlySixteenBitVoicesAndVoicesWithBuffersSound)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* eight = driver.makeVoice(1, 32000, 8);
    std::vector<uint8_t> bytes(4000, 0xff);
    // An 8-bit voice can be created, filled and played without an error, but it adds nothing to
    // the mix.
    eight->UploadData(bytes.data(), 4000);
    eight->Play();
    const std::vector<int16_t> out = driver.mix(256);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));

    const int none = 0;
    // The last argument asks for zero buffers. Such a voice starts in the error state, never asks
    // for data, and Play does not clear the error.
    DriverCallbackSourceInterface* empty = driver.makeVoice(1, 32000, 16, &none);
    EXPECT_EQ(empty->GetState(), vaz::VOICE_ERROR);
    EXPECT_FALSE(empty->NeedData());
    empty->Play();
    EXPECT_EQ(empty->GetState(), vaz::VOICE_ERROR);
}

TEST(MixerTest, InterpolationNeverReadsAQueuedButFreeBuffer)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(1, 16000, 16);
    // Two buffers of a loud value are played and freed; their memory keeps the value.
    upload(voice, std::vector<int16_t>(4000, 30000));
    upload(voice, std::vector<int16_t>(4000, 30000));
    voice->Play();
    // At half rate the 8000 samples last 16000 output frames, or 32 mixes of 512. The limit of 40
    // only stops the test from hanging if the voice never runs dry.
    for (int i = 0; i < 40 && voice->GetState() == vaz::VOICE_PLAYING; ++i)
        driver.mix(512);
    // The third buffer is followed in the ring by a freed one.
    upload(voice, std::vector<int16_t>(4000, 1000));
    voice->Play();
    int loudest = 0;
    for (int i = 0; i < 40 && voice->GetState() == vaz::VOICE_PLAYING; ++i)
        for (int16_t s : driver.mix(512))
            loudest = std::max<int>(loudest, s);
    // Blending the last sample with the stale 30000 at half a step would give 15500, or 10959
    // after the gain. Staying at 707 shows that the freed buffer was not read.
    EXPECT_EQ(loudest, (11585 * 1000) >> 14);
}

TEST(MixerTest, DistanceModelsFollowTheirFormulas)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(1, 32000, 16);
    const float ref = 1.0f, max = 11.0f, k = 1.0f;
    voice->Set3DParameter(2, &ref);
    voice->Set3DParameter(1, &max);
    voice->Set3DParameter(3, &k);
    // A zeroed listener sits at the origin, so the x position set below is the distance itself.
    // The array is static and may hold values from another test.
    std::fill(DriverCallbackInterface::s_listenerParameters, DriverCallbackInterface::s_listenerParameters + 12, 0.0f);
    struct SRow
    {
        int model;
        float distance;
    };
    // Distance 6 covers models 1 to 6 inside the range. The others cover the edges: 20 lies beyond
    // max, 0.5 and 0.01 lie below ref, and model 7 has no formula and gives gain 1.
    const SRow rows[] = {{1, 6},  {2, 6},    {3, 6}, {4, 6},     {5, 6},     {6, 6},
                         {4, 20}, {2, 0.5f}, {7, 6}, {1, 0.01f}, {3, 0.01f}, {5, 0.01f}};
    for (const SRow& r : rows)
    {
        const float position[3] = {r.distance, 0.0f, 0.0f};
        // The position is set before the model, so the gain must follow the model in force when it
        // is read, not the one in force when the voice moved.
        voice->Set3DParameter(8, position);
        DriverCallbackInterface::s_distanceModel = r.model;
        const double d = r.distance;
        // Models 2, 4 and 6 use the distance held between ref and max: 20 becomes 11, where the
        // linear gain is 0, and 0.5 becomes 1, where the inverse gain is 1.
        const double dc = std::min(std::max(d, 1.0), 11.0);
        double g = 1.0;
        switch (r.model)
        {
        case 1:
            g = 1.0 / (1.0 + (d - 1.0));
            break;
        case 2:
            g = 1.0 / (1.0 + (dc - 1.0));
            break;
        case 3:
            g = std::max(0.0, 1.0 - (d - 1.0) / 10.0);
            break;
        case 4:
            g = std::max(0.0, 1.0 - (dc - 1.0) / 10.0);
            break;
        case 5:
            g = std::pow(d, -1.0);
            break;
        case 6:
            g = std::pow(dc, -1.0);
            break;
        default:
            break;
        }
        // Closer than ref, the unclamped models exceed 1: model 3 at 0.01 gives 1.099, or 18006,
        // while model 1 gives 100, which is capped at 65535.
        const int expected = std::min(65535, static_cast<int>(g * 16384));
        EXPECT_EQ(voice->GetDistanceGain(), expected) << "model " << r.model << " distance " << r.distance;
    }
    DriverCallbackInterface::s_distanceModel = 4;
    const float six[3] = {6.0f, 0.0f, 0.0f};
    voice->Set3DParameter(8, six);
    EXPECT_EQ(voice->GetDistanceGain(), 8192);
    // The model is static and outlives this driver, so it is set back to 2 for tests that run
    // later in the same process.
    DriverCallbackInterface::s_distanceModel = 2;
}

TEST(MixerTest, PanConeAndDopplerFollowTheirFormulas)
{
    CTestDriver driver;
    DriverCallbackSourceInterface* voice = driver.makeVoice(1, 32000, 16);
    float* listener = DriverCallbackInterface::s_listenerParameters;
    std::fill(listener, listener + 12, 0.0f);
    listener[8] = -1.0f; // forward (0, 0, -1)
    listener[10] = 1.0f; // up (0, 1, 0): right is (1, 0, 0)
    int left = 0, right = 0;
    // No position has been set, so the voice is at the listener and has no direction; it is
    // treated as centred.
    voice->GetStereoPanning(left, right);
    EXPECT_EQ(left, 11585);
    EXPECT_EQ(right, 11585);
    // Only direction counts, not distance: 0.1 to the right pans as hard as 5. The last position
    // is slightly off the axis, and the range checks on left catch rounding that would push a gain
    // below 0 or above 16384.
    const float positions[][3] = {{5, 0, 0}, {-5, 0, 0}, {0.1f, 0.0f, 0.0f}, {3.0f, 1e-4f, 0.0f}};
    const int expectedRight[] = {16384, 0, 16384, 16384};
    for (size_t i = 0; i < 4; ++i)
    {
        voice->Set3DParameter(8, positions[i]);
        voice->GetStereoPanning(left, right);
        EXPECT_GE(left, 0);
        EXPECT_LE(left, 16384);
        EXPECT_NEAR(right, expectedRight[i], 1) << i;
    }
    // Cone: inner 90, outer 180, outer gain 0.25, the voice 2 in front of the listener.
    const float inner = 90.0f, outer = 180.0f, outerGain = 0.25f;
    voice->Set3DParameter(4, &inner);
    voice->Set3DParameter(5, &outer);
    voice->Set3DParameter(6, &outerGain);
    const float front[3] = {0.0f, 0.0f, -2.0f};
    voice->Set3DParameter(8, front);
    // 67.5 degrees lies midway between the half angles 45 and 90, since the cone parameters are
    // full angles. The gain there is (22.5 + 0.25 * 22.5) / 45 = 0.625, or 10240.
    const double a = 67.5 * M_PI / 180.0;
    const float directions[][3] = {
        {0, 0, 1}, {0, 0, -1}, {static_cast<float>(std::sin(a)), 0.0f, static_cast<float>(std::cos(a))}};
    // Angles are measured from the line running from the voice to the listener, which is +z here,
    // so direction (0, 0, 1) faces the listener at 0 degrees and (0, 0, -1) faces away at 180.
    const double angles[] = {0.0, 180.0, 67.5};
    for (size_t i = 0; i < 3; ++i)
    {
        voice->Set3DParameter(10, directions[i]);
        const double angle = angles[i];
        const double g = angle <= 45.0 ? 1.0 : angle >= 90.0 ? 0.25 : (90.0 - angle + 0.25 * (angle - 45.0)) / 45.0;
        EXPECT_NEAR(voice->GetConeGain(), static_cast<int>(g * 16384), 1) << angle;
    }
    // Doppler: a relative voice 10 away closing at 1 unit/s.
    const int relative = 1;
    voice->Set3DParameter(0, &relative);
    const float far[3] = {0.0f, 0.0f, -10.0f};
    const float closing[3] = {0.0f, 0.0f, 1.0f};
    voice->Set3DParameter(8, far);
    voice->Set3DParameter(9, closing);
    DriverCallbackInterface::s_dopplerFactor = 1.0f;
    DriverCallbackInterface::s_alteredSpeedOfSound = 343.3f;
    // The Doppler pitch is recomputed by this call, so it has to come after position, velocity and
    // the static factors are set.
    voice->UpdateDopplerPitch();
    // Speed of sound and closing speed are both scaled by the distance of 10, which cancels out:
    // 3433 / 3423 equals 343.3 / 342.3, about 1.00292, and gives 16431 in Q14.
    const double c = 10.0 * 343.3f;
    EXPECT_EQ(voice->GetDopplerPitch(), static_cast<int>(((10.0 - 0.0) / (c - 10.0) + 1.0) * 16384));
}
