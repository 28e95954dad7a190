// The traps' content: every model, texture and sound the traps load is in the bundle once, in the archive the game
// reads it from, and the stage's design is written.
#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoTraps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

//! Whether each name stands exactly once among an archive's entries.
void ExpectOnceIn(const std::string& archive, const std::vector<const char*>& names)
{
    std::map<std::string, int> counts;
    for (const content::CDemoBundle::SEntry& entry : content::CDemoBundle::getEntries(archive))
        ++counts[entry.Name];
    for (const char* name : names)
    {
        const auto found = counts.find(name);
        EXPECT_TRUE(found != counts.end() && found->second == 1) << archive << ": " << name;
    }
}

TEST(CDemoTrapsTest, EveryFileTheTrapsLoadIsInTheBundleOnce)
{
    ExpectOnceIn("data2.bar",
                 {"Actors/ironball.bdae", "Actors/ironball_red.bdae", "Actors/Chains.tga", "Actors/obj_spear_l.bdae",
                  "Actors/obj_spear_r.bdae", "Actors/obj_spear_t.bdae", "Actors/obj_spear_b.bdae",
                  "Actors/obj_spear01.bdae", "Actors/spear_effect.bdae", "Actors/spear_effect1.bdae",
                  "Actors/shield1.bdae", "Actors/shield3.bdae", "Actors/Dragon.bdae", "Actors/shadow.bdae"});
    // The trails' textures beside the other effects.
    ExpectOnceIn("sfx.bar", {"sfx/red_trace.tga", "sfx/bule_trace.tga"});
    // The sounds they play: the mace's swing (238), the spears' (434, 445, 446), the rotor's loop (359), the dragon's
    // gasp and snarl (331, 334).
    ExpectOnceIn("sound.bar",
                 {"Sound/sfx/objects/sfx_giant_mace_swing.wav", "Sound/sfx/objects/sfx_mechanism_spear.wav",
                  "Sound/sfx/objects/sfx_mechanism_spear_in.wav", "Sound/sfx/objects/sfx_mechanism_spear_out.wav",
                  "Sound/sfx/objects/sfx_rotor_blade_mechanism_loop.wav", "Sound/sfx/enemies/sfx_enemy_dragon_gasp.wav",
                  "Sound/sfx/enemies/sfx_enemy_dragon_snarl.wav"});
    for (const content::CDemoBundle::SEntry& sound : content::CDemoTraps::getSounds(32000))
        EXPECT_GT(sound.Data.size(), 44u + 2u * 32000u / 10u) << sound.Name << ": a tenth of a second or more";
    EXPECT_FALSE(content::CDemoTraps::buildDesign().empty());
}

} // namespace
