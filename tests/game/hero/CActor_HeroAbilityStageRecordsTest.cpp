// The abilities stage's files in the demo bundle as the hero's abilities read them: the collision world under each
// station (the bridge level with the ground over a chasm, the ledge between a cliff and a chasm, the terrace and its
// ice, the pool), the camera route's balance and ledge sections with a node before and after each, and the props'
// records (the wall's height, the rope's two way points, the raft's heading, the chest's coins, the pits' events).
#include "tests/SharedDemoBundle.h"

#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/props/tables/PropTables.h"
#include "tools/content/CDemoAbilityStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using AbilityRecordsStage = content::CDemoAbilityStage;

//! One file of the stage's folder in the bundle's data.bar (empty when missing).
std::vector<uint8_t> AbilityRecordsFile(const std::string& name)
{
    const std::string path = "Stage/Stage" + std::to_string(AbilityRecordsStage::STAGE) + "/" + name;
    for (const auto& entry : testsupport::demoBundleEntries("data.bar"))
        if (entry.Name == path)
            return entry.Data;
    return {};
}

//! The middle of tile (i, j).
float AbilityRecordsTileX(int i)
{
    return static_cast<float>(AbilityRecordsStage::ORIGIN + i * AbilityRecordsStage::TILE + AbilityRecordsStage::TILE / 2);
}
float AbilityRecordsTileZ(int j)
{
    return static_cast<float>(AbilityRecordsStage::ORIGIN + j * AbilityRecordsStage::TILE + AbilityRecordsStage::TILE / 2);
}

class CAbilityStageRecordsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<uint8_t> phy = AbilityRecordsFile("Stage.PHY");
        ASSERT_FALSE(phy.empty());
        m_pPhysics = new CM3DXPhysics(&m_BG);
        ASSERT_EQ(m_pPhysics->LoadPhysicsFromMemory(phy.data(), phy.size(), 0, 0, "abilities"), CM3DXPhysics::LOAD_OK);
        const std::vector<uint8_t> design = AbilityRecordsFile("Design.lev");
        ASSERT_FALSE(design.empty());
        ASSERT_TRUE(m_Objects.LoadDesign(design.data(), static_cast<long>(design.size()), "Design.lev"));
    }
    void TearDown() override { delete m_pPhysics; }

    //! The ground's height and kind at (x, z), probed from high above.
    bool Ground(float x, float z, float& y, int& kind) const
    {
        kind = -1;
        return m_pPhysics->GetHeight(x, z, 5000.0f, &y, nullptr, &kind, nullptr, 0);
    }
    float HeightAt(float x, float z) const
    {
        float y = -99999.0f;
        int kind = -1;
        EXPECT_TRUE(Ground(x, z, y, kind)) << x << ", " << z;
        return y;
    }

    const _ExportDefine_Actor& Record(int id) const { return m_Objects.GetActorObject(id)->m_Record; }
    const int* Properties(int id) const { return m_Objects.GetActorObject(id)->m_pProperties; }

    CBackGround m_BG;
    CM3DXPhysics* m_pPhysics = nullptr;
    CGameObjectManager m_Objects;
};

TEST_F(CAbilityStageRecordsTest, TheGroundUnderEachStationIsWhatItsAbilityNeeds)
{
    // The bridge is one tile wide, level with the ground, a chasm on either side of it.
    for (int j = AbilityRecordsStage::CHASM_J0; j <= AbilityRecordsStage::CHASM_J1; ++j)
    {
        EXPECT_FLOAT_EQ(HeightAt(AbilityRecordsTileX(AbilityRecordsStage::BEAM_I), AbilityRecordsTileZ(j)), 0.0f) << j;
        EXPECT_FLOAT_EQ(HeightAt(AbilityRecordsTileX(AbilityRecordsStage::BEAM_I - 1), AbilityRecordsTileZ(j)), static_cast<float>(AbilityRecordsStage::CHASM_FLOOR)) << j;
        EXPECT_FLOAT_EQ(HeightAt(AbilityRecordsTileX(AbilityRecordsStage::BEAM_I + 1), AbilityRecordsTileZ(j)), static_cast<float>(AbilityRecordsStage::CHASM_FLOOR)) << j;
    }
    // The ledge: ground height between the cliff (east) and a chasm (west).
    for (int j = AbilityRecordsStage::LEDGE_J0; j <= AbilityRecordsStage::LEDGE_J1; ++j)
    {
        EXPECT_FLOAT_EQ(HeightAt(AbilityRecordsTileX(AbilityRecordsStage::LEDGE_I), AbilityRecordsTileZ(j)), 0.0f) << j;
        EXPECT_FLOAT_EQ(HeightAt(AbilityRecordsTileX(AbilityRecordsStage::LEDGE_I - 1), AbilityRecordsTileZ(j)), static_cast<float>(AbilityRecordsStage::CHASM_FLOOR)) << j;
        EXPECT_FLOAT_EQ(HeightAt(AbilityRecordsTileX(AbilityRecordsStage::LEDGE_I + 1), AbilityRecordsTileZ(j)), static_cast<float>(AbilityRecordsStage::CLIFF_Y)) << j;
    }
    // The terrace behind the climbing wall, and its ice falling east to the field: slippery (kind 1), lower at every
    // step east, and the field's firm ground at its foot.
    const float z = AbilityRecordsTileZ((AbilityRecordsStage::SLOPE_J0 + AbilityRecordsStage::SLOPE_J1) / 2);
    EXPECT_FLOAT_EQ(HeightAt(AbilityRecordsTileX(AbilityRecordsStage::TERRACE_I0), z), static_cast<float>(AbilityRecordsStage::TERRACE_Y));
    float last = static_cast<float>(AbilityRecordsStage::TERRACE_Y);
    for (int i = AbilityRecordsStage::TERRACE_I1 + 1; i <= AbilityRecordsStage::SLOPE_I1; ++i)
    {
        float y = 0.0f;
        int kind = -1;
        ASSERT_TRUE(Ground(AbilityRecordsTileX(i), z, y, kind));
        EXPECT_EQ(kind, 1) << i;
        EXPECT_LT(y, last) << i;
        last = y;
    }
    float y = 0.0f;
    int kind = -1;
    ASSERT_TRUE(Ground(AbilityRecordsTileX(AbilityRecordsStage::SLOPE_I1 + 1), z, y, kind));
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(kind, 0);
    // The wall's top stands above the terrace, so that the pull over its edge lands on it.
    EXPECT_GT(AbilityRecordsStage::WALL_HEIGHT, AbilityRecordsStage::TERRACE_Y);
    EXPECT_LT(static_cast<float>(AbilityRecordsStage::WALL_AT[1]), static_cast<float>(AbilityRecordsStage::ORIGIN + AbilityRecordsStage::SLOPE_J0 * AbilityRecordsStage::TILE));
    // The pool sunk under the raft; the start on firm ground.
    EXPECT_FLOAT_EQ(HeightAt(static_cast<float>(AbilityRecordsStage::RAFT_AT[0]), static_cast<float>(AbilityRecordsStage::RAFT_AT[2])),
                    static_cast<float>(AbilityRecordsStage::POOL_Y));
    ASSERT_TRUE(Ground(static_cast<float>(AbilityRecordsStage::HERO_AT[0]), static_cast<float>(AbilityRecordsStage::HERO_AT[1]), y, kind));
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(kind, 0);
}

TEST_F(CAbilityStageRecordsTest, TheRouteHasTheBridgeAndTheLedgeAsSectionsWithNodesOnEitherSide)
{
    // The route as the camera follows it: from "CameraStartWayPoint" along the links.
    std::vector<const CGameObject_WayPoint*> route;
    for (const CGameObject_WayPoint* w = m_Objects.m_pWayPoints->GetWayPointFromName("CameraStartWayPoint");
         w && route.size() < 64; w = w->GetLinkWayPoint())
        route.push_back(w);
    ASSERT_EQ(route.size(), static_cast<size_t>(AbilityRecordsStage::ROUTE_COUNT));
    struct SAbilityRecordsSection
    {
        const char* What;
        float X, Z0, Z1;
        bool Ledge;
    };
    const float ledgeX = static_cast<float>(AbilityRecordsStage::LEDGE_X);
    const SAbilityRecordsSection sections[] = {
        {"the bridge", static_cast<float>(AbilityRecordsStage::BEAM_X), static_cast<float>(AbilityRecordsStage::BEAM_START_Z),
         static_cast<float>(AbilityRecordsStage::BEAM_END_Z), false},
        {"the ledge", ledgeX, AbilityRecordsTileZ(AbilityRecordsStage::LEDGE_J0) - AbilityRecordsStage::TILE / 2 + 200.0f, AbilityRecordsTileZ(AbilityRecordsStage::LEDGE_J1) + AbilityRecordsStage::TILE / 2 - 200.0f,
         true},
    };
    int found = 0;
    for (size_t k = 0; k + 1 < route.size(); ++k)
    {
        const _ExportDefine_WayPoint& a = route[k]->m_Record;
        const _ExportDefine_WayPoint& b = route[k + 1]->m_Record;
        if (!(a.Flags & AbilityRecordsStage::FLAG_BALANCE) || !(b.Flags & AbilityRecordsStage::FLAG_BALANCE))
            continue;
        ASSERT_LT(found, 2);
        const SAbilityRecordsSection& s = sections[found++];
        SCOPED_TRACE(s.What);
        // A section is entered from the node before it and left to the node after it.
        ASSERT_GT(k, 0u);
        ASSERT_LT(k + 2, route.size());
        EXPECT_FALSE(route[k - 1]->m_Record.Flags & AbilityRecordsStage::FLAG_BALANCE);
        EXPECT_FALSE(route[k + 2]->m_Record.Flags & AbilityRecordsStage::FLAG_BALANCE);
        EXPECT_EQ(a.Pos[0], static_cast<int>(s.X));
        EXPECT_EQ(b.Pos[0], static_cast<int>(s.X));
        EXPECT_EQ(a.Pos[2], static_cast<int>(s.Z0));
        EXPECT_EQ(b.Pos[2], static_cast<int>(s.Z1));
        // The section's nodes lie on its ground (a beam's reach is measured in space).
        EXPECT_EQ(a.Pos[1], 0);
        EXPECT_EQ(b.Pos[1], 0);
        EXPECT_FLOAT_EQ(HeightAt(static_cast<float>(a.Pos[0]), static_cast<float>(a.Pos[2])), 0.0f);
        EXPECT_FLOAT_EQ(HeightAt(static_cast<float>(b.Pos[0]), static_cast<float>(b.Pos[2])), 0.0f);
        // A ledge is told by the flag of the node the hero comes from.
        EXPECT_EQ((route[k - 1]->m_Record.Flags & AbilityRecordsStage::FLAG_LEDGE) != 0, s.Ledge);
        EXPECT_EQ((a.Flags & AbilityRecordsStage::FLAG_LEDGE) != 0, s.Ledge);
    }
    EXPECT_EQ(found, 2);
}

TEST_F(CAbilityStageRecordsTest, ThePropsRecordsAreTheOnesTheirAbilitiesRead)
{
    EXPECT_EQ(Record(0).Type, 1) << "the ordinary hero";
    struct SAbilityRecordsProp
    {
        int Id, Type;
    };
    for (const SAbilityRecordsProp& p : {SAbilityRecordsProp{AbilityRecordsStage::STATUE_ID, 176}, SAbilityRecordsProp{AbilityRecordsStage::MIRROR_ID, 136}, SAbilityRecordsProp{AbilityRecordsStage::CHEST_ID, 35},
                           SAbilityRecordsProp{AbilityRecordsStage::ROPE_ID, 162}, SAbilityRecordsProp{AbilityRecordsStage::RING_ID, 105}, SAbilityRecordsProp{AbilityRecordsStage::WALL_ID, 106},
                           SAbilityRecordsProp{AbilityRecordsStage::RAFT_ID, 151}, SAbilityRecordsProp{AbilityRecordsStage::TROLL_ID, 186}, SAbilityRecordsProp{AbilityRecordsStage::SWITCH_ID, 114}})
    {
        EXPECT_EQ(Record(p.Id).Type, p.Type) << p.Id;
        EXPECT_EQ(Record(p.Id).Active, 1) << p.Id;
    }
    // The wall: width and height.
    ASSERT_GE(Record(AbilityRecordsStage::WALL_ID).PropertyCount, 3);
    EXPECT_EQ(Properties(AbilityRecordsStage::WALL_ID)[1], AbilityRecordsStage::WALL_WIDTH);
    EXPECT_EQ(Properties(AbilityRecordsStage::WALL_ID)[2], AbilityRecordsStage::WALL_HEIGHT);
    // The rope: a way point that links to a second one, ROPE_Y - 1000 high (it hangs 1000 above them).
    const CGameObject_WayPoint* top = m_Objects.m_pWayPoints->GetWayPointFromID(Record(AbilityRecordsStage::ROPE_ID).WayPoint[0]);
    ASSERT_NE(top, nullptr);
    const CGameObject_WayPoint* bottom = top->GetLinkWayPoint();
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->m_Record.Pos[1], AbilityRecordsStage::ROPE_Y - 1000);
    EXPECT_EQ(top->m_Record.Pos[2], AbilityRecordsStage::ROPE_Z[0]);
    EXPECT_EQ(bottom->m_Record.Pos[2], AbilityRecordsStage::ROPE_Z[1]);
    EXPECT_EQ(Properties(AbilityRecordsStage::ROPE_ID)[0], 0) << "a plain rope, not a slide rope";
    // The raft: its stroke, looking north (it is paddled along its heading).
    ASSERT_GE(Record(AbilityRecordsStage::RAFT_ID).PropertyCount, 3);
    EXPECT_EQ(Properties(AbilityRecordsStage::RAFT_ID)[2], AbilityRecordsStage::RAFT_STROKE);
    EXPECT_GT(Record(AbilityRecordsStage::RAFT_ID).LookAt[2], Record(AbilityRecordsStage::RAFT_ID).Pos[2]);
    // The chest: its coins, then a heart.
    ASSERT_GE(Record(AbilityRecordsStage::CHEST_ID).PropertyCount, 5);
    EXPECT_EQ(Properties(AbilityRecordsStage::CHEST_ID)[1], AWARD_BONUS_COIN);
    EXPECT_EQ(Properties(AbilityRecordsStage::CHEST_ID)[2], AbilityRecordsStage::CHEST_COINS);
    EXPECT_EQ(Properties(AbilityRecordsStage::CHEST_ID)[3], AWARD_BONUS_HEALTH);
    // The troll by the pool is a standing captive (kind 10): the roar turns the hero to it.
    EXPECT_EQ(Properties(AbilityRecordsStage::TROLL_ID)[1], 10);
    // The coins past the bridge.
    for (int k = 0; k < AbilityRecordsStage::COIN_COUNT; ++k)
    {
        EXPECT_EQ(Record(AbilityRecordsStage::FIRST_COIN_ID + k).Type, 10);
        EXPECT_GT(Record(AbilityRecordsStage::FIRST_COIN_ID + k).Pos[2], AbilityRecordsStage::BEAM_END_Z);
    }
}

TEST_F(CAbilityStageRecordsTest, AFallIntoEitherChasmReachesAPitTriggerAJumpOverItDoesNot)
{
    // The hero's events: entering either trigger runs the same script; the third is the level's end band's.
    const CGameObject_Actor* hero = m_Objects.GetActorObject(0);
    ASSERT_EQ(hero->m_Record.EventCount, 3);
    EXPECT_EQ(hero->m_pEvents[0].ObjectID, AbilityRecordsStage::BRIDGE_PIT_TRIGGER);
    EXPECT_EQ(hero->m_pEvents[1].ObjectID, AbilityRecordsStage::LEDGE_PIT_TRIGGER);
    EXPECT_EQ(hero->m_pEvents[0].ScriptID, hero->m_pEvents[1].ScriptID);
    EXPECT_EQ(hero->m_pEvents[2].ScriptID, AbilityRecordsStage::PIT_SCRIPT + 1);
    EXPECT_NE(hero->m_pEvents[2].ObjectID, AbilityRecordsStage::BRIDGE_PIT_TRIGGER);
    EXPECT_NE(hero->m_pEvents[2].ObjectID, AbilityRecordsStage::LEDGE_PIT_TRIGGER);
    struct SAbilityRecordsPit
    {
        int Id;
        float X, Z;
    };
    for (const SAbilityRecordsPit& p : {SAbilityRecordsPit{AbilityRecordsStage::BRIDGE_PIT_TRIGGER, AbilityRecordsTileX(AbilityRecordsStage::BEAM_I - 2), AbilityRecordsTileZ(AbilityRecordsStage::CHASM_J0)},
                          SAbilityRecordsPit{AbilityRecordsStage::LEDGE_PIT_TRIGGER, AbilityRecordsTileX(AbilityRecordsStage::LEDGE_I - 2), AbilityRecordsTileZ(AbilityRecordsStage::LEDGE_J1)}})
    {
        const CGameObject_Trigger* trigger = m_Objects.m_pTriggers->GetTriggerFromID(p.Id);
        ASSERT_NE(trigger, nullptr) << p.Id;
        const _ExportDefine_Trigger& t = trigger->m_Record;
        // Its box holds the chasm's floor at (x, z) and stays 200 below the ground.
        EXPECT_LE(std::abs(static_cast<float>(t.Pos[0]) - p.X), t.Size[0] / 2.0f) << p.Id;
        EXPECT_LE(std::abs(static_cast<float>(t.Pos[2]) - p.Z), t.Size[2] / 2.0f) << p.Id;
        EXPECT_LE(t.Pos[1] - t.Size[1] / 2, AbilityRecordsStage::CHASM_FLOOR);
        EXPECT_EQ(t.Pos[1] + t.Size[1] / 2, -200);
        EXPECT_FLOAT_EQ(HeightAt(p.X, p.Z), static_cast<float>(AbilityRecordsStage::CHASM_FLOOR));
    }
}

} // namespace
