// The light puzzle's content: the bundle's models, textures and sounds by name, and the look-at points that stand
// the stage's aids turned about the vertical axis as the hero's hold turns a mirror.
#include "tools/content/CDemoLight.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

TEST(CDemoLightTest, TheBundleEntriesAreThereAndDistinct)
{
    std::set<std::string> names;
    const auto files = content::CDemoLight::getFiles();
    for (const auto& file : files)
    {
        EXPECT_FALSE(file.second.empty()) << file.first;
        names.insert(file.first);
    }
    EXPECT_EQ(names.size(), files.size());
    for (const char* wanted : {"Actors/mirror_f.bdae", "Actors/mirror.bdae", "Actors/hourglass.bdae",
                               "Actors/mirror_light_alpharef.tga", "Actors/light_spot_alphare.tga"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    const auto sounds = content::CDemoLight::getSounds(32000);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].Name, "Sound/sfx/objects/sfx_mirror_beam_loop.wav");
    EXPECT_EQ(sounds[1].Name, "Sound/sfx/objects/sfx_mirror_beam_reflect.wav");
    // The hourglass's two clips: standing, then its sand running.
    const auto& models = content::CDemoLight::models();
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[2].Clips.size(), 2u);
    EXPECT_FALSE(content::CDemoLight::buildDesign().empty());
}

TEST(CDemoLightTest, LookAtPointsTurnAsTheHoldTurnsAMirror)
{
    struct SCase
    {
        int At[2];
        float Dx, Dz, Degrees;
        int Expected[2];
    };
    // (x, z) turned by a about the vertical axis: (x cos a - z sin a, x sin a + z cos a), 1000 away, rounded.
    const SCase cases[] = {
        {{0, 0}, 1, 0, 0, {1000, 0}},
        {{0, 0}, 1, 0, 90, {0, 1000}},
        {{100, 200}, -1, 1, 0, {100 - 707, 200 + 707}},
        {{0, 0}, -1, 1, -45, {0, 1000}},
    };
    for (const SCase& c : cases)
    {
        const std::array<int, 2> look = content::CDemoLight::lookAt(c.At, c.Dx, c.Dz, c.Degrees);
        EXPECT_EQ(look[0], c.Expected[0]) << c.Degrees;
        EXPECT_EQ(look[1], c.Expected[1]) << c.Degrees;
    }
}

} // namespace
