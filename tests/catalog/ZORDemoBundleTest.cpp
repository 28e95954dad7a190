// The demo bundle's catalog files run the catalog offline: its games, packs, texts and demos.
#include "tools/content/CDemoCatalog.h"
#include "tools/content/CPngEncoder.h"

#include "tests/catalog/CatalogFixture.h"

#include <png.h>

namespace
{

using ZORDemoBundleTest = CatalogFixture;

TEST_F(ZORDemoBundleTest, TheDemoCatalogReachesTheCoverFlowWithEveryGame)
{
    std::string error;
    ASSERT_TRUE(content::CDemoCatalog::writeTo(bundle().string(), nullptr, &error)) << error;
    writeDateI();
    ZOR zor(nullptr, nullptr, nullptr, 2);
    // The catalog moves on only through PaintZOR, so the loop plays the part of the frame timer.
    // It gives up after 2000 frames, at least two seconds, and the assertion after it tells a
    // timeout from success.
    for (int i = 0; i < 2000 && zor.getState() != ZOR_STATE_IDLE; ++i)
    {
        zor.PaintZOR();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(zor.getState(), ZOR_STATE_IDLE);
    ASSERT_EQ(zor.m_gameCount, 8);
    for (int i = 0; i < zor.m_gameCount; ++i)
    {
        const ZORGame& game = *zor.m_games[i];
        EXPECT_TRUE(game.m_isAvailable) << game.m_code;
        EXPECT_FALSE(game.GetName().empty()) << game.m_code;
        // E2 82 AC is the euro sign in UTF-8.
        EXPECT_EQ(game.GetPrice(), "2,99 \xE2\x82\xAC") << game.m_code;
        if (game.hasDemo())
        {
            EXPECT_EQ(game.m_demoState, 1) << game.m_code;
            EXPECT_EQ(game.m_demoName, game.GetName() + " demo");
        }
    }
    EXPECT_EQ(zor.m_catalogList.count, 8);
    EXPECT_EQ(zor.m_bsList.count, 5);
    EXPECT_EQ(ZORcStr::GetString(19), "OK");
    EXPECT_FALSE(ZORcStr::GetString(11).empty());
}

TEST(CPngEncoderFramedTest, LibpngReadsTheFramedPicture)
{
    // The colours are packed with red in the highest byte and alpha in the lowest: first the
    // inside, then the frame, which is one pixel wide.
    const std::vector<uint8_t> png = content::CPngEncoder::framed(5, 4, 0x11223344, 0xAABBCCDD, 1);
    png_image image{};
    // libpng's simplified reader wants the structure zeroed and the version set before the first
    // call. The format is chosen after that call, because reading the header fills it in, and
    // PNG_IMAGE_SIZE depends on it.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(image.width, 5u);
    ASSERT_EQ(image.height, 4u);
    // Column 2 of row 1 starts at byte (1 * 5 + 2) * 4 = 28 and lies inside the frame, while pixel
    // 0 is a corner of it.
    const uint8_t* inner = &pixels[(1 * 5 + 2) * 4];
    EXPECT_EQ(std::vector<uint8_t>(inner, inner + 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD}));
}

} // namespace
