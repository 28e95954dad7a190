// The content builder's enemy models through the game's engine device on Mesa: each kind's nodes and clips, motion
// in every clip, the weapon nodes on their attack paths, the drawn clubs filling the attack boxes while they strike
// and in the hand between blows, and a melee villager with its ground shadow drawn from straight above.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/enemies/EnemyModelPose.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/enemies/tables/PlantAttack.h"
#include "game/enemies/tables/VillagerNormalAttack.h"
#include "game/enemies/tables/VillagerStrongAttack.h"
#include "game/enemies/tables/VillagerStrongBossAttack.h"
#include "game/enemies/tables/WitchBesomAttack.h"
#include "game/enemies/tables/WitchChainAttack.h"
#include "tools/content/CDemoEnemyModels.h"

#include <algorithm>
#include <cmath>
#include <functional>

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
            // Its place in what turns it (the model's own space when the path does not turn): where the entries
            // are, before their turn.
            const irr::core::vector3df at = weapon->getPosition();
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
        {
            EXPECT_TRUE(moved);
        }
        animator->forceUnbindAll();
        model->removeAnimator(animator);
        animator->drop();
        model->drop();
    }
}

namespace
{
using enemy_models::CEnemyModelPose;

//! Calls visit with every vertex of a mesh node in the world.
void EnemyModelVertices(irr::scene::IMeshSceneNode* node, const std::function<void(const irr::core::vector3df&)>& visit)
{
    irr::scene::IMesh* mesh = node->getMesh();
    const irr::core::CMatrix4& world = node->getAbsoluteTransformation();
    for (irr::u32 b = 0; mesh && b < mesh->getMeshBufferCount(); ++b)
    {
        irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        for (irr::u32 v = 0; v < buffer->getVertexCount(); ++v)
        {
            irr::core::vector3df p;
            world.transformVect(p, buffer->getPosition(v));
            visit(p);
        }
    }
}
} // namespace

TEST_F(CEnemyModelsGLTest, TheDrawnClubFillsTheAttackBoxOfEveryStrikingFrameAtAnyFacing)
{
    struct SClubCase
    {
        const char* File;
        const SAttackBoxTable& Table;
        const float* Corners;
        std::vector<std::pair<int, int>> Spans;
        int Step;
    };
    const SClubCase cases[] = {
        {"Actors/Villager_3_anim.bdae",
         VillagerStrongAttackTable(),
         g_VillagerStrongAttackCorners,
         {{90, 106}, {400, 515}},
         2},
        {"Actors/Villager_boss_anim.bdae",
         VillagerStrongBossAttackTable(),
         g_VillagerStrongBossAttackCorners,
         {{0, 1170}},
         7},
    };
    const irr::core::vector3df pos(1000.0f, 50.0f, -700.0f);
    for (const SClubCase& c : cases)
    {
        SCOPED_TRACE(c.File);
        CEnemyModelPose model(c.File);
        ASSERT_TRUE(model.Ready());
        irr::scene::IMeshSceneNode* club = model.MeshNode(content::CDemoEnemyModels::WEAPON_MESH_NODE);
        ASSERT_NE(club, nullptr);
        int checked = 0;
        for (const auto& span : c.Spans)
            for (int frame = span.first; frame <= span.second; frame += c.Step)
            {
                const int time = content::CDemoEnemyModels::frameTime(frame);
                if (time >= model.End())
                    continue;
                for (int angleY : {0, 0x2000, 0x5555, 0x8000, 0xC000})
                {
                    SCOPED_TRACE(testing::Message() << "frame " << frame << " facing " << angleY);
                    model.PoseAt(time, angleY, pos);
                    irr::core::aabbox3df box;
                    ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(c.Table, time, angleY, pos, box));
                    // The timeline may read the time a millisecond off the frame's key (see PoseAt): the club is
                    // then that millisecond of the box's motion toward the neighbouring frame's box.
                    const int read = model.Timeline()->CurrentTime;
                    ASSERT_LE(std::abs(read - time), 1);
                    float tolerance[6] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
                    irr::core::aabbox3df next;
                    const int neighbour = frame + (read < time ? -1 : 1);
                    const int neighbourTime = content::CDemoEnemyModels::frameTime(neighbour);
                    if (read != time && CAttackBoxHelper::GetAttackBox(c.Table, neighbourTime, angleY, pos, next))
                    {
                        const float perMs = 1.0f / static_cast<float>(std::abs(neighbourTime - time));
                        const float moved[6] = {next.MinEdge.X - box.MinEdge.X, next.MinEdge.Y - box.MinEdge.Y,
                                                next.MinEdge.Z - box.MinEdge.Z, next.MaxEdge.X - box.MaxEdge.X,
                                                next.MaxEdge.Y - box.MaxEdge.Y, next.MaxEdge.Z - box.MaxEdge.Z};
                        for (int i = 0; i < 6; ++i)
                            tolerance[i] += std::fabs(moved[i]) * perMs;
                    }
                    // The club's own space is the box's: its corners there make the game's box.
                    irr::core::aabbox3df corners;
                    for (int k = 0; k < 8; ++k)
                    {
                        const irr::core::vector3df local(c.Corners[k & 1 ? 3 : 0], c.Corners[k & 2 ? 4 : 1],
                                                         c.Corners[k & 4 ? 5 : 2]);
                        irr::core::vector3df world;
                        club->getAbsoluteTransformation().transformVect(world, local);
                        if (k == 0)
                            corners.reset(world);
                        else
                            corners.addInternalPoint(world);
                    }
                    EXPECT_NEAR(corners.MinEdge.X, box.MinEdge.X, tolerance[0]);
                    EXPECT_NEAR(corners.MinEdge.Y, box.MinEdge.Y, tolerance[1]);
                    EXPECT_NEAR(corners.MinEdge.Z, box.MinEdge.Z, tolerance[2]);
                    EXPECT_NEAR(corners.MaxEdge.X, box.MaxEdge.X, tolerance[3]);
                    EXPECT_NEAR(corners.MaxEdge.Y, box.MaxEdge.Y, tolerance[4]);
                    EXPECT_NEAR(corners.MaxEdge.Z, box.MaxEdge.Z, tolerance[5]);
                    // And the club lies inside the box, drawn as it strikes.
                    const irr::core::aabbox3df reach(
                        box.MinEdge - irr::core::vector3df(tolerance[0], tolerance[1], tolerance[2]),
                        box.MaxEdge + irr::core::vector3df(tolerance[3], tolerance[4], tolerance[5]));
                    int outside = 0;
                    EnemyModelVertices(club, [&](const irr::core::vector3df& p)
                                       { outside += reach.isPointInside(p) ? 0 : 1; });
                    EXPECT_EQ(outside, 0);
                    EXPECT_TRUE(model.Shown(club));
                    ++checked;
                }
            }
        EXPECT_GT(checked, 40);
    }
}

TEST_F(CEnemyModelsGLTest, TheDrawnWeaponIsOutInTheStrikingClipsAndInTheHandBetween)
{
    // The strong villager's charge (clip 1, frames 90 to 106) and spin (clip 6, 400 to 515), the farmer's blows
    // (clips 3 and 4), the plant's bite (clip 1, its head on the bite's path); the boss's club strikes in every
    // frame of its clips, so it holds none in the hand.
    struct SShownCase
    {
        const char* File;
        std::vector<int> Striking;
        bool Holds;
    };
    const SShownCase cases[] = {{"Actors/Villager_3_anim.bdae", {1, 6}, true},
                                {"Actors/farmer_1.bdae", {3, 4}, true},
                                {"Actors/enemy_plant.bdae", {1}, true},
                                {"Actors/Villager_boss_anim.bdae", {}, false}};
    for (const SShownCase& c : cases)
    {
        SCOPED_TRACE(c.File);
        CEnemyModelPose model(c.File);
        ASSERT_TRUE(model.Ready());
        irr::scene::IMeshSceneNode* drawn = model.MeshNode(content::CDemoEnemyModels::WEAPON_MESH_NODE);
        irr::scene::IMeshSceneNode* held = model.MeshNode(content::CDemoEnemyModels::HELD_NODE);
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(held != nullptr, c.Holds);
        irr::scene::ITimelineController* timeline = model.Timeline();
        for (int clip = 0; clip < timeline->getClipCount(); ++clip)
        {
            const bool strikes = !c.Holds || std::find(c.Striking.begin(), c.Striking.end(), clip) != c.Striking.end();
            const int start = timeline->getClipStart(clip), end = timeline->getClipEnd(clip);
            for (int time : {start, (start + end) / 2, end - 1})
            {
                model.PoseAt(time, 0x8000, irr::core::vector3df(0, 0, 0));
                EXPECT_EQ(model.Shown(drawn), strikes) << clip << " at " << time;
                if (held)
                {
                    EXPECT_EQ(model.Shown(held), !strikes) << clip << " at " << time;
                }
            }
        }
    }
}

TEST_F(CEnemyModelsGLTest, TheBitingPlantsHeadLiesInTheBiteBoxAtEveryBiteFrame)
{
    CEnemyModelPose plant("Actors/enemy_plant.bdae");
    ASSERT_TRUE(plant.Ready());
    irr::scene::IMeshSceneNode* head = plant.MeshNode(content::CDemoEnemyModels::WEAPON_MESH_NODE);
    ASSERT_NE(head, nullptr);
    const irr::core::vector3df pos(-400.0f, 120.0f, 900.0f);
    int checked = 0;
    for (int frame = PLANT_BITE_FIRST_FRAME; frame <= PLANT_BITE_LAST_FRAME; ++frame)
        for (int angleY : {0, 0x3000, 0x8000, 0xD555})
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " facing " << angleY);
            const int time = content::CDemoEnemyModels::frameTime(frame);
            plant.PoseAt(time, angleY, pos);
            irr::core::aabbox3df box;
            ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(PlantAttackTable(), time, angleY, pos, box));
            // The head moves at most 32 a frame (33 ms) along its path: a millisecond off the frame's time (see
            // PoseAt) leaves it within 1.5 of that frame's box.
            const irr::core::vector3df slack(1.5f, 1.5f, 1.5f);
            const irr::core::aabbox3df reach(box.MinEdge - slack, box.MaxEdge + slack);
            int vertices = 0, outside = 0;
            EnemyModelVertices(head,
                               [&](const irr::core::vector3df& p)
                               {
                                   ++vertices;
                                   outside += reach.isPointInside(p) ? 0 : 1;
                               });
            EXPECT_GT(vertices, 0);
            EXPECT_EQ(outside, 0);
            // The head's middle is the box's: it fills it, not a corner of it.
            const irr::core::vector3df middle = head->getAbsolutePosition();
            EXPECT_NEAR(middle.X, box.getCenter().X, 1.5f);
            EXPECT_NEAR(middle.Y, box.getCenter().Y, 1.5f);
            EXPECT_NEAR(middle.Z, box.getCenter().Z, 1.5f);
            EXPECT_TRUE(plant.Shown(head));
            ++checked;
        }
    EXPECT_EQ(checked, 4 * (PLANT_BITE_LAST_FRAME - PLANT_BITE_FIRST_FRAME + 1));
}

TEST_F(CEnemyModelsGLTest, TheHeldClubKeepsItsPlaceInTheHandThroughEveryClip)
{
    CEnemyModelPose villager("Actors/Villager_3_anim.bdae");
    ASSERT_TRUE(villager.Ready());
    irr::scene::IMeshSceneNode* held = villager.MeshNode(content::CDemoEnemyModels::HELD_NODE);
    irr::scene::ISceneNode* hand = villager.m_pModel->getSceneNodeFromName("Bip01_R_Hand");
    ASSERT_NE(held, nullptr);
    ASSERT_NE(hand, nullptr);
    irr::scene::ITimelineController* timeline = villager.Timeline();
    for (int clip = 0; clip < timeline->getClipCount(); ++clip)
    {
        SCOPED_TRACE(clip);
        villager.PoseAt((timeline->getClipStart(clip) + timeline->getClipEnd(clip)) / 2, 0x8000,
                        irr::core::vector3df(0, 0, 0));
        // The held club goes with the hand: in the hand's space it keeps its shape as built. Its shaft runs from
        // the hand's joint (x -750 in the hero's space) out to -1270 and its ball (radius 120 about -1280) to -1400;
        // the ball's rings reach 120 up and down and 120 sin 72 degrees sideways, in the kind's scale.
        irr::core::CMatrix4 toHand;
        ASSERT_TRUE(hand->getAbsoluteTransformation().getInverse(toHand));
        irr::core::aabbox3df inHand;
        bool any = false;
        EnemyModelVertices(held,
                           [&](const irr::core::vector3df& p)
                           {
                               irr::core::vector3df local;
                               toHand.transformVect(local, p);
                               if (!any)
                                   inHand.reset(local);
                               inHand.addInternalPoint(local);
                               any = true;
                           });
        ASSERT_TRUE(any);
        const std::array<float, 3> scale = {{0.28f, 0.27f, 0.28f}}; // the strong villager's
        const float side = 120.0f * std::sin(72.0f * 3.14159265f / 180.0f);
        EXPECT_NEAR(inHand.MinEdge.X, -650.0f * scale[0], 0.5f);
        EXPECT_NEAR(inHand.MaxEdge.X, 0.0f, 0.5f);
        EXPECT_NEAR(inHand.MinEdge.Y, -120.0f * scale[1], 0.5f);
        EXPECT_NEAR(inHand.MaxEdge.Y, 120.0f * scale[1], 0.5f);
        EXPECT_NEAR(inHand.MinEdge.Z, -side * scale[2], 0.5f);
        EXPECT_NEAR(inHand.MaxEdge.Z, side * scale[2], 0.5f);
    }
}

TEST_F(CEnemyModelsGLTest, TheFarmersRakeStrikesThroughTheBoxesOfHisBlows)
{
    CEnemyModelPose farmer("Actors/farmer_1.bdae");
    ASSERT_TRUE(farmer.Ready());
    irr::scene::IMeshSceneNode* drawn = farmer.MeshNode(content::CDemoEnemyModels::WEAPON_MESH_NODE);
    irr::scene::IMeshSceneNode* held = farmer.MeshNode(content::CDemoEnemyModels::HELD_NODE);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(held, nullptr);
    // The rake's head is the middle of the drawn rake's own space; in the blows' frames it lies in their boxes.
    const irr::core::vector3df pos(-400.0f, 20.0f, 900.0f);
    for (int frame : {172, 173, 174, 222, 223, 224})
        for (int angleY : {0, 0x3000, 0x8000, 0xD000})
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " facing " << angleY);
            const int time = content::CDemoEnemyModels::frameTime(frame);
            farmer.PoseAt(time, angleY, pos);
            EXPECT_TRUE(farmer.Shown(drawn));
            EXPECT_FALSE(farmer.Shown(held));
            irr::core::aabbox3df box;
            ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(g_VillagerNormalAttackTable, time, angleY, pos, box));
            irr::core::vector3df head;
            drawn->getAbsoluteTransformation().transformVect(head, irr::core::vector3df(0, 0, 0));
            EXPECT_TRUE(box.isPointInside(head)) << head.X << ", " << head.Y << ", " << head.Z;
        }
    // Unturned, the head stands on each box's centre: (0, 149.766, 309.048) and (0, 184.387, 265.871).
    const float centres[2][4] = {{173, 0.0f, 149.766f, 309.048f}, {223, 0.0f, 184.387f, 265.871f}};
    for (const auto& c : centres)
    {
        farmer.PoseAt(content::CDemoEnemyModels::frameTime(static_cast<int>(c[0])), 0x8000,
                      irr::core::vector3df(0, 0, 0));
        irr::core::vector3df head;
        drawn->getAbsoluteTransformation().transformVect(head, irr::core::vector3df(0, 0, 0));
        EXPECT_NEAR(head.X, c[1], 0.05f);
        EXPECT_NEAR(head.Y, c[2], 0.05f);
        EXPECT_NEAR(head.Z, c[3], 0.05f);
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
