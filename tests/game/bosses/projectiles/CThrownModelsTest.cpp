// The thrown projectiles' models as the demo bundle holds them, read through the game's engine: the clips the kinds
// play (the rake's landing, the chips' burst, the lamp's flicker, the breaking lamp) with their lengths, the nodes
// the clips move, and the textures beside them.
#include "tests/game/bosses/projectiles/ThrownStage.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/io/IFileSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(CThrownModelsTest, TheModelsCarryTheClipsNodesAndTexturesTheKindsUse)
{
    thrown_stage::SThrownStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        const char* File;
        std::vector<int> Clips;
        std::vector<const char*> Nodes;
        std::vector<const char*> Textures;
    };
    const SCase cases[] = {
        {"Actors/Villager_2_stone.bdae", {}, {"stone"}, {"Actors/Villager_2_stone.tga"}},
        {"Actors/rake.bdae", {1000, 400}, {"rake_wood", "rake_iron"}, {"Actors/rake.tga", "Actors/rake_iron.tga"}},
        {"Actors/pumpkin_chip_anim.bdae", {700}, {"chip0", "chip9", "flash"}, {"Actors/pumpkin_chip_anim.tga"}},
        {"Actors/oil_lamp.bdae", {1200}, {"lamp", "flame"}, {"Actors/oil_lamp.tga", "Actors/oil_lamp_flame.tga"}},
        {"Actors/oil_lamp_destroy.bdae",
         {600},
         {"foot", "cap", "burst"},
         {"Actors/oil_lamp_destroy.tga", "Actors/oil_lamp_flame.tga"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.File);
        irr::scene::ISceneNode* node = CIrrDevice::GetSceneManager()->loadColladaScene(c.File);
        ASSERT_NE(node, nullptr);
        std::vector<int> clips;
        const auto& animators = node->getAnimators();
        irr::scene::ITimelineController* timeline =
            animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
        for (int i = 0; timeline && i < timeline->getClipCount(); ++i)
            clips.push_back(timeline->getClipLength(i));
        EXPECT_EQ(clips, c.Clips);
        for (const char* name : c.Nodes)
            EXPECT_NE(node->getSceneNodeFromName(name), nullptr) << name;
        for (const char* texture : c.Textures)
            EXPECT_TRUE(CIrrDevice::GetFileSystem()->existFile(texture)) << texture;
        node->drop();
    }
}

} // namespace
