// The content-built projectile stage through the level world: the ground's pit and ledge, the throwers, the turret,
// the net and its signs where the design puts them with the properties, look-at points and way-point chains their
// kinds read, and the start script that switches them on; and stage 0's chasm vent, whose stones stay clear of the
// platform's ride.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/level/CGameObjectManager_Script.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"
#include "game/props/tables/PlatformTables.h"
#include "tools/content/CDemoProjectileStage.h"
#include "tools/content/CDemoStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using content::CDemoProjectileStage;
using content::CDemoStage;
using irr::core::vector3df;

//! The ground's height under (x, z), looked for from 5000 down; NaN where there is none.
float Stage39Ground(const enemy_play::CEnemyPlayStage& s, float x, float z)
{
    float y = 0.0f;
    return s.m_AI.GetBackGround()->GetHeight(x, z, 5000.0f, &y, nullptr, nullptr, nullptr, 0, nullptr) ? y
                                                                                                     : std::nanf("");
}

//! The positions of the way-point chain from id on, following the links.
std::vector<vector3df> Stage39Chain(const enemy_play::CEnemyPlayStage& s, int id)
{
    std::vector<vector3df> points;
    const CGameObject_WayPoint* w = s.m_AI.GetGameObjectManager()->m_pWayPoints->GetWayPointFromID(id);
    for (; w && points.size() < 32; w = w->GetLinkWayPoint())
        points.push_back(w->GetPosition());
    return points;
}

//! A placed actor of the stage as its design asks: its type, place, look-at offset, first way point and properties.
struct SStage39Placed
{
    int Id;
    int Type;
    vector3df At;
    vector3df LookAt;
    int WayPoint;
    std::vector<int> Properties;
};

TEST(CProjectileStageContentTest, TheStageLoadsWithEveryThrowerTurretNetAndSignWhereTheDesignPutsThem)
{
    enemy_play::CEnemyPlayStage s(CDemoProjectileStage::STAGE, 1);
    ASSERT_TRUE(s.m_bLoaded);

    // The ground: level at 0 where the hero starts, the pit's floor 400 down, the ledge 300 up.
    EXPECT_FLOAT_EQ(Stage39Ground(s, 0.0f, -1800.0f), 0.0f);
    EXPECT_FLOAT_EQ(Stage39Ground(s, -1400.0f, -200.0f), -400.0f);
    EXPECT_FLOAT_EQ(Stage39Ground(s, -1200.0f, 800.0f), 300.0f);
    EXPECT_FLOAT_EQ(Stage39Ground(s, 1400.0f, 1500.0f), 0.0f);
    // The hero is placed at the south end, 50 over the ground, looking north (+z), and stands on the ground there.
    const _ExportDefine_Actor& heroRecord = s.m_AI.GetGameObjectManager()->GetActorObject(0)->m_Record;
    EXPECT_EQ(heroRecord.Type, 1);
    EXPECT_EQ(std::vector<int>(heroRecord.Pos, heroRecord.Pos + 3), (std::vector<int>{0, 50, -1800}));
    EXPECT_EQ(std::vector<int>(heroRecord.LookAt, heroRecord.LookAt + 3), (std::vector<int>{0, 50, -1700}));
    EXPECT_EQ(s.hero->m_vPos, vector3df(0.0f, 0.0f, -1800.0f));

    // The vent (launch speed 1.6, gravity 0.0015, period 2000 ms, size 100 %) looks straight up from the pit's floor;
    // the thrower (every 45 fifteenths of a second) over the east wall names the fire's path; the goose (every 30
    // fifteenths, five shots a fan) on the ledge looks along +z; the net at the ring's middle names its first post.
    const SStage39Placed placed[] = {
        {1, 190, {-1400, -400, -200}, {0, 100, 0}, -1, {0, 16, 15, 2000, 100}},
        {2, 86, {2300, 900, -500}, {0, 0, 100}, 11, {0, 45}},
        {3, 170, {-1200, 300, 800}, {0, 0, 100}, -1, {0, 30, 5}},
        {4, 259, {1400, 120, 1500}, {0, 0, 100}, 16, {}},
    };
    for (const SStage39Placed& p : placed)
    {
        SCOPED_TRACE(p.Id);
        const CGameObject_Actor* record = s.m_AI.GetGameObjectManager()->GetActorObject(p.Id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_Record.Type, p.Type);
        const CActorBase* a = s.Actor(p.Id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->m_vPos, p.At);
        EXPECT_EQ(a->m_vLookAt - a->m_vPos, p.LookAt);
        EXPECT_EQ(a->m_nWayPoint1, p.WayPoint);
        ASSERT_EQ(a->m_nPropertyCount, static_cast<int>(p.Properties.size()));
        for (size_t i = 0; i < p.Properties.size(); ++i)
            EXPECT_EQ(a->m_pProperty[i], p.Properties[i]) << "property " << i;
    }
    // The vent's stones land back in the pit, on its floor; the goose stands on the ledge.
    EXPECT_FLOAT_EQ(Stage39Ground(s, -1400.0f, -200.0f), s.Actor(1)->m_vPos.Y);
    EXPECT_FLOAT_EQ(Stage39Ground(s, -1200.0f, 800.0f), s.Actor(3)->m_vPos.Y);

    // The fire's path: five points on the ground in order, its second segment (60, 60) under 100 long, the others
    // over 400; the last point ends the chain.
    const std::vector<vector3df> fire = Stage39Chain(s, 11);
    const std::vector<vector3df> fireWanted = {
        {1500, 0, -300}, {1200, 0, -600}, {1260, 0, -660}, {900, 0, -900}, {600, 0, -1200}};
    EXPECT_EQ(fire, fireWanted);
    for (size_t k = 0; k + 1 < fire.size(); ++k)
    {
        const float length = fire[k].getDistanceFrom(fire[k + 1]);
        if (k == 1)
        {
            EXPECT_NEAR(length, 84.85f, 0.01f);
        }
        else
        {
            EXPECT_GT(length, 400.0f) << k;
        }
    }

    // The net's posts: a ring of five round the net, 120 up, 450 from its middle (to the whole unit), each with a
    // danger sign (type 45) on the ground under it, its board toward the hero's start.
    const std::vector<vector3df> posts = Stage39Chain(s, 16);
    ASSERT_EQ(posts.size(), 5u);
    for (size_t k = 0; k < posts.size(); ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(posts[k].Y, 120.0f);
        EXPECT_NEAR(vector3df(posts[k].X - 1400.0f, 0.0f, posts[k].Z - 1500.0f).getLength(), 450.0f, 1.0f);
        const int id = CDemoProjectileStage::FIRST_SIGN_ID + static_cast<int>(k);
        const CGameObject_Actor* sign = s.m_AI.GetGameObjectManager()->GetActorObject(id);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->m_Record.Type, 45);
        ASSERT_NE(s.Actor(id), nullptr);
        EXPECT_EQ(s.Actor(id)->m_vPos, vector3df(posts[k].X, 0.0f, posts[k].Z));
        EXPECT_EQ(s.Actor(id)->m_vLookAt.Z, posts[k].Z - 100.0f);
    }
    // Ring neighbours along the chain are 2 x 450 x sin(36 degrees) = 529 apart, the diagonals the beams take
    // 2 x 450 x sin(72 degrees) = 856.
    for (size_t j = 0; j < posts.size(); ++j)
        for (size_t k = j + 1; k < posts.size(); ++k)
        {
            const bool neighbours = k - j == 1 || k - j == posts.size() - 1;
            EXPECT_NEAR(posts[j].getDistanceFrom(posts[k]), neighbours ? 529.0f : 856.0f, 2.0f) << j << "-" << k;
        }
    EXPECT_EQ(s.m_AI.GetGameObjectManager()->GetActorObject(CDemoProjectileStage::ACTOR_COUNT), nullptr);

    // The start script switches the thrower, the vent and the net on: actor lines, method 0 (activate) with 1.
    const CGameObject_Application* app = s.m_AI.GetGameObjectManager()->GetApplication();
    ASSERT_NE(app, nullptr);
    const SLevelScript* start = s.m_AI.GetGameObjectManager()->GetScript(app->m_nStartScript);
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->LineCount, 3);
    const int switched[3] = {2, 1, 4};
    for (int i = 0; i < 3; ++i)
    {
        const _ExportDefine_Script_Line& line = start->Lines[i];
        EXPECT_EQ(line.KindAndTarget, DESIGN_ELEMENT_ACTOR) << i;
        EXPECT_EQ(line.TargetID, switched[i]) << i;
        EXPECT_EQ(line.Method, 0) << i;
        ASSERT_EQ(line.ArgCount, 1) << i;
        EXPECT_EQ(line.Args[0], 1) << i;
    }

    // A few seconds of play leave every placed actor standing where it was put.
    for (int frame = 0; frame < 100; ++frame)
        s.Frame();
    for (const SStage39Placed& p : placed)
        EXPECT_EQ(s.Actor(p.Id)->m_vPos, p.At) << p.Id;
}

TEST(CProjectileStageContentTest, StageZerosChasmVentThrowsItsStonesClearOfThePlatformsRide)
{
    enemy_play::CEnemyPlayStage s(0, 1);
    ASSERT_TRUE(s.m_bLoaded);
    const CGameObject_Actor* record = s.m_AI.GetGameObjectManager()->GetActorObject(CDemoStage::CHASM_VENT_ID);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_Record.Type, 190);
    const CActorBase* vent = s.Actor(CDemoStage::CHASM_VENT_ID);
    ASSERT_NE(vent, nullptr);
    // On the chasm's floor by the mesa's foot, looking straight up; launch speed 1.6, gravity 0.0015, a stone every
    // 2500 ms, size 120 %.
    EXPECT_EQ(vent->m_vPos, vector3df(-1300.0f, -600.0f, 900.0f));
    EXPECT_FLOAT_EQ(Stage39Ground(s, -1300.0f, 900.0f), -600.0f);
    EXPECT_EQ(vent->m_vLookAt - vent->m_vPos, vector3df(0.0f, 100.0f, 0.0f));
    ASSERT_EQ(vent->m_nPropertyCount, 5);
    const int wanted[5] = {0, 16, 15, 2500, 120};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vent->m_pProperty[i], wanted[i]) << i;

    // A stone rises v^2 / 2g over the floor, its box (half side 40 x the size) with it; it lands back on the floor,
    // 10 up, and hurts a hero within 500 of that point.
    const float v = 0.1f * static_cast<float>(vent->m_pProperty[1]);
    const float g = static_cast<float>(vent->m_pProperty[2]) / 10000.0f;
    const float half = 40.0f * static_cast<float>(vent->m_pProperty[4]) / 100.0f;
    const vector3df p = vent->m_vPos;
    const irr::core::aabbox3df column(p.X - half, p.Y - half, p.Z - half, p.X + half, p.Y + v * v / (2.0f * g) + half,
                                      p.Z + half);
    EXPECT_NEAR(column.MaxEdge.Y, 301.3f, 0.1f) << "853 over the floor, 253 over the ledge, and the box";
    const vector3df landing(p.X, p.Y + 10.0f, p.Z);

    // The platform's ride, along its chain from the ledge up to the mesa, its box (half sides from the platform
    // table, hung below its place so that its top is the deck) taken at every 10 units of the way.
    const std::vector<vector3df> ride = Stage39Chain(s, CDemoStage::RIDE_CHAIN);
    ASSERT_EQ(ride.size(), 2u);
    const float* box = platform_tables::PLATFORM_BOX;
    const int steps = static_cast<int>(ride[0].getDistanceFrom(ride[1]) / 10.0f);
    for (int i = 0; i <= steps; ++i)
    {
        const vector3df at = ride[0] + (ride[1] - ride[0]) * (static_cast<float>(i) / static_cast<float>(steps));
        const vector3df centre(at.X, at.Y - platform_tables::PLATFORM_BOX_DROP, at.Z);
        const irr::core::aabbox3df body(centre - vector3df(box[0], box[1], box[2]),
                                        centre + vector3df(box[0], box[1], box[2]));
        ASSERT_FALSE(body.intersectsWithBox(column)) << "the ride at " << at.X << ", " << at.Y;
        // The nearest point of the deck's box to the landing point, where a hero on it might stand.
        const vector3df nearest(std::clamp(landing.X, body.MinEdge.X, body.MaxEdge.X),
                                std::clamp(landing.Y, body.MinEdge.Y, body.MaxEdge.Y),
                                std::clamp(landing.Z, body.MinEdge.Z, body.MaxEdge.Z));
        ASSERT_GT(nearest.getDistanceFrom(landing), 500.0f) << "the ride at " << at.X << ", " << at.Y;
    }
}

} // namespace
