// The sword and rogue skeletons in the bundle: their models, textures, streak and sounds in their archives, their
// clips with the blades' striking frames inside the swings, and key colours of their own among all enemies'.
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoEnemiesSkeletonCasters.h"
#include "tools/content/CDemoEnemiesSkeletons.h"

#include "game/enemies/tables/SkeletonBladePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
// Gathers the entry names of one archive into a set, so a name stored twice still counts once: a
// count of 1 in the tests below proves that the file is present, not that it is there a single
// time.
std::set<std::string> SkeletonArchiveNames(const char* archive)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries(archive))
        names.insert(entry.Name);
    return names;
}
} // namespace

TEST(CDemoEnemiesSkeletonsTest, ModelsStreakAndSoundsAreInTheirArchives)
{
    const std::set<std::string> data2 = SkeletonArchiveNames("data2.bar");
    // Rows stand in the order of kinds() and are matched by index, so a kind added or moved there
    // needs the same change here.
    const struct
    {
        const char* File;
        size_t Clips;
    } rows[] = {{"Actors/skeleton_sworder_anim.bdae", 11},
                {"Actors/skeletonl_sworder_anim.bdae", 11},
                {"Actors/skeleton_rogue_anim.bdae", 9}};
    const auto& kinds = content::CDemoEnemiesSkeletons::kinds();
    // Has to stop the test on a mismatch, as the loop would otherwise read past the end of the
    // three rows.
    ASSERT_EQ(kinds.size(), 3u);
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        EXPECT_EQ(kinds[i].File, rows[i].File);
        EXPECT_EQ(kinds[i].Clips.size(), rows[i].Clips) << rows[i].File;
        EXPECT_EQ(data2.count(kinds[i].File), 1u) << rows[i].File;
        EXPECT_EQ(data2.count(kinds[i].Texture), 1u) << rows[i].File;
    }
    EXPECT_EQ(SkeletonArchiveNames("sfx.bar").count("sfx/blue_trace.tga"), 1u);
    const std::set<std::string> sounds = SkeletonArchiveNames("sound.bar");
    for (const char* sound :
         {"Sound/sfx/enemies/sfx_enemy_skeleton_dead.wav", "Sound/sfx/enemies/sfx_enemy_skeleton_sword.wav"})
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
}

TEST(CDemoEnemiesSkeletonsTest, TheBladesStrikeInsideTheSwingClipsAndEveryKeyColourIsItsOwn)
{
    // The sword's chop and sweep in clips 1 and 2, the dagger's stab and slash likewise.
    for (const content::CDemoEnemyModels::SKind& kind : content::CDemoEnemiesSkeletons::kinds())
    {
        SCOPED_TRACE(kind.File);
        const auto spans = content::CDemoEnemyModels::layout(kind);
        ASSERT_EQ(spans.size(), kind.Clips.size());
        for (int s = 0; s < kind.WeaponSpanCount; ++s)
        {
            // Weapon span s belongs to clip s + 1, since clip 0 has no strike: span 0 is looked
            // for in clip 1, span 1 in clip 2.
            const size_t clip = static_cast<size_t>(s) + 1;
            for (int frame = kind.WeaponSpans[s].nFirst; frame <= kind.WeaponSpans[s].nLast; ++frame)
            {
                const int time = content::CDemoEnemyModels::frameTime(frame);
                // A clip's span is half open: a strike at its very start counts as inside, one at
                // its end time is already outside.
                EXPECT_GE(time, spans[clip].first) << frame;
                EXPECT_LT(time, spans[clip].second) << frame;
            }
            EXPECT_TRUE(content::CDemoEnemyModels::strikeClip(kind, clip));
        }
        EXPECT_FALSE(content::CDemoEnemyModels::strikeClip(kind, 0));
        // Every clip ends within the tables' 1281 frames.
        EXPECT_LT(spans.back().second, content::CDemoEnemyModels::frameTime(SKELETON_BLADE_ROWS - 1));
    }
    // The pointers are used after the loops that gather them, so each kinds() must return a
    // reference to a list that lives on, not a temporary.
    std::vector<const content::CDemoEnemyModels::SKind*> all;
    for (const auto& kind : content::CDemoEnemyModels::kinds())
        all.push_back(&kind);
    for (const auto& kind : content::CDemoEnemiesSkeletons::kinds())
        all.push_back(&kind);
    for (const auto& kind : content::CDemoEnemiesSkeletonCasters::kinds())
        all.push_back(&kind);
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
        {
            // The widest gap in a single channel decides, not the sum: (200, 100, 50) and (190,
            // 30, 60) differ by 10, 70 and 10, so far is 70 and they pass; gaps of 50, 20 and 40
            // give 50 and fail.
            int far = 0;
            for (int c = 0; c < 3; ++c)
                far = std::max(far, std::abs(int(all[a]->Key[c]) - int(all[b]->Key[c])));
            EXPECT_GE(far, 60) << all[a]->File << " and " << all[b]->File;
        }
}
