// The demo's menu and result sounds: every file the menus play is in the list, a readable 16-bit mono wave of the
// length of its notes, and no two sounds are the same.
#include "tools/content/CDemoMenuSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace
{
// Reads four bytes from `at`, lowest first: 44 AC 00 00 gives 44100. The caller makes sure that
// they are there.
uint32_t wavLe32(const std::vector<uint8_t>& d, size_t at)
{
    // The top byte is widened before its shift, as a byte of 0x80 or more would reach the sign bit
    // of an int.
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}
} // namespace

TEST(CDemoMenuSounds, EveryMenuSoundIsAMonoWaveOfItsNotes)
{
    const int rate = 32000;
    const auto entries = content::CDemoMenuSounds::getEntries(rate);
    const char* const wanted[] = {"Sound/sfx/interface/sfx_menu_back.wav",  "Sound/sfx/interface/sfx_menu_browse.wav",
                                  "Sound/sfx/interface/sfx_menu_pause.wav", "Sound/sfx/interface/sfx_menu_unpause.wav",
                                  "Sound/sfx/bonus/sfx_get_coin.wav",       "Sound/music/m_lose.wav",
                                  "Sound/music/m_stage_clear.wav"};
    std::set<std::vector<uint8_t>> distinct;
    for (const char* name : wanted)
    {
        // Points into `entries`, which outlives it; of two entries with one name the later is
        // taken.
        const content::CDemoBundle::SEntry* found = nullptr;
        for (const auto& e : entries)
            if (e.Name == name)
                found = &e;
        ASSERT_NE(found, nullptr) << name;
        const std::vector<uint8_t>& d = found->Data;
        // Fatal, since the header reads below index fixed offsets; more than 44 bytes means data
        // after a plain PCM header.
        ASSERT_GT(d.size(), 44u) << name;
        EXPECT_EQ(std::memcmp(d.data(), "RIFF", 4), 0) << name;
        EXPECT_EQ(std::memcmp(d.data() + 8, "WAVE", 4), 0) << name;
        // The RIFF size leaves out its own first eight bytes: a 1044-byte file stores 1036.
        EXPECT_EQ(wavLe32(d, 4), d.size() - 8) << name;
        EXPECT_EQ(d[22] | d[23] << 8, 1) << name; // mono
        EXPECT_EQ(wavLe32(d, 24), static_cast<uint32_t>(rate)) << name;
        EXPECT_EQ(d[34] | d[35] << 8, 16) << name; // 16-bit
        distinct.insert(d);
    }
    // The set drops equal files, so seven remain only if no two match byte for byte.
    EXPECT_EQ(distinct.size(), sizeof wanted / sizeof wanted[0]);
}

TEST(CDemoMenuSounds, NotesFollowOneAnother)
{
    const auto one = content::CDemoMenuSounds::notes({440.0}, 0.1, 8000);
    const auto three = content::CDemoMenuSounds::notes({440.0, 660.0, 880.0}, 0.1, 8000);
    ASSERT_FALSE(one.empty());
    // No gap or overlap between notes: each adds the same number of samples, whatever its pitch.
    EXPECT_EQ(three.size(), 3 * one.size());
    EXPECT_TRUE(std::equal(one.begin(), one.end(), three.begin()));
    EXPECT_TRUE(content::CDemoMenuSounds::notes({}, 0.1, 8000).empty());
}
