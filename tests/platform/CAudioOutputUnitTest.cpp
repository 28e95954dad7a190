// The audio output unit on SDL's "disk" driver: the device buffer it is granted, the render blocks it asks the
// callback for, the captured stream that those blocks make, in order, and the mix sources added on top.
#include "platform/CAudioOutputUnit.h"
#include "platform/IAudioMixSource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace
{

//! The counter value of a rendered frame: never 0, so that it cannot be taken for the silence the device writes
//! while it is paused.
int16_t audioUnitCounterValue(size_t frame)
{
    return static_cast<int16_t>(frame % 0x7fff + 1);
}

//! What the render callback saw; it writes a running frame counter into both channels (right negated).
struct SAudioUnitRenderLog
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> blocks;
    int frames = 0;
};

void audioUnitRenderCounter(void* user, int16_t* out, int frameCount)
{
    auto* log = static_cast<SAudioUnitRenderLog*>(user);
    std::lock_guard<std::mutex> hold(log->lock);
    for (int i = 0; i < frameCount; ++i)
    {
        const int16_t value = audioUnitCounterValue(static_cast<size_t>(log->frames + i));
        out[2 * i] = value;
        out[2 * i + 1] = static_cast<int16_t>(-value);
    }
    log->frames += frameCount;
    log->blocks.push_back(frameCount);
    log->changed.notify_all();
}

std::string audioUnitCapturePath(int serial)
{
    return (std::filesystem::temp_directory_path() /
            ("garvo_unit_" + std::to_string(getpid()) + "_" + std::to_string(serial) + ".raw"))
        .string();
}

} // namespace

TEST(CAudioOutputUnitTest, DeviceBuffersAreRenderedInBlocksInOrder)
{
    const struct
    {
        int deviceFrames;
        int renderFrames;
        std::vector<int> blocksOfOneBuffer;
    } cases[] = {
        {2048, 512, {512, 512, 512, 512}},
        {1536, 1024, {1024, 512}},
        {1024, 0, {1024}},    // no block size: the whole buffer at once
        {512, 2048, {512}},   // a block larger than the buffer
    };
    int serial = 0;
    for (const auto& k : cases)
    {
        const std::string capture = audioUnitCapturePath(serial++);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        SAudioUnitRenderLog log;
        const int buffers = 6;
        {
            platform::CAudioOutputUnit unit;
            ASSERT_TRUE(unit.open(32000, k.deviceFrames, k.renderFrames, audioUnitRenderCounter, &log));
            EXPECT_EQ(unit.driverName(), "disk");
            EXPECT_EQ(unit.bufferFrames(), k.deviceFrames);
            EXPECT_EQ(unit.renderFrames(), k.renderFrames);
            unit.start();
            {
                std::unique_lock<std::mutex> hold(log.lock);
                // The safety limit only ends a broken run; the test waits for the buffers, not for time.
                ASSERT_TRUE(log.changed.wait_for(hold, std::chrono::seconds(30),
                                                 [&] { return log.frames >= buffers * k.deviceFrames; }));
            }
            unit.close();
            EXPECT_FALSE(unit.isOpen());
            EXPECT_EQ(unit.bufferFrames(), 0);
        }
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);

        // Every device buffer was asked for in the same blocks.
        const size_t perBuffer = k.blocksOfOneBuffer.size();
        ASSERT_GE(log.blocks.size(), buffers * perBuffer);
        for (size_t i = 0; i < log.blocks.size(); ++i)
            EXPECT_EQ(log.blocks[i], k.blocksOfOneBuffer[i % perBuffer]) << k.deviceFrames << " block " << i;

        // The device wrote the blocks back to back: the counter runs on without a gap or a repeat.
        std::ifstream in(capture, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::remove(capture.c_str());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        const size_t frames = samples.size() / 2;
        EXPECT_EQ(frames % static_cast<size_t>(k.deviceFrames), 0u);
        // Before the unit starts the device may write silent buffers of its own; from the first rendered frame on
        // every frame is the next one rendered.
        size_t first = 0;
        while (first < frames && samples[2 * first] == 0 && samples[2 * first + 1] == 0)
            ++first;
        EXPECT_EQ(first % static_cast<size_t>(k.deviceFrames), 0u) << k.deviceFrames;
        EXPECT_GE(frames - first, static_cast<size_t>(k.deviceFrames)) << k.deviceFrames;
        for (size_t i = first; i < frames; ++i)
        {
            const int16_t value = audioUnitCounterValue(i - first);
            ASSERT_EQ(samples[2 * i], value) << k.deviceFrames << " frame " << i;
            ASSERT_EQ(samples[2 * i + 1], static_cast<int16_t>(-value)) << k.deviceFrames << " frame " << i;
        }
    }
}

namespace
{

//! A mix source that adds a fixed value to each side and counts its calls.
class CAudioUnitConstantSource : public platform::IAudioMixSource
{
public:
    explicit CAudioUnitConstantSource(int16_t value) : m_value(value) {}
    void mixInto(int16_t* frames, int frameCount) override
    {
        for (int i = 0; i < frameCount; ++i)
        {
            frames[2 * i] = addSaturated(frames[2 * i], m_value);
            frames[2 * i + 1] = addSaturated(frames[2 * i + 1], static_cast<int16_t>(-m_value));
        }
        ++calls;
    }
    std::atomic<int> calls{0};

private:
    int16_t m_value;
};

} // namespace

TEST(CAudioOutputUnitTest, AttachedSourcesAreAddedAfterTheRenderedBlockWithSaturation)
{
    const std::string capture = audioUnitCapturePath(100);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    SAudioUnitRenderLog log;
    CAudioUnitConstantSource source(20000);
    platform::CAudioOutputUnit::attachMixSource(&source);
    platform::CAudioOutputUnit::attachMixSource(&source); // a second attach adds nothing
    {
        platform::CAudioOutputUnit unit;
        ASSERT_TRUE(unit.open(32000, 1024, 512, audioUnitRenderCounter, &log));
        unit.start();
        {
            std::unique_lock<std::mutex> hold(log.lock);
            ASSERT_TRUE(log.changed.wait_for(hold, std::chrono::seconds(30), [&] { return log.frames >= 4096; }));
        }
        platform::CAudioOutputUnit::detachMixSource(&source);
        const int callsAtDetach = source.calls;
        EXPECT_GT(callsAtDetach, 0);
        {
            std::unique_lock<std::mutex> hold(log.lock);
            const int framesAtDetach = log.frames;
            ASSERT_TRUE(log.changed.wait_for(hold, std::chrono::seconds(30),
                                             [&] { return log.frames >= framesAtDetach + 2048; }));
        }
        EXPECT_EQ(source.calls, callsAtDetach);
        unit.close();
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(capture, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::remove(capture.c_str());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // Up to the detach every rendered frame carries the source on top, clipped at full scale; the source was
    // called once per render block, so each block is either wholly with it or wholly without.
    size_t first = 0;
    while (first < samples.size() / 2 && samples[2 * first] == 0 && samples[2 * first + 1] == 0)
        ++first;
    size_t withSource = 0;
    for (size_t i = first; i < samples.size() / 2; ++i)
    {
        const int counter = audioUnitCounterValue(i - first);
        const int16_t left = samples[2 * i], right = samples[2 * i + 1];
        if (left == counter && right == -counter)
            continue;
        ++withSource;
        ASSERT_EQ(left, std::min(counter + 20000, 32767)) << "frame " << i;
        ASSERT_EQ(right, std::max(-counter - 20000, -32768)) << "frame " << i;
    }
    EXPECT_EQ(withSource, static_cast<size_t>(source.calls) * 512);
}
