/*
 * Checks the byte-order swap for 16-bit and 32-bit integers and for floats. Fixed values pin a few
 * results by hand, then a table of samples is compared with a separate reversal done on raw bytes,
 * so the expected values don't rest on the shifts or masks of the code under test. Floats are
 * judged by their bits, not their numeric value.
 */
#include "engine/os/Byteswap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{

using irr::os::Byteswap;

// The oracle: the value's bytes in reverse memory order.
template <typename T>
T reversedBytes(T value)
{
    // Going through memcpy lets one template serve signed and unsigned types without shifting a
    // sign bit.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::reverse(bytes, bytes + sizeof(T));
    T result;
    std::memcpy(&result, bytes, sizeof(T));
    return result;
}

TEST(OsByteswap, KnownValues)
{
    EXPECT_EQ(Byteswap::byteswap(static_cast<irr::u16>(0x1234)), 0x3412);
    // The swapped pattern is 0xFF00, which as a signed 16-bit value is 65280 - 65536 = -256.
    EXPECT_EQ(Byteswap::byteswap(static_cast<irr::s16>(0x00FF)), -256);
    EXPECT_EQ(Byteswap::byteswap(static_cast<irr::u32>(0x12345678u)), 0x78563412u);
    EXPECT_EQ(Byteswap::byteswap(static_cast<irr::s32>(0x000000FF)), static_cast<irr::s32>(0xFF000000u));
}

TEST(OsByteswap, EveryFormReversesTheBytes)
{
    const irr::u32 samples[] = {0u, 1u, 0x80u, 0xFFu, 0x7F00u, 0x8001u, 0xFFFFu, 0x12345678u, 0x80000000u,
                                0xDEADBEEFu, 0xFFFFFFFFu, 0x00FF00FFu};
    for (irr::u32 sample : samples)
    {
        SCOPED_TRACE(sample);
        // The 16-bit forms see only the low half of the sample: 0x12345678 is tested as 0x5678.
        const auto u16v = static_cast<irr::u16>(sample);
        const auto s16v = static_cast<irr::s16>(u16v);
        const auto s32v = static_cast<irr::s32>(sample);
        EXPECT_EQ(Byteswap::byteswap(u16v), reversedBytes(u16v));
        EXPECT_EQ(Byteswap::byteswap(s16v), reversedBytes(s16v));
        EXPECT_EQ(Byteswap::byteswap(sample), reversedBytes(sample));
        EXPECT_EQ(Byteswap::byteswap(s32v), reversedBytes(s32v));
        EXPECT_EQ(Byteswap::byteswap(Byteswap::byteswap(sample)), sample);
    }
}

TEST(OsByteswap, FloatIsSwappedAsItsBitPattern)
{
    const float samples[] = {1.0f, -2.5f, 3.14159f, 1.0e-30f, 0.0f};
    for (float sample : samples)
    {
        irr::u32 bits;
        std::memcpy(&bits, &sample, sizeof(bits));
        const float swapped = Byteswap::byteswap(sample);
        irr::u32 swappedBits;
        std::memcpy(&swappedBits, &swapped, sizeof(swappedBits));
        // Comparing floats with == would fail for a pattern that happens to be a NaN, so the
        // integer images are compared.
        EXPECT_EQ(swappedBits, reversedBytes(bits));
        const float back = Byteswap::byteswap(swapped);
        EXPECT_EQ(std::memcmp(&back, &sample, sizeof(float)), 0);
    }
}

} // namespace
