// The PNG loader and writer: files made by libpng in the test for every colour type and bit depth, damaged files
// giving no image and a log line (never an exit), and the writer's output read back by libpng itself.
#include "engine/video/CImage.h"
#include "engine/video/CImageLoaderPNG.h"
#include "engine/video/CImageWriterPNG.h"
#include "engine/video/ImageLoaders.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <png.h>
#include <zlib.h>

#include <cctype>
#include <csetjmp>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using video::ECOLOR_FORMAT;
using video::SColor;

// Everything encodePng needs for one picture. Rows must hold exactly Height rows of equal size,
// because the row length is worked out from the total. The defaults describe a plain 8-bit RGB
// picture.
struct SPngSource
{
    u32 Width = 0;
    u32 Height = 0;
    int ColorType = PNG_COLOR_TYPE_RGB;
    int BitDepth = 8;
    bool Interlaced = false;
    std::vector<u8> Rows; //!< packed as libpng expects, row after row
    std::vector<png_color> Palette;
    // Alpha for the first palette entries only. It may be shorter than Palette, and the entries it
    // does not reach are opaque.
    std::vector<u8> PaletteAlpha;
    // Key is written to the file only when this is set.
    bool ColorKey = false;
    png_color_16 Key{};
};

// libpng calls this many times while encoding, with a piece of the file each time. The io pointer
// is the vector that encodePng registered, so the pieces collect there in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<u8>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

//! Encodes with libpng; rows are given in the file's own packing.
std::vector<u8> encodePng(const SPngSource& s)
{
    std::vector<u8> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, a libpng error jumps back here and setjmp returns non-zero.
    // The jump target must be set before the calls below, any of which can fail. The caller sees
    // the failure as an empty vector.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not encode the test picture";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    // The header is set first, since libpng interprets the later settings by its colour type and
    // size. The palette and transparency must be set before png_write_info, which writes out the
    // chunks that come ahead of the image data.
    png_set_IHDR(png, info, s.Width, s.Height, s.BitDepth, s.ColorType,
                 s.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.Palette.empty())
        png_set_PLTE(png, info, s.Palette.data(), static_cast<int>(s.Palette.size()));
    if (!s.PaletteAlpha.empty())
        png_set_tRNS(png, info, s.PaletteAlpha.data(), static_cast<int>(s.PaletteAlpha.size()), nullptr);
    // The second form of the transparency chunk: no alpha array, just one colour that counts as
    // transparent.
    if (s.ColorKey)
        png_set_tRNS(png, info, nullptr, 0, &s.Key);
    png_write_info(png, info);
    // For 9 by 5 RGB this is 135 / 5 = 27 bytes, and for 1-bit grey 10 / 5 = 2, padding included.
    // Height must not be zero.
    const size_t rowBytes = s.Rows.size() / s.Height;
    // png_write_image takes all row pointers at once and runs the interlace passes itself, so the
    // interlaced and plain cases share this code.
    std::vector<png_bytep> rows(s.Height);
    for (u32 y = 0; y < s.Height; ++y)
        rows[y] = const_cast<u8*>(s.Rows.data()) + y * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Expected works out a pixel from its coordinates alone, without looking at Source.Rows, so it
// checks the packing of the rows as well as the decoding. Format is the one the loader should
// choose for this kind of file.
struct SPngCase
{
    std::string Name;
    SPngSource Source;
    ECOLOR_FORMAT Format;
    std::function<SColor(u32 x, u32 y)> Expected;
};

//! A 9 by 5 picture's channel values, different at every pixel.
u32 channel(u32 x, u32 y, u32 c)
{
    return (x * 29 + y * 71 + c * 53) & 0xFFu;
}

// Builds the table for the decoding test. The Expected functions run long after this function has
// returned, so they capture nothing or capture by value. Only base, which is used just in here,
// captures by reference.
std::vector<SPngCase> pngDecodeCases()
{
    const u32 w = 9, h = 5;
    std::vector<SPngCase> cases;
    auto base = [&](int colorType, int bitDepth)
    {
        SPngSource s;
        s.Width = w;
        s.Height = h;
        s.ColorType = colorType;
        s.BitDepth = bitDepth;
        return s;
    };

    // Both rounds use the same pixels and the same expected colours, so interlacing must make no
    // difference to the result.
    for (int interlaced = 0; interlaced < 2; ++interlaced)
    {
        SPngSource rgb = base(PNG_COLOR_TYPE_RGB, 8);
        SPngSource rgba = base(PNG_COLOR_TYPE_RGB_ALPHA, 8);
        rgb.Interlaced = rgba.Interlaced = interlaced != 0;
        for (u32 y = 0; y < h; ++y)
            for (u32 x = 0; x < w; ++x)
                for (u32 c = 0; c < 4; ++c)
                {
                    // One loop fills both pictures: the fourth channel goes only to the RGBA rows,
                    // and the first three are shared.
                    if (c < 3)
                        rgb.Rows.push_back(static_cast<u8>(channel(x, y, c)));
                    rgba.Rows.push_back(static_cast<u8>(channel(x, y, c)));
                }
        const std::string suffix = interlaced ? "_interlaced" : "";
        cases.push_back({"rgb8" + suffix, rgb, video::ECF_R8G8B8, [](u32 x, u32 y) {
                             return SColor(255, channel(x, y, 0), channel(x, y, 1), channel(x, y, 2));
                         }});
        // SColor takes alpha first, while the file stores it last, as channel 3.
        cases.push_back({"rgba8" + suffix, rgba, video::ECF_A8R8G8B8, [](u32 x, u32 y) {
                             return SColor(channel(x, y, 3), channel(x, y, 0), channel(x, y, 1), channel(x, y, 2));
                         }});
    }

    SPngSource rgb16 = base(PNG_COLOR_TYPE_RGB, 16);
    SPngSource grey8 = base(PNG_COLOR_TYPE_GRAY, 8);
    SPngSource greyAlpha = base(PNG_COLOR_TYPE_GRAY_ALPHA, 8);
    SPngSource grey16 = base(PNG_COLOR_TYPE_GRAY, 16);
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x)
        {
            for (u32 c = 0; c < 3; ++c)
            {
                rgb16.Rows.push_back(static_cast<u8>(channel(x, y, c))); // big-endian: high byte first
                // The low byte is the inverse of the high one, so a loader that used or rounded
                // with it would be noticed. Channel value 53 is stored as 0x35CA, where rounding
                // to 8 bits gives 54 and dropping the low byte gives the expected 53.
                rgb16.Rows.push_back(static_cast<u8>(~channel(x, y, c)));
            }
            grey8.Rows.push_back(static_cast<u8>(channel(x, y, 0)));
            greyAlpha.Rows.push_back(static_cast<u8>(channel(x, y, 0)));
            greyAlpha.Rows.push_back(static_cast<u8>(channel(x, y, 1)));
            grey16.Rows.push_back(static_cast<u8>(channel(x, y, 2)));
            // A low byte that must leave no trace in the 8-bit result.
            grey16.Rows.push_back(0x99);
        }
    cases.push_back({"rgb16", rgb16, video::ECF_R8G8B8,
                     [](u32 x, u32 y) { return SColor(255, channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)); }});
    cases.push_back({"grey8", grey8, video::ECF_R8G8B8,
                     [](u32 x, u32 y)
                     {
                         const u32 g = channel(x, y, 0);
                         return SColor(255, g, g, g);
                     }});
    cases.push_back({"grey_alpha8", greyAlpha, video::ECF_A8R8G8B8,
                     [](u32 x, u32 y)
                     {
                         const u32 g = channel(x, y, 0);
                         return SColor(channel(x, y, 1), g, g, g);
                     }});
    cases.push_back({"grey16", grey16, video::ECF_R8G8B8,
                     [](u32 x, u32 y)
                     {
                         const u32 g = channel(x, y, 2);
                         return SColor(255, g, g, g);
                     }});

    // Low-bit grey: the value v of n bits becomes v * 255 / (2^n - 1).
    for (int bits : {1, 2, 4})
    {
        SPngSource grey = base(PNG_COLOR_TYPE_GRAY, bits);
        const u32 levels = (1u << bits) - 1;
        // Rows are padded to whole bytes: nine pixels take 2 bytes at 1 bit, 3 bytes at 2 bits and
        // 5 bytes at 4 bits.
        const u32 rowBytes = (w * static_cast<u32>(bits) + 7) / 8;
        grey.Rows.assign(static_cast<size_t>(rowBytes) * h, 0);
        for (u32 y = 0; y < h; ++y)
            for (u32 x = 0; x < w; ++x)
            {
                const u32 v = (x + y) % (levels + 1);
                const u32 bit = x * static_cast<u32>(bits);
                // The leftmost pixel sits in the highest bits. With 2 bits and x = 5, bit is 10,
                // so the value goes into byte 1 shifted left by 8 - 2 - 2 = 4. The rows start
                // zeroed because values are merged in with OR.
                grey.Rows[y * rowBytes + bit / 8] |= static_cast<u8>(v << (8 - bits - bit % 8));
            }
        cases.push_back({"grey" + std::to_string(bits), grey, video::ECF_R8G8B8,
                         [levels](u32 x, u32 y)
                         {
                             // The division is exact, as 255 is a multiple of 1, 3 and 15: value 2
                             // of 2 bits gives 2 * 255 / 3 = 170.
                             const u32 g = ((x + y) % (levels + 1)) * 255 / levels;
                             return SColor(255, g, g, g);
                         }});
    }

    // Palettes, with and without a transparency chunk, 8 and 4 bits.
    for (int bits : {4, 8})
        for (int alpha = 0; alpha < 2; ++alpha)
        {
            SPngSource p = base(PNG_COLOR_TYPE_PALETTE, bits);
            // Six entries keep every channel within a byte, the extremes for i = 5 being 200, 55
            // and 35, and let each index fit into 4 bits.
            for (u32 i = 0; i < 6; ++i)
                p.Palette.push_back(
                    png_color{static_cast<u8>(i * 40), static_cast<u8>(255 - i * 40), static_cast<u8>(i * 7)});
            if (alpha)
                p.PaletteAlpha = {0, 100, 200}; // entries 3 to 5 stay opaque
            const u32 rowBytes = (w * static_cast<u32>(bits) + 7) / 8;
            p.Rows.assign(static_cast<size_t>(rowBytes) * h, 0);
            for (u32 y = 0; y < h; ++y)
                for (u32 x = 0; x < w; ++x)
                {
                    // At 4 bits, even columns use the high half of a byte and odd ones the low
                    // half. For x = 3, y = 1 the index is 7 % 6 = 1, placed in the low half of
                    // byte 1.
                    const u32 index = (x * 2 + y) % 6;
                    if (bits == 8)
                        p.Rows[y * rowBytes + x] = static_cast<u8>(index);
                    else
                        p.Rows[y * rowBytes + x / 2] |= static_cast<u8>(index << ((x & 1) ? 0 : 4));
                }
            // A copy for the lambda to own, since p is gone by the time the test runs. It is empty
            // when there is no transparency chunk, and then every index falls through to 255.
            const std::vector<u8> trns = p.PaletteAlpha;
            cases.push_back({"palette" + std::to_string(bits) + (alpha ? "_trns" : ""), p,
                             alpha ? video::ECF_A8R8G8B8 : video::ECF_R8G8B8,
                             [trns](u32 x, u32 y)
                             {
                                 const u32 i = (x * 2 + y) % 6;
                                 const u32 a = i < trns.size() ? trns[i] : 255;
                                 return SColor(a, i * 40, 255 - i * 40, i * 7);
                             }});
        }

    // An RGB colour key: that colour becomes transparent.
    SPngSource keyed = base(PNG_COLOR_TYPE_RGB, 8);
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x)
        {
            // Matching pixels are expected to keep their colour and lose only their alpha. The
            // presence of a key also moves the whole picture to a format with alpha, so the others
            // must come back with 255.
            const bool key = (x + y) % 3 == 0;
            keyed.Rows.push_back(key ? 10 : 200);
            keyed.Rows.push_back(key ? 20 : 100);
            keyed.Rows.push_back(key ? 30 : 50);
        }
    keyed.ColorKey = true;
    keyed.Key.red = 10;
    keyed.Key.green = 20;
    keyed.Key.blue = 30;
    cases.push_back({"rgb_colour_key", keyed, video::ECF_A8R8G8B8, [](u32 x, u32 y) {
                         return (x + y) % 3 == 0 ? SColor(0, 10, 20, 30) : SColor(255, 200, 100, 50);
                     }});
    return cases;
}

void PrintTo(const SPngCase& row, std::ostream* os)
{
    *os << row.Name;
}

class PngLoaderDecodes : public ::testing::TestWithParam<SPngCase>
{
};

TEST_P(PngLoaderDecodes, PixelsMatchWhatLibpngWasGiven)
{
    const SPngCase& c = GetParam();
    const std::vector<u8> bytes = encodePng(c.Source);
    // An empty result means encoding failed, which encodePng has already reported; there is
    // nothing to load then.
    ASSERT_FALSE(bytes.empty());
    test::CScopedCaptureLogger log;
    video::CImageLoaderPNG loader;
    video::IImage* image = imagetest::load(loader, bytes, "picture.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColorFormat(), c.Format);
    ASSERT_EQ(image->getDimension(),
              core::dimension2d<s32>(static_cast<s32>(c.Source.Width), static_cast<s32>(c.Source.Height)));
    for (u32 y = 0; y < c.Source.Height; ++y)
        for (u32 x = 0; x < c.Source.Width; ++x)
            ASSERT_EQ(image->getPixel(static_cast<s32>(x), static_cast<s32>(y)), c.Expected(x, y)) << x << "," << y;
    image->drop();
    // A sound file must load silently, so even a warning would fail the test.
    EXPECT_TRUE(log->entries.empty());
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngLoaderDecodes, ::testing::ValuesIn(pngDecodeCases()),
                         [](const ::testing::TestParamInfo<SPngCase>& info) { return info.param.Name; });

// ---- Damaged files ----

std::vector<u8> smallPng()
{
    // A plain 8-bit RGB picture. The damage cases rely on the fixed start of a PNG file: 8 bytes
    // of signature, then a header chunk of 25 bytes.
    SPngSource s;
    s.Width = 40;
    s.Height = 30;
    for (u32 i = 0; i < 40 * 30 * 3; ++i)
        s.Rows.push_back(static_cast<u8>(i * 13 + (i >> 7)));
    return encodePng(s);
}

void put32be(std::vector<u8>& b, size_t at, u32 v)
{
    // PNG stores integers with the high byte first: 20000 becomes 00 00 4E 20. The vector must
    // reach at least four bytes past at.
    b[at] = static_cast<u8>(v >> 24);
    b[at + 1] = static_cast<u8>(v >> 16);
    b[at + 2] = static_cast<u8>(v >> 8);
    b[at + 3] = static_cast<u8>(v);
}

//! Rewrites the header chunk's CRC after a change to its fields, so that the lie is what libpng sees.
void fixHeaderCrc(std::vector<u8>& b)
{
    // The CRC covers the chunk type and its data but not the length: 4 + 13 = 17 bytes from offset
    // 12, which ends at 29, where the CRC itself is stored. Without the new value the file would
    // be refused for its checksum and the changed field would never be tested.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), b.data() + 12, 17);
    put32be(b, 29, static_cast<u32>(crc));
}

// Unlike the JPEG rows this has no message: the test only asks for an error that starts with the
// prefix and names the file.
struct SPngDamage
{
    const char* Name;
    std::function<void(std::vector<u8>&)> Damage;
};

void PrintTo(const SPngDamage& row, std::ostream* os)
{
    *os << row.Name;
}

class PngLoaderRefuses : public ::testing::TestWithParam<SPngDamage>
{
};

TEST_P(PngLoaderRefuses, NoImageAndAnErrorLine)
{
    // Each row damages a fresh copy of the same good file, so the rows do not affect one another.
    std::vector<u8> bytes = smallPng();
    GetParam().Damage(bytes);
    test::CScopedCaptureLogger log;
    video::CImageLoaderPNG loader;
    video::IImage* image = imagetest::load(loader, bytes, "damaged.png");
    EXPECT_EQ(image, nullptr);
    // The expectation above does not stop the test, so an image returned by mistake is still
    // released.
    if (image)
        image->drop();
    bool error = false;
    for (const auto& e : log->entries)
        if (e.level == ELL_ERROR && e.text.rfind("PNG", 0) == 0 && e.hint == "damaged.png")
            error = true;
    EXPECT_TRUE(error);
}

// Offsets used here: width at 16, height at 20, bit depth at 24, colour type at 25 and header CRC
// at 29. The end chunk is the last 12 bytes. Cases that change a field repair the CRC, while
// "header crc wrong" breaks only the CRC. 16384 by 16384 is 268435456 pixels, with each side
// smaller than the 20000 of the width case. The last case starts at 33 + 8 + 2 = 43, past the
// chunk's length and type and the two bytes of zlib header.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngLoaderRefuses,
    ::testing::Values(
        SPngDamage{"empty", [](std::vector<u8>& b) { b.clear(); }},
        SPngDamage{"signature only", [](std::vector<u8>& b) { b.resize(8); }},
        SPngDamage{"wrong signature", [](std::vector<u8>& b) { b[1] = 'Q'; }},
        SPngDamage{"header cut", [](std::vector<u8>& b) { b.resize(20); }},
        SPngDamage{"header crc wrong", [](std::vector<u8>& b) { b[29] ^= 0xFF; }},
        SPngDamage{"image data cut", [](std::vector<u8>& b) { b.resize(b.size() / 2); }},
        SPngDamage{"end chunk missing", [](std::vector<u8>& b) { b.resize(b.size() - 12); }},
        SPngDamage{"width zero", [](std::vector<u8>& b) { put32be(b, 16, 0); fixHeaderCrc(b); }},
        SPngDamage{"width beyond the limit", [](std::vector<u8>& b) { put32be(b, 16, 20000); fixHeaderCrc(b); }},
        SPngDamage{"width with the top bit set",
                   [](std::vector<u8>& b) { put32be(b, 16, 0x80000001u); fixHeaderCrc(b); }},
        SPngDamage{"pixel count beyond the limit",
                   [](std::vector<u8>& b) { put32be(b, 16, 16384); put32be(b, 20, 16384); fixHeaderCrc(b); }},
        SPngDamage{"larger than its data", [](std::vector<u8>& b) { put32be(b, 20, 300); fixHeaderCrc(b); }},
        SPngDamage{"bit depth 3", [](std::vector<u8>& b) { b[24] = 3; fixHeaderCrc(b); }},
        SPngDamage{"colour type 5", [](std::vector<u8>& b) { b[25] = 5; fixHeaderCrc(b); }},
        SPngDamage{"palette image without palette", [](std::vector<u8>& b) { b[25] = 3; fixHeaderCrc(b); }},
        SPngDamage{"compressed data corrupt", [](std::vector<u8>& b) {
            // The first IDAT chunk follows the 33 bytes of signature and header; corrupt its zlib stream and CRC.
            for (size_t i = 33 + 8 + 2; i < 33 + 8 + 40; ++i)
                b[i] = static_cast<u8>(b[i] ^ 0x5A);
        }}),
    [](const ::testing::TestParamInfo<SPngDamage>& info) {
        // Turns the readable case name into one that googletest accepts, such as "bit_depth_3".
        // The cast matters because isalnum is undefined for negative char values.
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(PngLoader, ExtensionAndSignatureAreRecognised)
{
    video::CImageLoaderPNG loader;
    EXPECT_TRUE(loader.isALoadableFileExtension("shot.png"));
    EXPECT_TRUE(loader.isALoadableFileExtension("SHOT.PNG"));
    EXPECT_FALSE(loader.isALoadableFileExtension("shot.pngx"));
    const std::vector<u8> png = smallPng();
    // Only the fourth byte differs from the real signature, so a check of the first three would
    // wrongly accept it. The files are both named "x", so the name cannot help.
    const std::vector<u8> notPng = {0x89, 'P', 'N', 'X', '\r', '\n', 0x1A, '\n'};
    io::IReadFile* yes = imagetest::memoryFile(png, "x");
    io::IReadFile* no = imagetest::memoryFile(notPng, "x");
    EXPECT_TRUE(loader.isALoadableFileFormat(yes));
    EXPECT_FALSE(loader.isALoadableFileFormat(no));
    yes->drop();
    no->drop();
    EXPECT_EQ(loader.loadImage(nullptr), nullptr);
}

// ---- Writer ----

//! Decodes PNG bytes with libpng's simplified reader into RGBA; empty on failure.
std::vector<u8> decodeWithLibpng(const std::vector<u8>& bytes, png_uint_32& width, png_uint_32& height, bool& alpha)
{
    // The simplified reader needs a zeroed struct with the version filled in before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    // This must be read before format is overwritten: here it still describes the file, and
    // afterwards it describes the output wanted.
    alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // The size macro depends on format, so it comes after the change to RGBA: 11 by 4 pixels need
    // 176 bytes. libpng fills in 255 as alpha for files that have none.
    std::vector<u8> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = image.width;
    height = image.height;
    return pixels;
}

class PngWriterFormats : public ::testing::TestWithParam<ECOLOR_FORMAT>
{
};

TEST_P(PngWriterFormats, LibpngReadsBackThePixels)
{
    const ECOLOR_FORMAT format = GetParam();
    video::CImage image(format, core::dimension2d<s32>(11, 4));
    // No channel overflows a byte: the largest values are 230 for alpha, then 200, 180 and 150.
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 11; ++x)
            image.setPixel(x, y,
                           SColor(static_cast<u32>(x * 23), static_cast<u32>(x * 20), static_cast<u32>(y * 60),
                                  static_cast<u32>(x * y * 5)));
    video::CImageWriterPNG writer;
    imagetest::CMemoryWriteFile file;
    ASSERT_TRUE(writer.writeImage(&file, &image, 0));

    png_uint_32 width = 0, height = 0;
    bool alpha = false;
    const std::vector<u8> rgba = decodeWithLibpng(file.Bytes, width, height, alpha);
    ASSERT_FALSE(rgba.empty());
    EXPECT_EQ(width, 11u);
    EXPECT_EQ(height, 4u);
    // The writer should store an alpha channel for exactly these formats and leave it out for the
    // rest.
    const bool formatHasAlpha = format == video::ECF_A1R5G5B5 || format == video::ECF_A8R8G8B8 ||
                                format == video::ECF_R8G8B8A8 || format == video::ECF_A8;
    EXPECT_EQ(alpha, formatHasAlpha);
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 11; ++x)
        {
            // The reference is what the image holds, not what was passed to setPixel, because the
            // 16-bit formats keep fewer bits per channel.
            const SColor c = image.getPixel(x, y);
            const u8* p = &rgba[(static_cast<size_t>(y) * 11 + static_cast<size_t>(x)) * 4];
            ASSERT_EQ(p[0], c.getRed()) << x << "," << y;
            ASSERT_EQ(p[1], c.getGreen());
            ASSERT_EQ(p[2], c.getBlue());
            ASSERT_EQ(p[3], formatHasAlpha ? c.getAlpha() : 255u);
        }

    // And the engine's own loader gives the same colours back.
    video::CImageLoaderPNG loader;
    video::IImage* again = imagetest::load(loader, file.Bytes, "again.png");
    ASSERT_NE(again, nullptr);
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 11; ++x)
        {
            // Formats without alpha are written as opaque pictures, so the loaded pixel is
            // expected to have 255 whatever getPixel reports for the original.
            SColor expected = image.getPixel(x, y);
            if (!formatHasAlpha)
                expected.setAlpha(255);
            ASSERT_EQ(again->getPixel(x, y), expected);
        }
    again->drop();
}

INSTANTIATE_TEST_SUITE_P(Formats, PngWriterFormats,
                         ::testing::Values(video::ECF_A1R5G5B5, video::ECF_R5G6B5, video::ECF_R8G8B8,
                                           video::ECF_A8R8G8B8, video::ECF_R8G8B8A8, video::ECF_A8));

TEST(PngWriter, AFailingFileEndsTheWriteWithFalseAndALogLine)
{
    video::CImage image(video::ECF_R8G8B8, core::dimension2d<s32>(64, 64));
    image.fill(SColor(0xFF336699u));
    video::CImageWriterPNG writer;
    // A PNG file starts with 8 bytes of signature and 25 of header chunk, so as byte positions
    // these values fall before the signature, inside the header and beyond it.
    for (size_t failAfter : {size_t(0), size_t(10), size_t(40)})
    {
        // A new capture for each round, so that an error logged earlier cannot satisfy the check.
        test::CScopedCaptureLogger log;
        imagetest::CMemoryWriteFile file(failAfter);
        EXPECT_FALSE(writer.writeImage(&file, &image, 0)) << failAfter;
        ASSERT_FALSE(log->entries.empty());
        EXPECT_EQ(log->entries.back().level, ELL_ERROR);
    }
}

TEST(PngWriter, RefusesEmptyImagesAndNullArguments)
{
    video::CImageWriterPNG writer;
    imagetest::CMemoryWriteFile file;
    test::CScopedCaptureLogger log;
    // One zero side is enough to make the image empty.
    video::CImage empty(video::ECF_R8G8B8, core::dimension2d<s32>(0, 3));
    EXPECT_FALSE(writer.writeImage(&file, &empty, 0));
    // Counted before the null calls, so the test demands exactly one line for the empty image and
    // leaves open whether null arguments log anything.
    EXPECT_EQ(log->entries.size(), 1u);
    EXPECT_FALSE(writer.writeImage(nullptr, &empty, 0));
    EXPECT_FALSE(writer.writeImage(&file, nullptr, 0));
    // A refusal has to come before the first byte is written, signature included.
    EXPECT_TRUE(file.Bytes.empty());
}

TEST(PngWriter, ExtensionAndFactory)
{
    // Both factories hand over a single reference, which the caller drops.
    video::IImageWriter* writer = video::createImageWriterPNG();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->getReferenceCount(), 1);
    EXPECT_TRUE(writer->isAWriteableFileExtension("shot.png"));
    EXPECT_TRUE(writer->isAWriteableFileExtension("shot.PNG"));
    EXPECT_FALSE(writer->isAWriteableFileExtension("shot.tga"));
    EXPECT_FALSE(writer->isAWriteableFileExtension(nullptr));
    writer->drop();
    video::IImageLoader* loader = video::createImageLoaderPNG();
    EXPECT_EQ(loader->getReferenceCount(), 1);
    loader->drop();
}

} // namespace
