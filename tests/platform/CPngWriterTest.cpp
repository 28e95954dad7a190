#include "platform/CPngWriter.h"
#include "platform/CSurface.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <png.h>

#include <cstdio>
#include <filesystem>

using namespace platform;

TEST(PngWriterTest, WrittenPictureReadsBackWithLibpng)
{
    SPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string path = (std::filesystem::temp_directory_path() /
                        ("garvo4_png_writer_test_" + std::to_string(::getpid()) + ".png"))
                           .string();
    std::string error;
    ASSERT_TRUE(CPngWriter::write(picture, path, error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(pixels, picture.rgba);
    std::remove(path.c_str());
}

TEST(PngWriterTest, FailuresAreReportedAndLeaveNoFile)
{
    SPicture empty;
    std::string error;
    EXPECT_FALSE(CPngWriter::write(empty, "/tmp/garvo4_never_written.png", error));
    EXPECT_FALSE(std::filesystem::exists("/tmp/garvo4_never_written.png"));

    SPicture picture;
    picture.width = picture.height = 1;
    picture.rgba = {1, 2, 3, 4};
    EXPECT_FALSE(CPngWriter::write(picture, "/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}
