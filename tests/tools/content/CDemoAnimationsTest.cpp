// The demo's animation files in data2.bar: the hero's two clips and the coin, each a scene file.
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoBundle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

TEST(DemoAnimations, Data2HoldsTheHerosClipsAndTheCoin)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
    {
        names.insert(entry.Name);
        if (entry.Name.size() > 5 && entry.Name.compare(entry.Name.size() - 5, 5, ".bdae") == 0)
        {
            ASSERT_GE(entry.Data.size(), 4u) << entry.Name;
            EXPECT_EQ(std::string(entry.Data.begin(), entry.Data.begin() + 4), "BRES") << entry.Name;
        }
    }
    for (const char* name : {"Actors/Garvo/garvo_anim_0.bdae", "Actors/Garvo/garvo_anim_1.bdae", "Actors/coin.bdae",
                             "Actors/coin.tga", "Actors/garvo_skin.bdae"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

} // namespace
