// The BMP writer's files read field by field: headers, palette, row padding and order, the version 4 masks of
// 32-bit images and the run-length streams (expanded by a reader written here); and what it refuses.
#include "tools/content/CBmpWriter.h"

#include "tests/tools/content/TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using content::CBmpWriter;
using content::SBmpOptions;
using content::SPixelImage;

// Low byte first. The index is unchecked, so callers establish the size or a successful write
// beforehand.
uint32_t le16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return le16(b, at) | (le16(b, at + 2) << 16);
}

// Leaves the other options at their defaults. AlphaMasks is on by default, which is why the layout
// test expects the longer header at 32 bits.
SBmpOptions bits(uint8_t count, bool topDown = false)
{
    SBmpOptions o;
    o.BitCount = count;
    o.TopDown = topDown;
    return o;
}

//! Up to three colours in runs, 5 wide: rows pad differently for every depth.
SPixelImage sample(uint32_t count = 3)
{
    SPixelImage picture(5, 3);
    // The index (x / 2 + y) % count makes the top row 0 0 1 1 2 with three colours and 0 0 1 1 0
    // with two. The colours thus first appear in array order, which the palette checks rely on.
    const uint32_t colors[] = {0xFF102030u, 0x80405060u, 0xFF708090u};
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            picture.at(x, y) = colors[(x / 2 + y) % count];
    return picture;
}

// Stride is the expected row size in bytes after padding to a multiple of 4: at 24 bits, 5 pixels
// take 15 bytes and become 16. Colors both limits the sample image and gives the expected palette
// length.
struct SLayoutCase
{
    uint8_t Bits;
    uint32_t Stride;
    uint32_t Colors;
};

// GoogleTest finds this by argument type and uses it to show the parameter in its output. The cast
// to int matters because a uint8_t would be streamed as a character.
void PrintTo(const SLayoutCase& c, std::ostream* os)
{
    *os << int(c.Bits) << " bits";
}

class BmpWriterLayouts : public ::testing::TestWithParam<SLayoutCase>
{
};

TEST_P(BmpWriterLayouts, HeadersAndPaddedRows)
{
    const SLayoutCase& c = GetParam();
    const SPixelImage picture = sample(c.Colors);
    std::vector<uint8_t> b;
    ASSERT_TRUE(CBmpWriter::write(picture, bits(c.Bits), b));
    const bool v4 = c.Bits == 32;
    const uint32_t headerSize = v4 ? 108 : 40;
    const uint32_t paletteBytes = c.Bits <= 8 ? c.Colors * 4 : 0;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), b.size());
    // The file header takes 14 bytes. At 8 bits with three colours the pixels start at 14 + 40 +
    // 12 = 66, and three rows of 8 bytes make a file of 90.
    EXPECT_EQ(le32(b, CBmpWriter::DATA_OFFSET_FIELD), 14 + headerSize + paletteBytes);
    EXPECT_EQ(le32(b, CBmpWriter::HEADER_SIZE_FIELD), headerSize);
    EXPECT_EQ(le32(b, CBmpWriter::WIDTH_FIELD), 5u);
    EXPECT_EQ(le32(b, CBmpWriter::HEIGHT_FIELD), 3u);
    EXPECT_EQ(le16(b, CBmpWriter::BIT_COUNT_FIELD), c.Bits);
    EXPECT_EQ(le32(b, CBmpWriter::COMPRESSION_FIELD), v4 ? 3u : 0u);
    EXPECT_EQ(le32(b, CBmpWriter::COLORS_USED_FIELD), c.Bits <= 8 ? c.Colors : 0u);
    EXPECT_EQ(b.size(), 14 + headerSize + paletteBytes + c.Stride * 3);
    if (v4)
    {
        // The masks follow the first 40 bytes of the info header, at 14 + 40 = 54, in the order
        // red, green, blue, alpha.
        EXPECT_EQ(le32(b, 54), 0x00FF0000u);
        EXPECT_EQ(le32(b, 58), 0x0000FF00u);
        EXPECT_EQ(le32(b, 62), 0x000000FFu);
        EXPECT_EQ(le32(b, 66), 0xFF000000u);
    }
    if (c.Bits <= 8)
    {
        // Palette in order of appearance from the top-left, as blue, green, red, 0.
        EXPECT_EQ(le32(b, 54), 0x00102030u);
        // The source colour has alpha 0x80; the palette entry keeps only its colour bytes.
        EXPECT_EQ(le32(b, 58), 0x00405060u);
        if (c.Colors == 3)
        {
            EXPECT_EQ(le32(b, 62), 0x00708090u);
        }
    }
    // Padding bytes after each row are zero.
    const uint32_t used = (5 * c.Bits + 7) / 8;
    const size_t data = le32(b, CBmpWriter::DATA_OFFSET_FIELD);
    // The bytes used are the row's bits rounded up. At 1 bit that is 1 byte, so bytes 1 to 3 are
    // checked; at 32 bits it equals the stride of 20 and nothing is left to check.
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t i = used; i < c.Stride; ++i)
            EXPECT_EQ(b[data + row * c.Stride + i], 0) << row << " " << i;
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpWriterLayouts,
                         ::testing::Values(SLayoutCase{1, 4, 2}, SLayoutCase{4, 4, 3}, SLayoutCase{8, 8, 3},
                                           SLayoutCase{16, 12, 3}, SLayoutCase{24, 16, 3}, SLayoutCase{32, 20, 3}));

TEST(BmpWriter, PixelsOfEachDepth)
{
    SPixelImage picture(2, 2);
    // Red, green and blue all differ here, so swapped channels would show up in the checks below.
    picture.at(0, 0) = 0x80FF8008u; // top-left
    picture.at(1, 0) = 0xFF000000u;
    picture.at(0, 1) = 0xFFFFFFFFu; // bottom-left: first in a bottom-up file
    picture.at(1, 1) = 0xFF000000u;
    std::vector<uint8_t> b;

    ASSERT_TRUE(CBmpWriter::write(picture, bits(24), b));
    size_t d = le32(b, 10);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + d, b.begin() + d + 3), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF}));
    // A row of two pixels takes 6 bytes and is padded to 8, so the top row, stored second, starts
    // at d + 8.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + d + 8, b.begin() + d + 11), (std::vector<uint8_t>{0x08, 0x80, 0xFF}));

    ASSERT_TRUE(CBmpWriter::write(picture, bits(24, true), b));
    // A negative height marks rows stored from the top down.
    EXPECT_EQ(le32(b, CBmpWriter::HEIGHT_FIELD), static_cast<uint32_t>(-2));
    d = le32(b, 10);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + d, b.begin() + d + 3), (std::vector<uint8_t>{0x08, 0x80, 0xFF}));

    ASSERT_TRUE(CBmpWriter::write(picture, bits(16, true), b));
    d = le32(b, 10);
    // Each channel keeps its upper five bits: 0xFF becomes 0x1F, 0x80 becomes 0x10 and 0x08
    // becomes 0x01.
    EXPECT_EQ(le16(b, d), (0x1Fu << 10) | (0x10u << 5) | 0x01u); // 5-5-5, no alpha bit

    ASSERT_TRUE(CBmpWriter::write(picture, bits(32, true), b));
    d = le32(b, 10);
    EXPECT_EQ(le32(b, d), 0x80FF8008u);

    SBmpOptions plain = bits(32, true);
    // Without the masks the file falls back to the 40-byte header and no compression, and the top
    // byte of each pixel is written as 0 instead of the alpha.
    plain.AlphaMasks = false;
    ASSERT_TRUE(CBmpWriter::write(picture, plain, b));
    EXPECT_EQ(le32(b, CBmpWriter::HEADER_SIZE_FIELD), 40u);
    EXPECT_EQ(le32(b, CBmpWriter::COMPRESSION_FIELD), 0u);
    d = le32(b, 10);
    EXPECT_EQ(le32(b, d), 0x00FF8008u);
}

//! Expands a run-length stream into rows of indices from the bottom; fails the test on anything malformed.
std::vector<std::vector<uint8_t>> expandRle(const std::vector<uint8_t>& b, size_t at, uint32_t width, bool four,
                                            bool& sawEnd)
{
    std::vector<std::vector<uint8_t>> rows(1);
    sawEnd = false;
    while (at + 1 < b.size())
    {
        // The stream is read in byte pairs. A nonzero count repeats the value; a zero count turns
        // the value into an escape: 0 ends the row, 1 ends the image, and 3 or more announces that
        // many literal pixels.
        const uint8_t count = b[at], value = b[at + 1];
        at += 2;
        if (count)
        {
            // A 4-bit run alternates between the two halves of the byte, high half first: count 3
            // with value 0x12 gives 1, 2, 1.
            for (uint32_t i = 0; i < count; ++i)
                rows.back().push_back(four ? ((i & 1) ? (value & 15) : (value >> 4)) : value);
            continue;
        }
        if (value == 0)
        {
            // Each row must be complete when it ends, as a short one would shift nothing else and
            // could go unnoticed here.
            EXPECT_EQ(rows.back().size(), width);
            rows.emplace_back();
        }
        else if (value == 1)
        {
            sawEnd = true;
            // Nothing may follow the end marker.
            EXPECT_EQ(at, b.size());
            break;
        }
        else
        {
            EXPECT_GE(value, 3) << "deltas are not written";
            // Two 4-bit pixels share a byte, so 5 literals take 3 bytes.
            const size_t bytes = four ? (value + 1u) / 2u : value;
            for (uint32_t i = 0; i < value; ++i)
            {
                const uint8_t v = b[at + (four ? i / 2 : i)];
                rows.back().push_back(four ? ((i & 1) ? (v & 15) : (v >> 4)) : v);
            }
            // Literal data is padded to an even length, 3 bytes to 4. Without this step the
            // following pairs would be read one byte off.
            at += (bytes + 1) & ~size_t(1);
        }
    }
    // If the last row also has an end-of-row mark, that mark has opened an empty row, which is
    // dropped here.
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

TEST(BmpWriter, RunLengthStreamsExpandToTheIndices)
{
    // Runs, single pixels, literal stretches of odd and even length, and a 300-pixel run split at 255.
    SPixelImage picture(300, 3);
    for (uint32_t x = 0; x < 300; ++x)
    {
        // The top row is four pixels of 1, the five literals 3 4 2 3 4, then a run of 291. The
        // middle row has no equal neighbours, so its 300 pixels exceed what one literal count byte
        // can hold. All rows together use seven colours, which fits 4 bits.
        picture.at(x, 0) = 0xFF000000u | (x < 4 ? 1u : x < 9 ? (x % 3) + 2u : 7u);
        picture.at(x, 1) = 0xFF000000u | (x % 5);
        picture.at(x, 2) = 0xFF000000u | 9u;
    }
    for (uint8_t depth : {uint8_t(4), uint8_t(8)})
    {
        SBmpOptions options = bits(depth);
        options.Rle = true;
        std::vector<uint8_t> b;
        ASSERT_TRUE(CBmpWriter::write(picture, options, b));
        EXPECT_EQ(le32(b, CBmpWriter::COMPRESSION_FIELD), depth == 8 ? 1u : 2u);
        const size_t data = le32(b, 10);
        // The image size field at offset 34 must match the length of the compressed stream.
        EXPECT_EQ(le32(b, 34), b.size() - data);
        bool sawEnd = false;
        const auto rows = expandRle(b, data, 300, depth == 4, sawEnd);
        EXPECT_TRUE(sawEnd);
        ASSERT_EQ(rows.size(), 3u);
        // The palette index of each colour, in order of appearance from the top-left.
        std::vector<uint32_t> palette;
        // Pixels are compared as colours through the file's own palette, so the test does not
        // depend on which index a colour received.
        for (uint32_t i = 0; i < le32(b, CBmpWriter::COLORS_USED_FIELD); ++i)
            palette.push_back(le32(b, 54 + i * 4));
        for (uint32_t row = 0; row < 3; ++row)
        {
            // Checked before the loop indexes the row. Rows come from the bottom up, so row 0 is
            // compared with y = 2.
            ASSERT_EQ(rows[row].size(), 300u);
            for (uint32_t x = 0; x < 300; ++x)
                ASSERT_EQ(palette[rows[row][x]], picture.at(x, 2 - row) & 0xFFFFFFu) << depth << " " << row << " " << x;
        }
    }
}

TEST(BmpWriter, RefusesWhatItCannotWrite)
{
    std::vector<uint8_t> b;
    std::string error;
    // The error text is optional: the later calls leave it out.
    EXPECT_FALSE(CBmpWriter::write(SPixelImage(), bits(24), b, &error));
    EXPECT_FALSE(error.empty());
    for (uint8_t count : {uint8_t(0), uint8_t(2), uint8_t(12), uint8_t(48)})
        EXPECT_FALSE(CBmpWriter::write(SPixelImage(2, 2), bits(count), b)) << int(count);
    SBmpOptions rle = bits(24);
    rle.Rle = true;
    EXPECT_FALSE(CBmpWriter::write(SPixelImage(2, 2), rle, b));
    // Eight bits allow run lengths, so here it is the top-down order that is refused.
    SBmpOptions rleTop = bits(8, true);
    rleTop.Rle = true;
    EXPECT_FALSE(CBmpWriter::write(SPixelImage(2, 2), rleTop, b));
    // Three colours do not fit one bit; alpha alone does not make colours different.
    SPixelImage three(3, 1);
    three.at(0, 0) = 0xFF000000u;
    three.at(1, 0) = 0xFFFFFFFFu;
    three.at(2, 0) = 0xFF808080u;
    EXPECT_FALSE(CBmpWriter::write(three, bits(1), b));
    // This differs from the white pixel only in alpha, leaving two colours, which one bit can
    // index.
    three.at(2, 0) = 0x00FFFFFFu;
    EXPECT_TRUE(CBmpWriter::write(three, bits(1), b));
    EXPECT_EQ(le32(b, CBmpWriter::COLORS_USED_FIELD), 2u);
}

TEST(BmpWriter, WritesFiles)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    // The in-memory result serves as the reference, and the file must match it byte for byte.
    std::vector<uint8_t> expected;
    ASSERT_TRUE(CBmpWriter::write(sample(), bits(8), expected));
    ASSERT_TRUE(CBmpWriter::writeFile(sample(), bits(8), dir.file("a.bmp")));
    EXPECT_EQ(ziptest::readBytes(dir.file("a.bmp")), expected);
    // The directory "missing" was not created, so the write has to report failure.
    EXPECT_FALSE(CBmpWriter::writeFile(sample(), bits(8), dir.file("missing/a.bmp")));
}

} // namespace
