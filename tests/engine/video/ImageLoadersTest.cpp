// The checks that the image loaders share (extensions, the size limit for images read from files, recognising
// formats) and what every writer does with names, empty images and files that fail.
#include "engine/video/CImage.h"
#include "engine/video/IImageLoader.h"
#include "engine/video/IImageWriter.h"
#include "engine/video/ImageLoaders.h"
#include "tools/content/CBmpWriter.h"
#include "tools/content/CTgaWriter.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace irr;

// Each row pairs a file name and an extension with the answer hasFileExtension must give. A match
// needs the dot and the whole last part of the name, so ".tga" matches "tga", while a bare "tga",
// "a.xtga", "a.tga.bak" and a name with a trailing space do not. Null on either side gives false.
TEST(ImageLoaders, ExtensionsCompareWithoutCase)
{
    struct SCase
    {
        const c8* Name;
        const c8* Extension;
        bool Expected;
    };
    const SCase cases[] = {
        {"a.tga", "tga", true},   {"dir/B.TgA", "tga", true}, {".tga", "tga", true},       {"tga", "tga", false},
        {"a.tga ", "tga", false}, {"a.xtga", "tga", false},   {"a.tga.bak", "tga", false}, {"a.jpeg", "jpeg", true},
        {"a.jpeg", "jpg", false}, {nullptr, "tga", false},    {"a.tga", nullptr, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(video::hasFileExtension(c.Name, c.Extension), c.Expected)
            << (c.Name ? c.Name : "null") << " " << (c.Extension ? c.Extension : "null");
}

TEST(ImageLoaders, SizeLimitForLoadedImages)
{
    struct SCase
    {
        // Sizes are 64 bits wide so that a case can hold 0x100000000, which would become 0 if it
        // were cut to 32 bits.
        s64 Width;
        s64 Height;
        u32 BytesPerPixel;
        bool Accepted;
    };
    const s32 side = video::MAX_LOADED_IMAGE_SIDE;
    // The division gives the most full-width rows of 4-byte pixels that stay within the byte
    // limit. That makes rowsAtLimit the last accepted height at this width, and one row more the
    // first refused one.
    const s64 rowsAtLimit = video::MAX_LOADED_IMAGE_BYTES / (4 * static_cast<u64>(side));
    // The row {1, side + 1, 1} needs only side + 1 bytes, so it tests the limit on the height
    // apart from the one on bytes. Zero and negative sizes are refused as well.
    const SCase cases[] = {
        {1, 1, 4, true},
        {side, rowsAtLimit, 4, true},
        {side, rowsAtLimit + 1, 4, false},
        {side + 1, 1, 4, false},
        {1, side + 1, 1, false},
        {0, 5, 4, false},
        {5, 0, 4, false},
        {-3, 5, 4, false},
        {5, -0x80000000LL, 4, false},
        {0x100000000LL, 1, 4, false},
    };
    for (const SCase& c : cases)
    {
        // A new capture for each case keeps the entry counts below free of lines from earlier
        // cases.
        test::CScopedCaptureLogger log;
        EXPECT_EQ(video::checkLoadedImageSize("TEST", c.Width, c.Height, c.BytesPerPixel, "file.x"), c.Accepted)
            << c.Width << "x" << c.Height;
        if (c.Accepted)
        {
            EXPECT_TRUE(log->entries.empty());
        }
        else
        {
            // A refusal logs exactly one error, with the loader's name in front of the text and
            // the file name as the hint. The assertion stops the test here, because entries[0]
            // must exist for the next lines.
            ASSERT_EQ(log->entries.size(), 1u);
            EXPECT_EQ(log->entries[0].text, "TEST: image size out of range");
            EXPECT_EQ(log->entries[0].hint, "file.x");
            EXPECT_EQ(log->entries[0].level, ELL_ERROR);
        }
    }
}

// Each loader claims by contents only the files of its own format, as the driver's second pass relies on.
TEST(ImageLoaders, EachLoaderRecognisesOnlyItsOwnFormat)
{
    // With 5 colours the row term y * 5 drops out of the helper's index, so each row is three
    // pixels of colour 0 followed by three of colour 1.
    const content::SPixelImage picture = imagetest::makePicture(6, 4, 5);
    std::vector<u8> bmp, tga;
    ASSERT_TRUE(content::CBmpWriter::write(picture, content::SBmpOptions(), bmp));
    ASSERT_TRUE(content::CTgaWriter::write(picture, content::STgaOptions(), tga));
    video::CImage image(video::ECF_A8R8G8B8, core::dimension2d<s32>(3, 3));
    video::IImageWriter* pngWriter = video::createImageWriterPNG();
    imagetest::CMemoryWriteFile pngFile;
    ASSERT_TRUE(pngWriter->writeImage(&pngFile, &image));
    pngWriter->drop();
    // The start of a JFIF file is all a recogniser looks at.
    const std::vector<u8> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // The order must match that of the loaders below, since the check expects a loader to accept a
    // file exactly when their indices are equal.
    const std::vector<u8>* files[] = {&bmp, &jpeg, &tga, &pngFile.Bytes};

    // In the driver's registration order.
    video::IImageLoader* loaders[] = {video::createImageLoaderBMP(), video::createImageLoaderJPG(),
                                      video::createImageLoaderTGA(), video::createImageLoaderPNG()};
    for (size_t l = 0; l < 4; ++l)
        for (size_t f = 0; f < 4; ++f)
        {
            // The name has no extension, so the contents must decide. Each pair gets a file of its
            // own, so the position one loader leaves behind cannot affect the next.
            io::IReadFile* file = imagetest::memoryFile(*files[f], "noextension");
            EXPECT_EQ(loaders[l]->isALoadableFileFormat(file), l == f) << "loader " << l << " file " << f;
            file->drop();
        }
    for (video::IImageLoader* loader : loaders)
        loader->drop();
}

// Runs the same checks on each writer. Format is both the trace label and the start of the message
// expected for an empty image, so it must match the writer's own text, such as "JPEG" and not
// "JPG".
TEST(ImageWriters, EachTakesItsNamesAndFailsCleanly)
{
    struct SCase
    {
        video::IImageWriter* Writer;
        const c8* Name;
        const c8* OtherName;
        const c8* Format;
    };
    // The upper-case "shot.BMP" also shows that writers compare extensions without case.
    const SCase cases[] = {{video::createImageWriterBMP(), "shot.BMP", "shot.png", "BMP"},
                           {video::createImageWriterJPG(), "shot.jpeg", "shot.bmp", "JPEG"},
                           {video::createImageWriterTGA(), "shot.tga", "shot.jpg", "TGA"},
                           {video::createImageWriterPNG(), "shot.png", "shot.tga", "PNG"}};
    video::CImage image(video::ECF_R8G8B8, core::dimension2d<s32>(40, 30));
    video::CImage empty(video::ECF_R8G8B8, core::dimension2d<s32>(0, 0));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Format);
        EXPECT_TRUE(c.Writer->isAWriteableFileExtension(c.Name));
        EXPECT_FALSE(c.Writer->isAWriteableFileExtension(c.OtherName));

        imagetest::CMemoryWriteFile whole;
        EXPECT_TRUE(c.Writer->writeImage(&whole, &image));
        // More than 20 bytes are required here so that the 20-byte limit used further down really
        // cuts the file short.
        EXPECT_GT(whole.Bytes.size(), 20u);
        EXPECT_FALSE(c.Writer->writeImage(nullptr, &image));
        EXPECT_FALSE(c.Writer->writeImage(&whole, nullptr));

        // The capture begins after the null calls, so anything they log cannot take the place of
        // entries[0], which must come from the empty image.
        test::CScopedCaptureLogger log;
        imagetest::CMemoryWriteFile nothing;
        // The empty image must be refused before anything is written, so the file stays at zero
        // bytes.
        EXPECT_FALSE(c.Writer->writeImage(&nothing, &empty));
        EXPECT_TRUE(nothing.Bytes.empty());
        // A file that stops taking bytes part way ends the write with false and an error line.
        imagetest::CMemoryWriteFile full(20);
        EXPECT_FALSE(c.Writer->writeImage(&full, &image));
        // At least two lines are needed: the first from the empty image and the last from the file
        // that filled up. A writer may log more in between.
        ASSERT_GE(log->entries.size(), 2u);
        EXPECT_EQ(log->entries[0].text, std::string(c.Format) + " writer: the image is empty");
        EXPECT_EQ(log->entries.back().level, ELL_ERROR);
        c.Writer->drop();
    }
}

} // namespace
