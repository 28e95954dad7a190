// The fire barrel and the spiked log on the content-built hazards stage with the real hero, in both frame modes: the
// barrel's hop and slide along its way points, its touch, its hit points, its rolling loop and its restores; the log's
// reach, its boxes and its restore; both kinds' status blocks.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/audio/CVazManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/props/CActor_FireBarrel.h"
#include "game/props/CActor_Spike.h"
#include "tools/content/CDemoHazards.h"

#include "engine/io/IFileSystem.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/SMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using content::CDemoHazards;
using irr::core::vector3df;

//! The hazards stage in play in a frame mode (1: 30 ms, 0: 60 ms).
struct SHazardStage : enemy_play::CEnemyPlayStage
{
    explicit SHazardStage(int mode) : CEnemyPlayStage(CDemoHazards::STAGE, mode) {}
    CActor_FireBarrel* Barrel(int id) const { return dynamic_cast<CActor_FireBarrel*>(Actor(id)); }
    CActor_Spike* Spike() const { return dynamic_cast<CActor_Spike*>(Actor(CDemoHazards::SPIKE_ID)); }
    //! Frames until the barrel is in a state, at most limit; the frames run.
    int FramesUntil(CActor_FireBarrel* barrel, CActor_FireBarrel::ACTOR_STATE state, int limit)
    {
        int frames = 0;
        while (barrel->m_eState != state && frames < limit)
        {
            Frame();
            ++frames;
        }
        return frames;
    }
    //! The hero ready to take a blow: full health, waiting, not shielded by an earlier one.
    void FreshHero()
    {
        hero->SetState(HERO_STATE_WAIT, 0, 0);
        hero->m_nHP = 100;
        hero->m_nInvincible = 0;
    }
    //! The hero standing at a place on the ground facing +x, his feet (which his boxes follow) there too.
    void StandHeroAt(const vector3df& at)
    {
        PlaceHero(at, at + vector3df(100, 0, 0));
        hero->m_vFootPos = hero->m_vPrevFootPos = at;
    }
    int GeomCount() const { return m_AI.GetBackGround()->m_pPhysics->m_nGeomCount; }
};

//! The bundle's sounds, counting the rolling loop's references.
struct SLoopSounds : prop_test::SPropSounds
{
    int RollRefs() const { return Vaz->GetSoundRefCount(prop_tables::SOUND_FIRE_ROLL_LOOP); }
};

TEST(CHazardPropsTest, TheStagesBarrelsAndLogStandAsPlaced)
{
    SHazardStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_FireBarrel* hop = s.Barrel(CDemoHazards::HOP_BARREL_ID);
    CActor_FireBarrel* slide = s.Barrel(CDemoHazards::SLIDE_BARREL_ID);
    CActor_Spike* spike = s.Spike();
    ASSERT_NE(hop, nullptr);
    ASSERT_NE(slide, nullptr);
    ASSERT_NE(spike, nullptr);
    EXPECT_NE(hop->m_pSceneNode, nullptr) << "the content's fire barrel";
    EXPECT_NE(spike->m_pSceneNode, nullptr) << "the content's spike";
    // Properties {150, 0, 100, 1200, 0} and {10, 0, 120, 0, 1}.
    EXPECT_EQ(hop->m_nHP, 150);
    EXPECT_EQ(hop->m_nTriggerDistance, 1200);
    EXPECT_EQ(hop->m_nMoveMode, 0);
    EXPECT_EQ(slide->m_nHP, 10);
    EXPECT_EQ(slide->m_nMoveMode, 1);
    EXPECT_EQ(spike->m_nHP, 10);
    // The first legs: (-1000, 0, 0) to (0, 0, 0), and (1600, 0, 1800) to (1600, 0, -200).
    EXPECT_EQ(hop->m_vStart, vector3df(-1000, 0, 0));
    EXPECT_EQ(hop->m_vEnd, vector3df(0, 0, 0));
    EXPECT_FLOAT_EQ(hop->m_fLegLength, 1000.0f);
    EXPECT_EQ(hop->m_vVelocity, vector3df(60, 0, 0));
    EXPECT_FLOAT_EQ(slide->m_fLegLength, 2000.0f);
    EXPECT_EQ(slide->m_vVelocity, vector3df(0, 0, -60));
    // The collision world's box sizes reach that far to either side of the centre: boxes 300 across at scale 1 and
    // 360 at 1.2 (150 x 1.2 = 180); the log's 1400 across, 360 high and 140 through, turned with it.
    const irr::core::aabbox3df* hopBox = hop->GetAttackBox();
    const irr::core::aabbox3df* slideBox = slide->GetBeAttackBox();
    ASSERT_NE(hopBox, nullptr);
    ASSERT_NE(slideBox, nullptr);
    EXPECT_NEAR(hopBox->getExtent().X, 300.0f, 1e-2f);
    EXPECT_NEAR(hopBox->getExtent().Y, 300.0f, 1e-2f);
    EXPECT_NEAR(slideBox->getExtent().Z, 360.0f, 1e-2f);
    const irr::core::aabbox3df* logBox = spike->GetAttackBox();
    ASSERT_NE(logBox, nullptr);
    const vector3df logSize = logBox->getExtent();
    EXPECT_NEAR(logSize.Y, 360.0f, 1e-2f);
    EXPECT_NEAR(std::fmax(logSize.X, logSize.Z), 1400.0f, 1e-2f);
    EXPECT_NEAR(std::fmin(logSize.X, logSize.Z), 140.0f, 1e-2f);
    // Its be-attack box lies 50 inside on every side.
    const irr::core::aabbox3df* inner = spike->GetBeAttackBox();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->MinEdge, logBox->MinEdge + vector3df(50, 50, 50));
    EXPECT_EQ(inner->MaxEdge, logBox->MaxEdge - vector3df(50, 50, 50));
    EXPECT_NEAR(spike->m_vFaceDir.Z, 1.0f, 1e-6f);
    // The hero starts 1887 from the hop barrel, beyond its 1200: it waits hidden.
    for (int frame = 0; frame < 5; ++frame)
        s.Frame();
    EXPECT_EQ(hop->m_eState, CActor_FireBarrel::STATE_WAIT);
    EXPECT_FALSE(hop->IsVisiable());
}

//! The materials of the mesh nodes under the node named name, in the tree of node.
void CollectMaterialsUnder(irr::scene::ISceneNode* node, const char* name, bool under,
                           std::vector<irr::video::SMaterial*>& out)
{
    const bool here = under || (node->getName() && std::strcmp(node->getName(), name) == 0);
    for (irr::u32 i = 0; here && i < node->getMaterialCount(); ++i)
        out.push_back(node->getMaterial(i));
    for (irr::scene::ISceneNode* child : node->getChildren())
        CollectMaterialsUnder(child, name, here, out);
}

TEST(CHazardPropsTest, TheBarrelsFlamesAreDrawnAddingAndItsFourClipsArePlayed)
{
    SHazardStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_FireBarrel* barrel = s.Barrel(CDemoHazards::HOP_BARREL_ID);
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(barrel->m_pSceneNode, nullptr);
    std::vector<irr::video::SMaterial*> flames, all;
    CollectMaterialsUnder(barrel->m_pSceneNode, "Plane07", false, flames);
    CollectMaterialsUnder(barrel->m_pSceneNode, "", true, all);
    ASSERT_FALSE(flames.empty());
    for (irr::video::SMaterial* m : flames)
        EXPECT_EQ(static_cast<int>(m->MaterialType), 13) << "trans_add";
    EXPECT_GT(all.size(), flames.size()) << "the drum keeps its own material";
    for (irr::video::SMaterial* m : all)
    {
        if (std::find(flames.begin(), flames.end(), m) == flames.end())
        {
            EXPECT_NE(static_cast<int>(m->MaterialType), 13);
        }
    }
    ASSERT_NE(barrel->m_pTimeline, nullptr);
    ASSERT_EQ(barrel->m_pTimeline->getClipCount(), 4);
    for (int clip = 0; clip < 4; ++clip)
        EXPECT_EQ(barrel->m_pTimeline->getClipLength(clip), CDemoHazards::FIRE_BARREL_CLIPS[clip]) << clip;
    // Waiting, it burns in clip 0 looped; started, the burst (2) once; rolling, clip 1 looped; turning, 3 once.
    EXPECT_EQ(barrel->m_nCurAnim, 0);
    const std::pair<CActor_FireBarrel::ACTOR_STATE, int> clips[] = {{CActor_FireBarrel::STATE_START, 2},
                                                                    {CActor_FireBarrel::STATE_MOVE, 1},
                                                                    {CActor_FireBarrel::STATE_TURN, 3},
                                                                    {CActor_FireBarrel::STATE_FINISHED, 0}};
    for (const auto& c : clips)
    {
        barrel->EnterState(c.first);
        EXPECT_EQ(barrel->m_nCurAnim, c.second) << c.first;
        EXPECT_EQ(barrel->m_bAnimLoop != 0, c.second < 2) << c.first;
    }
}

TEST(CHazardPropsTest, TheHopOfAThousandUnitLegIsWorkedOutAtBothFrameSteps)
{
    // k = frame ms / 66.666664: 27 units an update at 30 ms, 54 at 60 ms. t = 27n or 54n, the height
    // int(500 - (t - 500)^2 / 500): at 30 ms n = 1 gives t 27, 500 - 473^2 / 500 = 52.54, so 52; n = 18: t 486,
    // 500 - 14^2 / 500 = 499.6, so 499; n = 19: t 513, 499.6 again, 499; n = 37: t 999, 500 - 499^2 / 500 =
    // 1.998, so 1; n = 38: t 1026 >= 1000, the leg is done at its end. At 60 ms n = 1: t 54, 500 - 446^2 / 500 =
    // 102.2, so 102; n = 9: t 486, 499; n = 10: t 540, 500 - 40^2 / 500 = 496.8, so 496; n = 18: t 972,
    // 500 - 472^2 / 500 = 54.4, so 54; n = 19: t 1026, done. Both last 1140 ms.
    struct SHop
    {
        int N;
        float X, Y;
    };
    struct SMode
    {
        int Mode;
        int Updates;
        std::vector<SHop> Hops;
    };
    const SMode modes[] = {
        {1, 38, {{1, -973, 52}, {18, -514, 499}, {19, -487, 499}, {37, -1, 1}, {38, 0, 0}}},
        {0, 19, {{1, -946, 102}, {9, -514, 499}, {10, -460, 496}, {18, -28, 54}, {19, 0, 0}}},
    };
    for (const SMode& m : modes)
    {
        SCOPED_TRACE(m.Mode);
        SHazardStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBarrel* barrel = s.Barrel(CDemoHazards::HOP_BARREL_ID);
        ASSERT_NE(barrel, nullptr);
        // A script starts it wherever the hero is; it bursts out over its 400 ms clip, then hops.
        barrel->METHOD_ACTIVATE(1);
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_START);
        ASSERT_LT(s.FramesUntil(barrel, CActor_FireBarrel::STATE_MOVE, 40), 40);
        std::vector<vector3df> path;
        while (barrel->m_eState == CActor_FireBarrel::STATE_MOVE && path.size() < 60)
        {
            s.Frame();
            path.push_back(barrel->m_vPos);
        }
        ASSERT_EQ(static_cast<int>(path.size()), m.Updates);
        for (const SHop& h : m.Hops)
        {
            SCOPED_TRACE(h.N);
            // x gathers the float step's excess (27.0000019 an update at 30 ms) below a thousandth.
            EXPECT_NEAR(path[h.N - 1].X, h.X, 1e-3f);
            EXPECT_FLOAT_EQ(path[h.N - 1].Y, h.Y);
            EXPECT_FLOAT_EQ(path[h.N - 1].Z, 0.0f);
        }
        // The formula itself at the ends and the middle.
        EXPECT_EQ(CActor_FireBarrel::HopHeight(0, 1000.0f), 0);
        EXPECT_EQ(CActor_FireBarrel::HopHeight(500, 1000.0f), 500);
        EXPECT_EQ(CActor_FireBarrel::HopHeight(1000, 1000.0f), 0);
        // At the middle way point it turns, then takes the second leg north, and at the chain's end it is gone.
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_TURN);
        ASSERT_LT(s.FramesUntil(barrel, CActor_FireBarrel::STATE_MOVE, 40), 40);
        EXPECT_EQ(barrel->m_vEnd, vector3df(0, 0, 1000));
        ASSERT_LT(s.FramesUntil(barrel, CActor_FireBarrel::STATE_FINISHED, 60), 60);
        EXPECT_EQ(barrel->m_vPos, vector3df(0, 0, 1000));
        const int geoms = s.GeomCount();
        s.Frame();
        EXPECT_FALSE(barrel->IsActivate());
        EXPECT_FALSE(barrel->IsVisiable());
        EXPECT_EQ(barrel->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(s.GeomCount(), geoms - 1);
        EXPECT_EQ(barrel->m_pSceneNode->getParent(), nullptr);
    }
}

TEST(CHazardPropsTest, TheSlideTakesSixtyAnUpdateInBothModesOnceTheTriggersScriptStartsIt)
{
    // 2000 units at 60 an update: 33 updates reach 1980, the 34th 2040 >= 2000.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SHazardStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBarrel* barrel = s.Barrel(CDemoHazards::SLIDE_BARREL_ID);
        ASSERT_NE(barrel, nullptr);
        s.Frame();
        // Its trigger distance is 0: near as he may come, only the band's script starts it.
        s.PlaceHero(vector3df(1000, 50, 400), vector3df(1000, 50, 1000));
        for (int frame = 0; frame < 3; ++frame)
            s.Frame();
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_WAIT);
        // His feet cross into the band in the frame after he is put there; the next frame's events see it.
        s.PlaceHero(vector3df(1000, 50, 800), vector3df(1000, 50, 1000));
        EXPECT_EQ(s.FramesUntil(barrel, CActor_FireBarrel::STATE_START, 5), 2) << "entering the band ran its script";
        s.PlaceHero(vector3df(-1500, 50, -1600), vector3df(-1500, 50, -1000));
        ASSERT_LT(s.FramesUntil(barrel, CActor_FireBarrel::STATE_MOVE, 40), 40);
        int updates = 0;
        while (barrel->m_eState == CActor_FireBarrel::STATE_MOVE && updates < 60)
        {
            s.Frame();
            ++updates;
            if (barrel->m_eState == CActor_FireBarrel::STATE_MOVE)
            {
                EXPECT_FLOAT_EQ(barrel->m_vPos.Z, 1800.0f - 60.0f * static_cast<float>(updates));
                EXPECT_FLOAT_EQ(barrel->m_vPos.Y, 0.0f) << "no hop";
            }
        }
        EXPECT_EQ(updates, 34);
        EXPECT_EQ(barrel->m_vPos, vector3df(1600, 0, -200));
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_FINISHED) << "a chain of one link";
    }
}

TEST(CHazardPropsTest, AHundredFiftyHitPointBarrelHurtsTheHeroAndRollsOnUnlessHeStandsOnIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SHazardStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBarrel* barrel = s.Barrel(CDemoHazards::HOP_BARREL_ID);
        ASSERT_NE(barrel, nullptr);
        barrel->METHOD_ACTIVATE(1);
        ASSERT_LT(s.FramesUntil(barrel, CActor_FireBarrel::STATE_MOVE, 40), 40);
        s.Frame();
        // The hero stands in its way, on the ground under it.
        s.StandHeroAt(vector3df(barrel->m_vPos.X, 50, 0));
        s.FreshHero();
        s.hero->m_pStandActor = barrel;
        barrel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 100) << "standing on it";
        EXPECT_EQ(barrel->m_nHP, 150);
        s.hero->m_pStandActor = nullptr;
        barrel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(barrel->m_nHP, 50) << "its own blow of 100";
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_MOVE);
        // Hurt by the blow he took, he takes no other, and it deals itself nothing more.
        barrel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(barrel->m_nHP, 50);
        s.Frame();
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_MOVE) << "rolls on";
        // The next touch blows it up: its answer is inverted, 1 when destroyed.
        s.FreshHero();
        s.StandHeroAt(vector3df(barrel->m_vPos.X, 50, 0));
        s.hero->m_pStandActor = nullptr;
        barrel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(barrel->m_nHP, 0);
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_FINISHED);
        ATTACK_PARAM blow;
        blow.Damage = 1;
        EXPECT_EQ(barrel->BeAttacked(&blow), 1);
        s.Frame();
        EXPECT_FALSE(barrel->IsActivate());
        EXPECT_EQ(barrel->m_pPhysicsGeom, nullptr);
    }
}

TEST(CHazardPropsTest, TheBarrelAnswersZeroWhileItSurvives)
{
    SHazardStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_FireBarrel* barrel = s.Barrel(CDemoHazards::HOP_BARREL_ID);
    ASSERT_NE(barrel, nullptr);
    EXPECT_TRUE(barrel->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    EXPECT_TRUE(barrel->IsAttackAble(ATTACKTER_TYPE_MECHANISM));
    ATTACK_PARAM blow;
    blow.Type = ATTACK_TYPE_HERO_PUNCH;
    blow.Damage = 149;
    EXPECT_EQ(barrel->BeAttacked(&blow), 0);
    EXPECT_EQ(barrel->m_nHP, 1);
    blow.Damage = 1;
    EXPECT_EQ(barrel->BeAttacked(&blow), 1);
    EXPECT_EQ(barrel->m_nHP, 0);
    EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_FINISHED);
}

TEST(CHazardPropsTest, TheRollingLoopIsKeptByReferenceAndStopsFarFromTheHero)
{
    SHazardStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    SLoopSounds sounds;
    ASSERT_TRUE(sounds.Vaz->IsInitialized());
    CActor_FireBarrel* hop = s.Barrel(CDemoHazards::HOP_BARREL_ID);
    CActor_FireBarrel* slide = s.Barrel(CDemoHazards::SLIDE_BARREL_ID);
    ASSERT_NE(hop, nullptr);
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(sounds.RollRefs(), 0);
    hop->METHOD_ACTIVATE(1);
    EXPECT_TRUE(hop->m_bRollSound);
    EXPECT_EQ(sounds.RollRefs(), 1);
    // Started again while it plays: the flag keeps one reference.
    hop->METHOD_ACTIVATE(1);
    EXPECT_EQ(sounds.RollRefs(), 1);
    slide->METHOD_ACTIVATE(1);
    EXPECT_EQ(sounds.RollRefs(), 2);
    // The hero exactly 20000 from the hop barrel keeps its loop; beyond, it stops, once.
    s.hero->m_vPos = hop->m_vPos + vector3df(0, 0, 20000);
    hop->CalculateToHeroDistance();
    ASSERT_FLOAT_EQ(hop->m_fHeroDistance, 20000.0f);
    hop->UpdateRotateAndPosition();
    EXPECT_EQ(sounds.RollRefs(), 2);
    s.hero->m_vPos = hop->m_vPos + vector3df(0, 0, 20001);
    hop->CalculateToHeroDistance();
    hop->UpdateRotateAndPosition();
    EXPECT_FALSE(hop->m_bRollSound);
    EXPECT_EQ(sounds.RollRefs(), 1);
    hop->UpdateRotateAndPosition();
    EXPECT_EQ(sounds.RollRefs(), 1);
    // Finishing stops the other's; the one already stopped is not stopped twice.
    slide->EnterState(CActor_FireBarrel::STATE_FINISHED);
    hop->EnterState(CActor_FireBarrel::STATE_FINISHED);
    EXPECT_EQ(sounds.RollRefs(), 0);
}

TEST(CHazardPropsTest, ABarrelWithoutItsWayNeverStarts)
{
    SHazardStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CGameObjectManager* objects = s.m_AI.GetGameObjectManager();
    // A missing way point, and the hop chain's last point, which links nowhere.
    for (int wayPoint : {999, CDemoHazards::HOP_CHAIN + 2})
    {
        SCOPED_TRACE(wayPoint);
        CGameObject_Actor record;
        record.m_pManager = objects;
        record.m_Record.Type = 124;
        record.m_Record.Active = 1;
        record.m_Record.Pos[0] = 500;
        record.m_Record.Pos[2] = -1600;
        record.m_Record.LookAt[0] = 500;
        record.m_Record.LookAt[2] = -1500;
        record.m_Record.WayPoint[0] = wayPoint;
        record.m_Record.WayPoint[1] = -1;
        record.m_Record.PropertyCount = 5;
        record.m_pProperties = new int[5]{20, 0, 100, 5000, 0};
        std::unique_ptr<CActorBase> actor(CActorBase::CreateActor(&record));
        auto* barrel = dynamic_cast<CActor_FireBarrel*>(actor.get());
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(barrel->m_pNextWayPoint, nullptr);
        // The hero is 500 away, well within its 5000.
        for (int update = 0; update < 3; ++update)
            barrel->Update();
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_WAIT);
        barrel->METHOD_ACTIVATE(1);
        EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_WAIT);
        EXPECT_FALSE(barrel->m_bRollSound);
    }
}

TEST(CHazardPropsTest, ALegOfLengthZeroGivesNoHopAndIsDone)
{
    for (int moveMode : {0, 1})
    {
        SCOPED_TRACE(moveMode);
        SHazardStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBarrel* barrel = s.Barrel(CDemoHazards::HOP_BARREL_ID);
        ASSERT_NE(barrel, nullptr);
        barrel->m_nMoveMode = moveMode;
        barrel->m_fFrameTime = 30.0f;
        // A leg from the middle way point to itself.
        CGameObject_WayPoint* middle = s.m_AI.GetGameObjectManager()->m_pWayPoints->GetWayPointFromID(
            CDemoHazards::HOP_CHAIN + 1);
        ASSERT_NE(middle, nullptr);
        barrel->m_pCurWayPoint = barrel->m_pNextWayPoint = middle;
        barrel->SetParam(vector3df(), vector3df(), 0.0f);
        EXPECT_FLOAT_EQ(barrel->m_fLegLength, 0.0f);
        EXPECT_EQ(barrel->m_vVelocity, vector3df(0, 0, 0));
        EXPECT_TRUE(barrel->UpdateAI());
        EXPECT_EQ(barrel->m_vOut, vector3df(0, 0, 0));
        EXPECT_FLOAT_EQ(barrel->m_fLegLeft, 0.0f);
    }
}

TEST(CHazardPropsTest, ARestoredFinishedBarrelTouchesNoGeom)
{
    SHazardStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_FireBarrel* barrel = s.Barrel(CDemoHazards::HOP_BARREL_ID);
    ASSERT_NE(barrel, nullptr);
    int block[8];
    int size = 0;
    barrel->Save(block, &size);
    EXPECT_EQ(size, 32);
    EXPECT_EQ(block[0], 1);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(block[i], 0) << i;
    // Blown up after the checkpoint and removed.
    ATTACK_PARAM blow;
    blow.Damage = 500;
    barrel->BeAttacked(&blow);
    s.Frame();
    ASSERT_FALSE(barrel->IsActivate());
    ASSERT_EQ(barrel->m_pPhysicsGeom, nullptr);
    int gone[8];
    barrel->Save(gone, &size);
    EXPECT_EQ(gone[0], 0);
    const int geoms = s.GeomCount();
    // The restore puts it back at its way's start, hidden, still finished: its next update removes it again, and
    // no geom is moved or deleted.
    barrel->Load(block, &size);
    EXPECT_EQ(size, 32);
    EXPECT_TRUE(barrel->IsActivate());
    EXPECT_FALSE(barrel->IsVisiable());
    EXPECT_EQ(barrel->m_eState, CActor_FireBarrel::STATE_FINISHED);
    EXPECT_EQ(barrel->m_vCur, vector3df(-1000, 0, 0));
    EXPECT_EQ(barrel->GetAttackBox(), nullptr);
    s.Frame();
    EXPECT_FALSE(barrel->IsActivate());
    EXPECT_EQ(s.GeomCount(), geoms);
    // A block of 0 changes nothing.
    barrel->Load(gone, &size);
    EXPECT_FALSE(barrel->IsActivate());
}

TEST(CHazardPropsTest, TheLogHurtsAHeroLevelWithItWithinItsReach)
{
    // The log stands at (-1200, 0, -1000) facing +z; d is the hero's ground point minus that.
    struct SReach
    {
        vector3df D;
        bool Hurts;
    };
    const SReach cases[] = {
        {{0, 0, 150}, true},   {{0, 89, 150}, true},   {{0, 89.9f, 150}, true}, // int(d.y) <= 89
        {{0, 95, 150}, false}, {{0, 90, 0}, false},                              // 95 (and 90) above
        {{0, 0, 199}, true},   {{0, 0, -199}, true},   {{0, 0, 199.9f}, true},   // int(a) within 199
        {{0, 0, 200}, false},  {{0, 0, -200}, false},                            // beyond the side
        {{819, 0, 0}, true},   {{820, 0, 0}, false},   {{-819.5f, 0, 0}, true},  // |d| below 820
        {{0, -300, 100}, true},                                                  // below it counts
    };
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SHazardStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Spike* spike = s.Spike();
        ASSERT_NE(spike, nullptr);
        EXPECT_EQ(spike->m_vPos, vector3df(-1200, 0, -1000));
        for (const SReach& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.D.X << ", " << c.D.Y << ", " << c.D.Z);
            spike->m_nHP = 10;
            spike->StoreDestroyState(DESTROY_ACTOR_NORMAL);
            s.FreshHero();
            s.hero->m_pStandActor = nullptr;
            s.hero->m_vGroundPoint = spike->m_vPos + c.D;
            spike->UpdateAttack();
            EXPECT_EQ(s.hero->m_nHP, c.Hurts ? 90 : 100);
            EXPECT_EQ(spike->m_eDestroyState, c.Hurts ? DESTROY_ACTOR_DESTROYED : DESTROY_ACTOR_NORMAL);
            EXPECT_EQ(spike->m_nHP, c.Hurts ? 0 : 10);
        }
        // Standing on it, he is not hurt.
        spike->m_nHP = 10;
        spike->StoreDestroyState(DESTROY_ACTOR_NORMAL);
        s.FreshHero();
        s.hero->m_vGroundPoint = spike->m_vPos + vector3df(0, 0, 30);
        s.hero->m_pStandActor = spike;
        spike->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 100);
        EXPECT_EQ(spike->m_nHP, 10);
    }
}

TEST(CHazardPropsTest, TheHeroRunningIntoTheLogBreaksItAndARestoreBringsItBackWithoutBoxOrHitPoints)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SHazardStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Spike* spike = s.Spike();
        ASSERT_NE(spike, nullptr);
        int block[4];
        int size = 0;
        spike->Save(nullptr, &size);
        EXPECT_EQ(size, 16);
        spike->Save(block, &size);
        EXPECT_EQ(block[0], 1);
        float at[3];
        std::memcpy(at, &block[1], sizeof at);
        EXPECT_EQ(vector3df(at[0], at[1], at[2]), vector3df(-1200, 0, -1000));
        // The hero comes up to its front on the level ground: his frames find the ground and the log hurts him.
        s.PlaceHero(vector3df(-1200, 50, -1150), vector3df(-1200, 50, -1000));
        int frames = 0;
        while (spike->IsActivate() && frames < 10)
        {
            s.Frame();
            ++frames;
        }
        EXPECT_LT(frames, 10);
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(spike->m_pPhysicsGeom, nullptr);
        EXPECT_FALSE(spike->IsVisiable());
        const int geoms = s.GeomCount();
        // Restored where the block says: back, hidden, without geom or hit points.
        at[0] = -1190.0f;
        std::memcpy(&block[1], at, sizeof at);
        spike->Load(block, &size);
        EXPECT_EQ(size, 16);
        EXPECT_TRUE(spike->IsActivate());
        EXPECT_FALSE(spike->IsVisiable());
        EXPECT_EQ(spike->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        EXPECT_EQ(spike->m_vPos, vector3df(-1190, 0, -1000));
        EXPECT_EQ(spike->m_nHP, 0);
        EXPECT_EQ(spike->GetAttackBox(), nullptr);
        EXPECT_EQ(spike->GetBeAttackBox(), nullptr);
        EXPECT_EQ(s.GeomCount(), geoms);
        // It hurts the hero still, and breaks at the next blow of any damage.
        s.FreshHero();
        s.hero->m_pStandActor = nullptr;
        s.hero->m_vGroundPoint = spike->m_vPos + vector3df(0, 0, -100);
        spike->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90);
        spike->StoreDestroyState(DESTROY_ACTOR_NORMAL);
        ATTACK_PARAM blow;
        blow.Damage = 0;
        EXPECT_EQ(spike->BeAttacked(&blow), 1);
        EXPECT_EQ(spike->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
    }
}

TEST(CHazardPropsTest, TheBlocksReportOneSize)
{
    SHazardStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    const std::pair<int, int> kinds[] = {{CDemoHazards::HOP_BARREL_ID, 32}, {CDemoHazards::SPIKE_ID, 16}};
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.first);
        CActorBase* actor = s.Actor(kind.first);
        ASSERT_NE(actor, nullptr);
        int block[8] = {};
        int saveNull = -1, save = -1, load = -1;
        actor->Save(nullptr, &saveNull);
        actor->Save(block, &save);
        actor->Load(block, &load);
        EXPECT_EQ(saveNull, kind.second);
        EXPECT_EQ(save, kind.second);
        EXPECT_EQ(load, kind.second);
    }
}

} // namespace
