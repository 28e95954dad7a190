// The dragon's content-built arenas in play with the real dragon and pillars: on stage 20 the dragon reads its ring of
// eight, collects the three pillars, takes the carried hero and hovers with the circle camera on it; its phase
// changes run the stage's key scripts (8, 14, 8 again, then 9 moving play to stage 21). On stage 21 the start script
// has set it on its ground fight under the reverse view; its defeat in phase 3 runs key 10, and keys 12 and 13
// (the hands' blows) lock the shackles onto the hands and mark both parts through the scripts, after which key 11
// ends the level.
#include "tests/game/bosses/dragon/ArenaStage.h"

#include "game/bosses/CActor_DragonPillar.h"
#include "game/bosses/CActor_Weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using content::CDemoDragonArena;
using irr::core::vector3df;

using SArenaPlay = arena_stage::CArenaStage;

} // namespace

TEST(ArenaStagePlayTest, OnTheAirStageTheDragonReadsItsRingPillarsAndHeroAndHoversUnderTheCircleCamera)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SArenaPlay s(CDemoDragonArena::AIR_STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        CBoss_Dragon* dragon = s.Dragon();
        ASSERT_NE(dragon, nullptr);
        // The ring: eight nodes from the dragon's way point, closed, in the links' order.
        ASSERT_EQ(dragon->m_nRingCount, 8);
        const SDragonRingNode* node = dragon->m_pRing;
        for (int k = 0; k < 8; ++k, node = node->pNext)
        {
            ASSERT_NE(node, nullptr);
            const double a = 2.0 * 3.14159265358979 * k / 8.0;
            EXPECT_NEAR(node->vPos.X, 3000.0 * std::sin(a), 1.0) << k;
            EXPECT_NEAR(node->vPos.Z, 3000.0 * std::cos(a), 1.0) << k;
        }
        EXPECT_EQ(node, dragon->m_pRing) << "the eighth's next is the first";
        // The three pillars in the design's order, the stage's carried hero, the bones of the bundle's skin.
        ASSERT_EQ(dragon->m_Pillars.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(dragon->m_Pillars[static_cast<size_t>(k)], s.Actor(CDemoDragonArena::FIRST_PILLAR_ID + k));
        EXPECT_EQ(static_cast<CActorBase*>(dragon->m_pHero), static_cast<CActorBase*>(s.hero));
        ASSERT_NE(dragon->m_pSceneNode, nullptr);
        for (const char* bone : {"Bip01_L_Hand", "Bip01_R_Hand", "Bip01_L_Toe0", "Bip01_R_Toe0", "Bip01_Spine",
                                 "Bip01_Head", "Dummy02"})
            EXPECT_NE(dragon->m_pSceneNode->getSceneNodeFromName(bone), nullptr) << bone;
        // Phase 0 in the air at its place with the air phase's hit points; after a frame the circle camera holds
        // it, the camera's route being a switched-on circle zone.
        EXPECT_EQ(dragon->m_nPhase, 0);
        EXPECT_EQ(dragon->m_nHP, 100);
        EXPECT_EQ(dragon->GetState(), CBoss_Dragon::FlyHover);
        for (int f = 0; f < 10; ++f)
            s.Frame();
        EXPECT_EQ(s.Camera()->m_nMode, CAMERAMODE_CIRCLE);
        EXPECT_EQ(s.Camera()->m_pTargetActor, dragon);
        EXPECT_EQ(dragon->m_vPos, vector3df(0, 900, 2400));
        // It looks from the hero (at z -1600) at the middle, where the dragon hovers beyond: along +z, level.
        const vector3df view = s.Camera()->m_vViewDir;
        EXPECT_GT(view.Z, 0.9f) << view.X << " " << view.Y << " " << view.Z;
        EXPECT_LT(s.Camera()->m_vEye.Z, s.hero->m_vPos.Z);
    }
}

TEST(ArenaStagePlayTest, TheAirStagesPhaseChangesRunKeys8And14ThenKey9MovesPlayToTheGroundStage)
{
    SArenaPlay s(CDemoDragonArena::AIR_STAGE, 1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_Dragon* dragon = s.Dragon();
    ASSERT_NE(dragon, nullptr);
    s.Frame();
    // First landing: key 8; the dragon on a ring node on the ground with the ground phase's 30.
    dragon->m_nHP = 0;
    s.Frame();
    EXPECT_EQ(s.Variable(8), 1);
    EXPECT_EQ(dragon->m_nPhase, 1);
    EXPECT_EQ(dragon->m_nHP, 30);
    EXPECT_EQ(dragon->m_vPos.Y, 0.0f);
    EXPECT_NEAR(vector3df(dragon->m_vPos.X, 0, dragon->m_vPos.Z).getLength(), 3000.0f, 1.0f);
    // Back into the air: key 14, which clears key 8's variable.
    dragon->m_nHP = 0;
    s.Frame();
    EXPECT_EQ(s.Variable(14), 1);
    EXPECT_EQ(s.Variable(8), 0);
    EXPECT_EQ(dragon->m_nPhase, 0);
    EXPECT_EQ(dragon->m_nHP, 100);
    // The second landing shows key 8 again; at 0 once more key 9 moves play on to stage 21, entry 0.
    dragon->m_nHP = 0;
    s.Frame();
    EXPECT_EQ(s.Variable(8), 1);
    EXPECT_EQ(s.Variable(9), 0);
    dragon->m_nHP = 0;
    s.Frame();
    EXPECT_EQ(s.Variable(9), 1);
    EXPECT_EQ(dragon->m_nPhase, 2);
    EXPECT_EQ(s.m_AI.GetGameObjectManager()->m_nNextStage, CDemoDragonArena::GROUND_STAGE);
    EXPECT_EQ(s.App()->GetReportRequest(), 0);
}

TEST(ArenaStagePlayTest, OnTheGroundStageTheStartBeginsTheGroundFightAndTheHandsKeysEndTheLevel)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SArenaPlay s(CDemoDragonArena::GROUND_STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        CBoss_Dragon* dragon = s.Dragon();
        ASSERT_NE(dragon, nullptr);
        // The start script's METHOD_ACTIVATE(10): phase 2 with the second stage's 30, waiting on the ground.
        EXPECT_EQ(dragon->m_nPhase, 2);
        EXPECT_EQ(dragon->m_nHP, 30);
        EXPECT_EQ(dragon->GetState(), CBoss_Dragon::GroundWait);
        for (int f = 0; f < 10; ++f)
            s.Frame();
        EXPECT_EQ(s.Camera()->m_nMode, CAMERAMODE_REVERSEVIEW);
        // From behind the hero at the respawn point it looks back along the route at the dragon: along -z, level.
        const vector3df view = s.Camera()->m_vViewDir;
        EXPECT_LT(view.Z, -0.9f) << view.X << " " << view.Y << " " << view.Z;
        EXPECT_GT(s.Camera()->m_vEye.Z, s.hero->m_vPos.Z);
        // Beaten: key 10, phase 3, the left hand designated.
        dragon->m_nHP = 0;
        s.Frame();
        EXPECT_EQ(s.Variable(10), 1);
        EXPECT_EQ(dragon->m_nPhase, 3);
        EXPECT_EQ(dragon->m_nDesignatedPart, 0);
        // The blow on the left hand runs key 12, whose script marks part 0; the right hand is designated next.
        dragon->OnDestroyed(4);
        EXPECT_EQ(s.Variable(12), 1);
        EXPECT_EQ(dragon->m_bRope[0], 1);
        EXPECT_EQ(dragon->m_bRope[1], 0);
        EXPECT_EQ(dragon->m_nDesignatedPart, 1);
        EXPECT_EQ(s.App()->GetReportRequest(), 0);
        // The script's method 9 with 1 has locked the left shackle onto the left hand.
        auto* leftShackle = dynamic_cast<CActor_Weapon*>(s.Actor(CDemoDragonArena::LEFT_SHACKLE_ID));
        ASSERT_NE(leftShackle, nullptr);
        EXPECT_EQ(leftShackle->GetState(), CActor_Weapon::ACTOR_WEAPON_LOCKED);
        ASSERT_NE(leftShackle->m_pSceneNode, nullptr);
        EXPECT_EQ(leftShackle->m_pSceneNode->getParent(), dragon->m_pSceneNode->getSceneNodeFromName("Bip01_L_Hand"));
        // Key 13 marks part 1; with both marked the next frame runs key 11: the level's end is asked for.
        dragon->OnDestroyed(5);
        EXPECT_EQ(s.Variable(13), 1);
        EXPECT_EQ(dragon->m_bRope[1], 1);
        EXPECT_EQ(dragon->m_nDesignatedPart, -1);
        auto* rightShackle = dynamic_cast<CActor_Weapon*>(s.Actor(CDemoDragonArena::RIGHT_SHACKLE_ID));
        ASSERT_NE(rightShackle, nullptr);
        EXPECT_EQ(rightShackle->GetState(), CActor_Weapon::ACTOR_WEAPON_LOCKED);
        ASSERT_NE(rightShackle->m_pSceneNode, nullptr);
        EXPECT_EQ(rightShackle->m_pSceneNode->getParent(),
                  dragon->m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand"));
        s.Frame();
        EXPECT_EQ(s.Variable(11), 1);
        EXPECT_EQ(dragon->m_nPhase, 4);
        EXPECT_EQ(s.App()->GetReportRequest(), 1);
        EXPECT_EQ(s.App()->GetLoadSceneStage(), CDemoDragonArena::NEXT_STAGE);
    }
}
