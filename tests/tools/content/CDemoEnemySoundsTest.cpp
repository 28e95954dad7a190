// The enemies' sounds: every file the enemy kinds play is there, a 16-bit mono wave that is heard, each its own.
#include "tests/tools/content/HeardWaves.h"
#include "tools/content/CDemoEnemySounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{

// Looks up each wanted name in the generated entries, checks its wave, then compares two counts
// with the table, so a missing, repeated or surplus sound fails.
TEST(CDemoEnemySoundsTest, EverySoundTheKindsPlayIsAHeardMonoWaveOfItsOwn)
{
    const int rate = 32000;
    const auto entries = content::CDemoEnemySounds::getEntries(rate);
    // The sound table's files of ids 442, 444, 390, 396, 379, 381, 386, 382, 384, 398, 399, 401, 291, 436, 393,
    // 392 and 440.
    const char* const wanted[] = {
        "enemies/sfx_enemy_troll_turn",        "enemies/sfx_enemy_furniture_spin",
        "enemies/sfx_enemy_farmer",            "enemies/sfx_enemy_bandit_hold_power",
        "enemies/sfx_enemy_bandit_injure",     "enemies/sfx_enemy_chain_skeleton",
        "enemies/sfx_enemy_chain_skeleton_dead", "enemies/sfx_enemy_mouse",
        "enemies/sfx_enemy_witch_injure",      "enemies/sfx_enemy_witch_2",
        "enemies/sfx_enemy_witch_3",           "enemies/sfx_enemy_witch_4",
        "enemies/sfx_witch_magic_shot_1",      "enemies/sfx_enemy_chain_witch_attack",
        "enemies/sfx_enemy_pumpkin",           "enemies/sfx_enemy_pumpkin_bomb",
        "main_character/interaction/sfx_garvo_turn_chain_witch",
    };
    // Keyed by the whole file's bytes, so two names sharing one wave collapse into a single
    // element.
    std::set<std::vector<uint8_t>> distinct;
    for (const char* wantedName : wanted)
    {
        const std::string name = std::string("Sound/sfx/") + wantedName + ".wav";
        const content::CDemoBundle::SEntry* found = wavetest::FindEntry(entries, name);
        // Stops the test at the first missing name, since the lines below read through the
        // pointer.
        ASSERT_NE(found, nullptr) << name;
        wavetest::ExpectHeardMonoWave(found->Data, rate, 50, 3000, name);
        distinct.insert(found->Data);
    }
    // With 17 names in the table, two identical waves would leave 16 elements here.
    EXPECT_EQ(distinct.size(), sizeof wanted / sizeof wanted[0]);
    // Every name was found above, so a larger count means an entry the table doesn't list: a new
    // sound needs its row there too.
    EXPECT_EQ(entries.size(), sizeof wanted / sizeof wanted[0]);
}

} // namespace
