// The audio output unit on SDL's "disk" driver: the device buffer it is granted, the render blocks it asks the
// callback for, and the captured stream that those blocks make, in order.
#include "platform/CAudioOutputUnit.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
