// The "BTEX" writer: the header fields, the level chain and its sizes, the raw pixel layouts and what it refuses.
#include "tools/content/CBtexWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using namespace content;

// Reads four bytes as a little-endian value. The top byte is widened to unsigned first, because a
// byte promotes to int and 0x80 or more shifted by 24 would not fit there. Indexing is unchecked,
// so at + 4 bytes must exist.
uint32_t read32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(CBtexWriter, HeaderDescribesTheLevelsThatFollow)
{
    SPixelImage image(8, 4, 0xFF102030u);
    SBtexOptions options;
    options.PixelType = EBPT_RGB_565;
    options.ExtraLevels = 3;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CBtexWriter::write(image, options, bytes));
    EXPECT_EQ(std::memcmp(bytes.data(), "BTEX", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "pvr\0", 4), 0);
    // Counted from offset 8, so the pixels begin at byte 60, where the size and first-pixel checks
    // below expect them.
    EXPECT_EQ(read32(bytes, 8), 52u);
    EXPECT_EQ(read32(bytes, 12), 4u); // height first
    EXPECT_EQ(read32(bytes, 16), 8u);
    EXPECT_EQ(read32(bytes, 20), 3u);
    EXPECT_EQ(read32(bytes, 24), 0x13u);
    // 8 x 4, 4 x 2, 2 x 1, 1 x 1 at 2 bytes a pixel.
    EXPECT_EQ(read32(bytes, 28), (32u + 8u + 2u + 1u) * 2u);
    // 43 pixels at 2 bytes make 86, so the file is 146 bytes with nothing after the last level.
    EXPECT_EQ(bytes.size(), 60u + read32(bytes, 28));
    EXPECT_EQ(read32(bytes, 32), 16u);
    EXPECT_EQ(std::memcmp(bytes.data() + 52, "PVR!", 4), 0);
    // 0x102030 as 5-6-5: red 2, green 8, blue 6.
    EXPECT_EQ(bytes[60] | (bytes[61] << 8), (2 << 11) | (8 << 5) | 6);
}

TEST(CBtexWriter, RawLayoutsPackTheChannelsInOrder)
{
    // Alpha 80, red F0, green A0, blue 50. The 16-bit layouts store the low byte first: 4444 packs
    // to 0xFA58 and lands as 58 FA. The grey A0 is the plain mean of 240, 160 and 80; a weighted
    // luma would be near 175.
    const uint32_t argb = 0x80F0A050u;
    const struct
    {
        EBtexPixelType type;
        std::vector<uint8_t> bytes;
    } cases[] = {{EBPT_ARGB_1555, {0x8A, 0xFA}}, // 1 11110 10100 01010
                 {EBPT_RGBA_4444, {0x58, 0xFA}},
                 {EBPT_RGBA_5551, {0x15, 0xF5}}, // 11110 10100 01010 1
                 {EBPT_RGBA_8888, {0xF0, 0xA0, 0x50, 0x80}},
                 {EBPT_RGB_888, {0xF0, 0xA0, 0x50}},
                 {EBPT_I_8, {0xA0}},
                 {EBPT_AI_88, {0xA0, 0x80}}};
    for (const auto& c : cases)
        EXPECT_EQ(CBtexWriter::encodeLevel(SPixelImage(1, 1, argb), c.type, true), c.bytes) << c.type;
}

TEST(CBtexWriter, PvrtcLevelsKeepTheBlockMinimumAndRefuseOddSides)
{
    EXPECT_EQ(CBtexWriter::levelSize(EBPT_PVRTC_4, 8, 8), 32u);
    EXPECT_EQ(CBtexWriter::levelSize(EBPT_PVRTC_4, 1, 1), 32u);
    // At 2 bits a pixel 16 x 4 needs just 16 bytes, but the height counts as at least 8, which
    // gives 32.
    EXPECT_EQ(CBtexWriter::levelSize(EBPT_PVRTC_2, 16, 4), 32u);
    SBtexOptions options;
    options.PixelType = EBPT_PVRTC_4;
    options.ExtraLevels = 3;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CBtexWriter::write(SPixelImage(8, 8), options, bytes));
    // The levels 8, 4, 2 and 1 wide each take the 32-byte minimum.
    EXPECT_EQ(read32(bytes, 28), 128u);
    EXPECT_EQ(read32(bytes, 24), 0x19u | 0x8000u);

    std::string error;
    EXPECT_FALSE(CBtexWriter::write(SPixelImage(12, 8), options, bytes, &error));
    EXPECT_FALSE(error.empty());
    options.PixelType = static_cast<EBtexPixelType>(0x14);
    EXPECT_FALSE(CBtexWriter::write(SPixelImage(8, 8), options, bytes, &error));
    EXPECT_FALSE(CBtexWriter::write(SPixelImage(), SBtexOptions(), bytes, &error));
}

TEST(CBtexWriter, HalvingAveragesEachTwoByTwo)
{
    SPixelImage image(2, 1);
    image.at(0, 0) = 0xFF000000u;
    image.at(1, 0) = 0xFFFFFFFFu;
    const SPixelImage half = CBtexWriter::halve(image);
    ASSERT_EQ(half.Width, 1u);
    ASSERT_EQ(half.Height, 1u);
    // The mean of 0 and 255 is 127.5 and rounds up to 0x80. A side of 1 stays 1.
    EXPECT_EQ(half.at(0, 0), 0xFF808080u);
}

} // namespace
