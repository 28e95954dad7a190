// The porter's, statue's, stone's and fish's files: every model with the textures it names, in data2.bar, and the
// three sounds their kinds play that the bundle lacked, in sound.bar, each a heard 16-bit mono wave of its own.
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoEnemiesPorters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{

std::set<std::string> PorterArchiveNames(const char* archive)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries(archive))
        names.insert(entry.Name);
    return names;
}

} // namespace

TEST(CDemoEnemiesPortersTest, EveryModelAndTheTexturesItNamesAreInData2)
{
    const std::set<std::string> data2 = PorterArchiveNames("data2.bar");
    // Each model draws with its own texture (the model's name) and its further looks beside it.
    const char* const wanted[] = {
        "Actors/porter.bdae",
        "Actors/porter.tga",
        "Actors/porter_skin.tga",
        "Actors/porter_crate.tga",
        "Actors/soldier_statuary_anim.bdae",
        "Actors/soldier_statuary.tga",
        "Actors/soldier_statuary_bronze.tga",
        "Actors/soldier_effect.bdae",
        "Actors/soldier_effect.tga",
        "Actors/roll_stone_1.bdae",
        "Actors/roll_stone_1.tga",
        "Actors/roll_stone_1_moss.tga",
        "Actors/barrel_effect.bdae",
        "Actors/barrel_effect.tga",
        "Actors/evilfish_anim.bdae",
        "Actors/evilfish.tga",
        "Actors/evilfish_fin.tga",
        "Actors/evilfish_pale.tga",
        "Actors/evilfish_eye.tga",
        "Actors/evilfish_mouth.tga",
    };
    const auto files = content::CDemoEnemiesPorters::getFiles();
    EXPECT_EQ(files.size(), sizeof wanted / sizeof wanted[0]);
    for (const char* name : wanted)
    {
        EXPECT_EQ(data2.count(name), 1u) << name;
        bool made = false;
        for (const auto& file : files)
            made = made || (file.first == name && !file.second.empty());
        EXPECT_TRUE(made) << name;
    }
    // A model names its texture files by themselves: each named file stands beside it.
    for (const auto& file : files)
    {
        if (file.first.size() < 5 || file.first.compare(file.first.size() - 5, 5, ".bdae") != 0)
            continue;
        const std::string bytes(file.second.begin(), file.second.end());
        size_t at = 0;
        int named = 0;
        while ((at = bytes.find(".tga", at)) != std::string::npos)
        {
            size_t start = at;
            while (start > 0 && (std::isalnum(static_cast<unsigned char>(bytes[start - 1])) || bytes[start - 1] == '_'))
                --start;
            const std::string texture = "Actors/" + bytes.substr(start, at + 4 - start);
            EXPECT_EQ(data2.count(texture), 1u) << file.first << " names " << texture;
            ++named;
            at += 4;
        }
        EXPECT_GE(named, 1) << file.first;
    }
}

TEST(CDemoEnemiesPortersTest, TheAxeTheBurstAndTheSplashAreHeardMonoWavesOfTheirOwnInSoundBar)
{
    const int rate = 32000;
    const auto entries = content::CDemoEnemiesPorters::getSounds(rate);
    const std::set<std::string> sounds = PorterArchiveNames("sound.bar");
    // The sound table's files of ids 354, 364 and 383.
    const char* const wanted[] = {"Sound/sfx/objects/sfx_knight_armor_axe_hit.wav",
                                  "Sound/sfx/objects/sfx_wood_carriage_hit_stone.wav",
                                  "Sound/sfx/enemies/sfx_enemy_fish.wav"};
    ASSERT_EQ(entries.size(), 3u);
    std::set<std::vector<uint8_t>> distinct;
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(wanted[i]);
        EXPECT_EQ(entries[i].Name, wanted[i]);
        EXPECT_EQ(sounds.count(wanted[i]), 1u);
        const std::vector<uint8_t>& d = entries[i].Data;
        ASSERT_GT(d.size(), 44u + 2 * rate / 10); // at least 100 ms
        EXPECT_EQ(std::memcmp(d.data(), "RIFF", 4), 0);
        EXPECT_EQ(d[22] | d[23] << 8, 1);  // mono
        EXPECT_EQ(d[34] | d[35] << 8, 16); // 16-bit
        int loudest = 0;
        for (size_t k = 44; k + 1 < d.size(); k += 2)
            loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<int16_t>(d[k] | d[k + 1] << 8))));
        EXPECT_GT(loudest, 3000);
        distinct.insert(d);
    }
    EXPECT_EQ(distinct.size(), 3u);
}
