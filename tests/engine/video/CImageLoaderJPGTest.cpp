// The JPEG loader: colour, grey and CMYK files made by libjpeg in the test, compared with libjpeg's own decoding of
// the same bytes; damaged files giving no image and a log line, never an exit.
#include "engine/video/CImageLoaderJPG.h"
#include "engine/video/ImageLoaders.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace
{

using namespace irr;
using video::SColor;

//! Encodes width by height samples of components each (JCS_RGB, JCS_GRAYSCALE or JCS_CMYK) with libjpeg.
std::vector<u8> encodeJpeg(u32 width, u32 height, J_COLOR_SPACE space, u32 components, const std::vector<u8>& samples,
                           int quality = 95, bool progressive = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager has to be in place before the struct is created, because creation already
    // reports through it. The standard manager ends the process on an error, so a failed encode
    // stops the test run.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and grows it as needed.
    // The final pointer and size are stored when compression finishes, so the copy comes after
    // that, and the caller frees the block.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = static_cast<int>(components);
    info.in_color_space = space;
    // The defaults depend on the input colour space, so that is set first. They also reset the
    // quality tables, so the quality is set afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < height)
    {
        // libjpeg advances next_scanline as it accepts rows, which both ends the loop and picks
        // the row: at width 21 with 3 components, row 2 starts at sample 126. The cast is only
        // needed because JSAMPROW is not const.
        JSAMPROW row = const_cast<u8*>(samples.data()) + static_cast<size_t>(info.next_scanline) * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<u8> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

//! libjpeg's own decoding, in the colour space it chooses for output by default (RGB or grey or CMYK).
std::vector<u8> decodeJpeg(const std::vector<u8>& bytes, J_COLOR_SPACE out, u32& components)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    // The output space must be chosen after the header is read and before decompression starts,
    // since the start fixes output_components, which sizes the buffer below.
    info.out_color_space = out;
    jpeg_start_decompress(&info);
    components = static_cast<u32>(info.output_components);
    std::vector<u8> pixels(static_cast<size_t>(info.output_width) * info.output_height * components);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = pixels.data() + static_cast<size_t>(info.output_scanline) * info.output_width * components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

// Samples are interleaved by pixel and wrap at 256: x 20, y 12, c 2 gives 180 + 60 + 160 = 400,
// stored as 144.
std::vector<u8> gradient(u32 width, u32 height, u32 components)
{
    std::vector<u8> samples;
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            for (u32 c = 0; c < components; ++c)
                samples.push_back(static_cast<u8>((x * 9 + y * 5 + c * 80) & 0xFF));
    return samples;
}

// One row of the decoding test. Space is used both to encode the samples and to ask for the
// reference decoding, so Components must be the channel count of that space.
struct SJpegCase
{
    const char* Name;
    J_COLOR_SPACE Space;
    u32 Components;
    bool Progressive;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; otherwise failures print the raw bytes of the struct.
void PrintTo(const SJpegCase& row, std::ostream* os)
{
    *os << row.Name;
}

class JpegLoaderDecodes : public ::testing::TestWithParam<SJpegCase>
{
};

TEST_P(JpegLoaderDecodes, PixelsMatchLibjpegsOwnDecoding)
{
    const SJpegCase& c = GetParam();
    // Neither side is a multiple of 8, so the right and bottom edges end in partly filled blocks:
    // 21 is 16 + 5 and 13 is 8 + 5.
    const u32 width = 21, height = 13;
    const std::vector<u8> bytes =
        encodeJpeg(width, height, c.Space, c.Components, gradient(width, height, c.Components), 95, c.Progressive);
    test::CScopedCaptureLogger log;
    video::CImageLoaderJPG loader;
    video::IImage* image = imagetest::load(loader, bytes, "picture.jpg");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), video::ECF_R8G8B8);
    ASSERT_EQ(image->getDimension(), core::dimension2d<s32>(21, 13));

    u32 components = 0;
    const std::vector<u8> reference = decodeJpeg(bytes, c.Space, components);
    ASSERT_EQ(components, c.Components);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
        {
            const u8* p = &reference[(static_cast<size_t>(y) * width + x) * components];
            // For CMYK each stored colour is scaled by the stored black, with the division
            // rounding down: 200 with black 128 gives 25600 / 255 = 100. The comparison is exact,
            // so the loader has to round in the same way.
            SColor expected;
            if (components == 1)
                expected = SColor(255, p[0], p[0], p[0]);
            else if (components == 3)
                expected = SColor(255, p[0], p[1], p[2]);
            else // written with an Adobe marker: samples are stored inverted, 255 meaning no ink
                expected = SColor(255, p[0] * p[3] / 255u, p[1] * p[3] / 255u, p[2] * p[3] / 255u);
            ASSERT_EQ(image->getPixel(static_cast<s32>(x), static_cast<s32>(y)), expected) << x << "," << y;
        }
    image->drop();
    EXPECT_TRUE(log->entries.empty());
}

INSTANTIATE_TEST_SUITE_P(ColourSpaces, JpegLoaderDecodes,
                         ::testing::Values(SJpegCase{"rgb", JCS_RGB, 3, false},
                                           SJpegCase{"rgb_progressive", JCS_RGB, 3, true},
                                           SJpegCase{"grey", JCS_GRAYSCALE, 1, false},
                                           SJpegCase{"cmyk", JCS_CMYK, 4, false}),
                         [](const ::testing::TestParamInfo<SJpegCase>& info) { return info.param.Name; });

TEST(JpegLoader, FlatColoursSurviveTheRoundTrip)
{
    // 16 by 16 blocks of flat colour at the highest quality come back within a step or two.
    const u32 w = 32, h = 16;
    // The colours change at x = 16, on the edge of the 16 by 16 units that libjpeg's default
    // halved chroma produces, so no unit mixes the two.
    std::vector<u8> samples;
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x)
        {
            samples.push_back(x < 16 ? 200 : 10);
            samples.push_back(x < 16 ? 30 : 220);
            samples.push_back(x < 16 ? 40 : 120);
        }
    video::CImageLoaderJPG loader;
    video::IImage* image = imagetest::load(loader, encodeJpeg(w, h, JCS_RGB, 3, samples, 100), "flat.jpeg");
    ASSERT_NE(image, nullptr);
    // Both points lie well away from the edge at x = 16, where smoothing of the chroma could blend
    // the two colours.
    const SColor left = image->getPixel(4, 4);
    const SColor right = image->getPixel(28, 12);
    EXPECT_NEAR(static_cast<int>(left.getRed()), 200, 3);
    EXPECT_NEAR(static_cast<int>(left.getGreen()), 30, 3);
    EXPECT_NEAR(static_cast<int>(left.getBlue()), 40, 3);
    EXPECT_NEAR(static_cast<int>(right.getRed()), 10, 3);
    EXPECT_NEAR(static_cast<int>(right.getGreen()), 220, 3);
    EXPECT_NEAR(static_cast<int>(right.getBlue()), 120, 3);
    image->drop();
}

// ---- Damaged files ----

std::vector<u8> sampleJpeg()
{
    // The baseline mode matters: it writes the frame header as marker 0xC0, which the damage cases
    // search for, while a progressive file would use 0xC2.
    return encodeJpeg(64, 48, JCS_RGB, 3, gradient(64, 48, 3));
}

//! Position of the first marker 0xFF code after the start-of-image marker, or 0.
size_t findMarker(const std::vector<u8>& b, u8 code)
{
    // Starting at 2 skips the start-of-image marker, so 0 can never be a real match. Writing the
    // bound as i + 1 keeps it correct for an empty vector, where size() - 1 would wrap.
    for (size_t i = 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == code)
            return i;
    return 0;
}

// One way to break a good file. Damage edits the bytes in place, and Message is a piece of text
// that the logged error has to contain.
struct SJpegDamage
{
    const char* Name;
    std::function<void(std::vector<u8>&)> Damage;
    const char* Message;
};

void PrintTo(const SJpegDamage& row, std::ostream* os)
{
    *os << row.Name;
}

class JpegLoaderRefuses : public ::testing::TestWithParam<SJpegDamage>
{
};

TEST_P(JpegLoaderRefuses, NoImageAndAnErrorLine)
{
    // Each row damages its own fresh copy. libjpeg's standard error handler would exit, so a
    // loader that kept it would take the whole test program down instead of failing one row.
    std::vector<u8> bytes = sampleJpeg();
    GetParam().Damage(bytes);
    test::CScopedCaptureLogger log;
    video::CImageLoaderJPG loader;
    video::IImage* image = imagetest::load(loader, bytes, "damaged.jpg");
    EXPECT_EQ(image, nullptr);
    if (image)
        image->drop();
    // A single entry has to meet every condition: error level, text starting with the prefix, the
    // file name as hint, and the expected message. Other entries are allowed beside it.
    bool found = false;
    for (const auto& e : log->entries)
        if (e.level == ELL_ERROR && e.text.rfind("JPEG: ", 0) == 0 && e.hint == "damaged.jpg" &&
            e.text.find(GetParam().Message) != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegLoaderRefuses,
    ::testing::Values(
        SJpegDamage{"empty", [](std::vector<u8>& b) { b.clear(); }, "could not read"},
        SJpegDamage{"start marker only", [](std::vector<u8>& b) { b.resize(2); }, ""},
        SJpegDamage{"not a jpeg", [](std::vector<u8>& b) { b[0] = 'G'; }, "Not a JPEG file"},
        SJpegDamage{"cut in the headers", [](std::vector<u8>& b) { b.resize(findMarker(b, 0xDB) + 10); }, ""},
        SJpegDamage{"cut in the scan", [](std::vector<u8>& b) { b.resize(b.size() * 2 / 3); }, "ends before"},
        SJpegDamage{"frame width zero",
                    [](std::vector<u8>& b)
                    {
                        // Counted from the marker, the frame header holds a two-byte length at 2,
                        // the sample precision at 4, the height at 5 and the width at 7, both
                        // big-endian.
                        const size_t sof = findMarker(b, 0xC0);
                        b[sof + 7] = 0;
                        b[sof + 8] = 0;
                    },
                    ""},
        SJpegDamage{"frame larger than allowed",
                    [](std::vector<u8>& b)
                    {
                        // 0x4E20 is 20000, stored high byte first in both fields.
                        const size_t sof = findMarker(b, 0xC0);
                        b[sof + 5] = 0x4E; // height 20000
                        b[sof + 6] = 0x20;
                        b[sof + 7] = 0x4E; // width 20000
                        b[sof + 8] = 0x20;
                    },
                    "out of range"},
        SJpegDamage{"unknown sampling",
                    [](std::vector<u8>& b)
                    {
                        const size_t sof = findMarker(b, 0xC0);
                        // The high half of this byte is the horizontal factor and the low half the
                        // vertical one. Both must be 1 to 4, so zero is invalid.
                        b[sof + 11] = 0x00; // first component's sampling factors
                    },
                    ""},
        SJpegDamage{"quantisation tables removed",
                    [](std::vector<u8>& b)
                    {
                        // Here dht is the position of the first 0xDB segment, which defines
                        // quantisation tables. Its length counts its own two bytes but not the
                        // marker, hence the extra 2 when erasing: a length of 67 removes 69 bytes.
                        const size_t dht = findMarker(b, 0xDB);
                        const size_t length = (static_cast<size_t>(b[dht + 2]) << 8) | b[dht + 3];
                        b.erase(b.begin() + static_cast<std::ptrdiff_t>(dht),
                                b.begin() + static_cast<std::ptrdiff_t>(dht + 2 + length));
                    },
                    ""}),
    [](const ::testing::TestParamInfo<SJpegDamage>& info)
    {
        // googletest accepts only letters, digits and underscores in these names, so "cut in the
        // scan" becomes "cut_in_the_scan". Names must still differ after the replacement.
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(JpegLoader, ExtensionAndMarkerAreRecognised)
{
    video::CImageLoaderJPG loader;
    EXPECT_TRUE(loader.isALoadableFileExtension("a.jpg"));
    EXPECT_TRUE(loader.isALoadableFileExtension("a.JPEG"));
    EXPECT_FALSE(loader.isALoadableFileExtension("a.jpe"));
    EXPECT_FALSE(loader.isALoadableFileExtension("jpg"));
    const std::vector<u8> jpeg = sampleJpeg();
    // The first two bytes are a correct start-of-image marker, but no further marker follows, so
    // matching those two alone is not enough.
    const std::vector<u8> other = {0xFF, 0xD8, 0x00};
    io::IReadFile* yes = imagetest::memoryFile(jpeg, "x");
    io::IReadFile* no = imagetest::memoryFile(other, "x");
    EXPECT_TRUE(loader.isALoadableFileFormat(yes));
    EXPECT_FALSE(loader.isALoadableFileFormat(no));
    yes->drop();
    no->drop();
    EXPECT_EQ(loader.loadImage(nullptr), nullptr);

    // The factory hands over one reference, which the caller has to drop.
    video::IImageLoader* made = video::createImageLoaderJPG();
    EXPECT_EQ(made->getReferenceCount(), 1);
    made->drop();
}

} // namespace
