// The lightning and sound-wave models in data2.bar: every model with its texture, each texture a 32 x 32 glow of its
// key colour (white hot in the middle, darker to the rim).
#include "tools/content/CDemoEleProjectiles.h"

#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace
{

//! A TGA's pixel (x, y from the top) as (red, green, blue), for the uncompressed 32-bit bottom-up files written.
std::array<int, 3> EleTexel(const std::vector<uint8_t>& tga, int x, int y)
{
    const int width = tga[12] | tga[13] << 8, height = tga[14] | tga[15] << 8;
    const bool topDown = (tga[17] & 0x20) != 0;
    const int row = topDown ? y : height - 1 - y;
    const size_t at = 18u + tga[0] + static_cast<size_t>(row * width + x) * 4u;
    return {tga[at + 2], tga[at + 1], tga[at]};
}

TEST(CDemoEleProjectilesTest, EveryModelAndItsGlowingTextureIsInData2)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        names.insert(entry.Name);
    const auto files = content::CDemoEleProjectiles::getFiles();
    EXPECT_EQ(files.size(), 2u * content::CDemoEleProjectiles::kinds().size());
    for (const content::CDemoEleProjectiles::SKind& kind : content::CDemoEleProjectiles::kinds())
    {
        const std::string model = kind.File;
        const std::string texture = model.substr(0, model.size() - 5) + ".tga";
        SCOPED_TRACE(model);
        EXPECT_EQ(names.count(model), 1u);
        EXPECT_EQ(names.count(texture), 1u);
        const auto found = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == texture; });
        ASSERT_NE(found, files.end());
        const std::vector<uint8_t>& tga = found->second;
        // An uncompressed true-colour picture of 32 x 32, 32 bits a pixel.
        ASSERT_GE(tga.size(), 18u + 32u * 32u * 4u);
        EXPECT_EQ(tga[2], 2);
        EXPECT_EQ(tga[12] | tga[13] << 8, 32);
        EXPECT_EQ(tga[14] | tga[15] << 8, 32);
        EXPECT_EQ(tga[16], 32);
        // White in the middle; the key colour at half way; two thirds and more of it at the rim, never brighter.
        const std::array<int, 3> middle = EleTexel(tga, 16, 16), half = EleTexel(tga, 24, 16),
                                 rim = EleTexel(tga, 31, 16);
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_GE(middle[c], 200) << c;
            EXPECT_NEAR(half[c], kind.Key[static_cast<size_t>(c)] * 5 / 6, 12) << c;
            EXPECT_LE(rim[c], half[c]) << c;
            EXPECT_GE(rim[c], kind.Key[static_cast<size_t>(c)] * 2 / 3 - 2) << c;
        }
    }
}

} // namespace
