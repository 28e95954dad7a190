// The content builder's lightning and sound-wave models as the game loads them from the demo bundle: each with one
// looping clip of its length that moves some part, and the bolt drawn from its origin 800 along +z, no wider than its
// zig-zag, so that a beam or a strike stretched by length / 800 reaches from end to end.
#include "tests/game/bosses/projectiles/EleStage.h"

#include "tools/content/CDemoEleProjectiles.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using content::CDemoEleProjectiles;
using irr::core::vector3df;

//! The box round every mesh below node, in the model's space.
irr::core::aabbox3df EleModelBox(irr::scene::ISceneNode* node)
{
    bool first = true;
    irr::core::aabbox3df box;
    std::function<void(irr::scene::ISceneNode*)> walk = [&](irr::scene::ISceneNode* n)
    {
        if (n != node && !n->getBoundingBox().isEmpty())
        {
            const irr::core::aabbox3df& b = n->getTransformedBoundingBox();
            if (first)
                box = b;
            else
                box.addInternalBox(b);
            first = false;
        }
        for (irr::scene::ISceneNode* child : n->getChildren())
            walk(child);
    };
    walk(node);
    return box;
}

TEST(CEleProjectileModelsTest, EachModelHasItsLoopingClipAndTheBoltRunsEightHundredAlongZ)
{
    ele_stage::CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    const int clips[] = {CDemoEleProjectiles::BOLT_CLIP, CDemoEleProjectiles::SPLASH_CLIP,
                         CDemoEleProjectiles::HINT_CLIP, CDemoEleProjectiles::RING_CLIP,
                         CDemoEleProjectiles::FLAME_CLIP};
    ASSERT_EQ(CDemoEleProjectiles::kinds().size(), std::size(clips));
    for (size_t i = 0; i < std::size(clips); ++i)
    {
        const char* file = CDemoEleProjectiles::kinds()[i].File;
        SCOPED_TRACE(file);
        irr::scene::ISceneNode* node = scene->loadColladaScene(file);
        ASSERT_NE(node, nullptr);
        scene->getRootSceneNode()->addChild(node);
        const auto& animators = node->getAnimators();
        ASSERT_FALSE(animators.empty());
        irr::scene::ITimelineController* timeline = (*animators.begin())->getTimelineCtrl();
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->getClipCount(), 1);
        EXPECT_EQ(timeline->getClipLength(0), clips[i]);
        // Some part moves within the clip: the model's box changes between its start and a third of the way in.
        timeline->setClip(0);
        timeline->setLoop(true);
        node->setVisible(true);
        scene->update(0.0f, false);
        node->updateAbsolutePosition(true);
        const irr::core::aabbox3df before = EleModelBox(node);
        scene->update(static_cast<float>(clips[i] / 3), false);
        node->updateAbsolutePosition(true);
        const irr::core::aabbox3df after = EleModelBox(node);
        EXPECT_NE(before.MinEdge, after.MinEdge) << "nothing moved";
        if (i == 0)
        {
            // The bolt: its core from z 0 to 800 (the zig-zag's thin arcs, turned, poke past its ends by less than
            // their own thickness), within the zig-zag's reach across.
            EXPECT_LE(before.MinEdge.Z, 0.0f);
            EXPECT_GT(before.MinEdge.Z, -5.0f);
            EXPECT_GE(before.MaxEdge.Z, CDemoEleProjectiles::BOLT_LENGTH);
            EXPECT_LT(before.MaxEdge.Z, CDemoEleProjectiles::BOLT_LENGTH + 5.0f);
            for (float v : {before.MinEdge.X, before.MaxEdge.X, before.MinEdge.Y, before.MaxEdge.Y})
                EXPECT_LT(std::fabs(v), 110.0f);
        }
        node->remove();
        node->drop();
    }
}

} // namespace
