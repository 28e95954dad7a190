// The bat, lizard and spider content in the bundle: every model with its textures in data2.bar (the skins in the key
// colours, the silk pale), and the three creatures' sounds in sound.bar, each a heard mono wave of its own.
#include "tools/content/CDemoEnemiesCrawlers.h"

#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{

//! A TGA's pixel (x, y from the top) as (red, green, blue), for the uncompressed 32-bit files written.
std::array<int, 3> CrawlerTexel(const std::vector<uint8_t>& tga, int x, int y)
{
    const int width = tga[12] | tga[13] << 8, height = tga[14] | tga[15] << 8;
    const bool topDown = (tga[17] & 0x20) != 0;
    const int row = topDown ? y : height - 1 - y;
    const size_t at = 18u + tga[0] + static_cast<size_t>(row * width + x) * 4u;
    return {tga[at + 2], tga[at + 1], tga[at]};
}

const std::vector<uint8_t>* CrawlerFile(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                                        const std::string& name)
{
    for (const auto& f : files)
        if (f.first == name)
            return &f.second;
    return nullptr;
}

TEST(CDemoEnemiesCrawlersTest, TheModelsAndTheirTexturesAreInData2)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        names.insert(entry.Name);
    const auto files = content::CDemoEnemiesCrawlers::getFiles();
    for (const char* wanted :
         {"Actors/bianful.bdae", "Actors/lizards_anim.bdae", "Actors/enemy_spider_anim.bdae",
          "Actors/spidervenom_effects02.bdae", "Actors/enemy_spider_baozha.bdae", "Actors/spidersilk.tga"})
    {
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
        EXPECT_NE(CrawlerFile(files, wanted), nullptr) << wanted;
    }
    for (const auto& f : files)
        EXPECT_EQ(names.count(f.first), 1u) << f.first;

    // Each creature's skin is its key colour with darker and lighter speckles: most texels are the key itself.
    const struct
    {
        const char* file;
        std::array<uint8_t, 3> key;
    } skins[] = {{"Actors/bianful.tga", content::CDemoEnemiesCrawlers::BAT_KEY},
                 {"Actors/lizards_anim.tga", content::CDemoEnemiesCrawlers::LIZARD_KEY},
                 {"Actors/enemy_spider_anim.tga", content::CDemoEnemiesCrawlers::SPIDER_KEY}};
    for (const auto& skin : skins)
    {
        SCOPED_TRACE(skin.file);
        const std::vector<uint8_t>* tga = CrawlerFile(files, skin.file);
        ASSERT_NE(tga, nullptr);
        ASSERT_GE(tga->size(), 18u + 16u * 8u * 4u);
        EXPECT_EQ((*tga)[2], 2);
        int keyed = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const std::array<int, 3> c = CrawlerTexel(*tga, x, y);
                keyed += c[0] == skin.key[0] && c[1] == skin.key[1] && c[2] == skin.key[2];
            }
        EXPECT_GT(keyed, 16 * 8 / 2);
    }

    // The silk: light strands across its width, the same all down its length.
    const std::vector<uint8_t>* silk = CrawlerFile(files, "Actors/spidersilk.tga");
    ASSERT_NE(silk, nullptr);
    EXPECT_EQ((*silk)[12] | (*silk)[13] << 8, content::CDemoEnemiesCrawlers::SILK_WIDTH);
    EXPECT_EQ((*silk)[14] | (*silk)[15] << 8, content::CDemoEnemiesCrawlers::SILK_HEIGHT);
    for (int x = 0; x < content::CDemoEnemiesCrawlers::SILK_WIDTH; ++x)
    {
        const std::array<int, 3> top = CrawlerTexel(*silk, x, 0);
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(top[c], 180) << x;
        EXPECT_EQ(CrawlerTexel(*silk, x, content::CDemoEnemiesCrawlers::SILK_HEIGHT - 1), top) << x;
    }
}

TEST(CDemoEnemiesCrawlersTest, TheBatLizardAndSpiderSoundsAreHeardMonoWavesOfTheirOwn)
{
    const int rate = 32000;
    const auto entries = content::CDemoEnemiesCrawlers::getSounds(rate);
    std::set<std::string> inBundle;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("sound.bar"))
        inBundle.insert(entry.Name);
    // Sounds 378, 380 and 397 of the game's table.
    const char* const wanted[] = {"Sound/sfx/enemies/sfx_enemy_bat.wav", "Sound/sfx/enemies/sfx_enemy_lizard.wav",
                                  "Sound/sfx/enemies/sfx_enemy_spider.wav"};
    std::set<std::vector<uint8_t>> distinct;
    for (const char* name : wanted)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(inBundle.count(name), 1u);
        const content::CDemoBundle::SEntry* found = nullptr;
        for (const auto& e : entries)
            if (e.Name == name)
                found = &e;
        ASSERT_NE(found, nullptr);
        const std::vector<uint8_t>& d = found->Data;
        ASSERT_GT(d.size(), 44u + 2 * rate / 10); // at least 100 ms
        EXPECT_EQ(std::memcmp(d.data(), "RIFF", 4), 0);
        EXPECT_EQ(d[22] | d[23] << 8, 1);
        EXPECT_EQ(d[34] | d[35] << 8, 16);
        int loudest = 0;
        for (size_t i = 44; i + 1 < d.size(); i += 2)
            loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<int16_t>(d[i] | d[i + 1] << 8))));
        EXPECT_GT(loudest, 3000);
        distinct.insert(d);
    }
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(entries.size(), 3u);
}

} // namespace
