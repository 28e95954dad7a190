// The heroine boss's content: her clips laid on the timeline so that the moments her fight reads fall inside the
// clips that play them, her models, textures and sounds in the bundle, and her arena with her home way point.
#include "tools/content/CDemoHeroineBoss.h"

#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

std::set<std::string> HeroineBossNames(const char* archive)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries(archive))
        names.insert(entry.Name);
    return names;
}

} // namespace

TEST(CDemoHeroineBossTest, TheRingAndLeapMomentsFallInsideTheirClips)
{
    using content::CDemoHeroineBoss;
    ASSERT_EQ(CDemoHeroineBoss::clipLengths().size(), 23u);
    struct SMoment
    {
        int clip, ms;
    };
    // The rings leave past 42200 in clip 12 (41000 to 43000); the leap takes off past 60250 and lands past 60600 in
    // clip 17 (60000 to 61000).
    const SMoment moments[] = {{12, 42200}, {17, 60250}, {17, 60600}};
    for (const SMoment& m : moments)
    {
        SCOPED_TRACE(m.ms);
        const int start = CDemoHeroineBoss::clipStart(m.clip);
        const int end = start + CDemoHeroineBoss::clipLengths()[static_cast<size_t>(m.clip)];
        EXPECT_LT(start, m.ms);
        EXPECT_GT(end, m.ms);
    }
    EXPECT_EQ(CDemoHeroineBoss::clipStart(12), 41000);
    EXPECT_EQ(CDemoHeroineBoss::clipStart(17), 60000);
    // The clips her states wait out (take-off, get-up, hurt, get-up after the window, defeat, wind-up, dash, the
    // flight's landing) end between frames of 30 and of 60 ms.
    for (int clip : {1, 2, 7, 9, 15, 18, 20, 22})
    {
        const int length = CDemoHeroineBoss::clipLengths()[static_cast<size_t>(clip)];
        EXPECT_NE(length % 30, 0) << clip;
        EXPECT_NE(length % 60, 0) << clip;
    }
}

TEST(CDemoHeroineBossTest, HerModelsSoundsAndArenaAreInTheBundle)
{
    const std::set<std::string> data2 = HeroineBossNames("data2.bar");
    for (const char* file : {"Actors/enemy_corla01_anim.bdae", "Actors/enemy_corla01_anim.tga",
                             "Actors/corla_effect_4.bdae", "Actors/corla_effect_5.bdae", "Actors/corla_effect_6.bdae"})
        EXPECT_EQ(data2.count(file), 1u) << file;
    const std::set<std::string> sound = HeroineBossNames("sound.bar");
    for (const char* file : {"Sound/sfx/enemies/sfx_enemy_corla_dash.wav", "Sound/sfx/enemies/sfx_enemy_corla_jump.wav",
                             "Sound/sfx/enemies/sfx_enemy_corla_wave.wav", "Sound/music/m_boss.wav",
                             "Sound/music/m_boss_win.wav"})
        EXPECT_EQ(sound.count(file), 1u) << file;
    const std::set<std::string> data = HeroineBossNames("data.bar");
    bool arena = false;
    for (const std::string& name : data)
        arena = arena || name.rfind("Stage/Stage19/", 0) == 0;
    EXPECT_TRUE(arena);
}
