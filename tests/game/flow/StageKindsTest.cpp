// Every kind a stage can place stands on some stage of the game: the bundle's designs of the levels' stages and of
// the boss stages between them together hold each level type the placed-actor rows name, but for the kinds listed
// below with the reason none stands on them.
#include "tests/SharedDemoBundle.h"

#include "game/actors/CActorBase.h"
#include "game/flow/SettingsLayout.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

//! The boss stages between the levels' stages: the heroine, the dragon on the ground, the flying witch, the final boss.
const int kBossStages[] = {19, 21, 22, 18};

struct SAbsentKind
{
    int Type;
    const char* Reason;
};

// The kinds no stage places, each with why.
const SAbsentKind kAbsentKinds[] = {
    {32, "no stage of the game sets it up: no family stage shows a gift"},
    {36, "no stage of the game sets it up: no family stage shows a bridge piece"},
    {55, "no stage of the game sets it up: no family stage shows this pad"},
    {56, "no stage of the game sets it up: no family stage shows this pad"},
    {57, "no stage of the game sets it up: no family stage shows this pad"},
    {240, "no stage of the game sets it up: no family stage shows this pad"},
    {58, "no stage of the game sets it up: no family stage shows this cart"},
    {59, "no stage of the game sets it up: no family stage shows this cart"},
    {96, "a boss's weapon: no stage of the game places it"},
    {241, "a boss's weapon: no stage of the game places it"},
    {127, "no stage of the game sets it up: no family stage shows the statue"},
    {163, "no stage of the game sets it up: no family stage shows the slate"},
    {173, "the letters only the mule's ride would ask for; its stage collects none"},
    {188, "no stage of the game sets it up: the doors' stage shows the other switch door"},
    {232, "no stage of the game sets it up: no family stage shows the reactor"},
    {245, "no stage of the game sets it up: no family stage shows the sliding door"},
    {107, "stage 1's spawners send the attacking witch into play: her patrol and her strike each reach 3000, so that "
          "one placed anywhere could strike at the hero's start"},
};

//! The level types the designs of the named stages place, from the bundle's data archive as the game reads them.
std::map<int, std::set<int>> placedTypesByStage(const std::vector<int>& stages, std::string* failures)
{
    std::map<int, std::set<int>> placed;
    const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries("data.bar");
    for (int stage : stages)
    {
        const std::string name = "Stage/Stage" + std::to_string(stage) + "/Design.lev";
        const content::CDemoBundle::SEntry* design = nullptr;
        for (const content::CDemoBundle::SEntry& e : entries)
            if (e.Name == name)
                design = &e;
        if (!design)
        {
            *failures += " " + name + " missing;";
            continue;
        }
        CGameObjectManager manager;
        if (!manager.LoadDesign(design->Data.data(), static_cast<long>(design->Data.size()), name.c_str()))
        {
            *failures += " " + name + " refused;";
            continue;
        }
        std::set<int>& types = placed[stage];
        for (int i = 0; manager.m_pActorObjects && i < manager.m_pActorObjects->m_nCount; ++i)
            if (const CGameObject_Actor* a = manager.m_pActorObjects->m_ppObjects[i])
                types.insert(a->m_Record.Type);
    }
    return placed;
}

std::vector<int> levelAndBossStages()
{
    std::vector<int> stages;
    for (const auto& level : STAGEID)
        for (int stage : level)
            if (stage >= 0)
                stages.push_back(stage);
    stages.insert(stages.end(), std::begin(kBossStages), std::end(kBossStages));
    return stages;
}

TEST(StageKindsTest, EveryKindTheRowsLetAStagePlaceStandsOnALevelOrBossStage)
{
    std::string failures;
    const std::map<int, std::set<int>> placed = placedTypesByStage(levelAndBossStages(), &failures);
    EXPECT_EQ(failures, "");
    std::set<int> all;
    for (const auto& stage : placed)
        all.insert(stage.second.begin(), stage.second.end());

    std::set<int> absent;
    for (const SAbsentKind& kind : kAbsentKinds)
    {
        EXPECT_TRUE(CActorBase::GetPlacedClass(kind.Type)) << "type " << kind.Type << " is no kind the rows name";
        EXPECT_GT(std::strlen(kind.Reason), 0u) << "type " << kind.Type;
        absent.insert(kind.Type);
    }
    std::string missing;
    for (int type = 1; type <= 266; ++type)
    {
        // Bare actors have no behaviour of their own: the markers the scripts move, nothing a stage must show.
        const char* cls = CActorBase::GetPlacedClass(type);
        if (!cls || std::strcmp(cls, "CActorBase") == 0)
            continue;
        if (!all.count(type) && !absent.count(type))
            missing += " " + std::to_string(type) + " (" + cls + ")";
    }
    EXPECT_EQ(missing, "") << "kinds no level or boss stage places";
}

} // namespace
