// The decorations on their content-built stage with the real hero, in both frame modes: every model of the table
// with the clips the game plays, the clips the records ask (one beyond the model's plays clip 0), the butterfly's
// sparkle at its node, the passer-by's scale, the trolls' turn over and over, the distance that shows them, and a
// checkpoint file that brings back the stone block broken since.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/props/CActor_Deck.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "tools/content/CDemoDecorations.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

namespace
{

using content::CDemoDecorations;
using irr::core::vector3df;

//! The clip count of a model of the demo bundle, 0 without animator; -1 when it does not load.
int DecorClipCount(const char* file)
{
    irr::scene::ISceneNode* node = CIrrDevice::GetSceneManager()->loadColladaScene(file);
    if (!node)
        return -1;
    const auto& animators = node->getAnimators();
    irr::scene::ITimelineController* timeline =
        animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
    const int count = timeline ? timeline->getClipCount() : 0;
    node->drop();
    return count;
}

CActor_Deck* Deck(const enemy_play::CEnemyPlayStage& s, int id)
{
    return dynamic_cast<CActor_Deck*>(s.Actor(id));
}

TEST(CDecorationStagePlayTest, EveryKindsModelLoadsWithTheClipsTheGamePlays)
{
    enemy_play::CEnemyPlayStage s(CDemoDecorations::STAGE, 1);
    ASSERT_TRUE(s.m_bLoaded);
    for (const deck_table::SDeckKind& kind : deck_table::DECK_KINDS)
    {
        // Clip 0 everywhere; the danger sign, the farmers and the door play numbered clips (three made), the trolls
        // their clip 4.
        int least = 1;
        if (kind.nType == 45 || kind.nType == 70 || kind.nType == 71 || kind.nType == 195)
            least = 3;
        if (kind.nType == 246)
            least = 5;
        EXPECT_GE(DecorClipCount(kind.pModel), least) << kind.pModel;
    }
}

TEST(CDecorationStagePlayTest, TheStagesDecorationsPlayTheirClipsAndCarryTheirExtras)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoDecorations::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        for (int id = CDemoDecorations::TRUNK_ID; id < CDemoDecorations::STAGE_ACTOR_COUNT; ++id)
        {
            ASSERT_NE(Deck(s, id), nullptr) << id;
            EXPECT_NE(Deck(s, id)->m_pSceneNode, nullptr) << id;
            EXPECT_EQ(Deck(s, id)->m_nDeckType, Deck(s, id)->m_nType) << id;
        }
        auto clipOf = [&](int id)
        {
            irr::scene::ITimelineController* t = Deck(s, id)->m_pTimeline;
            return t ? t->getCurrentClipIndex() : -1;
        };
        EXPECT_EQ(clipOf(CDemoDecorations::DOOR_ID), CDemoDecorations::DOOR_CLIP);
        EXPECT_EQ(clipOf(CDemoDecorations::FARMER_ID), 0) << "clip 7 is beyond the farmer's three";
        EXPECT_EQ(clipOf(CDemoDecorations::SHADOWED_FARMER_ID), CDemoDecorations::SHADOWED_FARMER_CLIP);
        EXPECT_EQ(clipOf(CDemoDecorations::DANGER_SIGN_ID), CDemoDecorations::DANGER_SIGN_CLIP);
        EXPECT_EQ(clipOf(CDemoDecorations::TROLLS_ID), 4);
        EXPECT_EQ(Deck(s, CDemoDecorations::PASSERBY_ID)->m_pSceneNode->getScale(), vector3df(1.5f, 1.5f, 1.5f));
        EXPECT_EQ(Deck(s, CDemoDecorations::TREE_ID)->m_pSceneNode->getScale(), vector3df(1.0f, 1.0f, 1.0f));
        // The mule and the shadowed farmer carry the shadow under their model.
        for (int id : {CDemoDecorations::MULE_ID, CDemoDecorations::SHADOWED_FARMER_ID})
        {
            ASSERT_NE(Deck(s, id)->m_pShadowNode, nullptr) << id;
            EXPECT_EQ(Deck(s, id)->m_pShadowNode->getParent(), Deck(s, id)->m_pSceneNode) << id;
        }

        // The butterfly's sparkle shows with it and sits at its node "Dummy01", half the model's height up.
        CActor_Deck* butterfly = Deck(s, CDemoDecorations::BUTTERFLY_ID);
        ASSERT_NE(butterfly->m_pParticle, nullptr);
        s.Frame();
        s.Frame();
        ASSERT_TRUE(butterfly->IsVisiable());
        irr::scene::ISceneNode* sparkle = butterfly->m_pParticle->GetNode(0);
        ASSERT_NE(sparkle, nullptr);
        EXPECT_TRUE(sparkle->isVisible());
        irr::scene::ISceneNode* dummy = butterfly->m_pSceneNode->getSceneNodeFromName("Dummy01");
        ASSERT_NE(dummy, nullptr);
        // The body sways a few degrees about z: the node moves a few units sideways.
        EXPECT_NEAR(sparkle->getPosition().X, butterfly->m_vPos.X, 10.0f);
        EXPECT_NEAR(sparkle->getPosition().Y, butterfly->m_vPos.Y + 60.0f, 10.0f);
        EXPECT_NEAR(sparkle->getPosition().Z, butterfly->m_vPos.Z, 10.0f);

        // The trolls turn once (clip 4, 1000 ms, not looped) and again when it ends.
        CActor_Deck* trolls = Deck(s, CDemoDecorations::TROLLS_ID);
        EXPECT_FALSE(trolls->m_bAnimLoop);
        int frames = 0;
        while (!trolls->IsAnimationEnd() && frames < 100)
        {
            s.Frame();
            ++frames;
        }
        EXPECT_LE(frames, CDemoDecorations::TURN_CLIP_MS / s.FrameMs() + 2);
        s.Frame();
        EXPECT_FALSE(trolls->IsAnimationEnd()) << "set going again";
        EXPECT_EQ(trolls->m_pTimeline->getCurrentClipIndex(), 4);
    }
}

TEST(CDecorationStagePlayTest, DecorationsHideWhenTheHeroIsFarAndACheckpointBringsBackTheBrokenStoneBlock)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoDecorations::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        CActor_Deck* tree = Deck(s, CDemoDecorations::TREE_ID);
        EXPECT_TRUE(tree->IsVisiable());
        EXPECT_TRUE(tree->m_pSceneNode->isVisible());
        EXPECT_FALSE(Deck(s, CDemoDecorations::BARRIER_ID)->m_pSceneNode->isVisible()) << "the barrier is unseen";
        // 10000 along z from the tree's place: still shown; beyond that, hidden.
        s.PlaceHero(tree->m_vPos + vector3df(0, 0, 10000), tree->m_vPos);
        tree->Update();
        EXPECT_TRUE(tree->IsVisiable());
        s.PlaceHero(tree->m_vPos + vector3df(0, 0, 10001), tree->m_vPos);
        tree->Update();
        EXPECT_FALSE(tree->IsVisiable());

        CActorsManager* actors = s.m_AI.GetActorsManager();
        CActor_Deck* stone = Deck(s, CDemoDecorations::STONE_BLOCK_ID);
        CActor_Deck* trunk = Deck(s, CDemoDecorations::TRUNK_ID);
        CActor_Deck* barrier = Deck(s, CDemoDecorations::BARRIER_ID);
        barrier->METHOD_ACTIVATE(1);
        actors->SaveStatus();
        stone->SetCinematicState(2);
        trunk->SetBlockTrunkDestoryed();
        barrier->METHOD_ACTIVATE(0);
        ASSERT_FALSE(stone->IsActivate());
        ASSERT_TRUE(actors->LoadStatusFromFile(1));
        actors->LoadStatus();
        EXPECT_TRUE(stone->IsActivate()) << "broken after the checkpoint";
        EXPECT_EQ(stone->m_bInView, 0) << "the camera shows it again";
        EXPECT_TRUE(barrier->m_bBarrierOn);
        EXPECT_FALSE(trunk->IsActivate()) << "the trunk keeps no block: only the script brings it back";
    }
}

} // namespace
