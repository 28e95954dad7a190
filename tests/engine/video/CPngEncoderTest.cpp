// The content builder's PNG encoder read back by the engine's PNG loader: every pixel and its alpha survive, and
// pictures without pixels are refused.
#include "engine/video/CImageLoaderPNG.h"
#include "tools/content/CPngEncoder.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

using namespace irr;

TEST(CPngEncoderTest, EngineLoaderReadsBackEveryPixel)
{
    // Odd sizes, so row lengths are no multiple of anything convenient; alpha varies with the colour.
    for (const auto& size : {std::pair<uint32_t, uint32_t>{1, 1}, {37, 5}, {64, 33}})
    {
        content::SPixelImage picture(size.first, size.second, 0u);
        for (uint32_t y = 0; y < picture.Height; ++y)
            for (uint32_t x = 0; x < picture.Width; ++x)
                picture.at(x, y) = content::SPixelImage::argb((x * 7 + y * 3) & 0xFF, x * 5, y * 11, (x ^ y) * 3);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content::CPngEncoder::encode(picture, bytes));
        test::CScopedCaptureLogger log;
        video::CImageLoaderPNG loader;
        video::IImage* image = imagetest::load(loader, bytes, "picture.png");
        ASSERT_NE(image, nullptr) << size.first << "x" << size.second;
        ASSERT_EQ(image->getDimension(),
                  core::dimension2d<s32>(static_cast<s32>(picture.Width), static_cast<s32>(picture.Height)));
        for (uint32_t y = 0; y < picture.Height; ++y)
            for (uint32_t x = 0; x < picture.Width; ++x)
            {
                const uint32_t p = picture.at(x, y);
                const video::SColor expected(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                ASSERT_EQ(image->getPixel(static_cast<s32>(x), static_cast<s32>(y)), expected) << x << "," << y;
            }
        image->drop();
        EXPECT_TRUE(log->entries.empty());
    }
}

TEST(CPngEncoderTest, PicturesWithoutPixelsAreRefused)
{
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(content::CPngEncoder::encode(content::SPixelImage(), bytes));
    EXPECT_TRUE(bytes.empty());
    content::SPixelImage broken(4, 4);
    broken.Pixels.pop_back();
    EXPECT_FALSE(content::CPngEncoder::encode(broken, bytes));
}
