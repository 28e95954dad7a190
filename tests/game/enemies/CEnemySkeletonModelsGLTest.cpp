// The sword and rogue skeletons' models and the sword skeleton's streak through the game's engine device on Mesa:
// their clips with motion in each, the blade node on its path where the attack tables put the box, the blade drawn in
// its striking clips and held between, the whole model drawn added onto the scene once the game sets "all_add", and
// the trail set up with the blue streak.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/enemies/EnemyModelPose.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/ITexture.h"

#include "game/actors/CActorBase.h"
#include "game/actors/CAttackBoxHelper.h"
#include "game/enemies/CEnemy_SkeletonBody.h"
#include "game/enemies/CEnemy_SkeletonSworder.h"
#include "game/enemies/tables/SkeletonBladeAttack.h"
#include "game/enemies/tables/SkeletonBladePaths.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "tools/content/CDemoEnemiesSkeletons.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

class CEnemySkeletonModelsGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (!HasFatalFailure())
            MountFiles({content::CDemoEnemiesSkeletons::getFiles(), content::CDemoEnemiesSkeletons::getEffects()});
    }
};

using enemy_models::CEnemyModelPose;

//! A skeleton posed at a time line time, unturned at the origin.
void SkeletonAt(CEnemyModelPose& pose, int time)
{
    pose.PoseAt(time, 0x8000, irr::core::vector3df());
}

} // namespace

TEST_F(CEnemySkeletonModelsGLTest, EachSkeletonHasItsClipsWithMotionInEveryOne)
{
    const size_t clipCounts[] = {11, 11, 9};
    const auto& kinds = content::CDemoEnemiesSkeletons::kinds();
    ASSERT_EQ(kinds.size(), 3u);
    for (size_t k = 0; k < kinds.size(); ++k)
    {
        SCOPED_TRACE(kinds[k].File);
        CEnemyModelPose pose(kinds[k].File.c_str());
        ASSERT_TRUE(pose.Ready());
        ASSERT_EQ(pose.Timeline()->getClipCount(), static_cast<int>(clipCounts[k]));
        EXPECT_NE(pose.m_pModel->getSceneNodeFromName("blade"), nullptr);
        for (int clip = 0; clip < pose.Timeline()->getClipCount(); ++clip)
            EXPECT_GT(pose.MostJointTurn(clip, {"Bip01", "Bip01_Spine", "Bip01_Head", "Bip01_L_UpperArm",
                                                "Bip01_R_UpperArm", "Bip01_L_Forearm", "Bip01_R_Forearm",
                                                "Bip01_L_Thigh", "Bip01_R_Thigh"}),
                      0.1f)
                << "clip " << clip;
    }
}

TEST_F(CEnemySkeletonModelsGLTest, TheBladeSwingsAlongItsPathWhereTheTableHasTheBoxAndIsHeldBetweenSwings)
{
    struct SBladeCase
    {
        const char* File;
        const SAttackPathKey* Keys;
        int KeyCount;
        const SAttackBoxTable& Table;
    };
    const SBladeCase cases[] = {
        {"Actors/skeleton_sworder_anim.bdae", g_SkeletonSwordPath, g_SkeletonSwordPathKeys,
         SkeletonSworderAttackTable()},
        {"Actors/skeleton_rogue_anim.bdae", g_SkeletonDaggerPath, g_SkeletonDaggerPathKeys,
         SkeletonRogueAttackTable()},
    };
    for (const SBladeCase& c : cases)
    {
        SCOPED_TRACE(c.File);
        CEnemyModelPose pose(c.File);
        ASSERT_TRUE(pose.Ready());
        irr::scene::ISceneNode* blade = pose.m_pModel->getSceneNodeFromName("blade");
        irr::scene::ISceneNode* drawn = pose.m_pModel->getSceneNodeFromName(content::CDemoEnemyModels::WEAPON_MESH_NODE);
        irr::scene::ISceneNode* held = pose.m_pModel->getSceneNodeFromName(content::CDemoEnemyModels::HELD_NODE);
        ASSERT_NE(blade, nullptr);
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(held, nullptr);
        const int end = pose.Timeline()->getClipEnd(pose.Timeline()->getClipCount() - 1);
        int checked = 0;
        for (int k = 0; k < c.KeyCount; ++k)
        {
            const int time = content::CDemoEnemyModels::frameTime(c.Keys[k].nFrame);
            if (time >= end)
                continue;
            SCOPED_TRACE(c.Keys[k].nFrame);
            SkeletonAt(pose, time);
            const int entry = CAttackBoxHelper::FindEntry(c.Table, CAttackBoxHelper::FrameKey(time));
            ASSERT_EQ(entry, c.Keys[k].nFrame);
            const irr::core::vector3df at = blade->getPosition();
            for (int a = 0; a < 3; ++a)
            {
                EXPECT_NEAR((&at.X)[a], c.Keys[k].aPosition[a], 0.05f);
                EXPECT_NEAR((&at.X)[a], c.Table.pPosition[entry * 3 + a], 0.05f);
            }
            ++checked;
        }
        EXPECT_GE(checked, 8);
        // The blade is drawn out in clips 1 and 2 (the swings) and held in the hand in the others.
        for (int clip = 0; clip < pose.Timeline()->getClipCount(); ++clip)
        {
            SkeletonAt(pose, (pose.Timeline()->getClipStart(clip) + pose.Timeline()->getClipEnd(clip)) / 2);
            const bool swings = clip == 1 || clip == 2;
            EXPECT_EQ(pose.Shown(drawn), swings) << clip;
            EXPECT_EQ(pose.Shown(held), !swings) << clip;
        }
    }
}

TEST_F(CEnemySkeletonModelsGLTest, WithAllAddTheSkeletonIsAddedOntoWhatLiesBehindIt)
{
    // Seen from above over a cleared ground: drawn solid, the skull's texel hides the clear colour; made additive
    // ("all_add" → 13, as the skeletons' set-up does), the pixel is the clear colour plus the same texel, so a clear
    // colour 20 brighter gives a pixel 20 brighter in every channel that does not reach 255.
    for (bool additive : {false, true})
    {
        SCOPED_TRACE(additive);
        irr::scene::ISceneNode* rogue = smgr->loadColladaScene("Actors/skeleton_rogue_anim.bdae");
        ASSERT_NE(rogue, nullptr);
        smgr->getRootSceneNode()->addChild(rogue);
        rogue->drop();
        if (additive)
            CActorBase::ModifyMaterialType(rogue, "all_add", CEnemy_SkeletonBody::ADDITIVE_MATERIAL);
        smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
        TopCamera(irr::core::vector3df(0, 0, 0));
        // The skull's crown (about 0, 360 up) seen from above; the hood lies behind it, the bones' key colour on top.
        DrawFrame(irr::video::SColor(255, 0, 0, 0));
        const std::array<int, 3> dark = At(0.0f, 2.0f);
        DrawFrame(irr::video::SColor(255, 20, 20, 20));
        const std::array<int, 3> light = At(0.0f, 2.0f);
        EXPECT_GT(Sum(dark), 60) << "something of the skeleton is drawn there";
        for (int i = 0; i < 3; ++i)
        {
            if (!additive)
            {
                EXPECT_EQ(light[i], dark[i]) << i;
            }
            else if (dark[i] + 20 <= 250)
            {
                EXPECT_NEAR(light[i], dark[i] + 20, 2) << i;
            }
        }
        // Beyond the skeleton only the clear colour.
        EXPECT_EQ(Sum(At(300.0f, 300.0f)), 3 * 20);
        rogue->remove();
    }
}

TEST_F(CEnemySkeletonModelsGLTest, TheSwordSkeletonsTrailDrawsWithTheBlueStreak)
{
    CEnemy_SkeletonSworder sworder;
    sworder.AllocateProperties(7);
    sworder.Init();
    ASSERT_NE(sworder.m_pTrail, nullptr);
    irr::video::ITexture* texture = sworder.m_pTrail->getMaterial(0)->getTexture(0);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(std::strstr(texture->getName().c_str(), "blue_trace"), nullptr) << texture->getName().c_str();
    // The streak itself: blue over red and green along its middle, bright at the blade and nothing at the tail.
    const content::SPixelImage streak = content::CDemoEnemiesSkeletons::buildStreak();
    const auto channel = [](uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); };
    const uint32_t middle = content::CDemoEnemiesSkeletons::STREAK_WIDTH / 2;
    const uint32_t head = streak.at(4, middle), tail = streak.at(content::CDemoEnemiesSkeletons::STREAK_LENGTH - 1, middle);
    EXPECT_GT(channel(head, 24), 200);
    EXPECT_GT(channel(head, 0), channel(head, 16));
    EXPECT_GE(channel(head, 0), channel(head, 8));
    EXPECT_EQ(channel(tail, 24), 0);
    // Fainter towards the edges.
    EXPECT_LT(channel(streak.at(4, 1), 24), channel(head, 24));
}
