// The particle effect base through the gift's sparkle: its nodes, the frame counting of a played effect, a stop,
// and the nodes leaving the scene.
#include "game/sfx/CSfxBonusParticle.h"

#include <gtest/gtest.h>

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "game/system/CIrrDevice.h"
#include "game/flow/CGame.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <memory>

namespace
{

using namespace irr;
using irr::core::vector3df;

class SfxParticleTest : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        gltest::GLDriverFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_device = std::make_unique<CIrrDevice>();
        ASSERT_NE(CIrrDevice::GetSceneManager(), nullptr);
        m_game = std::make_unique<CGame>();
        effect.m_pGame = m_game.get();
        effect.Load();
    }

    void TearDown() override
    {
        // Unload runs while the game and the scene still exist, as the effect itself outlives
        // TearDown. The unload test has already called it by then, so a second call must do no
        // harm.
        effect.Unload();
        m_game.reset();
        m_device.reset();
        gltest::GLDriverFixture::TearDown();
    }

    std::unique_ptr<CIrrDevice> m_device;
    std::unique_ptr<CGame> m_game;

    // Counts nodes whose own visible flag is set. A null node adds 0, so the helper also works on
    // an effect that is not loaded.
    int visibleNodes() const
    {
        int visible = 0;
        for (int i = 0; i < effect.m_nNodeCount; ++i)
            visible += effect.m_pNodes[i].m_pNode && effect.m_pNodes[i].m_pNode->isVisible();
        return visible;
    }

    CSfxBonusParticle effect;
};

TEST_F(SfxParticleTest, BonusSparkleBuildsThreeHiddenNodes)
{
    ASSERT_EQ(effect.m_nNodeCount, 3);
    for (int i = 0; i < 3; ++i)
    {
        scene::IParticleSystemSceneNode* node = effect.m_pNodes[i].m_pNode;
        ASSERT_NE(node, nullptr);
        // The nodes hang directly under the root, which is what lets the unload test count the
        // root's children.
        EXPECT_EQ(node->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
        ASSERT_NE(node->getEmitter(), nullptr);
        EXPECT_EQ(node->getEmitter()->getMinParticlesPerSecond(), 12u);
        EXPECT_EQ(node->getEmitter()->getMaxParticlesPerSecond(), 15u);
        EXPECT_EQ(node->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    }
    EXPECT_EQ(visibleNodes(), 0);
}

TEST_F(SfxParticleTest, PlayedEffectLivesItsFramesAndHidesInTheLast)
{
    effect.Update(); // never played: nothing
    EXPECT_EQ(effect.m_nFrame, 0);
    effect.Play(vector3df(1, 2, 3), vector3df(0, 10, 0), true);
    EXPECT_TRUE(effect.m_bPlayFlag);
    EXPECT_EQ(visibleNodes(), 3);
    EXPECT_EQ(effect.m_pNodes[0].m_pNode->getPosition(), vector3df(1, 2, 3));
    // The emitter gets (0, 3, 0) for the given (0, 10, 0): the heading is kept, the length is not.
    EXPECT_EQ(effect.m_pNodes[0].m_pNode->getEmitter()->getDirection(), vector3df(0, 3, 0));
    // Thirty updates leave the effect playing and visible; the thirty-first ends it, hides the
    // nodes and sets the frame count back to 0, ready for another play.
    for (int i = 0; i < 30; ++i)
        effect.Update();
    EXPECT_TRUE(effect.m_bPlaying);
    EXPECT_EQ(visibleNodes(), 3);
    effect.Update();
    EXPECT_FALSE(effect.m_bPlaying);
    EXPECT_EQ(effect.m_nFrame, 0);
    EXPECT_EQ(visibleNodes(), 0);
}

TEST_F(SfxParticleTest, StopTakesTheEmittersAndHides)
{
    effect.Play(vector3df(), vector3df(), false);
    effect.Update();
    effect.Stop();
    EXPECT_TRUE(effect.m_bStopped);
    EXPECT_EQ(visibleNodes(), 0);
    // Unlike an effect that runs out, a stopped one keeps its frame count, here the 1 from the
    // single update.
    EXPECT_EQ(effect.m_nFrame, 1);
    EXPECT_EQ(effect.m_pNodes[1].m_pNode->getEmitter(), nullptr);
    effect.Play(vector3df(), vector3df(), false);
    EXPECT_EQ(visibleNodes(), 3);
    // Playing again shows the nodes but does not bring back the emitter that Stop removed.
    EXPECT_EQ(effect.m_pNodes[1].m_pNode->getEmitter(), nullptr);
}

TEST_F(SfxParticleTest, UnloadTakesTheNodesOutOfTheScene)
{
    scene::ISceneNode* root = CIrrDevice::GetSceneManager()->getRootSceneNode();
    // Taken after SetUp has loaded the effect, so the count includes its three nodes and the
    // root's other children cancel out.
    const u32 before = root->getChildren().size();
    effect.Unload();
    EXPECT_EQ(root->getChildren().size(), before - 3);
    // The node entries stay readable after Unload, with their pointers cleared so that nothing
    // reaches a removed node.
    EXPECT_EQ(effect.m_pNodes[0].m_pNode, nullptr);
}

} // namespace
