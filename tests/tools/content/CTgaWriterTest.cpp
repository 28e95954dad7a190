// The TGA writer's files read field by field: header, identification, colour map, raw and run-length pixel data
// (packets expanded by a reader written here), row order and footer; and the pictures and options it refuses.
#include "tools/content/CTgaWriter.h"

#include "tests/tools/content/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using content::CTgaWriter;
using content::SPixelImage;
using content::STgaOptions;

// Joins two bytes, low byte first, as the header's 16-bit fields are stored: 0x2C 0x01 gives 0x2C
// | 0x100 = 300. Both at and at + 1 must lie inside b.
uint32_t le16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

// Counts and Runs grow together, one entry per packet, so the same index in both describes the
// same packet.
struct SPackets
{
    std::vector<uint8_t> Pixels;  //!< expanded pixel bytes
    std::vector<uint32_t> Counts; //!< pixels of each packet
    std::vector<bool> Runs;       //!< whether each packet was a run packet
    size_t End = 0;               //!< offset after the last packet
};

// Decodes from offset at until the given number of pixels has been produced, so bytes after the
// picture are not taken for packets. pixelBytes must match the depth the file was written with, or
// every later header is read from the wrong place.
SPackets expand(const std::vector<uint8_t>& b, size_t at, size_t pixelBytes, size_t pixels)
{
    SPackets p;
    size_t done = 0;
    while (done < pixels && at < b.size())
    {
        const uint8_t header = b[at++];
        // The low seven bits hold the count less one: 0xFF is a run of 128 pixels, 0x2B a raw
        // packet of 44.
        const uint32_t count = (header & 0x7F) + 1u;
        p.Counts.push_back(count);
        p.Runs.push_back((header & 0x80) != 0);
        if (header & 0x80)
        {
            for (uint32_t i = 0; i < count; ++i)
                p.Pixels.insert(p.Pixels.end(), b.begin() + at, b.begin() + at + pixelBytes);
            // A run stores its pixel once, so the offset moves by one pixel however often the loop
            // above copied it.
            at += pixelBytes;
        }
        else
        {
            p.Pixels.insert(p.Pixels.end(), b.begin() + at, b.begin() + at + count * pixelBytes);
            at += count * pixelBytes;
        }
        done += count;
    }
    p.End = at;
    return p;
}

// The first channel value, 0x10 * x + y, differs for each of the twelve pixels, so a swapped row
// or column changes the bytes.
SPixelImage sample()
{
    SPixelImage picture(4, 3);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            picture.at(x, y) = SPixelImage::argb(0x10 * x + y, 0x20 + x, 0x40 + y, 0x60 + x * y);
    return picture;
}

TEST(TgaWriter, TrueColourHeaderAndBottomUpRows)
{
    const SPixelImage picture = sample();
    STgaOptions options;
    // Four characters of identification push the pixel data from offset 18 to 22.
    options.Id = "demo";
    std::vector<uint8_t> b;
    ASSERT_TRUE(CTgaWriter::write(picture, options, b));
    EXPECT_EQ(b[0], 4); // identification length
    EXPECT_EQ(b[1], 0); // no colour map
    EXPECT_EQ(b[2], 2); // true colour
    EXPECT_EQ(le16(b, 12), 4u);
    EXPECT_EQ(le16(b, 14), 3u);
    EXPECT_EQ(b[16], 32);
    EXPECT_EQ(b[17], 8); // eight alpha bits, rows from the bottom
    EXPECT_EQ(std::string(b.begin() + 18, b.begin() + 22), "demo");
    // First stored pixel: the bottom-left one, as blue, green, red, alpha.
    const uint32_t first = picture.at(0, 2);
    EXPECT_EQ(b[22], first & 0xFF);
    EXPECT_EQ(b[23], (first >> 8) & 0xFF);
    EXPECT_EQ(b[24], (first >> 16) & 0xFF);
    EXPECT_EQ(b[25], first >> 24);
    // 18 header + 4 identification + 48 pixel + 26 footer bytes = 96. The footer offset below is
    // counted back from this size, so a mismatch ends the test here.
    ASSERT_EQ(b.size(), 18u + 4 + 4 * 3 * 4 + 26);
    // Footer: no extension area, no developer directory, then the signature with its zero.
    const size_t footer = b.size() - 26;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(b[footer + i], 0);
    // The text has 17 characters; comparing 18 bytes takes in the literal's terminating zero.
    EXPECT_EQ(std::memcmp(&b[footer + 8], "TRUEVISION-XFILE.", 18), 0);
}

struct SDepthCase
{
    uint8_t Depth;
    uint8_t AlphaBits;
    std::vector<uint8_t> Pixel; //!< how 0x80FF8008 is stored
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SDepthCase; it names the depth where a parameter is printed.
void PrintTo(const SDepthCase& c, std::ostream* os)
{
    *os << int(c.Depth) << " bits";
}

class TgaWriterDepths : public ::testing::TestWithParam<SDepthCase>
{
};

TEST_P(TgaWriterDepths, PixelsAreStoredInTheDepthsLayout)
{
    const SDepthCase& c = GetParam();
    SPixelImage picture(1, 1, 0x80FF8008u);
    STgaOptions options;
    options.Depth = c.Depth;
    // Without a footer the file ends with its only pixel, so everything after the header can be
    // compared with c.Pixel.
    options.Footer = false;
    options.TopOrigin = true;
    std::vector<uint8_t> b;
    ASSERT_TRUE(CTgaWriter::write(picture, options, b));
    EXPECT_EQ(b[16], c.Depth);
    // 0x20 marks rows stored from the top and the low bits count the alpha bits, giving 0x21, 0x20
    // and 0x28 for the three cases.
    EXPECT_EQ(b[17], 0x20 | c.AlphaBits);
    ASSERT_EQ(b.size(), 18 + c.Pixel.size());
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 18, b.end()), c.Pixel);
}

// At 16 bits each colour keeps its top five bits: 0x8000 | 0x1F << 10 | 0x10 << 5 | 0x01 = 0xFE01,
// stored low byte first as 01 FE.
INSTANTIATE_TEST_SUITE_P(Depths, TgaWriterDepths,
                         ::testing::Values(
                             // Alpha bit (alpha 0x80), red 0x1F, green 0x10, blue 0x01.
                             SDepthCase{16, 1, {0x01, 0xFE}}, SDepthCase{24, 0, {0x08, 0x80, 0xFF}},
                             SDepthCase{32, 8, {0x08, 0x80, 0xFF, 0x80}}));

TEST(TgaWriter, RunLengthPacketsStopAt128PixelsAndAtRowEnds)
{
    // Row 0: 300 equal pixels; row 1: 300 alternating pixels.
    SPixelImage picture(300, 2);
    for (uint32_t x = 0; x < 300; ++x)
    {
        picture.at(x, 0) = 0xFF112233u;
        // No two neighbours are equal, so this row offers no run and has to come out as raw
        // packets.
        picture.at(x, 1) = (x & 1) ? 0xFF000000u : 0xFFFFFFFFu;
    }
    STgaOptions options;
    options.Depth = 24;
    options.Rle = true;
    options.TopOrigin = true;
    options.Footer = false;
    std::vector<uint8_t> b;
    ASSERT_TRUE(CTgaWriter::write(picture, options, b));
    EXPECT_EQ(b[2], 10);
    const SPackets p = expand(b, 18, 3, 600);
    // With the footer off, the last packet must end exactly at the end of the file.
    EXPECT_EQ(p.End, b.size());
    ASSERT_EQ(p.Pixels.size(), 600u * 3);
    const std::vector<uint32_t> counts = {128, 128, 44, 128, 128, 44};
    EXPECT_EQ(p.Counts, counts);
    EXPECT_EQ(p.Runs, (std::vector<bool>{true, true, true, false, false, false}));
    // The pixel array can be walked in file order only because TopOrigin puts row 0 first.
    for (uint32_t i = 0; i < 600; ++i)
    {
        const uint32_t color = picture.Pixels[i];
        ASSERT_EQ(p.Pixels[i * 3], color & 0xFF) << i;
        ASSERT_EQ(p.Pixels[i * 3 + 2], (color >> 16) & 0xFF) << i;
    }
}

TEST(TgaWriter, RunsMayCrossRowsWhenAsked)
{
    SPixelImage picture(10, 10, 0xFF445566u);
    STgaOptions options;
    options.Rle = true;
    options.Footer = false;
    std::vector<uint8_t> perRow, across;
    ASSERT_TRUE(CTgaWriter::write(picture, options, perRow));
    options.RleAcrossRows = true;
    ASSERT_TRUE(CTgaWriter::write(picture, options, across));
    // Ten rows of ten equal pixels give ten packets; once runs may cross rows, all 100 pixels fit
    // in one, being under the limit of 128.
    EXPECT_EQ(expand(perRow, 18, 4, 100).Counts, std::vector<uint32_t>(10, 10));
    EXPECT_EQ(expand(across, 18, 4, 100).Counts, std::vector<uint32_t>{100});
}

TEST(TgaWriter, ColourMapHoldsTheDistinctColoursInOrderOfAppearance)
{
    SPixelImage picture(3, 2);
    picture.at(0, 0) = 0xFF0000FFu;
    picture.at(1, 0) = 0xFF00FF00u;
    picture.at(2, 0) = 0xFF0000FFu;
    picture.at(0, 1) = 0x80FF0000u;
    picture.at(1, 1) = 0xFF00FF00u;
    picture.at(2, 1) = 0x80FF0000u;
    STgaOptions options;
    options.Kind = content::ETK_COLOR_MAPPED;
    options.Depth = 32;
    // A first index other than zero shows that stored indices count from it: the three colours
    // become 7, 8 and 9.
    options.ColorMapFirst = 7;
    options.TopOrigin = true;
    options.Footer = false;
    std::vector<uint8_t> b;
    ASSERT_TRUE(CTgaWriter::write(picture, options, b));
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(le16(b, 3), 7u);
    // The length counts the stored entries only, not the seven indices before them.
    EXPECT_EQ(le16(b, 5), 3u);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[16], 8);
    // Entries are blue, green, red, alpha; three of four bytes fill offsets 18 to 29, and the
    // indices follow.
    const std::vector<uint8_t> map = {0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0x80};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 18, b.begin() + 30), map);
    const std::vector<uint8_t> indices = {7, 8, 7, 9, 8, 9};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 30, b.end()), indices);
}

TEST(TgaWriter, GreyStoresTheGreenChannel)
{
    SPixelImage picture(2, 1);
    // The three colour channels differ, so 0xAA in the file can only be the green one.
    picture.at(0, 0) = 0xFF10AA20u;
    picture.at(1, 0) = 0x00000000u;
    STgaOptions options;
    options.Kind = content::ETK_GREY;
    options.TopOrigin = true;
    options.Footer = false;
    std::vector<uint8_t> b;
    ASSERT_TRUE(CTgaWriter::write(picture, options, b));
    EXPECT_EQ(b[2], 3);
    EXPECT_EQ(b[16], 8);
    EXPECT_EQ(b[17], 0x20);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 18, b.end()), (std::vector<uint8_t>{0xAA, 0x00}));
}

TEST(TgaWriter, RefusesWhatItCannotWrite)
{
    std::vector<uint8_t> b;
    std::string error;
    EXPECT_FALSE(CTgaWriter::write(SPixelImage(), STgaOptions(), b, &error));
    EXPECT_FALSE(error.empty());
    SPixelImage broken(4, 4);
    // Leaves 15 pixels for a 4 by 4 picture.
    broken.Pixels.pop_back();
    EXPECT_FALSE(CTgaWriter::write(broken, STgaOptions(), b));
    // Width is a 16-bit header field, so 65535 is the largest that fits.
    EXPECT_FALSE(CTgaWriter::write(SPixelImage(70000, 1), STgaOptions(), b));
    STgaOptions depth;
    depth.Depth = 8;
    EXPECT_FALSE(CTgaWriter::write(SPixelImage(2, 2), depth, b));
    STgaOptions id;
    // The identification length is a single header byte, which ends at 255.
    id.Id.assign(256, 'x');
    EXPECT_FALSE(CTgaWriter::write(SPixelImage(2, 2), id, b));

    // 257 colours do not fit an 8-bit map, nor do 250 colours starting at index 10.
    SPixelImage many(257, 1);
    for (uint32_t x = 0; x < 257; ++x)
        many.at(x, 0) = 0xFF000000u | x;
    STgaOptions mapped;
    mapped.Kind = content::ETK_COLOR_MAPPED;
    mapped.Depth = 24;
    EXPECT_FALSE(CTgaWriter::write(many, mapped, b, &error));
    // Width and pixel array shrink together, since a mismatch would be refused for that reason and
    // hide the colour count being tested.
    many.Width = 250;
    many.Pixels.resize(250);
    EXPECT_TRUE(CTgaWriter::write(many, mapped, b));
    // The last of 250 colours would now get index 259, beyond the 255 an 8-bit index can hold.
    mapped.ColorMapFirst = 10;
    EXPECT_FALSE(CTgaWriter::write(many, mapped, b));
}

TEST(TgaWriter, WritesFiles)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    const SPixelImage picture = sample();
    std::vector<uint8_t> expected;
    ASSERT_TRUE(CTgaWriter::write(picture, STgaOptions(), expected));
    ASSERT_TRUE(CTgaWriter::writeFile(picture, STgaOptions(), dir.file("a.tga")));
    EXPECT_EQ(ziptest::readBytes(dir.file("a.tga")), expected);
    std::string error;
    // The test never creates the directory "missing", so the file cannot be opened.
    EXPECT_FALSE(CTgaWriter::writeFile(picture, STgaOptions(), dir.file("missing/a.tga"), &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
