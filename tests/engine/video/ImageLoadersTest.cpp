// The checks that the image loaders share: extensions and the size limit for images read from files.
#include "engine/video/ImageLoaders.h"

#include "tests/engine/os/CCaptureLogger.h"

#include <gtest/gtest.h>

namespace
{

using namespace irr;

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
        s64 Width;
        s64 Height;
        u32 BytesPerPixel;
        bool Accepted;
    };
    const s32 side = video::MAX_LOADED_IMAGE_SIDE;
    const s64 rowsAtLimit = video::MAX_LOADED_IMAGE_BYTES / (4 * static_cast<u64>(side));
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
        test::CScopedCaptureLogger log;
        EXPECT_EQ(video::checkLoadedImageSize("TEST", c.Width, c.Height, c.BytesPerPixel, "file.x"), c.Accepted)
            << c.Width << "x" << c.Height;
        if (c.Accepted)
        {
            EXPECT_TRUE(log->entries.empty());
        }
        else
        {
            ASSERT_EQ(log->entries.size(), 1u);
            EXPECT_EQ(log->entries[0].text, "TEST: image size out of range");
            EXPECT_EQ(log->entries[0].hint, "file.x");
            EXPECT_EQ(log->entries[0].level, ELL_ERROR);
        }
    }
}

} // namespace
