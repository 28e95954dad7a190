// The engine image: layouts of the colour formats, pixel access as SColor, ownership of foreign memory,
// conversions between formats, and the copy operations with their clipping and scaling.
#include "engine/video/CColorConverter.h"
#include "engine/video/CImage.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <vector>

namespace
{

using namespace irr;
using imagetest::through5;
using imagetest::through6;
using video::CImage;
using video::ECOLOR_FORMAT;
using video::SColor;

// The tests that loop over this list compare with throughFormat, so a format added here needs a
// case there unless it stores all four channels in full.
const ECOLOR_FORMAT g_formats[] = {video::ECF_A1R5G5B5, video::ECF_R5G6B5,   video::ECF_R8G8B8,
                                   video::ECF_A8R8G8B8, video::ECF_R8G8B8A8, video::ECF_A8};

//! What a colour becomes after it is stored in format and read back, worked out channel by channel.
SColor throughFormat(ECOLOR_FORMAT format, SColor c)
{
    const u32 a = c.getAlpha(), r = c.getRed(), g = c.getGreen(), b = c.getBlue();
    switch (format)
    {
    case video::ECF_A1R5G5B5:
        // Alpha 200 becomes 255 and 127 becomes 0. Five-bit channels come back widened, for
        // instance 0x80 as 0x84.
        return SColor(a >= 128 ? 255 : 0, through5(r), through5(g), through5(b));
    case video::ECF_R5G6B5:
        // Green has one bit more than red and blue: 0x80 is stored as 32 and read back as 0x82,
        // where five bits would give 0x84. There is no alpha, so the colour reads as opaque.
        return SColor(255, through5(r), through6(g), through5(b));
    case video::ECF_R8G8B8:
        return SColor(255, r, g, b);
    case video::ECF_A8:
        // The colour channels are not stored and read back as white, whatever was written.
        return SColor(a, 255, 255, 255);
    default:
        // Both 32-bit formats keep eight bits per channel and differ in byte order alone, which
        // does not show in an SColor.
        return c;
    }
}

struct SFormatLayout
{
    ECOLOR_FORMAT Format;
    u32 Bits;
};

void PrintTo(const SFormatLayout& layout, std::ostream* os)
{
    *os << "format " << layout.Format;
}

class ImageFormatLayout : public ::testing::TestWithParam<SFormatLayout>
{
};

// Rows are packed without padding. For 24 bits a row of 7 pixels takes 21 bytes and the 3 rows
// take 63, with no rounding up to a multiple of four.
TEST_P(ImageFormatLayout, SizesFollowTheFormat)
{
    const SFormatLayout& layout = GetParam();
    CImage image(layout.Format, core::dimension2d<s32>(7, 3));
    EXPECT_EQ(image.getColorFormat(), layout.Format);
    EXPECT_EQ(image.getBitsPerPixel(), layout.Bits);
    EXPECT_EQ(image.getBytesPerPixel(), layout.Bits / 8);
    EXPECT_EQ(image.getPitch(), 7 * layout.Bits / 8);
    EXPECT_EQ(image.getImageDataSizeInBytes(), 21 * layout.Bits / 8);
    EXPECT_EQ(image.getImageDataSizeInPixels(), 21u);
    EXPECT_EQ(video::IImage::getBitsPerPixelFromFormat(layout.Format), layout.Bits);
    // New memory starts zeroed.
    const u8* data = static_cast<const u8*>(image.lock());
    // The loop below reads through this pointer, so a null must end the test here.
    ASSERT_NE(data, nullptr);
    for (u32 i = 0; i < image.getImageDataSizeInBytes(); ++i)
        ASSERT_EQ(data[i], 0) << i;
    image.unlock();
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFormatLayout,
                         ::testing::Values(SFormatLayout{video::ECF_A1R5G5B5, 16}, SFormatLayout{video::ECF_R5G6B5, 16},
                                           SFormatLayout{video::ECF_R8G8B8, 24}, SFormatLayout{video::ECF_A8R8G8B8, 32},
                                           SFormatLayout{video::ECF_R8G8B8A8, 32}, SFormatLayout{video::ECF_A8, 8}));

// An SColor keeps red in its low byte; an A8R8G8B8 pixel keeps red in bits 16 to 23. Writing and reading pixels
// as SColor reorders the bytes both ways.
TEST(ImagePixels, SColorByteOrderIsReorderedForA8R8G8B8Pixels)
{
    CImage image(video::ECF_A8R8G8B8, core::dimension2d<s32>(2, 1));
    const SColor c(0x44, 0x11, 0x22, 0x33); // alpha, red, green, blue
    ASSERT_EQ(c.color, 0x44332211u);
    image.setPixel(1, 0, c);
    u32 word;
    // Four bytes on is the second pixel, the one just set. Copying into a word avoids reading the
    // byte buffer through a pointer of another type.
    std::memcpy(&word, static_cast<u8*>(image.lock()) + 4, 4);
    image.unlock();
    // Red 0x11 moves from the low byte of the SColor to bits 16 to 23, and blue 0x33 takes the low
    // byte.
    EXPECT_EQ(word, 0x44112233u);
    EXPECT_EQ(image.getPixel(1, 0), c);

    // And a pixel put into memory as A8R8G8B8 reads back with red in the SColor's low byte.
    const u32 raw = 0x80FF4020u;
    std::memcpy(image.lock(), &raw, 4);
    image.unlock();
    const SColor read = image.getPixel(0, 0);
    EXPECT_EQ(read.getAlpha(), 0x80u);
    EXPECT_EQ(read.getRed(), 0xFFu);
    EXPECT_EQ(read.getGreen(), 0x40u);
    EXPECT_EQ(read.getBlue(), 0x20u);
    EXPECT_EQ(read.color & 0xFFu, 0xFFu);
}

struct SPixelLayout
{
    ECOLOR_FORMAT Format;
    // Written and Read differ where the format loses bits or lacks a channel; the stored bytes are
    // checked between the two, so an error in writing cannot be hidden by a matching one in
    // reading.
    SColor Written;
    std::vector<u8> Bytes; //!< the pixel's bytes in memory (native little-endian words)
    SColor Read;
};

void PrintTo(const SPixelLayout& layout, std::ostream* os)
{
    *os << "format " << layout.Format << " colour " << std::hex << layout.Written.color;
}

class ImagePixelLayout : public ::testing::TestWithParam<SPixelLayout>
{
};

TEST_P(ImagePixelLayout, PixelIsStoredInTheFormatsLayout)
{
    const SPixelLayout& p = GetParam();
    CImage image(p.Format, core::dimension2d<s32>(3, 2));
    image.setPixel(2, 1, p.Written);
    const u8* data = static_cast<const u8*>(image.lock());
    // Pixel (2, 1) is the last one of a 3 by 2 image. At 24 bits that is 9 + 6 = 15 of 18 bytes,
    // so all other pixels lie before this offset and the zero check below covers them.
    const u32 offset = image.getPitch() + 2 * image.getBytesPerPixel();
    // Guards the loop that follows from reading past the end of the image when the table and the
    // format disagree.
    ASSERT_EQ(p.Bytes.size(), image.getBytesPerPixel());
    for (size_t i = 0; i < p.Bytes.size(); ++i)
        EXPECT_EQ(data[offset + i], p.Bytes[i]) << "byte " << i;
    // Nothing else changed.
    for (u32 i = 0; i < offset; ++i)
        ASSERT_EQ(data[i], 0) << i;
    image.unlock();
    EXPECT_EQ(image.getPixel(2, 1), p.Read);
}

// The first row worked out: alpha 1, red 31, green 16 and blue 1 make 0x8000 + 0x7C00 + 0x0200 + 1
// = 0xFE01, stored low byte first as 01 FE. R8G8B8 is a plain byte sequence with red first, not a
// little-endian word.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImagePixelLayout,
    ::testing::Values(
        // Alpha bit 15, then 5 bits each: red 0x1F, green 0x10, blue 0x01.
        SPixelLayout{video::ECF_A1R5G5B5, SColor(200, 0xFF, 0x80, 0x08), {0x01, 0xFE}, SColor(255, 0xFF, 0x84, 0x08)},
        SPixelLayout{video::ECF_A1R5G5B5, SColor(127, 0xFF, 0xFF, 0xFF), {0xFF, 0x7F}, SColor(0, 0xFF, 0xFF, 0xFF)},
        // 5-6-5: red 0x1F, green 0x20, blue 0x00.
        SPixelLayout{video::ECF_R5G6B5, SColor(0, 0xFF, 0x80, 0x00), {0x00, 0xFC}, SColor(255, 0xFF, 0x82, 0x00)},
        SPixelLayout{video::ECF_R8G8B8, SColor(9, 1, 2, 3), {1, 2, 3}, SColor(255, 1, 2, 3)},
        SPixelLayout{video::ECF_A8R8G8B8, SColor(4, 1, 2, 3), {3, 2, 1, 4}, SColor(4, 1, 2, 3)},
        // Red in the top byte, alpha in the lowest.
        SPixelLayout{video::ECF_R8G8B8A8, SColor(4, 1, 2, 3), {4, 3, 2, 1}, SColor(4, 1, 2, 3)},
        SPixelLayout{video::ECF_A8, SColor(0x5A, 1, 2, 3), {0x5A}, SColor(0x5A, 255, 255, 255)}));

TEST(ImagePixels, AccessOutsideTheImageIsIgnored)
{
    for (ECOLOR_FORMAT format : g_formats)
    {
        CImage image(format, core::dimension2d<s32>(2, 2));
        // Every byte starts as 0xFF and the stray writes below use zero, so a write that lands
        // anywhere in the image changes the comparison.
        image.fill(SColor(0xFFFFFFFFu));
        const std::vector<u8> before(static_cast<const u8*>(image.lock()),
                                     static_cast<const u8*>(image.lock()) + image.getImageDataSizeInBytes());
        // Each coordinate needs its own check: in a 2 by 2 image (2, 0) has the same offset as (0,
        // 1), so testing the offset alone would let it through. The last two pairs are the ends of
        // the 32-bit range, where offset arithmetic could overflow.
        const s32 outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {0x7FFFFFFF, 0}, {-0x7FFFFFFF - 1, 1}};
        for (const auto& xy : outside)
        {
            image.setPixel(xy[0], xy[1], SColor(0u));
            // Reading outside gives the all-zero colour, even for formats without alpha that read
            // as opaque inside the image.
            EXPECT_EQ(image.getPixel(xy[0], xy[1]), SColor(0u));
        }
        EXPECT_EQ(std::memcmp(before.data(), image.lock(), before.size()), 0) << format;
    }
}

TEST(ImagePixels, FillSetsEveryPixel)
{
    // Alpha 0x80 is the smallest value that the one-bit format keeps as opaque.
    const SColor c(0x80, 0x10, 0x20, 0x30);
    for (ECOLOR_FORMAT format : g_formats)
    {
        CImage image(format, core::dimension2d<s32>(5, 3));
        image.fill(c);
        for (s32 y = 0; y < 3; ++y)
            for (s32 x = 0; x < 5; ++x)
                ASSERT_EQ(image.getPixel(x, y), throughFormat(format, c)) << format << " " << x << "," << y;
    }
}

TEST(ImageMemory, DataIsCopiedUnlessTheImageOwnsIt)
{
    u8 pixels[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The first flag is false, so the image makes its own copy of the 12 bytes. The second flag
    // then concerns that copy and not the caller's array, which lives on the stack and must not be
    // freed.
    CImage copy(video::ECF_R8G8B8, core::dimension2d<s32>(2, 2), pixels, false, true);
    EXPECT_NE(copy.lock(), static_cast<void*>(pixels));
    // Changing the source afterwards proves the copy: pixel (0, 0) must still show the old value
    // 1.
    pixels[0] = 99;
    EXPECT_EQ(copy.getPixel(0, 0), SColor(255, 1, 2, 3));
    EXPECT_EQ(copy.getPixel(1, 1), SColor(255, 10, 11, 12));
    // The caller's stack memory was neither taken nor released (AddressSanitizer would report it).
}

TEST(ImageMemory, BorrowedMemoryIsUsedInPlaceAndKept)
{
    std::vector<u8> pixels(8, 0);
    {
        // The flags mean use this memory, but do not release it. The vector has to outlive the
        // image, which the inner scope guarantees.
        CImage image(video::ECF_A8R8G8B8, core::dimension2d<s32>(2, 1), pixels.data(), true, false);
        EXPECT_EQ(image.lock(), static_cast<void*>(pixels.data()));
        image.setPixel(1, 0, SColor(4, 1, 2, 3));
    }
    // Written through, and still the caller's to release.
    EXPECT_EQ(pixels[4], 3);
    // The second pixel starts at byte 4 and holds the word 0x04010203, stored as 3, 2, 1, 4. Red
    // is therefore at byte 6 and alpha at byte 7.
    EXPECT_EQ(pixels[6], 1);
    EXPECT_EQ(pixels[7], 4);
}

TEST(ImageMemory, OwnedForeignMemoryIsReleasedWithTheImage)
{
    // Six bytes are one column of two 24-bit pixels. With both flags set the image takes the block
    // over, so the test must not delete it.
    u8* pixels = new (EMH_DEFAULT) u8[6];
    std::memset(pixels, 7, 6);
    video::IImage* image =
        new (EMH_DEFAULT) CImage(video::ECF_R8G8B8, core::dimension2d<s32>(1, 2), pixels, true, true);
    EXPECT_EQ(image->lock(), static_cast<void*>(pixels));
    EXPECT_EQ(image->getPixel(0, 1), SColor(255, 7, 7, 7));
    // The leak checker fails the run if the image does not release the block.
    image->drop();
}

TEST(ImageMemory, ImpossibleImagesAreEmptyAndLogged)
{
    struct SCase
    {
        ECOLOR_FORMAT Format;
        core::dimension2d<s32> Size;
    };
    // The sizes probe the arithmetic as well. 0x7FFFFFFF squared times 4 would wrap to 4 in 32
    // bits and look like a tiny image. 40000 by 20000 at 3 bytes is 2,400,000,000, which still
    // fits an unsigned 32-bit number but not a signed one.
    const SCase cases[] = {
        {video::ECF_UNKNOWN, {4, 4}},
        {static_cast<ECOLOR_FORMAT>(9), {4, 4}},
        {video::ECF_A8R8G8B8, {-1, 4}},
        {video::ECF_A8R8G8B8, {4, -1}},
        // More bytes than an image may hold.
        {video::ECF_A8R8G8B8, {0x7FFFFFFF, 0x7FFFFFFF}},
        {video::ECF_R8G8B8, {40000, 20000}},
    };
    for (const SCase& c : cases)
    {
        // A new capture for each case starts the count at zero, so the single expected line
        // belongs to this image.
        test::CScopedCaptureLogger log;
        CImage image(c.Format, c.Size);
        EXPECT_EQ(image.lock(), nullptr);
        // The requested size is not kept. With 0 by 0 every coordinate lies outside, so the
        // ordinary bounds check also covers an image without memory.
        EXPECT_EQ(image.getDimension(), core::dimension2d<s32>(0, 0));
        EXPECT_EQ(image.getImageDataSizeInBytes(), 0u);
        EXPECT_EQ(image.getPixel(0, 0), SColor(0u));
        // Writing to and filling an empty image must do nothing and stay silent; the count of one
        // entry below includes these calls.
        image.setPixel(0, 0, SColor(0xFFFFFFFFu));
        image.fill(SColor(0xFFFFFFFFu));
        ASSERT_EQ(log->entries.size(), 1u) << c.Format << " " << c.Size.Width << "x" << c.Size.Height;
        EXPECT_EQ(log->entries[0].level, ELL_ERROR);
    }
}

TEST(ImageMemory, ForeignMemoryOfAnImpossibleImageIsStillReleasedWhenHandedOver)
{
    test::CScopedCaptureLogger log;
    u8* pixels = new (EMH_DEFAULT) u8[16];
    // Handing over ownership takes effect even when the image cannot be built. Otherwise the block
    // would leak, since the caller has already given it up.
    CImage image(video::ECF_UNKNOWN, core::dimension2d<s32>(2, 2), pixels, true, true);
    EXPECT_EQ(image.lock(), nullptr);
    EXPECT_EQ(log->entries.size(), 1u);
}

TEST(ImageConversion, EveryFormatConvertsToEveryOther)
{
    // White and transparent black are the extremes, and alpha 128 and 127 lie on either side of
    // the one-bit threshold. 0x84, 0x42 and 0x21 pass through five bits unchanged, whereas six
    // bits turn green 0x42 into 0x41.
    const SColor colors[] = {SColor(255, 255, 255, 255), SColor(0, 0, 0, 0), SColor(128, 200, 100, 50),
                             SColor(127, 1, 254, 129), SColor(255, 0x84, 0x42, 0x21)};
    for (ECOLOR_FORMAT from : g_formats)
    {
        CImage source(from, core::dimension2d<s32>(5, 1));
        for (s32 i = 0; i < 5; ++i)
            source.setPixel(i, 0, colors[i]);
        // Includes the format itself, so plain copies are covered too: 36 pairs in all.
        for (ECOLOR_FORMAT to : g_formats)
        {
            CImage converted(to, &source);
            ASSERT_EQ(converted.getColorFormat(), to);
            ASSERT_EQ(converted.getDimension(), source.getDimension());
            // Losses add up in order, first those of the source and then those of the target. A
            // colour that passes through A8 is white from then on, and one from R5G6B5 arrives
            // opaque even if its alpha was 0.
            for (s32 i = 0; i < 5; ++i)
                EXPECT_EQ(converted.getPixel(i, 0), throughFormat(to, throughFormat(from, colors[i])))
                    << "from " << from << " to " << to << " colour " << i;
        }
    }
}

TEST(ImageConversion, ChannelsWidenByRepeatingTheirTopBits)
{
    // Repeating the bits makes the largest value exactly 255 and zero exactly 0, which a plain
    // shift would not: 31 shifted left by three is 248.
    EXPECT_EQ(video::CColorConverter::widen(31, 5), 255u);
    EXPECT_EQ(video::CColorConverter::widen(0, 5), 0u);
    // 16 is 10000 in binary; followed by its own top bits 100 it gives 10000100, which is 0x84.
    EXPECT_EQ(video::CColorConverter::widen(16, 5), 0x84u);
    EXPECT_EQ(video::CColorConverter::widen(63, 6), 255u);
    EXPECT_EQ(video::CColorConverter::widen(32, 6), 0x82u);
    EXPECT_EQ(video::CColorConverter::widen(1, 1), 255u);
    // Narrow values are repeated more than once: 101 becomes 10110110, which is 0xB6.
    EXPECT_EQ(video::CColorConverter::widen(5, 3), 0xB6u);
    // Values wider than eight bits are cut down to their top eight.
    EXPECT_EQ(video::CColorConverter::widen(0xABC, 12), 0xABu);
    // Bits above the stated width are ignored.
    EXPECT_EQ(video::CColorConverter::widen(0x3F, 5), 255u);
}

TEST(ImageCopy, PartOfAnImageKeepsItsFormatAndZeroesWhatLiesOutside)
{
    CImage source(video::ECF_R5G6B5, core::dimension2d<s32>(4, 4));
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 4; ++x)
            source.setPixel(x, y, SColor(255, static_cast<u32>(x * 64), static_cast<u32>(y * 64), 0));
    // Part pixel (x, y) comes from source (x + 2, y + 1). Columns 0 and 1 read source columns 2
    // and 3, while column 2 would need column 4, which a source four pixels wide does not have.
    CImage part(&source, core::position2d<s32>(2, 1), core::dimension2d<s32>(3, 2));
    EXPECT_EQ(part.getColorFormat(), video::ECF_R5G6B5);
    EXPECT_EQ(part.getDimension(), core::dimension2d<s32>(3, 2));
    EXPECT_EQ(part.getPixel(0, 0), source.getPixel(2, 1));
    EXPECT_EQ(part.getPixel(1, 1), source.getPixel(3, 2));
    // Column 2 lies right of the source.
    EXPECT_EQ(part.getPixel(2, 0), SColor(255, 0, 0, 0));
    u16 word;
    // Byte 4 is pixel (2, 0) at two bytes each. The stored word is checked as well, because
    // getPixel adds full alpha for this format and cannot show that the memory is zero.
    std::memcpy(&word, static_cast<u8*>(part.lock()) + 4, 2);
    EXPECT_EQ(word, 0);

    // A part beyond the end of the coordinate range stays zero instead of wrapping around.
    CImage far(&source, core::position2d<s32>(0x7FFFFFF0, 0), core::dimension2d<s32>(100, 1));
    // The image itself is valid and gets its memory even though no source pixel reaches it. From x
    // = 16 on, 0x7FFFFFF0 + x exceeds the signed 32-bit range, so a wrapped sum could seem to fall
    // near the source again.
    ASSERT_NE(far.lock(), nullptr);
    for (s32 x = 0; x < 100; ++x)
        ASSERT_EQ(far.getPixel(x, 0), SColor(255, 0, 0, 0));
}

struct SCopyCase
{
    const char* Name;
    // Where the upper left corner of Source lands in the target. It may be negative or far
    // outside.
    core::position2d<s32> Pos;
    // The lower right corner is exclusive, so {0, 0, 6, 5} is the whole 6 by 5 source.
    core::rect<s32> Source;
    // Tells an absent clip rectangle from an empty one; when false, Clip is ignored and a null
    // pointer is passed.
    bool HasClip;
    core::rect<s32> Clip;
};

void PrintTo(const SCopyCase& row, std::ostream* os)
{
    *os << row.Name;
}

class ImageCopyTo : public ::testing::TestWithParam<SCopyCase>
{
};

// The result is compared with a pixel-by-pixel model: target pixel (tx, ty) receives source pixel
// (tx - pos.X + source.left, ty - pos.Y + source.top) when that lies inside the source rectangle, the source image and
// the clip rectangle; every other target pixel keeps its colour.
TEST_P(ImageCopyTo, CopiesTheClippedRectangleAndNothingElse)
{
    const SCopyCase& c = GetParam();
    // Each source pixel has its own red and green pair, and none equals the background, so a pixel
    // copied from the wrong place cannot pass. The target has another format, but full alpha makes
    // the conversion lossless.
    CImage source(video::ECF_A8R8G8B8, core::dimension2d<s32>(6, 5));
    for (s32 y = 0; y < 5; ++y)
        for (s32 x = 0; x < 6; ++x)
            source.setPixel(x, y, SColor(255, static_cast<u32>(10 + x), static_cast<u32>(20 + y), 7));
    CImage target(video::ECF_R8G8B8, core::dimension2d<s32>(7, 6));
    const SColor background(255, 1, 1, 1);
    target.fill(background);
    source.copyTo(&target, c.Pos, c.Source, c.HasClip ? &c.Clip : nullptr);

    for (s32 ty = 0; ty < 6; ++ty)
        for (s32 tx = 0; tx < 7; ++tx)
        {
            // Computed in 64 bits so that positions near the ends of the 32-bit range cannot wrap.
            // With Pos (1, 1) and Source starting at (2, 1), target (3, 3) takes source pixel (4,
            // 3).
            const s64 sx = static_cast<s64>(tx) - c.Pos.X + c.Source.UpperLeftCorner.X;
            const s64 sy = static_cast<s64>(ty) - c.Pos.Y + c.Source.UpperLeftCorner.Y;
            // Empty and crossed rectangles need no special case: sx >= 4 and sx < 1 cannot both
            // hold, so the whole target must keep its background.
            bool inside = sx >= c.Source.UpperLeftCorner.X && sx < c.Source.LowerRightCorner.X &&
                          sy >= c.Source.UpperLeftCorner.Y && sy < c.Source.LowerRightCorner.Y && sx >= 0 && sy >= 0 &&
                          sx < 6 && sy < 5;
            if (c.HasClip)
                inside = inside && tx >= c.Clip.UpperLeftCorner.X && tx < c.Clip.LowerRightCorner.X &&
                         ty >= c.Clip.UpperLeftCorner.Y && ty < c.Clip.LowerRightCorner.Y;
            // The conditional reads the source just for pixels inside, which also means the 64-bit
            // values are narrowed only when they are small.
            const SColor expected = inside ? source.getPixel(static_cast<s32>(sx), static_cast<s32>(sy)) : background;
            ASSERT_EQ(target.getPixel(tx, ty), expected) << c.Name << " at " << tx << "," << ty;
        }
}

// Position (-2, -3) drops two columns and three rows, so source pixel (2, 3) lands at (0, 0). The
// clip {1, 2, 4, 3} leaves three pixels: columns 1 to 3 of row 2.
INSTANTIATE_TEST_SUITE_P(Cases, ImageCopyTo,
                         ::testing::Values(SCopyCase{"whole", {0, 0}, {0, 0, 6, 5}, false, {}},
                                           SCopyCase{"offset", {3, 2}, {0, 0, 6, 5}, false, {}},
                                           SCopyCase{"negative position", {-2, -3}, {0, 0, 6, 5}, false, {}},
                                           SCopyCase{"source rectangle", {1, 1}, {2, 1, 5, 4}, false, {}},
                                           SCopyCase{"source partly outside", {0, 0}, {-2, -1, 9, 9}, false, {}},
                                           SCopyCase{"clip rectangle", {0, 0}, {0, 0, 6, 5}, true, {1, 2, 4, 3}},
                                           SCopyCase{
                                               "clip outside target", {0, 0}, {0, 0, 6, 5}, true, {-5, -5, 100, 100}},
                                           SCopyCase{"far away", {0x7FFFFFF0, 0x7FFFFFF0}, {0, 0, 6, 5}, false, {}},
                                           SCopyCase{"far before", {-0x7FFFFFF0, 0}, {0, 0, 6, 5}, false, {}},
                                           SCopyCase{"empty source rectangle", {0, 0}, {3, 3, 3, 3}, false, {}},
                                           SCopyCase{"crossed source rectangle", {0, 0}, {4, 4, 1, 1}, false, {}}),
                         [](const ::testing::TestParamInfo<SCopyCase>& info)
                         {
                             // Spaces are the one character replaced, so a new label may contain
                             // nothing else that a test name does not allow.
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST(ImageCopy, ScalingPicksTheNearestPixelAndConverts)
{
    CImage source(video::ECF_A8R8G8B8, core::dimension2d<s32>(2, 2));
    source.setPixel(0, 0, SColor(255, 255, 0, 0));
    source.setPixel(1, 0, SColor(255, 0, 255, 0));
    source.setPixel(0, 1, SColor(255, 0, 0, 255));
    source.setPixel(1, 1, SColor(128, 255, 255, 255));

    // Twice as wide and three times as high, so each source pixel fills a block of 2 by 3.
    // Different factors reveal an exchange of the two axes.
    CImage up(video::ECF_R8G8B8, core::dimension2d<s32>(4, 6));
    source.copyToScaling(&up);
    for (s32 y = 0; y < 6; ++y)
        for (s32 x = 0; x < 4; ++x)
            ASSERT_EQ(up.getPixel(x, y), throughFormat(video::ECF_R8G8B8, source.getPixel(x / 2, y / 3)));

    // A single target pixel samples source (0, 0). The four pixels are not averaged.
    CImage down(video::ECF_A8R8G8B8, core::dimension2d<s32>(1, 1));
    source.copyToScaling(&down);
    EXPECT_EQ(down.getPixel(0, 0), source.getPixel(0, 0));

    // The same size is a converted copy.
    CImage same(video::ECF_A1R5G5B5, core::dimension2d<s32>(2, 2));
    source.copyToScaling(&same);
    // The source alpha of 128 is still opaque with one bit, and full channels survive five bits
    // unchanged.
    EXPECT_EQ(same.getPixel(1, 1), SColor(255, 255, 255, 255));
    EXPECT_EQ(same.getPixel(1, 0), SColor(255, 0, 255, 0));
}

TEST(ImageCopy, ScalingIntoMemoryKeepsToThePitch)
{
    CImage source(video::ECF_R8G8B8, core::dimension2d<s32>(3, 1));
    source.setPixel(0, 0, SColor(255, 1, 2, 3));
    source.setPixel(1, 0, SColor(255, 4, 5, 6));
    source.setPixel(2, 0, SColor(255, 7, 8, 9));
    // Two rows of two A8R8G8B8 pixels, with 4 bytes of padding after each row that must stay untouched.
    std::vector<u8> memory(2 * 12, 0xEE);
    // The last argument is the distance between rows in bytes, larger than the 8 bytes that two
    // pixels need. Both target rows sample the one source row, since 0 * 1 / 2 and 1 * 1 / 2 are
    // both 0.
    source.copyToScaling(memory.data(), 2, 2, video::ECF_A8R8G8B8, 12);
    for (s32 row = 0; row < 2; ++row)
    {
        u32 first, second;
        std::memcpy(&first, &memory[row * 12], 4);
        std::memcpy(&second, &memory[row * 12 + 4], 4);
        // The 24-bit source has no alpha, so the converted pixel gets 0xFF.
        EXPECT_EQ(first, 0xFF010203u);
        // x = 1 samples source column 1 * 3 / 2 = 1.
        EXPECT_EQ(second, 0xFF040506u);
        // Bytes 8 to 11 of each row are padding. Writing rows of pitch length, or packing them
        // without the gap, would disturb the 0xEE pattern.
        for (s32 i = 8; i < 12; ++i)
            EXPECT_EQ(memory[row * 12 + i], 0xEE);
    }
}

TEST(ImageCopy, LargeUpscaleStaysInsideTheSource)
{
    // Float stepping would drift past the last column here; exact integer positions do not.
    CImage source(video::ECF_A8, core::dimension2d<s32>(3, 1));
    // Just the last source column is set, so reaching it, and not stepping beyond it, is what the
    // wide copy has to show.
    source.setPixel(2, 0, SColor(0x77, 0, 0, 0));
    CImage wide(video::ECF_A8, core::dimension2d<s32>(100003, 1));
    source.copyToScaling(&wide);
    // Column 100002 samples 100002 * 3 / 100003, which is 300006 / 100003 and rounds down to 2,
    // the last valid column.
    EXPECT_EQ(wide.getPixel(100002, 0).getAlpha(), 0x77u);
    EXPECT_EQ(wide.getPixel(0, 0).getAlpha(), 0u);
}

TEST(ImageCopy, CopiesOntoItselfOrNothingAreIgnored)
{
    CImage image(video::ECF_A8R8G8B8, core::dimension2d<s32>(2, 2));
    image.fill(SColor(0xFF00FF00u));
    // Source and target share the same memory here, so these two calls are expected to leave the
    // image as it is.
    image.copyTo(&image, core::position2d<s32>(1, 1));
    image.copyToScaling(&image);
    image.copyTo(nullptr);
    image.copyToScaling(nullptr);
    image.copyToScaling(nullptr, 2, 2);
    u8 small[4] = {};
    // A zero width and an unknown format each make the request meaningless; the calls must return
    // without writing to the buffer.
    image.copyToScaling(small, 0, 1);
    image.copyToScaling(small, 1, 1, video::ECF_UNKNOWN);
    EXPECT_EQ(small[0], 0);
    for (s32 y = 0; y < 2; ++y)
        for (s32 x = 0; x < 2; ++x)
            EXPECT_EQ(image.getPixel(x, y), SColor(0xFF00FF00u));
}

} // namespace
