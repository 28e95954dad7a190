// The skeleton casters drawn for real on Mesa, seen from straight above: the game's mage makes every material of its
// model "all_add" (additive), so over a dark ground its bones add their glow and never darken it, and where two mages
// overlap the picture is brighter than where one stands. The defender's bones and shield are drawn the same way. Each
// model has its clips, with motion in every one.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/enemies/EnemyModelPose.h"

#include "game/enemies/CEnemy_SkeletonDefender.h"
#include "game/enemies/CEnemy_SkeletonMage.h"
#include "game/flow/CGame.h"

#include "engine/scene/ISceneNode.h"
#include "engine/video/SMaterial.h"

#include "tools/content/CDemoEnemiesSkeletonCasters.h"
#include "tools/content/CDemoProjectilesParabola.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using irr::core::vector3df;

class CSkeletonCastersGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        MountFiles({content::CDemoEnemiesSkeletonCasters::getFiles(), content::CDemoProjectilesParabola::getFiles()});
        if (HasFatalFailure())
            return;
        m_pGame = std::make_unique<CGame>();
        smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    }

    void TearDown() override
    {
        m_Enemies.clear();
        m_pGame.reset();
        GameSceneGLFixture::TearDown();
    }

    //! A caster of the game's class set up by its own Init at a place on the ground, shown, facing +z, its clip held
    //! at its start; its ground shadow (which darkens the ground, as it should) hidden.
    template <class T> T* Place(int type, const vector3df& at)
    {
        auto enemy = std::make_unique<T>();
        enemy->m_nType = type;
        enemy->AllocateProperties(8);
        enemy->PROPERTY_SET(0, 30);
        enemy->m_vPos = at;
        enemy->m_nAngleY = 0x8000;
        enemy->Init();
        enemy->SetVisiable(true);
        enemy->UpdateRotateAndPosition();
        if (enemy->m_pShadowNode)
            enemy->m_pShadowNode->setVisible(false);
        if (enemy->m_pTimeline)
            enemy->m_pTimeline->setScale(0.0f);
        T* raw = enemy.get();
        m_Enemies.push_back(std::move(enemy));
        return raw;
    }

    //! Every material of the model's meshes (its shadow apart) has the type.
    static bool AllMaterialsAre(const CActor_Enemy* enemy, int type, int& count)
    {
        bool all = true;
        std::vector<irr::scene::ISceneNode*> open = {enemy->m_pSceneNode};
        while (!open.empty())
        {
            irr::scene::ISceneNode* n = open.back();
            open.pop_back();
            for (irr::scene::ISceneNode* child : n->getChildren())
                if (child != enemy->m_pShadowNode)
                    open.push_back(child);
            if (n->getType() != irr::scene::ESNT_COLLADA_MESH && n->getType() != irr::scene::ESNT_COLLADA_SKIN)
                continue;
            for (irr::u32 i = 0; i < n->getMaterialCount(); ++i)
            {
                ++count;
                all = all && static_cast<int>(n->getMaterial(i)->MaterialType) == type;
            }
        }
        return all;
    }

    std::unique_ptr<CGame> m_pGame;
    std::vector<std::unique_ptr<CActor_Enemy>> m_Enemies;
};

TEST_F(CSkeletonCastersGLTest, TheMagesBonesAreAddedOntoTheGroundAndBrighterWhereTwoOverlap)
{
    // One mage at x -300 and two on one spot at x 300, all in the same pose (their clips held at the start): seen
    // from straight above, the same place about each is compared in one picture.
    CEnemy_SkeletonMage* single = Place<CEnemy_SkeletonMage>(161, vector3df(-300, 0, 0));
    ASSERT_NE(single->m_pSceneNode, nullptr);
    int materials = 0;
    EXPECT_TRUE(AllMaterialsAre(single, CEnemy_SkeletonBody::ADDITIVE_MATERIAL, materials));
    EXPECT_GT(materials, 0);
    Place<CEnemy_SkeletonMage>(161, vector3df(300, 0, 0));
    Place<CEnemy_SkeletonMage>(161, vector3df(300, 0, 0));
    TopCamera(vector3df(0, 0, 0));
    const irr::video::SColor ground(255, 20, 20, 60);
    DrawFrame(ground);
    DrawFrame(ground);
    // Away from them the ground as it is.
    const std::array<int, 3> outside = At(0.0f, 400.0f);
    EXPECT_NEAR(outside[0], 20, 2);
    EXPECT_NEAR(outside[2], 60, 2);
    int glowing = 0;
    int brighter = 0;
    for (int dz = -80; dz <= 80; dz += 4)
        for (int dx = -120; dx <= 120; dx += 4)
        {
            const std::array<int, 3> one = At(-300.0f + dx, static_cast<float>(dz));
            const std::array<int, 3> two = At(300.0f + dx, static_cast<float>(dz));
            // Added onto the ground: never below it in any channel, with one mage or two; two never below one.
            EXPECT_GE(one[0], 18);
            EXPECT_GE(one[2], 58);
            EXPECT_GE(Sum(two), Sum(one) - 3);
            // Where one mage's glow shows and has room left, the second one's adds to it.
            if (Sum(one) < Sum(outside) + 30 || Sum(one) > 3 * 235)
                continue;
            ++glowing;
            brighter += Sum(two) >= Sum(one) + 15 ? 1 : 0;
        }
    EXPECT_GT(glowing, 20);
    EXPECT_GT(brighter * 10, glowing * 9);
}

TEST_F(CSkeletonCastersGLTest, TheDefendersBonesAndShieldAreAddedOntoTheGround)
{
    CEnemy_SkeletonDefender* defender = Place<CEnemy_SkeletonDefender>(158, vector3df(0, 0, 0));
    ASSERT_NE(defender->m_pSceneNode, nullptr);
    int materials = 0;
    EXPECT_TRUE(AllMaterialsAre(defender, CEnemy_SkeletonBody::ADDITIVE_MATERIAL, materials));
    EXPECT_NE(defender->m_pFireNode, nullptr);
    EXPECT_NE(defender->m_pShieldNode, nullptr);
    TopCamera(vector3df(0, 0, 0));
    const irr::video::SColor ground(255, 0, 0, 90);
    DrawFrame(ground);
    int brightest = 0;
    int darkestBlue = 255;
    for (int dz = -60; dz <= 60; dz += 6)
        for (int dx = -60; dx <= 60; dx += 6)
        {
            const std::array<int, 3> c = At(static_cast<float>(dx), static_cast<float>(dz));
            brightest = std::max(brightest, Sum(c));
            darkestBlue = std::min(darkestBlue, c[2]);
        }
    EXPECT_GT(brightest, 90 + 150) << "the bones glow";
    EXPECT_GE(darkestBlue, 88) << "added, never laid over the ground";
}
TEST_F(CSkeletonCastersGLTest, EachCasterHasItsClipsWithMotionInEveryOne)
{
    const int clipCounts[] = {9, 8, 8};
    const auto& kinds = content::CDemoEnemiesSkeletonCasters::kinds();
    ASSERT_EQ(kinds.size(), 3u);
    for (size_t k = 0; k < kinds.size(); ++k)
    {
        SCOPED_TRACE(kinds[k].File);
        enemy_models::CEnemyModelPose pose(kinds[k].File.c_str());
        ASSERT_TRUE(pose.Ready());
        ASSERT_EQ(pose.Timeline()->getClipCount(), clipCounts[k]);
        for (int clip = 0; clip < clipCounts[k]; ++clip)
            EXPECT_GT(pose.MostJointTurn(clip, {"Bip01", "Bip01_Spine", "Bip01_Head", "Bip01_L_UpperArm",
                                                "Bip01_R_UpperArm", "Bip01_L_Forearm", "Bip01_R_Forearm",
                                                "Bip01_L_Thigh", "Bip01_R_Thigh"}),
                      0.1f)
                << "clip " << clip;
    }
}
} // namespace
