// The BMP loader: every bit depth the content writer produces in both row orders, run-length images, hand-made
// files for channel masks, old headers and run-length escapes, and every damaged or lying header giving no image and
// a log line.
#include "engine/video/CImageLoaderBMP.h"
#include "engine/video/ImageLoaders.h"
#include "tools/content/CBmpWriter.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using content::CBmpWriter;
using content::SBmpOptions;
using content::SPixelImage;
using imagetest::colorOf;
using imagetest::through5;
using video::ECOLOR_FORMAT;
using video::SColor;

// Tests a BMP loader from three sides. Generated pictures go through the content writer and back
// through the loader, and the pixels are compared with what the chosen depth can hold. Files
// assembled in makeBmp cover layouts where exact bytes matter: channel masks, the 12-byte header
// and run-length escapes. The damages table holds functions that build broken files when a test
// asks for them, and those must give a null image and a single error line. Loaded images are
// reference counted, so the tests drop the ones they receive.
std::vector<u8> writeBmp(const SPixelImage& picture, const SBmpOptions& options)
{
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(CBmpWriter::write(picture, options, bytes, &error)) << error;
    return bytes;
}

// Stores the low byte first, as BMP fields need: 0x1234 becomes 0x34, 0x12. The vector must
// already reach past at + 1, since nothing grows here.
void put16(std::vector<u8>& b, size_t at, u32 v)
{
    b[at] = static_cast<u8>(v);
    b[at + 1] = static_cast<u8>(v >> 8);
}

// Writes the low half first, so the four bytes are little-endian as well. Bytes at to at + 3 must
// exist.
void put32(std::vector<u8>& b, size_t at, u32 v)
{
    put16(b, at, v & 0xFFFFu);
    put16(b, at + 2, v >> 16);
}

// Grows the vector before writing, because put32 only overwrites existing bytes.
void append32(std::vector<u8>& b, u32 v)
{
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}

//! A bitmap put together field by field: file header, an information header of headerSize bytes (masks inside it
//! from byte 40 when it is long enough, else after it), the palette (0x00RRGGBB entries) and the pixel data.
std::vector<u8> makeBmp(u32 headerSize, s32 width, s32 height, u32 bits, u32 compression, const std::vector<u32>& masks,
                        const std::vector<u32>& palette, const std::vector<u8>& data, u32 colorsUsed = 0)
{
    // The file header is 14 bytes. The file size at byte 2 and the data offset at byte 10 stay 0
    // until the lengths are known at the end.
    std::vector<u8> b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    append32(b, headerSize);
    // The 12-byte header has 16-bit sides and no compression, mask or colour count fields, so
    // those arguments have no effect in this branch.
    if (headerSize == 12)
    {
        b.resize(b.size() + 8);
        put16(b, 18, static_cast<u32>(width));
        put16(b, 20, static_cast<u32>(height));
        put16(b, 22, 1);
        put16(b, 24, bits);
    }
    else
    {
        // The size field is already in place at byte 14; this extends the header to its full
        // length with zeros, so fields not set below read as 0.
        b.resize(14 + headerSize, 0);
        put32(b, 18, static_cast<u32>(width));
        // The cast keeps the bits of a negative height, which is how a BMP marks rows stored from
        // the top down.
        put32(b, 22, static_cast<u32>(height));
        put16(b, 26, 1);
        put16(b, 28, bits);
        put32(b, 30, compression);
        put32(b, 34, static_cast<u32>(data.size()));
        put32(b, 46, colorsUsed);
        for (size_t i = 0; i < masks.size(); ++i)
        {
            // A mask goes inside the header only if it fits whole. With 52 bytes three masks fit
            // (40 + 3 * 4 = 52) and a fourth would need 56; with 40 bytes they all follow the
            // header, starting at byte 54.
            if (headerSize >= 40 + (i + 1) * 4)
                put32(b, 14 + 40 + i * 4, masks[i]);
            else
                append32(b, masks[i]);
        }
    }
    // Entries are stored blue, green, red. The longer headers use a fourth, zero byte per entry;
    // the 12-byte header has three-byte entries.
    for (u32 c : palette)
    {
        b.push_back(static_cast<u8>(c));
        b.push_back(static_cast<u8>(c >> 8));
        b.push_back(static_cast<u8>(c >> 16));
        if (headerSize != 12)
            b.push_back(0);
    }
    // At this point the vector ends where the pixels begin, so its size is the data offset. Taking
    // it after the insert below would point past the pixels.
    put32(b, 10, static_cast<u32>(b.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The total size can be filled in only once the pixel data is in place.
    put32(b, 2, static_cast<u32>(b.size()));
    return b;
}

// One row of the decoding test: how to write the picture and what to expect of it.
struct SBmpCase
{
    // Used directly as the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    std::string Name;
    SBmpOptions Options;
    // Passed to makePicture as its colour count; for palette depths it has to fit the index, such
    // as 12 for 4 bits, which can address 16.
    u32 Colors;
};

// Builds 17 rows: seven depth variants in two row orders, two run-length ones and one with a large
// palette.
std::vector<SBmpCase> bmpDecodeCases()
{
    std::vector<SBmpCase> cases;
    struct SDepth
    {
        const char* Name;
        u8 Bits;
        bool AlphaMasks;
        u32 Colors;
    };
    // The 32-bit depth appears twice because its alpha is kept with masks and replaced by 255
    // without them.
    const SDepth depths[] = {{"bits1", 1, true, 2},          {"bits4", 4, true, 12},   {"bits8", 8, true, 16},
                             {"bits16", 16, true, 16},       {"bits24", 24, true, 16}, {"bits32_masks", 32, true, 16},
                             {"bits32_plain", 32, false, 16}};
    for (const SDepth& d : depths)
        for (int top = 0; top < 2; ++top)
        {
            SBmpCase c;
            c.Name = std::string(d.Name) + (top ? "_top_down" : "_bottom_up");
            c.Options.BitCount = d.Bits;
            c.Options.AlphaMasks = d.AlphaMasks;
            c.Options.TopDown = top != 0;
            c.Colors = d.Colors;
            cases.push_back(c);
        }
    // Run-length rows are not doubled for row order: the format does not allow them top-down, and
    // the refusal table below checks that.
    for (u8 bits : {u8(4), u8(8)})
    {
        SBmpCase c;
        c.Name = bits == 4 ? "rle4" : "rle8";
        c.Options.BitCount = bits;
        c.Options.Rle = true;
        c.Colors = 12;
        cases.push_back(c);
    }
    // 200 colours need indices above 15, so an index cut to four bits would show here but not in
    // the 16-colour row.
    SBmpCase many;
    many.Name = "bits8_200_colours";
    many.Options.BitCount = 8;
    many.Colors = 200;
    cases.push_back(many);
    return cases;
}

// Gives the colour a pixel should have after a round trip, which depends on what the file format
// can store.
SColor expectedColor(const SBmpOptions& o, u32 argb)
{
    const SColor c = colorOf(argb);
    // Sixteen-bit files keep five bits per channel, so the expected value takes the same loss;
    // comparing with the original colour would fail.
    if (o.BitCount == 16)
        return SColor(255, through5(c.getRed()), through5(c.getGreen()), through5(c.getBlue()));
    // Only 32-bit files with an alpha mask bring the picture's alpha back; the remaining depths
    // come out opaque.
    if (o.BitCount == 32 && o.AlphaMasks)
        return c;
    return SColor(255, c.getRed(), c.getGreen(), c.getBlue());
}

// Palette images are expected as 24-bit colour, not as indices, and 32-bit files keep a
// four-channel format even when they carry no alpha.
ECOLOR_FORMAT expectedFormat(const SBmpOptions& o)
{
    if (o.BitCount == 16)
        return video::ECF_A1R5G5B5;
    return o.BitCount == 32 ? video::ECF_A8R8G8B8 : video::ECF_R8G8B8;
}

// GoogleTest finds this overload through the argument's type and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SBmpCase& row, std::ostream* os)
{
    *os << row.Name;
}

class BmpLoaderDecodes : public ::testing::TestWithParam<SBmpCase>
{
};

// Writes, loads and compares a whole picture. At 24 bits a row is 13 * 3 = 39 bytes stored as 40,
// so a reader that forgets the padding drifts by one byte per row.
TEST_P(BmpLoaderDecodes, PixelsMatchThePicture)
{
    const SBmpCase& c = GetParam();
    // 13 wide: rows of every depth need padding to four bytes.
    const SPixelImage picture = imagetest::makePicture(13, 20, c.Colors);
    video::CImageLoaderBMP loader;
    video::IImage* image = imagetest::load(loader, writeBmp(picture, c.Options), "picture.bmp");
    // This must stop the test, since the lines below dereference the image.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), expectedFormat(c.Options));
    ASSERT_EQ(image->getDimension(), core::dimension2d<s32>(13, 20));
    // Row 0 is the top in both the picture and the image, so the same loop serves bottom-up and
    // top-down files.
    for (u32 y = 0; y < picture.Height; ++y)
        for (u32 x = 0; x < picture.Width; ++x)
            ASSERT_EQ(image->getPixel(static_cast<s32>(x), static_cast<s32>(y)),
                      expectedColor(c.Options, picture.at(x, y)))
                << x << "," << y;
    image->drop();
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpLoaderDecodes, ::testing::ValuesIn(bmpDecodeCases()),
                         [](const ::testing::TestParamInfo<SBmpCase>& info) { return info.param.Name; });

// ---- Hand-made files ----

struct SMaskCase
{
    const char* Name;
    // Decides where makeBmp puts the masks: after a 40-byte header, inside one of 52 or 56 bytes.
    u32 HeaderSize;
    u32 Bits;
    u32 Compression;
    // In the order red, green, blue and, where given, alpha. Empty for the row with no
    // compression.
    std::vector<u32> Masks;
    u32 Pixel; //!< the one pixel's value
    ECOLOR_FORMAT Format;
    SColor Expected;
};

void PrintTo(const SMaskCase& row, std::ostream* os)
{
    *os << row.Name;
}

class BmpLoaderMasks : public ::testing::TestWithParam<SMaskCase>
{
};

// Loads a single pixel, so a wrong shift or width in any channel shows directly in the result.
TEST_P(BmpLoaderMasks, ChannelsComeFromTheMasks)
{
    const SMaskCase& c = GetParam();
    // Four bytes hold either one 32-bit pixel or one 16-bit pixel with its two bytes of row
    // padding.
    std::vector<u8> data(4, 0);
    put32(data, 0, c.Pixel);
    if (c.Bits == 16)
        data[2] = data[3] = 0; // row padding
    const std::vector<u8> bytes = makeBmp(c.HeaderSize, 1, 1, c.Bits, c.Compression, c.Masks, {}, data);
    video::CImageLoaderBMP loader;
    video::IImage* image = imagetest::load(loader, bytes, "masks.bmp");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), c.Format);
    EXPECT_EQ(image->getPixel(0, 0), c.Expected);
    image->drop();
}

// Narrow channels are expected to widen to the full range: six-bit green 0x20 reads as 0x82, which
// is (0x20 << 2) | (0x20 >> 4), and four-bit 0x3 reads as 0x33. Wide ones drop low bits: ten-bit
// 0x200 becomes 0x80 and 0x004 becomes 0x01. The format expected also varies, since masks matching
// a native 16-bit layout keep that layout while others give 32-bit colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpLoaderMasks,
    ::testing::Values(
        // 5-6-5 masks after a plain header: red 0x1F, green 0x20, blue 0x01.
        SMaskCase{
            "rgb565", 40, 16, 3, {0xF800, 0x07E0, 0x001F}, 0xFC01, video::ECF_R5G6B5, SColor(255, 255, 0x82, 0x08)},
        // 4-4-4-4 with alpha: alpha 0x8, red 0xF, green 0x0, blue 0x3.
        SMaskCase{"argb4444",
                  40,
                  16,
                  6,
                  {0x0F00, 0x00F0, 0x000F, 0xF000},
                  0x8F03,
                  video::ECF_A8R8G8B8,
                  SColor(0x88, 0xFF, 0x00, 0x33)},
        // 5-5-5 without alpha from masks is the plain 16-bit layout.
        SMaskCase{
            "rgb555 masks", 40, 16, 3, {0x7C00, 0x03E0, 0x001F}, 0x7C00, video::ECF_A1R5G5B5, SColor(255, 255, 0, 0)},
        // Red in the low byte, alpha on top.
        SMaskCase{"abgr8888",
                  40,
                  32,
                  6,
                  {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
                  0x40302010u,
                  video::ECF_A8R8G8B8,
                  SColor(0x40, 0x10, 0x20, 0x30)},
        // A version 3 header carries the alpha mask itself.
        SMaskCase{"v3 header alpha",
                  56,
                  32,
                  3,
                  {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                  0x7F112233u,
                  video::ECF_A8R8G8B8,
                  SColor(0x7F, 0x11, 0x22, 0x33)},
        // A version 2 header has colour masks only: opaque.
        SMaskCase{"v2 header",
                  52,
                  32,
                  3,
                  {0x00FF0000, 0x0000FF00, 0x000000FF},
                  0x7F112233u,
                  video::ECF_A8R8G8B8,
                  SColor(0xFF, 0x11, 0x22, 0x33)},
        // Ten-bit channels keep their top eight bits.
        SMaskCase{"rgb101010",
                  40,
                  32,
                  3,
                  {0x3FF00000, 0x000FFC00, 0x000003FF},
                  (0x3FFu << 20) | (0x200u << 10) | 0x004u,
                  video::ECF_A8R8G8B8,
                  SColor(255, 0xFF, 0x80, 0x01)},
        // A plain 32-bit image ignores its fourth byte.
        SMaskCase{"x8r8g8b8", 40, 32, 0, {}, 0x00ABCDEFu, video::ECF_A8R8G8B8, SColor(255, 0xAB, 0xCD, 0xEF)},
        // A zero mask gives a channel of 0.
        SMaskCase{"no blue",
                  40,
                  32,
                  3,
                  {0x00FF0000, 0x0000FF00, 0},
                  0x00ABCDEFu,
                  video::ECF_A8R8G8B8,
                  SColor(255, 0xAB, 0xCD, 0)}),
    [](const ::testing::TestParamInfo<SMaskCase>& info)
    {
        // GoogleTest accepts only letters, digits and underscores in these names, so "rgb555
        // masks" becomes "rgb555_masks". Two names that differ only in punctuation would collide.
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(BmpLoader, OldCoreHeaderWithThreeBytePalette)
{
    // 3 by 2, 8 bits, bottom-up: rows padded to 4 bytes.
    const std::vector<u8> data = {2, 1, 0, 0, /* top row */ 0, 0, 1, 0};
    // The header has no colour count, and three entries of three bytes put the pixels at byte 14 +
    // 12 + 9 = 35.
    const std::vector<u8> bytes = makeBmp(12, 3, 2, 8, 0, {}, {0x112233, 0x445566, 0x778899}, data);
    video::CImageLoaderBMP loader;
    video::IImage* image = imagetest::load(loader, bytes, "core.bmp");
    ASSERT_NE(image, nullptr);
    // The second row of the data is the top of the image: its indices 0, 0, 1 give the first
    // palette colour at column 0 and the second at column 2.
    EXPECT_EQ(image->getPixel(0, 0), SColor(255, 0x11, 0x22, 0x33));
    EXPECT_EQ(image->getPixel(2, 0), SColor(255, 0x44, 0x55, 0x66));
    // The first data row, 2, 1, 0, lands on image row 1.
    EXPECT_EQ(image->getPixel(0, 1), SColor(255, 0x77, 0x88, 0x99));
    EXPECT_EQ(image->getPixel(1, 1), SColor(255, 0x44, 0x55, 0x66));
    image->drop();
}

// Covers the run-length escapes in one stream: a zero count followed by 0 ends the row, by 1 ends
// the image, by 2 moves, and by 3 or more starts that many literal indices.
TEST(BmpLoader, Rle8EscapesSkipAndPad)
{
    // 6 by 3. Bottom row: run of 2 x index 1, absolute run 2 3 1 (padded), one index 2. Middle row: delta 4 right
    // and 1 up lands on the top row, column 4; the skipped pixels keep index 0. Then a run of 2 x index 3, end.
    const std::vector<u8> data = {2, 1, 0, 3, 2, 3, 1, 0, 1, 2, 0, 0, /* row 1 */ 0, 2, 4, 1, 2, 3, 0, 1};
    const std::vector<u8> bytes = makeBmp(40, 6, 3, 8, 1, {}, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, data);
    video::CImageLoaderBMP loader;
    video::IImage* image = imagetest::load(loader, bytes, "rle8.bmp");
    ASSERT_NE(image, nullptr);
    // Listed from the top, while the stream starts at the bottom, so the first row of the stream
    // is the last one here. Zeros mark pixels the move skipped.
    const u32 expected[3][6] = {{0, 0, 0, 0, 3, 3}, {0, 0, 0, 0, 0, 0}, {1, 1, 2, 3, 1, 2}};
    const SColor colors[] = {SColor(255, 0, 0, 0), SColor(255, 255, 0, 0), SColor(255, 0, 255, 0),
                             SColor(255, 0, 0, 255)};
    for (s32 y = 0; y < 3; ++y)
        for (s32 x = 0; x < 6; ++x)
            EXPECT_EQ(image->getPixel(x, y), colors[expected[y][x]]) << x << "," << y;
    image->drop();
}

// The high half of a byte comes first. In the literal run 0x30, 0x20 the third index is the high
// half of the second byte, and its low half is unused.
TEST(BmpLoader, Rle4RunsAlternateTheirTwoIndices)
{
    // 7 by 1: a run of 3 of (1, 2) gives 1 2 1; an absolute run of 3 indices 3 0 2 (two bytes, padded); one 1.
    const std::vector<u8> data = {3, 0x12, 0, 3, 0x30, 0x20, 1, 0x10, 0, 1};
    const std::vector<u8> bytes = makeBmp(40, 7, 1, 4, 2, {}, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, data);
    video::CImageLoaderBMP loader;
    video::IImage* image = imagetest::load(loader, bytes, "rle4.bmp");
    ASSERT_NE(image, nullptr);
    const u32 expected[7] = {1, 2, 1, 3, 0, 2, 1};
    const SColor colors[] = {SColor(255, 0, 0, 0), SColor(255, 255, 0, 0), SColor(255, 0, 255, 0),
                             SColor(255, 0, 0, 255)};
    for (s32 x = 0; x < 7; ++x)
        EXPECT_EQ(image->getPixel(x, 0), colors[expected[x]]) << x;
    image->drop();
}

TEST(BmpLoader, RleWithoutEndMarkIsCompleteAfterTheLastRow)
{
    // Both rows are closed by an end-of-row pair, 0, 0, but the end-of-image pair 0, 1 is absent.
    // With all rows finished the loader has to accept this, whereas data that stops inside the
    // image is refused further down.
    const std::vector<u8> data = {2, 1, 0, 0, 2, 0, 0, 0};
    const std::vector<u8> bytes = makeBmp(40, 2, 2, 8, 1, {}, {0x000000, 0xFFFFFF}, data);
    video::CImageLoaderBMP loader;
    video::IImage* image = imagetest::load(loader, bytes, "open.bmp");
    ASSERT_NE(image, nullptr);
    // The first run is the bottom row, index 1 and white; the second is the top row, index 0 and
    // black.
    EXPECT_EQ(image->getPixel(0, 1), SColor(0xFFFFFFFFu));
    EXPECT_EQ(image->getPixel(0, 0), SColor(255, 0, 0, 0));
    image->drop();
}

// Common image tools let the last run of a row run on through the row's padding (up to its 4-byte boundary).
// Such runs are taken, the pixels past the width dropped; a run one pixel further, or on a row past the image, is
// still refused.
TEST(BmpLoader, RleRunsThatCoverTheRowPaddingAreTaken)
{
    // A row pairs a stream with the verdict expected, so the accepted limit and the first refused
    // length stand side by side.
    struct SCase
    {
        const char* Name;
        s32 Width;
        u32 Bits;
        std::vector<u8> Data; // two rows, bottom first
        bool Accepted;
    };
    // Width 6 at 8 bits: rows of 8 pixels with padding. Width 7 at 4 bits: rows of 8 pixels.
    const SCase cases[] = {
        {"8-bit run through the padding", 6, 8, {8, 1, 0, 0, 6, 2, 0, 1}, true},
        {"8-bit runs adding up to the padding", 6, 8, {4, 1, 4, 1, 0, 0, 6, 2, 0, 1}, true},
        {"8-bit absolute run through the padding", 6, 8, {0, 8, 1, 1, 1, 1, 1, 1, 3, 3, 0, 0, 6, 2, 0, 1}, true},
        {"8-bit run one pixel past the padding", 6, 8, {9, 1, 0, 0, 6, 2, 0, 1}, false},
        {"8-bit runs adding up past the padding", 6, 8, {8, 1, 1, 1, 0, 0, 6, 2, 0, 1}, false},
        {"8-bit absolute run past the padding", 6, 8, {0, 9, 1, 1, 1, 1, 1, 1, 3, 3, 3, 0, 0, 0, 6, 2, 0, 1}, false},
        {"8-bit padded run on a row past the image", 6, 8, {6, 1, 0, 0, 6, 2, 0, 0, 8, 1, 0, 1}, false},
        {"4-bit run through the padding", 7, 4, {8, 0x11, 0, 0, 7, 0x22, 0, 1}, true},
        {"4-bit run one pixel past the padding", 7, 4, {9, 0x11, 0, 0, 7, 0x22, 0, 1}, false},
    };
    const SColor colors[] = {SColor(255, 0, 0, 0), SColor(255, 255, 0, 0), SColor(255, 0, 255, 0),
                             SColor(255, 0, 0, 255)};
    for (const SCase& c : cases)
    {
        // Adds the row's name to failures inside this iteration, since all cases share one test.
        SCOPED_TRACE(c.Name);
        // The compression value has to match the depth, 1 for 8 bits and 2 for 4 bits, or the
        // loader would refuse the file for that reason instead.
        const std::vector<u8> bytes =
            makeBmp(40, c.Width, 2, c.Bits, c.Bits == 8 ? 1 : 2, {}, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, c.Data);
        video::CImageLoaderBMP loader;
        // Must exist before the load, so that it receives what the loader logs; a new one per case
        // starts with no entries.
        test::CScopedCaptureLogger log;
        video::IImage* image = imagetest::load(loader, bytes, "padded.bmp");
        // A refused file must give null and name the cause, so that a refusal for another reason
        // does not pass.
        if (!c.Accepted)
        {
            EXPECT_EQ(image, nullptr);
            ASSERT_EQ(log->entries.size(), 1u);
            EXPECT_NE(log->entries[0].text.find("past the end of a row"), std::string::npos) << log->entries[0].text;
            // Reached with an image only when the expectation above has failed; dropping it keeps
            // that failure from leaking as well.
            if (image)
                image->drop();
            continue;
        }
        ASSERT_NE(image, nullptr);
        // A run into the padding is accepted silently, without a warning.
        EXPECT_TRUE(log->entries.empty());
        // The image keeps the declared width, 6 or 7, and does not grow to the padded 8.
        EXPECT_EQ(image->getDimension(), core::dimension2d<s32>(c.Width, 2));
        // Image row 1 is the bottom row: index 1 all along; row 0 index 2 all along.
        for (s32 x = 0; x < c.Width; ++x)
        {
            EXPECT_EQ(image->getPixel(x, 1), colors[1]) << x;
            EXPECT_EQ(image->getPixel(x, 0), colors[2]) << x;
        }
        image->drop();
    }
}

// The extension test looks at the name alone and ignores case; the format test looks at the first
// bytes alone, which is why all the files can be called "x".
TEST(BmpLoader, ExtensionAndContentsAreRecognised)
{
    video::CImageLoaderBMP loader;
    EXPECT_TRUE(loader.isALoadableFileExtension("a.bmp"));
    EXPECT_TRUE(loader.isALoadableFileExtension("dir/A.BMP"));
    EXPECT_FALSE(loader.isALoadableFileExtension("a.bmp2"));
    EXPECT_FALSE(loader.isALoadableFileExtension("bmp"));
    const std::vector<u8> yes = {'B', 'M', 1};
    const std::vector<u8> no = {'M', 'B', 1};
    // Shorter than the two-byte mark, so the check has to cope with a read that returns too
    // little.
    const std::vector<u8> shortFile = {'B'};
    io::IReadFile* files[] = {imagetest::memoryFile(yes, "x"), imagetest::memoryFile(no, "x"),
                              imagetest::memoryFile(shortFile, "x")};
    EXPECT_TRUE(loader.isALoadableFileFormat(files[0]));
    EXPECT_FALSE(loader.isALoadableFileFormat(files[1]));
    EXPECT_FALSE(loader.isALoadableFileFormat(files[2]));
    for (io::IReadFile* f : files)
        f->drop();
    // A null file gives a null image instead of a crash.
    EXPECT_EQ(loader.loadImage(nullptr), nullptr);
}

// ---- Damaged and lying files ----

struct SDamage
{
    // May contain spaces and hyphens; the name function at the end of the table's instantiation
    // replaces them.
    const char* Name;
    // Builds the file when the test runs, not when the table is created, so a failure while
    // writing it is reported in the test it belongs to.
    std::function<std::vector<u8>()> Make;
    // A part of the expected log text. It ties the refusal to the right check, as a damaged file
    // could also fail at another one.
    const char* Message;
};

// The height of 10 matters: the top-down row in the table patches in -10, so that only the sign
// changes.
SPixelImage damagePicture()
{
    return imagetest::makePicture(13, 10, 12);
}

// A palette file, used where the colour count, the palette or an index is damaged.
std::vector<u8> bmp8()
{
    return writeBmp(damagePicture(), SBmpOptions{8, false, false, true});
}
// Has no palette, so header and size damage can be tested without palette checks interfering.
std::vector<u8> bmp24()
{
    return writeBmp(damagePicture(), SBmpOptions{24, false, false, true});
}
// Written with channel masks, which the row about gaps overwrites at byte 54, right after the
// 40-byte header.
std::vector<u8> bmp32()
{
    return writeBmp(damagePicture(), SBmpOptions{32, false, false, true});
}
std::vector<u8> rle8()
{
    return writeBmp(damagePicture(), SBmpOptions{8, true, false, true});
}

// Combines a file maker with a change to its bytes. The result holds copies of both and makes a
// new file on every call, so one change never carries over into another row.
std::function<std::vector<u8>()> patched(std::vector<u8> (*make)(), std::function<void(std::vector<u8>&)> patch)
{
    return [make, patch]()
    {
        std::vector<u8> b = make();
        patch(b);
        return b;
    };
}

// Wraps a bare run-length stream in a valid 8-bit file, 4 by 2 unless told otherwise. Four pixels
// need no padding, so a run of 5 already goes past the row. The palette has two colours, so
// streams must keep to indices 0 and 1 to reach the check they aim at.
std::function<std::vector<u8>()> rleStream(std::vector<u8> data, s32 width = 4, s32 height = 2)
{
    return [data, width, height]() { return makeBmp(40, width, height, 8, 1, {}, {0, 0xFFFFFF}, data); };
}

// Lists the broken files in roughly the order a loader meets the parts: header, sizes, depth,
// compression, data offset, palette, then pixels.
std::vector<SDamage> damages()
{
    // Taken from the writer, so the patches keep hitting the right fields if its layout changes.
    const size_t W = CBmpWriter::WIDTH_FIELD, H = CBmpWriter::HEIGHT_FIELD, B = CBmpWriter::BIT_COUNT_FIELD;
    const size_t C = CBmpWriter::COMPRESSION_FIELD, U = CBmpWriter::COLORS_USED_FIELD;
    const size_t D = CBmpWriter::DATA_OFFSET_FIELD, S = CBmpWriter::HEADER_SIZE_FIELD;
    // Many rows sit just outside a limit. A count of 300 exceeds the 256 colours of 8 bits, and a
    // move of 3 rows leaves an image 2 high. The height 0x80000000 has no positive counterpart in
    // 32 bits, so it cannot simply be negated. Lowering the colour count to 2 or 3 leaves the
    // pixels alone, so their indices then point outside the palette.
    return {
        {"empty", []() { return std::vector<u8>(); }, "not a bitmap file"},
        {"wrong magic", patched(bmp24, [](std::vector<u8>& b) { b[0] = 'X'; }), "not a bitmap file"},
        {"cut in the file header", patched(bmp24, [](std::vector<u8>& b) { b.resize(10); }), "not a bitmap file"},
        {"cut in the information header", patched(bmp24, [](std::vector<u8>& b) { b.resize(30); }), "header runs past"},
        {"header size 20", patched(bmp24, [S](std::vector<u8>& b) { put32(b, S, 20); }), "unsupported header size"},
        {"header size 200", patched(bmp24, [S](std::vector<u8>& b) { put32(b, S, 200); }), "unsupported header size"},
        {"header size 0", patched(bmp24, [S](std::vector<u8>& b) { put32(b, S, 0); }), "unsupported header size"},
        {"header longer than the file",
         patched(bmp24,
                 [S](std::vector<u8>& b)
                 {
                     // The size 124 has to be one the loader knows, or the file would fail as
                     // unsupported. The header then ends at 14 + 124 = 138, beyond the 100 bytes
                     // left.
                     put32(b, S, 124);
                     b.resize(100);
                 }),
         "header runs past"},
        {"width 0", patched(bmp24, [W](std::vector<u8>& b) { put32(b, W, 0); }), "out of range"},
        {"negative width", patched(bmp24, [W](std::vector<u8>& b) { put32(b, W, static_cast<u32>(-13)); }),
         "out of range"},
        {"height 0", patched(bmp24, [H](std::vector<u8>& b) { put32(b, H, 0); }), "out of range"},
        {"height of the smallest integer", patched(bmp24, [H](std::vector<u8>& b) { put32(b, H, 0x80000000u); }),
         "out of range"},
        {"width 100000", patched(bmp24, [W](std::vector<u8>& b) { put32(b, W, 100000); }), "out of range"},
        {"sides whose product overflows",
         patched(bmp24,
                 [W, H](std::vector<u8>& b)
                 {
                     // Together these are 2^28 pixels, about 805 million bytes at three bytes
                     // each. The message shows that the size is refused before the loader looks
                     // for the missing pixel data.
                     put32(b, W, 16384);
                     put32(b, H, 16384);
                 }),
         "out of range"},
        {"width larger than the data", patched(bmp24, [W](std::vector<u8>& b) { put32(b, W, 200); }),
         "pixel data runs past"},
        {"bit count 2", patched(bmp24, [B](std::vector<u8>& b) { put16(b, B, 2); }), "unsupported bit depth"},
        {"bit count 0", patched(bmp24, [B](std::vector<u8>& b) { put16(b, B, 0); }), "unsupported bit depth"},
        {"bit count 64", patched(bmp24, [B](std::vector<u8>& b) { put16(b, B, 64); }), "unsupported bit depth"},
        {"core header bit count 16",
         []() {
             // Sixteen bits are fine with a 40-byte header, as the decoding rows show, but not
             // with the 12-byte one.
             return makeBmp(12, 1, 1, 16, 0, {}, {}, {0, 0, 0, 0});
         },
         "unsupported bit depth"},
        {"embedded jpeg", patched(bmp24, [C](std::vector<u8>& b) { put32(b, C, 4); }), "unsupported compression"},
        {"compression 99", patched(bmp24, [C](std::vector<u8>& b) { put32(b, C, 99); }), "unsupported compression"},
        {"rle8 on 24 bits", patched(bmp24, [C](std::vector<u8>& b) { put32(b, C, 1); }), "8-bit run-length"},
        {"rle4 on 8 bits", patched(bmp8, [C](std::vector<u8>& b) { put32(b, C, 2); }), "4-bit run-length"},
        {"masks on 24 bits", patched(bmp24, [C](std::vector<u8>& b) { put32(b, C, 3); }), "channel masks need"},
        {"run-length top-down", patched(rle8, [H](std::vector<u8>& b) { put32(b, H, static_cast<u32>(-10)); }),
         "cannot be top-down"},
        {"data offset beyond the file", patched(bmp24, [D](std::vector<u8>& b) { put32(b, D, 0xFFFFFFF0u); }),
         "offset beyond"},
        {"data offset too late", patched(bmp24, [D](std::vector<u8>& b) { put32(b, D, b.size() - 10); }),
         "pixel data runs past"},
        {"pixels cut", patched(bmp24, [](std::vector<u8>& b) { b.pop_back(); }), "pixel data runs past"},
        {"run-length data offset beyond the file", patched(rle8, [D](std::vector<u8>& b) { put32(b, D, 0x7FFFFFFFu); }),
         "offset beyond"},
        {"300 colours for 8 bits", patched(bmp8, [U](std::vector<u8>& b) { put32(b, U, 300); }), "more colours"},
        {"colour count overflowing", patched(bmp8, [U](std::vector<u8>& b) { put32(b, U, 0xFFFFFFFFu); }),
         "more colours"},
        {"palette cut", patched(bmp8, [](std::vector<u8>& b) { b.resize(14 + 40 + 20); }), "palette runs past"},
        {"index outside the palette", patched(bmp8, [U](std::vector<u8>& b) { put32(b, U, 2); }),
         "outside the palette"},
        {"run-length index outside the palette", patched(rle8, [U](std::vector<u8>& b) { put32(b, U, 3); }),
         "outside the palette"},
        {"run past the end of a row", rleStream({5, 1, 0, 1}), "past the end of a row"},
        {"run on a row past the image", rleStream({0, 0, 0, 0, 1, 1, 0, 1}), "past the end of a row"},
        {"absolute run past the end of a row", rleStream({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}), "past the end of a row"},
        {"absolute run data cut", rleStream({0, 4, 1, 1}), "ends early"},
        {"delta past the image", rleStream({0, 2, 5, 0, 0, 1}), "moves past"},
        {"delta far up", rleStream({0, 2, 0, 3, 0, 1}), "moves past"},
        {"delta cut", rleStream({0, 2, 1}), "ends early"},
        {"run-length data cut", rleStream({2, 1}), "ends early"},
        {"run-length data empty", rleStream({}), "ends early"},
        {"mask with gaps", patched(bmp32, [](std::vector<u8>& b) { put32(b, 54, 0x00F0F000u); }), "mask with gaps"},
        {"masks cut",
         []()
         {
             // Without masks the file ends at byte 54. The resize adds 8 zero bytes, room for two
             // of the three masks this compression needs.
             std::vector<u8> b = makeBmp(40, 1, 1, 32, 3, {}, {}, {});
             b.resize(14 + 40 + 8);
             return b;
         },
         "channel masks run past"},
    };
}

void PrintTo(const SDamage& row, std::ostream* os)
{
    *os << row.Name;
}

class BmpLoaderRefuses : public ::testing::TestWithParam<SDamage>
{
};

// Runs for each row of the table and checks the whole contract of a refusal: null, one line, its
// level, its text and the file name.
TEST_P(BmpLoaderRefuses, NoImageAndOneErrorLine)
{
    const SDamage& d = GetParam();
    // Built before the logger is installed, so that only the load itself can add entries.
    const std::vector<u8> bytes = d.Make();
    test::CScopedCaptureLogger log;
    video::CImageLoaderBMP loader;
    video::IImage* image = imagetest::load(loader, bytes, "damaged.bmp");
    EXPECT_EQ(image, nullptr);
    if (image)
        image->drop();
    // Stops the test if the count is wrong, because the lines below read the first entry.
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].level, ELL_ERROR);
    EXPECT_NE(log->entries[0].text.find(d.Message), std::string::npos) << log->entries[0].text;
    // Searching backwards from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(log->entries[0].text.rfind("BMP: ", 0), 0u) << log->entries[0].text;
    EXPECT_EQ(log->entries[0].hint, "damaged.bmp");
}

INSTANTIATE_TEST_SUITE_P(Cases, BmpLoaderRefuses, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<SDamage>& info)
                         {
                             // Same replacement as for the mask cases: "width 0" becomes
                             // "width_0".
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The factory hands over its single reference, so the one drop at the end releases the loader.
TEST(BmpLoader, FactoryGivesOneReference)
{
    video::IImageLoader* loader = video::createImageLoaderBMP();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getReferenceCount(), 1);
    EXPECT_TRUE(loader->isALoadableFileExtension("x.bmp"));
    loader->drop();
}

} // namespace
