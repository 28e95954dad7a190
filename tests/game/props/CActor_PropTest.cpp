// The prop skeleton: shortest-arc turns from the props' model axes, the geom rule (registered with kind, flag byte and
// owner; deleted once and forgotten, so no later move touches it), the closed overlap and the hit builder, the
// way-point chain collector and the status-block helpers.
#include "game/props/CActor_Prop.h"

#include "game/camera/CGameCamera.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using irr::core::aabbox3df;
using irr::core::quaternion;
using irr::core::vector3df;

class CPropSkeletonProbe : public CActor_Prop
{
};

vector3df Turned(const quaternion& q, const vector3df& v)
{
    vector3df out;
    q.getMatrix().rotateVect(out, v);
    return out;
}

void ExpectSameDirection(const vector3df& a, const vector3df& b, const char* what)
{
    EXPECT_NEAR(a.X, b.X, 1e-5f) << what;
    EXPECT_NEAR(a.Y, b.Y, 1e-5f) << what;
    EXPECT_NEAR(a.Z, b.Z, 1e-5f) << what;
}

TEST(CActorPropTest, ShortestArcsFromTheModelAxesOfTheProps)
{
    const float r = 0.70710677f;
    struct SArcCase
    {
        vector3df From;
        //! The axis of the half turn when the target is opposite (its sign is free).
        vector3df HalfTurnAxis;
    };
    // The coin, heart and gift face from -z, shadows from up, the plank and the decorations from +z, the carriage's
    // shadow from (0, r, -r): the opposite direction is a half turn about the vertical axis for the horizontal
    // axes and about an axis square to the others.
    const SArcCase cases[] = {
        {vector3df(0, 0, -1), vector3df(0, 1, 0)},
        {vector3df(0, 1, 0), vector3df(0, 0, 1)},
        {vector3df(0, 0, 1), vector3df(0, 1, 0)},
        {vector3df(0, r, -r), vector3df(0, r, r)},
    };
    const vector3df target = vector3df(3, 4, 12) / 13.0f;
    for (const SArcCase& c : cases)
    {
        ExpectSameDirection(Turned(CGameCamera::ShortestArc(c.From, target), c.From), target, "onto the target");
        const quaternion half = CGameCamera::ShortestArc(c.From, -c.From);
        ExpectSameDirection(Turned(half, c.From), -c.From, "onto the opposite");
        EXPECT_NEAR(half.W, 0.0f, 1e-6f);
        EXPECT_NEAR(std::fabs(half.X * c.HalfTurnAxis.X + half.Y * c.HalfTurnAxis.Y + half.Z * c.HalfTurnAxis.Z),
                    1.0f, 1e-5f)
            << "half-turn axis";
        const quaternion none = CGameCamera::ShortestArc(c.From, vector3df());
        EXPECT_EQ(none, quaternion(0, 0, 0, 1)) << "a zero direction turns nothing";
    }
    // The shadow's tilt goes through the same arc: ground normal (0.6, 0.8, 0) is carried from (-0.6, 0.8, 0).
    ExpectSameDirection(Turned(CActorBase::ShadowTilt(vector3df(0.6f, 0.8f, 0.0f)), vector3df(0, 1, 0)),
                        vector3df(-0.6f, 0.8f, 0.0f), "shadow tilt");
}

TEST(CActorPropTest, AGeomIsRegisteredWithItsFlagAndOwnerAndForgottenOnceDeleted)
{
    CBackGround bg;
    bg.m_pPhysics = new CM3DXPhysics(&bg);
    CPropSkeletonProbe prop;
    prop.m_pBackGround = &bg;
    prop.m_bActive = 1;
    prop.m_vPos.set(1000, 0, 2000);
    prop.AddBodyGeom(200, 300, 200, 3, 0x43);
    ASSERT_NE(prop.m_pPhysicsGeom, nullptr);
    EXPECT_EQ(prop.m_pPhysicsGeom->m_pOwner, &prop);
    EXPECT_EQ(prop.m_pPhysicsGeom->GetMask(), 0x43);
    CM3DXPhysicsGeom* first = prop.m_pPhysicsGeom;
    prop.AddBodyGeom(50, 50, 50, 4, 3);
    EXPECT_EQ(prop.m_pPhysicsGeom, first) << "one geom a prop";

    // Placed elsewhere: its box follows.
    prop.PlaceBodyGeom(vector3df(-500, 0, 0), 90.0f);
    const aabbox3df moved = prop.m_pPhysicsGeom->m_Box;
    EXPECT_NEAR((moved.MinEdge.X + moved.MaxEdge.X) / 2.0f, -500.0f, 0.01f);
    EXPECT_NEAR((moved.MinEdge.Z + moved.MaxEdge.Z) / 2.0f, 0.0f, 0.01f);
    float ground = 0.0f;
    _M3DXIntersect_Info info;
    EXPECT_TRUE(bg.GetInitiaHeightWithActor(-500, 0, 10000, &ground, nullptr, 2, &info)) << "registered";

    // Deleted once and forgotten: a later move or removal touches nothing.
    prop.RemoveBodyGeom();
    EXPECT_EQ(prop.m_pPhysicsGeom, nullptr);
    EXPECT_FALSE(bg.GetInitiaHeightWithActor(-500, 0, 10000, &ground, nullptr, 2, &info)) << "unregistered";
    prop.PlaceBodyGeom(vector3df(0, 0, 0), 0.0f);
    prop.RemoveBodyGeom();
    EXPECT_EQ(prop.m_pPhysicsGeom, nullptr);

    // A flag byte of 3 for the few props that use it.
    prop.AddBodyGeom(100, 100, 100, 4, 3);
    ASSERT_NE(prop.m_pPhysicsGeom, nullptr);
    EXPECT_EQ(prop.m_pPhysicsGeom->GetMask(), 3);
    prop.RemoveBodyGeom();
}

TEST(CActorPropTest, ClosedOverlapAndTheHitBuilder)
{
    const aabbox3df box(0, 0, 0, 100, 100, 100);
    struct SOverlapCase
    {
        aabbox3df Other;
        bool Overlaps;
    };
    const SOverlapCase cases[] = {
        {aabbox3df(100, 0, 0, 200, 100, 100), true},    // touching at a face counts
        {aabbox3df(100, 100, 100, 150, 150, 150), true}, // touching at a corner counts
        {aabbox3df(100.5f, 0, 0, 200, 100, 100), false},
        {aabbox3df(0, -50, 0, 100, -0.5f, 100), false},
        {aabbox3df(20, 20, 20, 30, 30, 30), true}, // inside
    };
    for (const SOverlapCase& c : cases)
    {
        EXPECT_EQ(CActorBase::BoxesOverlap(box, c.Other), c.Overlaps) << c.Other.MinEdge.X;
        EXPECT_EQ(CActorBase::BoxesOverlap(c.Other, box), c.Overlaps) << c.Other.MinEdge.X;
    }
    CPropSkeletonProbe prop;
    const ATTACK_PARAM hit = prop.MakeHit(9, 100, vector3df(1, 2, 3));
    EXPECT_EQ(hit.Type, 9);
    EXPECT_EQ(hit.Damage, 100);
    EXPECT_EQ(hit.Point, vector3df(1, 2, 3));
    EXPECT_EQ(hit.Reserved, 0);
    EXPECT_EQ(hit.Attacker, &prop);
}

//! Way points 0 -> 1 -> 2 (open), 3 -> 4 -> 3 (a ring), 5 alone, 6 -> 9 (a link to no point), 7 -> 8 -> ... -> 7
//! is not made: 7 links to 8 which links to 0.
struct SChainStage
{
    CGameObjectManager Objects;
    CGameObject_Actor Record;
    SChainStage()
    {
        Record.m_pManager = &Objects;
        Objects.m_pWayPoints = new CGameObjectManager_WayPoint(9);
        const int link[9] = {1, 2, -1, 4, 3, -1, 9, 8, 0};
        for (int i = 0; i < 9; ++i)
        {
            CGameObject_WayPoint* w = new CGameObject_WayPoint();
            w->m_pManager = Objects.m_pWayPoints;
            w->m_nID = w->m_Record.ID = i;
            w->m_Record.Pos[0] = 100 * i;
            w->m_Record.Link = link[i];
            Objects.m_pWayPoints->m_ppWayPoints[i] = w;
        }
    }
};

TEST(CActorPropTest, TheWayPointChainCollector)
{
    SChainStage stage;
    CPropSkeletonProbe prop;
    prop.m_pLevelObject = &stage.Record;
    struct SChainCase
    {
        int First, Cap;
        std::vector<int> Ids;
    };
    const SChainCase cases[] = {
        {0, 32, {0, 1, 2}},       // open chain
        {0, 2, {0, 1}},           // capped
        {3, 32, {3, 4}},          // ring: stops where it comes back
        {5, 32, {5}},             // lone point
        {6, 32, {6}},             // its link names no point
        {7, 32, {7, 8, 0, 1, 2}}, // runs into another chain
        {9, 32, {}},              // no such first point
        {-1, 32, {}},
        {0, 0, {}},
    };
    for (const SChainCase& c : cases)
    {
        CGameObject_WayPoint* out[32] = {};
        const int n = prop.CollectWayPointChain(c.First, out, c.Cap);
        ASSERT_EQ(n, static_cast<int>(c.Ids.size())) << c.First << " cap " << c.Cap;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(out[i]->m_Record.ID, c.Ids[i]) << c.First;
    }
    prop.m_pLevelObject = nullptr;
}

TEST(CActorPropTest, StatusBlockHelpers)
{
    int size = -1;
    EXPECT_FALSE(CActor_Prop::BlockSize(nullptr, &size, 20));
    EXPECT_EQ(size, 20);
    unsigned char block[20] = {};
    size = -1;
    EXPECT_TRUE(CActor_Prop::BlockSize(block, &size, 20));
    EXPECT_EQ(size, 20);
    EXPECT_TRUE(CActor_Prop::BlockSize(block, nullptr, 20));

    CActor_Prop::PutInt(block, 0, -7);
    CActor_Prop::PutFloat(block, 4, 1.5f);
    CActor_Prop::PutFloat(block, 8, -2.0f);
    CActor_Prop::PutFloat(block, 12, 300.0f);
    EXPECT_EQ(block[0], 0xF9); // little-endian -7
    EXPECT_EQ(block[3], 0xFF);
    EXPECT_EQ(CActor_Prop::GetInt(block, 0), -7);
    vector3df pos(9, 9, 9);
    EXPECT_TRUE(CActor_Prop::GetPosition(block, 4, pos));
    EXPECT_EQ(pos, vector3df(1.5f, -2.0f, 300.0f));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        CActor_Prop::PutFloat(block, 8, bad);
        vector3df kept(9, 9, 9);
        EXPECT_FALSE(CActor_Prop::GetPosition(block, 4, kept));
        EXPECT_EQ(kept, vector3df(9, 9, 9));
    }
    EXPECT_EQ(CActor_Prop::ClampedCount(3, 5), 3);
    EXPECT_EQ(CActor_Prop::ClampedCount(5, 5), 5);
    EXPECT_EQ(CActor_Prop::ClampedCount(6, 5), 5);
    EXPECT_EQ(CActor_Prop::ClampedCount(-1, 5), 0);
    EXPECT_EQ(CActor_Prop::ClampedCount(2, -3), 0);
}

TEST(CActorPropTest, TheRecordsFacingAndItsDegrees)
{
    CGameObject_Actor record;
    record.m_Record.Pos[0] = 100;
    record.m_Record.Pos[2] = 100;
    record.m_Record.LookAt[0] = 100 + 300;
    record.m_Record.LookAt[1] = 400;
    record.m_Record.LookAt[2] = 100;
    CPropSkeletonProbe prop;
    EXPECT_EQ(prop.RecordFacing(), vector3df()) << "no record";
    prop.m_pLevelObject = &record;
    ExpectSameDirection(prop.RecordFacing(), vector3df(0.6f, 0.8f, 0.0f), "(300, 400, 0) / 500");
    record.m_Record.LookAt[0] = 100;
    record.m_Record.LookAt[1] = 0;
    EXPECT_EQ(prop.RecordFacing(), vector3df()) << "look-at on the position";
    prop.m_pLevelObject = nullptr;
    EXPECT_EQ(CActor_Prop::FacingDegrees(16384), 90.0f);
    EXPECT_EQ(CActor_Prop::FacingDegrees(32767), 32767.0f * 360.0f / 65536.0f);
    EXPECT_EQ(CActor_Prop::FacingDegrees(-16384), -90.0f);
}

} // namespace
