// The content builder's enemy models through the game's engine device on Mesa: each kind's nodes and clips, motion
// in every clip, the weapon nodes on their attack paths, and a melee villager with its ground shadow drawn from
// straight above.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/enemies/tables/PlantAttack.h"
#include "game/enemies/tables/VillagerStrongAttack.h"
#include "game/enemies/tables/VillagerStrongBossAttack.h"
#include "game/enemies/tables/WitchBesomAttack.h"
#include "game/enemies/tables/WitchChainAttack.h"
#include "tools/content/CDemoEnemyModels.h"

#include <cmath>

namespace
{

class CEnemyModelsGLTest : public GameSceneGLFixture
{
};

//! Whether the picture's colour c is the key colour k in some light (the same direction of red, green and blue).
bool EnemyModelIsKey(const std::array<int, 3>& c, const std::array<uint8_t, 3>& k)
{
    const float lc = std::sqrt(float(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
    const float lk = std::sqrt(float(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]));
    if (lc < 40.0f)
        return false;
    float d = 0.0f;
    for (int i = 0; i < 3; ++i)
        d += (c[i] / lc - k[i] / lk) * (c[i] / lc - k[i] / lk);
    return d < 0.1f * 0.1f;
}

TEST_F(CEnemyModelsGLTest, EveryKindHasTheLookedUpNodesItsClipsAndMotionInEachClip)
{
    for (const content::CDemoEnemyModels::SKind& kind : content::CDemoEnemyModels::kinds())
    {
        SCOPED_TRACE(kind.File);
        irr::scene::ISceneNode* node = irr::collada::CColladaDatabase::constructScene(
            kind.File.c_str(), false, &irr::collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(node, nullptr);
        for (const char* name : {"Effect", "trace", "beattack", "Dummy_hand", "Dummy01", "Bip01"})
            EXPECT_NE(node->getSceneNodeFromName(name), nullptr) << name;
        irr::collada::CSceneNodeAnimator* animator = irr::collada::CColladaDatabase::constructAnimator(
            kind.File.c_str(), &irr::collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(animator, nullptr);
        node->addAnimator(animator);
        irr::scene::ITimelineController* timeline = animator->getTimelineCtrl();
        ASSERT_EQ(timeline->getClipCount(), static_cast<int>(kind.Clips.size()));
        std::vector<irr::scene::ISceneNode*> joints;
        for (const char* joint : {"Bip01", "Bip01_Spine", "Bip01_Head", "Bip01_L_UpperArm", "Bip01_R_UpperArm",
                                  "Bip01_L_Forearm", "Bip01_R_Forearm", "Bip01_L_Thigh", "Bip01_R_Thigh",
                                  "Bip01_L_Calf", "Bip01_R_Calf"})
            joints.push_back(node->getSceneNodeFromUID(joint));
        irr::u32 clock = 1000;
        for (int clip = 0; clip < timeline->getClipCount(); ++clip)
        {
            timeline->setClip(clip);
            timeline->setLoop(false);
            timeline->setScale(1.0f);
            // Each pose a millisecond after a jump, as play's clock moves on.
            timeline->jumpTo(timeline->getCurrentClipStart());
            animator->animateNode(node, clock);
            animator->animateNode(node, ++clock);
            std::vector<irr::core::quaternion> first;
            for (irr::scene::ISceneNode* joint : joints)
                first.push_back(joint ? joint->getRotation() : irr::core::quaternion());
            // Somewhere in the clip some joint has turned by more than a few degrees.
            float most = 0.0f;
            const int length = timeline->getCurrentClipLength();
            for (int step = 1; step <= 4; ++step)
            {
                timeline->jumpTo(timeline->getCurrentClipStart() + length * step / 5);
                animator->animateNode(node, ++clock);
                for (size_t j = 0; j < joints.size(); ++j)
                    if (joints[j])
                    {
                        const irr::core::quaternion& q = joints[j]->getRotation();
                        const float dot = std::fabs(q.X * first[j].X + q.Y * first[j].Y + q.Z * first[j].Z +
                                                    q.W * first[j].W);
                        most = std::max(most, 2.0f * std::acos(std::min(1.0f, dot)));
                    }
            }
            EXPECT_GT(most, 0.1f) << "clip " << clip;
        }
        animator->forceUnbindAll();
        node->removeAnimator(animator);
        animator->drop();
        node->drop();
    }
}

TEST_F(CEnemyModelsGLTest, WeaponNodeStandsOnItsPathAndTheAttackBoxesEntryAtTheKeyFrames)
{
    struct SWeaponCase
    {
        const char* File;
        const char* Node;
        const SAttackPathKey* Keys;
        int KeyCount;
        const SAttackBoxTable& Table;
    };
    const SWeaponCase cases[] = {
        {"Actors/Villager_3_anim.bdae", "trace", g_VillagerStrongWeaponPath, g_VillagerStrongWeaponPathKeys,
         VillagerStrongAttackTable()},
        {"Actors/Villager_boss_anim.bdae", "trace", g_VillagerStrongBossClubPath, g_VillagerStrongBossClubPathKeys,
         VillagerStrongBossAttackTable()},
        {"Actors/enemy_plant.bdae", "beattack", g_PlantHeadPath, g_PlantHeadPathKeys, PlantAttackTable()},
        {"Actors/flywitch_anim.bdae", "Dummy_hand", g_WitchBesomHandPath, g_WitchBesomHandPathKeys,
         WitchBesomAttackTable()},
        {"Actors/shackleswitch_anim.bdae", "Dummy_hand", g_WitchChainHandPath, g_WitchChainHandPathKeys,
         WitchChainAttackTable()},
    };
    for (const SWeaponCase& c : cases)
    {
        SCOPED_TRACE(c.File);
        const content::CDemoEnemyModels::SKind* kind = content::CDemoEnemyModels::findKind(c.File);
        ASSERT_NE(kind, nullptr);
        irr::scene::ISceneNode* model = irr::collada::CColladaDatabase::constructScene(
            c.File, false, &irr::collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(model, nullptr);
        irr::scene::ISceneNode* weapon = model->getSceneNodeFromName(c.Node);
        ASSERT_NE(weapon, nullptr);
        irr::collada::CSceneNodeAnimator* animator = irr::collada::CColladaDatabase::constructAnimator(
            c.File, &irr::collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(animator, nullptr);
        model->addAnimator(animator);
        irr::scene::ITimelineController* timeline = animator->getTimelineCtrl();
        const int end = timeline->getClipEnd(timeline->getClipCount() - 1);
        irr::u32 clock = 1000;
        int checked = 0;
        bool moved = false;
        for (int k = 0; k < c.KeyCount; ++k)
        {
            const int time = content::CDemoEnemyModels::frameTime(c.Keys[k].nFrame);
            if (time >= end)
                continue;
            int clip = 0;
            while (clip + 1 < timeline->getClipCount() && timeline->getClipStart(clip + 1) <= time)
                ++clip;
            timeline->setClip(clip);
            timeline->setLoop(false);
            timeline->jumpTo(time);
            animator->animateNode(model, ++clock);
            // Its place in the model's own space (the model stands at the origin unturned): where the entries are.
            std::vector<irr::scene::ISceneNode*> chain;
            for (irr::scene::ISceneNode* n = weapon; n; n = n->getParent())
                chain.push_back(n);
            for (auto n = chain.rbegin(); n != chain.rend(); ++n)
                (*n)->updateAbsolutePosition(false);
            const irr::core::vector3df at = weapon->getAbsolutePosition();
            SCOPED_TRACE(c.Keys[k].nFrame);
            EXPECT_NEAR(at.X, c.Keys[k].aPosition[0], 0.01f);
            EXPECT_NEAR(at.Y, c.Keys[k].aPosition[1], 0.01f);
            EXPECT_NEAR(at.Z, c.Keys[k].aPosition[2], 0.01f);
            // The game's table reads the same frame at that time and holds the same centre.
            const int entry = CAttackBoxHelper::FindEntry(c.Table, CAttackBoxHelper::FrameKey(time));
            ASSERT_GE(entry, 0);
            EXPECT_NEAR(at.X, c.Table.pPosition[entry * 3], 0.01f);
            EXPECT_NEAR(at.Y, c.Table.pPosition[entry * 3 + 1], 0.01f);
            EXPECT_NEAR(at.Z, c.Table.pPosition[entry * 3 + 2], 0.01f);
            moved = moved || at.X != c.Keys[0].aPosition[0] || at.Y != c.Keys[0].aPosition[1] ||
                    at.Z != c.Keys[0].aPosition[2];
            ++checked;
        }
        EXPECT_GE(checked, 1);
        // Every kind but the chain witch (whose reach comes after her clips) strikes within its timeline.
        if (std::string(c.File) != "Actors/shackleswitch_anim.bdae")
            EXPECT_TRUE(moved);
        animator->forceUnbindAll();
        model->removeAnimator(animator);
        animator->drop();
        model->drop();
    }
}

TEST_F(CEnemyModelsGLTest, VillagerSeenFromAboveShowsItsKeyColourOverItsShadow)
{
    const content::CDemoEnemyModels::SKind* kind = content::CDemoEnemyModels::findKind("Actors/Villager_1_anim.bdae");
    ASSERT_NE(kind, nullptr);
    // As the villager sets itself up: its scene under the root, the shadow's scene a child of it.
    irr::scene::ISceneNode* villager = smgr->loadColladaScene(kind->File.c_str());
    ASSERT_NE(villager, nullptr);
    smgr->getRootSceneNode()->addChild(villager);
    villager->drop();
    irr::scene::ISceneNode* shadow = smgr->loadColladaScene("Actors/shadow.bdae");
    ASSERT_NE(shadow, nullptr);
    villager->addChild(shadow);
    shadow->drop();
    // The stage's light: the lit materials show their texture's colours.
    smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    TopCamera(irr::core::vector3df(0, 0, 0));
    DrawFrame(irr::video::SColor(255, 255, 255, 255));

    // The body: the key colour (its cap, shoulders and tunic) over most of a disc of radius 60 about its middle.
    int key = 0, samples = 0;
    for (float x = -60; x <= 60; x += 4)
        for (float z = -60; z <= 60; z += 4)
            if (x * x + z * z <= 60 * 60)
            {
                ++samples;
                key += EnemyModelIsKey(At(x, z), kind->Key) ? 1 : 0;
            }
    EXPECT_GT(key * 3, samples) << key << " of " << samples;
    // The shadow: grey on the white ground in front of and behind the feet, darker toward the middle; white beyond
    // its rim of 100.
    for (float z : {-75.0f, 75.0f})
    {
        const std::array<int, 3> c = At(0, z);
        EXPECT_LT(Sum(c), 3 * 245) << z;
        EXPECT_LE(std::abs(c[0] - c[2]), 6) << z;
        EXPECT_LE(std::abs(c[0] - c[1]), 6) << z;
    }
    EXPECT_LT(Sum(At(0, 65)), Sum(At(0, 90)));
    EXPECT_EQ(Sum(At(0, 130)), 3 * 255);
    EXPECT_EQ(Sum(At(130, 0)) , 3 * 255);
}

} // namespace
