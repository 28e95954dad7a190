// The TGA loader: every kind and depth that the content writer produces, raw and run-length encoded, in both row
// orders; colour-map lookups; runs across rows; and every damaged or lying header giving no image and a log line.
#include "engine/video/CImageLoaderTGA.h"
#include "engine/video/ImageLoaders.h"
#include "tools/content/CTgaWriter.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using content::ETgaKind;
using content::SPixelImage;
using content::STgaOptions;
using imagetest::colorOf;
using imagetest::through5;
using video::ECOLOR_FORMAT;
using video::SColor;

//! The colour a picture pixel should have after a trip through a TGA file of these options.
SColor expectedColor(const STgaOptions& o, u32 argb)
{
    // The switch below covers true-colour and colour-mapped files alike. For a mapped file Depth
    // is the size of one map entry, while the stored pixels stay 8-bit indices.
    const SColor c = colorOf(argb);
    // Grey files are expected to carry the picture's green channel as their single value, so red
    // and blue of the picture do not matter here and the result is opaque.
    if (o.Kind == content::ETK_GREY)
        return SColor(255, c.getGreen(), c.getGreen(), c.getGreen());
    switch (o.Depth)
    {
    case 16:
        // One alpha bit survives, so 127 becomes 0 and 128 becomes 255. The colours keep five bits
        // and are widened again: 0x80 is stored as 16 and comes back as 0x84.
        return SColor(c.getAlpha() >= 128 ? 255 : 0, through5(c.getRed()), through5(c.getGreen()),
                      through5(c.getBlue()));
    case 24:
        return SColor(255, c.getRed(), c.getGreen(), c.getBlue());
    default:
        return c;
    }
}

ECOLOR_FORMAT expectedFormat(const STgaOptions& o)
{
    // Grey has to be tested by kind because its depth of 8 would otherwise fall through to the
    // A8R8G8B8 answer below.
    if (o.Kind == content::ETK_GREY || o.Depth == 24)
        return video::ECF_R8G8B8;
    return o.Depth == 16 ? video::ECF_A1R5G5B5 : video::ECF_A8R8G8B8;
}

void expectPicture(video::IImage* image, const SPixelImage& picture, const std::function<SColor(u32)>& expected,
                   const std::string& label)
{
    // A failed ASSERT leaves this helper but not the test that called it, so callers still have to
    // check the pointer before they use or drop the image.
    ASSERT_NE(image, nullptr) << label;
    // The size is settled before the pixel loop, so a wrong size is reported as such and not as a
    // wrong colour at some coordinate.
    ASSERT_EQ(image->getDimension(),
              core::dimension2d<s32>(static_cast<s32>(picture.Width), static_cast<s32>(picture.Height)))
        << label;
    // Stops at the first wrong pixel. The label and coordinates in the message tell which case and
    // which place failed, since one helper serves many cases.
    for (u32 y = 0; y < picture.Height; ++y)
        for (u32 x = 0; x < picture.Width; ++x)
            ASSERT_EQ(image->getPixel(static_cast<s32>(x), static_cast<s32>(y)).color, expected(picture.at(x, y)).color)
                << label << " at " << x << "," << y;
}

std::vector<u8> writeTga(const SPixelImage& picture, const STgaOptions& options)
{
    std::vector<u8> bytes;
    std::string error;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
    // failed write the test goes on with whatever bytes were produced.
    EXPECT_TRUE(content::CTgaWriter::write(picture, options, bytes, &error)) << error;
    return bytes;
}

struct STgaCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    std::string Name;
    STgaOptions Options;
};

std::vector<STgaCase> tgaDecodeCases()
{
    // Seven kinds times two encodings times two row orders give 28 cases, and the three special
    // ones after the loop bring the list to 31.
    std::vector<STgaCase> cases;
    struct SKind
    {
        const char* Name;
        ETgaKind Kind;
        u8 Depth;
    };
    // The number in a mapped name is the map entry's depth, which decides the expected colours and
    // the image format.
    const SKind kinds[] = {{"true16", content::ETK_TRUE_COLOR, 16},     {"true24", content::ETK_TRUE_COLOR, 24},
                           {"true32", content::ETK_TRUE_COLOR, 32},     {"grey8", content::ETK_GREY, 8},
                           {"mapped16", content::ETK_COLOR_MAPPED, 16}, {"mapped24", content::ETK_COLOR_MAPPED, 24},
                           {"mapped32", content::ETK_COLOR_MAPPED, 32}};
    for (const SKind& kind : kinds)
        for (int rle = 0; rle < 2; ++rle)
            for (int top = 0; top < 2; ++top)
            {
                STgaCase c;
                c.Name = std::string(kind.Name) + (rle ? "_rle" : "_raw") + (top ? "_top" : "_bottom");
                c.Options.Kind = kind.Kind;
                c.Options.Depth = kind.Depth;
                c.Options.Rle = rle != 0;
                c.Options.TopOrigin = top != 0;
                cases.push_back(c);
            }
    // Depth and kind stay at their defaults, 32-bit true colour. Packets may continue into the
    // next row here, so the loader must count pixels over the whole image and not start afresh at
    // each row.
    STgaCase across;
    across.Name = "true32_rle_across_rows";
    across.Options.Rle = true;
    across.Options.RleAcrossRows = true;
    cases.push_back(across);
    STgaCase offsetMap;
    offsetMap.Name = "mapped24_first_index_200";
    offsetMap.Options.Kind = content::ETK_COLOR_MAPPED;
    offsetMap.Options.Depth = 24;
    // The stored indices begin at 200, so index 200 means map entry 0. Using an index directly as
    // a position in the map would read far past its end.
    offsetMap.Options.ColorMapFirst = 200;
    cases.push_back(offsetMap);
    STgaCase withId;
    withId.Name = "true24_with_id_without_footer";
    withId.Options.Depth = 24;
    // The identification text sits between the header and the data, so the pixels no longer start
    // at byte 18. The missing footer shows that the loader does not depend on one.
    withId.Options.Id = "made by the content builder";
    withId.Options.Footer = false;
    cases.push_back(withId);
    return cases;
}

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const STgaCase& row, std::ostream* os)
{
    *os << row.Name;
}

class TgaLoaderDecodes : public ::testing::TestWithParam<STgaCase>
{
};

// Each case makes a round trip: the content writer encodes the picture, the loader decodes the
// bytes from a memory file, and the result is compared with what the chosen depth can preserve.
TEST_P(TgaLoaderDecodes, PixelsMatchThePicture)
{
    const STgaOptions& options = GetParam().Options;
    // An odd width, runs of three equal pixels, and every row starting at another colour.
    const SPixelImage picture = imagetest::makePicture(13, 7, 12);
    const std::vector<u8> bytes = writeTga(picture, options);
    video::CImageLoaderTGA loader;
    video::IImage* image = imagetest::load(loader, bytes, "picture.tga");
    // The lambda binds this case's options, because the helper hands over nothing but the
    // picture's colour.
    expectPicture(
        image, picture, [&](u32 argb) { return expectedColor(options, argb); }, GetParam().Name);
    // Needed although the helper asserts the pointer, because that assertion does not end this
    // test. The loaded image holds a reference that must be dropped here.
    if (image)
    {
        EXPECT_EQ(image->getColorFormat(), expectedFormat(options));
        image->drop();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TgaLoaderDecodes, ::testing::ValuesIn(tgaDecodeCases()),
                         [](const ::testing::TestParamInfo<STgaCase>& info) { return info.param.Name; });

// A packet's count field has seven bits and stores the count less one, so 128 pixels is the most
// it can hold. A row of 300 therefore needs at least three packets, for example 128, 128 and 44.
TEST(TgaLoader, LongRunsSplitIntoPacketsOf128)
{
    // 300 equal pixels a row then 300 alternating ones: run packets and raw packets both reach their limit.
    SPixelImage picture(300, 2);
    for (u32 x = 0; x < 300; ++x)
    {
        picture.at(x, 0) = 0xFF336699u;
        // Neighbours always differ in this row, which leaves the encoder no run to use and forces
        // raw packets.
        picture.at(x, 1) = (x & 1) ? 0xFF000000u : 0xFFFFFFFFu;
    }
    for (int across = 0; across < 2; ++across)
    {
        STgaOptions options;
        options.Rle = true;
        options.RleAcrossRows = across != 0;
        const std::vector<u8> bytes = writeTga(picture, options);
        video::CImageLoaderTGA loader;
        video::IImage* image = imagetest::load(loader, bytes, "runs.tga");
        // The default 32-bit depth loses nothing, so the plain colour conversion serves as the
        // expectation.
        expectPicture(image, picture, colorOf, across ? "across rows" : "per row");
        if (image)
            image->drop();
    }
}

TEST(TgaLoader, RightToLeftColumnsAreMirrored)
{
    const SPixelImage picture = imagetest::makePicture(5, 3, 7);
    STgaOptions options;
    options.TopOrigin = true;
    std::vector<u8> bytes = writeTga(picture, options);
    // Bit 4 of the image descriptor at byte 17 says that columns run from right to left. The pixel
    // bytes stay as written, so the image must come out mirrored.
    bytes[17] |= 0x10;
    video::CImageLoaderTGA loader;
    video::IImage* image = imagetest::load(loader, bytes, "mirror.tga");
    ASSERT_NE(image, nullptr);
    // The first stored pixel of a row belongs in the last column: x = 0 lands at 4, x = 1 at 3,
    // and the middle column stays where it is.
    for (u32 y = 0; y < 3; ++y)
        for (u32 x = 0; x < 5; ++x)
            EXPECT_EQ(image->getPixel(static_cast<s32>(4 - x), static_cast<s32>(y)), colorOf(picture.at(x, y)));
    image->drop();
}

TEST(TgaLoader, AlphaIsKeptOnlyWhenTheHeaderAnnouncesAlphaBits)
{
    SPixelImage picture(2, 1);
    picture.at(0, 0) = 0x00102030u; // transparent
    // Alpha 0x7F is 127, just under the one-bit threshold, so at 16 bits this pixel is stored as
    // transparent too. Both pixels must nevertheless turn opaque once the header announces no
    // alpha.
    picture.at(1, 0) = 0x7F405060u;
    for (u8 depth : {u8(16), u8(32)})
    {
        STgaOptions options;
        options.Depth = depth;
        std::vector<u8> bytes = writeTga(picture, options);
        video::CImageLoaderTGA loader;
        video::IImage* withAlpha = imagetest::load(loader, bytes, "a.tga");
        ASSERT_NE(withAlpha, nullptr);
        EXPECT_EQ(withAlpha->getPixel(0, 0).getAlpha(), 0u) << int(depth);
        withAlpha->drop();

        // The low four bits of the descriptor count the alpha bits. The mask clears just those and
        // keeps the row and column order in the upper bits, and the pixel data is not touched.
        bytes[17] &= 0xF0; // no alpha bits: the fourth byte or the top bit carries nothing
        video::IImage* opaque = imagetest::load(loader, bytes, "a.tga");
        ASSERT_NE(opaque, nullptr);
        EXPECT_EQ(opaque->getPixel(0, 0).getAlpha(), 255u) << int(depth);
        EXPECT_EQ(opaque->getPixel(1, 0).getAlpha(), 255u) << int(depth);
        // At 16 bits red 0x40 is stored as 8 and widened to 0x42, so the expectation depends on
        // the depth.
        EXPECT_EQ(opaque->getPixel(1, 0).getRed(), depth == 32 ? 0x40u : through5(0x40));
        opaque->drop();
    }
}

// The bytes are written by hand so that the test does not lean on the writer. The 18-byte header
// is followed by nine map bytes, each entry in blue, green, red order, and the pixels start at
// byte 27. Descriptor 0x20 puts the first row at the top.
TEST(TgaLoader, ColourMapIndicesAreLookedUpFromTheMapsFirstIndex)
{
    // A hand-made 3 by 1 image: map entries blue, green, red for indices 10 to 12 (24-bit), pixels 12, 10, 11.
    const std::vector<u8> bytes = {0,
                                   1,
                                   1,
                                   10,
                                   0,
                                   3,
                                   0,
                                   24,
                                   0,
                                   0,
                                   0,
                                   0,
                                   3,
                                   0,
                                   1,
                                   0,
                                   8,
                                   0x20,
                                   /* map: blue, green, red */ 0xFF,
                                   0,
                                   0,
                                   0,
                                   0xFF,
                                   0,
                                   0,
                                   0,
                                   0xFF,
                                   /* pixels */ 12,
                                   10,
                                   11};
    video::CImageLoaderTGA loader;
    video::IImage* image = imagetest::load(loader, bytes, "map.tga");
    ASSERT_NE(image, nullptr);
    // The format follows the 24-bit map entries and not the 8-bit indices.
    EXPECT_EQ(image->getColorFormat(), video::ECF_R8G8B8);
    // Index 12 less the first index 10 selects entry 2, red. The next pixels, 10 and 11, select
    // entries 0 and 1, blue and green.
    EXPECT_EQ(image->getPixel(0, 0), SColor(255, 255, 0, 0));
    EXPECT_EQ(image->getPixel(1, 0), SColor(255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(2, 0), SColor(255, 0, 255, 0));
    image->drop();
}

TEST(TgaLoader, A8R8G8B8PixelsHoldRedInBits16To23)
{
    SPixelImage picture(1, 1);
    picture.at(0, 0) = 0x80112233u;
    video::CImageLoaderTGA loader;
    video::IImage* image = imagetest::load(loader, writeTga(picture, STgaOptions()), "one.tga");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getColorFormat(), video::ECF_A8R8G8B8);
    u32 word;
    // Copies the raw word out of the image memory, so the check sees the stored layout and not the
    // result of getPixel.
    std::memcpy(&word, image->lock(), 4);
    image->unlock();
    EXPECT_EQ(word, 0x80112233u);
    // The same pixel read as an SColor has red in the low byte, so 0x11 and 0x33 change places.
    EXPECT_EQ(image->getPixel(0, 0).color, 0x80332211u);
    image->drop();
}

TEST(TgaLoader, ExtensionAndContentsAreRecognised)
{
    video::CImageLoaderTGA loader;
    // The match ignores case and wants the dot and the whole last extension: a bare "tga", a
    // longer ending such as ".atga" and a name that merely contains ".tga" are refused.
    EXPECT_TRUE(loader.isALoadableFileExtension("Sprites/s.tga"));
    EXPECT_TRUE(loader.isALoadableFileExtension("LIGHTMAP.TGA"));
    EXPECT_FALSE(loader.isALoadableFileExtension("picture.tga.bak"));
    EXPECT_FALSE(loader.isALoadableFileExtension("tga"));
    EXPECT_FALSE(loader.isALoadableFileExtension("picture.atga"));
    EXPECT_FALSE(loader.isALoadableFileExtension(nullptr));

    const std::vector<u8> tga = writeTga(imagetest::makePicture(3, 3, 4), STgaOptions());
    // The file name has no extension, so recognition can rest on the contents alone.
    io::IReadFile* file = imagetest::memoryFile(tga, "x");
    EXPECT_TRUE(loader.isALoadableFileFormat(file));
    file->drop();
    // Starts of a BMP, a PNG and a JPEG file, then four bytes that carry a valid image type but
    // are far too short for a header.
    const std::vector<std::vector<u8>> others = {
        {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1},
        {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0},
        {0, 0, 2, 0}};
    for (const std::vector<u8>& bytes : others)
    {
        io::IReadFile* other = imagetest::memoryFile(bytes, "x");
        EXPECT_FALSE(loader.isALoadableFileFormat(other));
        other->drop();
    }
    // Null is an accepted argument for both calls and gives a plain refusal.
    EXPECT_FALSE(loader.isALoadableFileFormat(nullptr));
    EXPECT_EQ(loader.loadImage(nullptr), nullptr);
}

// ---- Damaged and lying files ----

void putTga16(std::vector<u8>& bytes, size_t at, u32 v)
{
    // Header fields are little-endian: 4000 is 0x0FA0 and is stored as A0, 0F. Higher bits of v
    // are dropped, and the caller must make sure that at + 1 lies inside the vector.
    bytes[at] = static_cast<u8>(v);
    bytes[at + 1] = static_cast<u8>(v >> 8);
}

// One row of the refusal table: a sound file is written with Options, Damage changes its bytes in
// place, and the loader's error must contain Message.
struct STgaDamage
{
    const char* Name;
    STgaOptions Options;
    std::function<void(std::vector<u8>&)> Damage;
    const char* Message; //!< part of the error line
};

STgaOptions rawOptions(u8 depth = 24)
{
    STgaOptions o;
    o.Depth = depth;
    // Without a footer the file ends with its last pixel byte, so cutting a single byte really
    // damages the pixel data.
    o.Footer = false;
    return o;
}

STgaOptions rleOptions(bool across = false)
{
    // The depth stays at 32 bits, so a run packet takes five bytes, one for the count and four for
    // the colour. The cut lengths in the table rely on this.
    STgaOptions o;
    o.Rle = true;
    o.RleAcrossRows = across;
    o.Footer = false;
    return o;
}

STgaOptions mappedOptions()
{
    STgaOptions o;
    o.Kind = content::ETK_COLOR_MAPPED;
    o.Depth = 24;
    o.Footer = false;
    return o;
}

std::vector<STgaDamage> tgaDamages()
{
    // Offsets into the header: 0 identification length, 1 map type, 2 image type, 3 first map
    // index, 5 map length, 7 map entry size, 12 width, 14 height, 16 depth, 17 descriptor. The
    // picture is 10 by 10, so raw 24-bit pixels take 300 bytes; a claimed width of 14 would need
    // 420.
    return {
        {"empty", rawOptions(), [](std::vector<u8>& b) { b.clear(); }, "file too short"},
        {"header cut", rawOptions(), [](std::vector<u8>& b) { b.resize(17); }, "file too short"},
        {"pixels cut", rawOptions(), [](std::vector<u8>& b) { b.pop_back(); }, "pixel data runs past"},
        {"width larger than the data", rawOptions(), [](std::vector<u8>& b) { putTga16(b, 12, 14); },
         "pixel data runs past"},
        {"height larger than the data", rawOptions(), [](std::vector<u8>& b) { putTga16(b, 14, 60000); }, "out of range"},
        {"width zero", rawOptions(), [](std::vector<u8>& b) { putTga16(b, 12, 0); }, "out of range"},
        {"height zero", rawOptions(), [](std::vector<u8>& b) { putTga16(b, 14, 0); }, "out of range"},
        {"huge sides", rawOptions(),
         [](std::vector<u8>& b)
         {
             // 65535 is the largest value a 16-bit field can state, so this is the worst size a
             // header can claim.
             putTga16(b, 12, 65535);
             putTga16(b, 14, 65535);
         },
         "out of range"},
        {"huge run-length image", rleOptions(),
         [](std::vector<u8>& b)
         {
             // At 4 bytes a pixel this is 64,000,000 bytes, which passes the size check. The
             // refusal must then come from the packets, which supply no more than 100 pixels.
             putTga16(b, 12, 4000);
             putTga16(b, 14, 4000);
         },
         "run-length data ends early"},
        {"run-length image over the memory limit", rleOptions(),
         [](std::vector<u8>& b)
         {
             // 256,000,000 bytes at 4 bytes a pixel. This must be refused from the header, before
             // any packet is decoded, hence another message than at 4000 by 4000.
             putTga16(b, 12, 8000);
             putTga16(b, 14, 8000);
         },
         "out of range"},
        {"identification longer than the file", rawOptions(), [](std::vector<u8>& b) { b[0] = 255; },
         "pixel data runs past"},
        {"no image type", rawOptions(), [](std::vector<u8>& b) { b[2] = 0; }, "unsupported image type"},
        {"huffman type", rawOptions(), [](std::vector<u8>& b) { b[2] = 32; }, "unsupported image type"},
        {"type 4", rawOptions(), [](std::vector<u8>& b) { b[2] = 4; }, "unsupported image type"},
        {"depth 8 true colour", rawOptions(), [](std::vector<u8>& b) { b[16] = 8; }, "unsupported bit depth"},
        {"depth 48", rawOptions(), [](std::vector<u8>& b) { b[16] = 48; }, "unsupported bit depth"},
        {"grey of 16 bits", rawOptions(),
         [](std::vector<u8>& b)
         {
             // Type 3 is uncompressed grey. The type has to change together with the depth,
             // because 16 bits is a valid depth for true colour.
             b[2] = 3;
             b[16] = 16;
         },
         "unsupported grey bit depth"},
        {"interleaved rows", rawOptions(), [](std::vector<u8>& b) { b[17] |= 0x40; }, "interleaved"},
        {"unknown colour map type", rawOptions(), [](std::vector<u8>& b) { b[1] = 2; }, "colour map type"},
        {"true colour with a map of 8-bit entries", rawOptions(),
         [](std::vector<u8>& b)
         {
             // A true-colour image may carry a map it does not use, but the loader must still step
             // over it, so an entry size it does not know is an error here as well.
             b[1] = 1;
             putTga16(b, 5, 4);
             b[7] = 8;
         },
         "colour map entry size"},
        {"colour map longer than the file", mappedOptions(), [](std::vector<u8>& b) { putTga16(b, 5, 65535); },
         "colour map runs past"},
        {"colour map of no entries", mappedOptions(), [](std::vector<u8>& b) { putTga16(b, 5, 0); }, "without colour map"},
        {"colour-mapped image without map", mappedOptions(), [](std::vector<u8>& b) { b[1] = 0; },
         "without colour map"},
        {"16-bit colour indices", mappedOptions(), [](std::vector<u8>& b) { b[16] = 16; }, "index size"},
        {"index below the map's first index", mappedOptions(), [](std::vector<u8>& b) { putTga16(b, 3, 5); },
         "outside the colour map"},
        // The map keeps its bytes but claims fewer entries: later indices fall outside it.
        {"index beyond the map's length", mappedOptions(),
         [](std::vector<u8>& b)
         {
             const u32 length = b[5] | (b[6] << 8);
             // Entries 0 to length - 2 remain, so pixels that use the old last index now point one
             // past the map. With nine entries, the bytes erased below are 42 to 44.
             putTga16(b, 5, length - 1);
             // Drop the last entry's bytes so that the pixels still follow the map.
             b.erase(b.begin() + 18 + (length - 1) * 3, b.begin() + 18 + length * 3);
         },
         "outside the colour map"},
        {"run-length data cut", rleOptions(), [](std::vector<u8>& b) { b.resize(b.size() - 5); },
         "run-length data ends early"},
        {"run-length packet header only", rleOptions(),
         [](std::vector<u8>& b)
         {
             putTga16(b, 12, 1);
             putTga16(b, 14, 1);
             // Leaves the 18 header bytes and one packet byte. The value 0x80 set below announces
             // a run of one pixel whose colour is missing.
             b.resize(19);
             b[18] = 0x80;
         },
         "run-length data ends early"},
        {"raw packet past the data", rleOptions(),
         [](std::vector<u8>& b)
         {
             putTga16(b, 12, 2);
             putTga16(b, 14, 1);
             // Leaves room for the packet byte and one 4-byte pixel, while the 0x01 below
             // announces two raw pixels and so needs eight bytes.
             b.resize(23);
             b[18] = 0x01;
         },
         "run-length data ends early"},
        // One packet covers the whole 10 by 10 picture; with 5 rows it runs past the image.
        {"run-length packet past the image", rleOptions(true), [](std::vector<u8>& b) { putTga16(b, 14, 5); },
         "past the end of the image"},
    };
}

void PrintTo(const STgaDamage& row, std::ostream* os)
{
    *os << row.Name;
}

class TgaLoaderRefuses : public ::testing::TestWithParam<STgaDamage>
{
};

TEST_P(TgaLoaderRefuses, NoImageAndOneErrorLine)
{
    const STgaDamage& d = GetParam();
    // A uniform 10 by 10 picture for run-length cases, a varied one otherwise.
    const SPixelImage picture = d.Options.Rle ? SPixelImage(10, 10, 0xFF445566u) : imagetest::makePicture(10, 10, 9);
    std::vector<u8> bytes = writeTga(picture, d.Options);
    d.Damage(bytes);
    // Capturing starts after the file has been written, so the entries counted below come from
    // loading.
    test::CScopedCaptureLogger log;
    video::CImageLoaderTGA loader;
    video::IImage* image = imagetest::load(loader, bytes, "damaged.tga");
    EXPECT_EQ(image, nullptr);
    // Reached when a damaged file was accepted after all; dropping the image keeps that failure
    // from showing up as a leak too.
    if (image)
        image->drop();
    // Has to be an ASSERT, since the lines below index the first entry. It also holds the loader
    // to one message per file, with no follow-up errors.
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].level, ELL_ERROR);
    EXPECT_NE(log->entries[0].text.find(d.Message), std::string::npos) << log->entries[0].text;
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(log->entries[0].text.rfind("TGA: ", 0), 0u) << log->entries[0].text;
    EXPECT_EQ(log->entries[0].hint, "damaged.tga");
}

INSTANTIATE_TEST_SUITE_P(Cases, TgaLoaderRefuses, ::testing::ValuesIn(tgaDamages()),
                         [](const ::testing::TestParamInfo<STgaDamage>& info)
                         {
                             // The labels contain spaces, hyphens and apostrophes, which
                             // GoogleTest does not accept in names. Two labels must not become
                             // equal once these turn into underscores. The cast keeps isalnum
                             // defined for negative char values.
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(TgaLoader, FactoryGivesOneReference)
{
    video::IImageLoader* loader = video::createImageLoaderTGA();
    ASSERT_NE(loader, nullptr);
    // The caller owns this single reference, so the one drop below destroys the loader.
    EXPECT_EQ(loader->getReferenceCount(), 1);
    EXPECT_TRUE(loader->isALoadableFileExtension("x.tga"));
    loader->drop();
}

} // namespace
