// The basketball stand's content: every file by the name the game opens, the sloped board at 45 degrees from its foot
// to 60 / 3 under its top node, the flashes' bursts dark at their rims (they are added to the scene) and the tune.
#include "tools/content/CDemoBasketball.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

TEST(CDemoBasketballTest, EveryFileTheGameOpensIsThereOnce)
{
    std::set<std::string> names;
    const auto files = content::CDemoBasketball::getFiles();
    for (const auto& file : files)
    {
        EXPECT_GT(file.second.size(), 100u) << file.first;
        names.insert(file.first);
    }
    EXPECT_EQ(names.size(), files.size());
    for (const char* wanted : {"Actors/basket.bdae", "Actors/basketball.bdae", "Actors/ball.bdae",
                               "Actors/ball_flash1.bdae", "Actors/ball_flash3.bdae", "Actors/basket.tga",
                               "Actors/basketball.tga", "Actors/ball.tga", "Actors/ball_flash1.tga",
                               "Actors/ball_flash3.tga"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    const auto sounds = content::CDemoBasketball::getSounds(32000);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Name, "Sound/music/m_carnival_basket.wav");
    EXPECT_GT(sounds[0].Data.size(), 32000u) << "seconds of music";
}

TEST(CDemoBasketballTest, TheBoardRisesAt45DegreesToItsTopNode)
{
    using content::CDemoBasketball;
    const float rise = CDemoBasketball::TOP[1] - 60.0f / 3.0f - CDemoBasketball::FOOT[1];
    const float run = CDemoBasketball::FOOT[2] - CDemoBasketball::TOP[2];
    EXPECT_GT(run, 0.0f) << "the top lies away from the player (toward -z)";
    EXPECT_FLOAT_EQ(rise, run);
    EXPECT_LT(CDemoBasketball::BOARD_Z, CDemoBasketball::TOP[2]) << "the backboard behind the board's top";
}

TEST(CDemoBasketballTest, AFlashIsBrightInItsMiddleAndBlackAtItsRim)
{
    const std::vector<uint8_t> tga = content::CDemoBasketball::buildFlashTexture(content::CDemoBasketball::FLASH1_RGB);
    // An uncompressed 32-bit picture of 64 x 64 after an 18-byte header, bottom row first, BGRA.
    ASSERT_GE(tga.size(), 18u + 64u * 64u * 4u);
    auto texel = [&](int x, int y) { return &tga[18 + (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
    const uint8_t* middle = texel(32, 32);
    EXPECT_GT(middle[2], 240);
    EXPECT_GT(middle[3], 200);
    for (const auto& corner : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}})
    {
        const uint8_t* t = texel(corner.first, corner.second);
        EXPECT_EQ(t[0] + t[1] + t[2] + t[3], 0);
    }
}

} // namespace
