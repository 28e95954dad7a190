// The frame ring between the song decoder and the audio output: wrapping, a full ring, discarding, and the
// saturating mix.
#include "platform/music/CAudioRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<int16_t> ringTestFrames(int first, int count)
{
    std::vector<int16_t> frames;
    for (int i = first; i < first + count; ++i)
    {
        frames.push_back(static_cast<int16_t>(i));
        frames.push_back(static_cast<int16_t>(-i));
    }
    return frames;
}

} // namespace

TEST(CAudioRingTest, CapacityIsAPowerOfTwoAndFramesComeOutInOrderAcrossTheWrap)
{
    platform::CAudioRing ring(100);
    EXPECT_EQ(ring.capacity(), 128);
    EXPECT_EQ(ring.freeFrames(), 128);
    int written = 0, read = 0;
    // Uneven writes and reads go round the ring several times.
    for (int round = 0; round < 20; ++round)
    {
        const int w = 37 + round % 5 * 11;
        const std::vector<int16_t> in = ringTestFrames(written, w);
        ASSERT_EQ(ring.write(in.data(), w), w);
        written += w;
        std::vector<int16_t> out(2 * 64);
        const int n = ring.read(out.data(), 64);
        for (int i = 0; i < n; ++i)
        {
            ASSERT_EQ(out[2 * i], static_cast<int16_t>(read + i));
            ASSERT_EQ(out[2 * i + 1], static_cast<int16_t>(-(read + i)));
        }
        read += n;
        EXPECT_EQ(ring.queuedFrames(), written - read);
        EXPECT_EQ(ring.readPosition(), static_cast<uint64_t>(read));
    }
}

TEST(CAudioRingTest, AFullRingTakesNoMoreAndAnEmptyOneGivesNothing)
{
    platform::CAudioRing ring(64);
    const std::vector<int16_t> in = ringTestFrames(1, 100);
    EXPECT_EQ(ring.write(in.data(), 100), 64);
    EXPECT_EQ(ring.freeFrames(), 0);
    EXPECT_EQ(ring.write(in.data(), 1), 0);
    std::vector<int16_t> out(200, 7);
    EXPECT_EQ(ring.read(out.data(), 100), 64);
    EXPECT_EQ(out[2 * 63], 64);
    EXPECT_EQ(out[2 * 64], 7); // nothing written past what there was
    EXPECT_EQ(ring.read(out.data(), 10), 0);
}

TEST(CAudioRingTest, DiscardedFramesAreSkippedAndCountAsRead)
{
    platform::CAudioRing ring(64);
    const std::vector<int16_t> stale = ringTestFrames(1, 40);
    ring.write(stale.data(), 40);
    ring.discardAll();
    EXPECT_EQ(ring.queuedFrames(), 0);
    EXPECT_EQ(ring.readPosition(), 40u);
    // Until the reader moves, the discarded slots are still its own: the writer gets only the rest.
    EXPECT_EQ(ring.freeFrames(), 24);
    ring.skipDiscarded();
    EXPECT_EQ(ring.freeFrames(), 64);
    const std::vector<int16_t> fresh = ringTestFrames(1000, 10);
    ring.write(fresh.data(), 10);
    std::vector<int16_t> out(2 * 64);
    ASSERT_EQ(ring.read(out.data(), 64), 10);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(ring.freeFrames(), 64);
}

TEST(CAudioRingTest, MixingAddsWithSaturation)
{
    const struct
    {
        int16_t under, ring, left, right; // the right channel carries both values negated
    } cases[] = {{100, 200, 300, -300},
                 {30000, 10000, 32767, -32768},
                 {-30000, -10000, -32768, 32767},
                 {-5, 5, 0, 0},
                 {32767, -1, 32766, -32766}};
    for (const auto& k : cases)
    {
        platform::CAudioRing ring(4);
        const int16_t frame[2] = {k.ring, static_cast<int16_t>(-k.ring)};
        ring.write(frame, 1);
        int16_t out[4] = {k.under, static_cast<int16_t>(-k.under), 11, 12};
        EXPECT_EQ(ring.mixInto(out, 2), 1);
        EXPECT_EQ(out[0], k.left) << k.under << " + " << k.ring;
        EXPECT_EQ(out[1], k.right) << k.under << " + " << k.ring;
        EXPECT_EQ(out[2], 11); // the frame the ring had nothing for keeps its value
    }
}
