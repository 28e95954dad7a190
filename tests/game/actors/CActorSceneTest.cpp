// The actor base on the content-built rolling barrel: the scene's timeline taken by AddNodeToScene, clips and the
// end callback driven by the real animator, visibility, removing animators and the material walks.
#include "game/actors/CActorBase.h"
#include "game/actors/CActor_AITest.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "tools/content/CDemoRollBarrel.h"
#include "tools/content/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace irr;

namespace
{
class CActorSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDevice = irr::createDevice(video::EDT_NULL);
        ASSERT_NE(m_pDevice, nullptr);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Folder = ::testing::TempDir() + "/actorscene_" + info->name() + "_" + std::to_string(::getpid());
        std::filesystem::create_directories(m_Folder);
        std::string error;
        for (const auto& file : content::CDemoRollBarrel::getFiles())
            ASSERT_TRUE(content::writeBytesToFile(
                file.second, m_Folder + "/" + std::filesystem::path(file.first).filename().string(), &error))
                << error;
    }
    void TearDown() override
    {
        m_pActor.reset();
        if (m_pDevice)
            m_pDevice->drop();
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }

    //! A barrel scene (one reference for the caller).
    scene::ISceneNode* Barrel()
    {
        const std::string path = m_Folder + "/roll_barrel.bdae";
        return collada::CColladaDatabase::constructScene(path.c_str(), true,
                                                         &collada::CColladaDatabase::DefaultFactory);
    }

    //! An actor holding a barrel node, attached to the scene.
    void MakeActor()
    {
        m_pActor = std::make_unique<CActorBase>();
        m_pActor->m_pSceneNode = Barrel();
        ASSERT_NE(m_pActor->m_pSceneNode, nullptr);
        m_pActor->AddNodeToScene();
    }

    //! Plays the actor's node's animator up to timeMs of the scene clock.
    void Animate(u32 timeMs)
    {
        scene::ISceneNode* node = m_pActor->m_pSceneNode;
        for (scene::ISceneNodeAnimator* a : node->getAnimators())
            a->animateNode(node, timeMs);
    }

    IrrlichtDevice* m_pDevice = nullptr;
    std::string m_Folder;
    std::unique_ptr<CActorBase> m_pActor;
};
} // namespace

TEST_F(CActorSceneTest, NodeIsHiddenAndTheFirstAnimatorsTimelineTaken)
{
    MakeActor();
    EXPECT_FALSE(m_pActor->m_pSceneNode->isVisible());
    ASSERT_NE(m_pActor->m_pTimeline, nullptr);
    EXPECT_EQ(m_pActor->m_pTimeline->getClipCount(), content::CDemoRollBarrel::CLIP_COUNT);
    m_pActor->SetVisiable(true);
    EXPECT_TRUE(m_pActor->m_pSceneNode->isVisible());
    EXPECT_EQ(m_pActor->m_pSceneNode->getOptions() & scene::EOF_SUSPEND_ANIMATION, 0u);
    m_pActor->SetVisiable(false);
    EXPECT_FALSE(m_pActor->m_pSceneNode->isVisible());
    EXPECT_NE(m_pActor->m_pSceneNode->getOptions() & scene::EOF_SUSPEND_ANIMATION, 0u);
    EXPECT_FALSE(m_pActor->IsVisiable());
}

TEST_F(CActorSceneTest, ClipEndsThroughTheAnimator)
{
    MakeActor();
    ASSERT_NE(m_pActor->m_pTimeline, nullptr);
    m_pActor->SetCurrentAnimation(1, false); // "stop", 500 ms
    EXPECT_EQ(m_pActor->m_pTimeline->getCurrentClipIndex(), 1);
    EXPECT_FALSE(m_pActor->IsAnimationEnd());
    Animate(10000);
    Animate(10300);
    EXPECT_FALSE(m_pActor->IsAnimationEnd());
    Animate(10700);
    EXPECT_TRUE(m_pActor->IsAnimationEnd());
    m_pActor->SetCurrentAnimation(0, true);
    EXPECT_FALSE(m_pActor->IsAnimationEnd());
    EXPECT_TRUE(m_pActor->m_pTimeline->getLoop());
}

TEST_F(CActorSceneTest, AnimatorSetsSwapAndRemovingSparesTheStopSubtree)
{
    MakeActor();
    scene::ISceneNode* node = m_pActor->m_pSceneNode;
    scene::ISceneNode* lid = node->getSceneNodeFromName("lid");
    ASSERT_NE(lid, nullptr);
    // A second set from another load of the file, bound to the lid and to the root.
    scene::ISceneNode* other = Barrel();
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(other->getAnimators().empty());
    scene::ISceneNodeAnimator* second = *other->getAnimators().begin();
    second->grab();
    other->removeAnimators();
    lid->addAnimator(second);
    EXPECT_FALSE(lid->getAnimators().empty());

    _Actor_Animator set;
    set.pAnimator = second;
    set.pTimeline = second->getTimelineCtrl();
    set.nID = 7;
    m_pActor->SetCurrentAnimation(&set, true, lid);
    EXPECT_EQ(m_pActor->m_nCurAnim, 7);
    EXPECT_EQ(m_pActor->m_pTimeline, set.pTimeline);
    EXPECT_FALSE(lid->getAnimators().empty()); // the spared subtree keeps its animator
    ASSERT_EQ(node->getAnimators().size(), 1u);
    EXPECT_EQ(*node->getAnimators().begin(), second);
    EXPECT_TRUE(set.pTimeline->getLoop());

    m_pActor->RemoveAllAnimator(node, nullptr, nullptr);
    EXPECT_TRUE(node->getAnimators().empty());
    EXPECT_TRUE(lid->getAnimators().empty());
    m_pActor->m_pTimeline = nullptr;
    second->drop();
    other->drop();
}

namespace
{
//! The first mesh node under node (node included).
scene::ISceneNode* MeshUnder(scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    if (node->getType() == scene::ESNT_COLLADA_MESH || node->getType() == scene::ESNT_COLLADA_SKIN)
        return node;
    for (scene::ISceneNode* child : node->getChildren())
        if (scene::ISceneNode* found = MeshUnder(child))
            return found;
    return nullptr;
}
} // namespace

TEST_F(CActorSceneTest, MaterialWalksByParentNameOrAll)
{
    MakeActor();
    scene::ISceneNode* node = m_pActor->m_pSceneNode;
    // Each geometry instance is a mesh node under the node that holds it.
    scene::ISceneNode* body = MeshUnder(node->getSceneNodeFromName("barrel_body"));
    scene::ISceneNode* lid = MeshUnder(node->getSceneNodeFromName("lid_mesh"));
    ASSERT_TRUE(body && lid);
    ASSERT_STREQ(body->getParent()->getName(), "barrel_body");
    ASSERT_GT(body->getMaterialCount(), 0u);
    ASSERT_GT(lid->getMaterialCount(), 0u);

    m_pActor->ModifyMaterialType(node, "lid_mesh", video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(lid->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(body->getMaterial(0)->MaterialType, video::EMT_SOLID);
    m_pActor->ModifyMaterialType(node, "barrel", video::EMT_SPHERE_MAP); // a grandparent's name does not count
    EXPECT_EQ(body->getMaterial(0)->MaterialType, video::EMT_SOLID);
    m_pActor->ModifyMaterialType(node, "all_add", video::EMT_SPHERE_MAP);
    EXPECT_EQ(body->getMaterial(0)->MaterialType, video::EMT_SPHERE_MAP);
    EXPECT_EQ(lid->getMaterial(0)->MaterialType, video::EMT_SPHERE_MAP);
    m_pActor->ModifyMaterialType(node, nullptr, video::EMT_SOLID);
    EXPECT_EQ(body->getMaterial(0)->MaterialType, video::EMT_SPHERE_MAP);

    // Without the device class that has reflections nothing changes.
    m_pActor->SetEnvMap(node, true, 0);
    EXPECT_EQ(body->getMaterial(0)->MaterialType, video::EMT_SPHERE_MAP);
}

TEST_F(CActorSceneTest, TestActorWaitsThenPatrols)
{
    CActor_AITest::s_nFrameCounter = 0;
    CActor_AITest actor;
    actor.m_vPos.set(100, 0, 100);
    actor.m_pSceneNode = Barrel();
    actor.AddNodeToScene();
    // Initialise the patrol as Initialize would for a placed actor.
    actor.Initialize();
    actor.m_fFrameTime = 30.0f;
    for (int i = 0; i < CActor_AITest::WAIT_FRAMES; ++i)
    {
        actor.Update();
        EXPECT_EQ(actor.m_nState, 0);
    }
    actor.Update();
    EXPECT_EQ(actor.m_nState, 1);
    EXPECT_TRUE(actor.m_pSceneNode->isVisible());
    irr::core::vector3df start = actor.m_vPos;
    for (int i = 0; i < 400; ++i)
        actor.Update();
    EXPECT_FALSE(actor.m_vPos == start); // the patrol moved its own position: it has no owner
    EXPECT_EQ(actor.m_pSceneNode->getPosition(), actor.m_vPos);
}
