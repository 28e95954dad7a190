// Box and cylinder geometry and the shared line and triangle tests, against values worked out by hand.
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsBox.h"
#include "game/physics/CM3DXPhysicsCylinder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

using irr::core::vector3df;

namespace
{

// Wide enough for expected values rounded to two decimals: 22.32 stands for 22.3205 and 21.21 for
// 21.2132.
const float GEOM_TOL = 1e-2f;

// The expected box values below were worked out for this order of calls: centre, then angle, then
// size. The angle passed in is the caller's; the box keeps it plus 90 or snaps it, so 30 is held
// as 120.
std::unique_ptr<CM3DXPhysicsBox> MakeBox(float angle, float x, float y, float z, vector3df centre = vector3df(0, 0, 0))
{
    auto box = std::make_unique<CM3DXPhysicsBox>();
    box->m_vPosition = centre;
    box->SetRotationY(angle);
    box->SetSize(x, y, z);
    return box;
}

// Half-extents are those of the world-space bounding box, measured from the geometry's own
// position so that a box off the origin can be checked too. The lower edge is compared on X only.
void ExpectHalfExtents(const CM3DXPhysicsGeom& geom, float hx, float hy, float hz)
{
    EXPECT_NEAR(geom.m_Box.MaxEdge.X - geom.m_vPosition.X, hx, GEOM_TOL);
    EXPECT_NEAR(geom.m_Box.MaxEdge.Y - geom.m_vPosition.Y, hy, GEOM_TOL);
    EXPECT_NEAR(geom.m_Box.MaxEdge.Z - geom.m_vPosition.Z, hz, GEOM_TOL);
    EXPECT_NEAR(geom.m_vPosition.X - geom.m_Box.MinEdge.X, hx, GEOM_TOL);
}

} // namespace

TEST(CM3DXPhysicsGeomTest, RotationIsStoredPlusNinetyInSinglePrecision)
{
    CM3DXPhysicsBox box;
    box.SetRotationY(0.0f);
    EXPECT_EQ(box.m_fRotationY, 90.0f);
    // cos of pi/2 in single precision is not 0.
    EXPECT_NEAR(box.m_fCosY, -4.371139e-8f, 1e-9f);
    // Already implied by the tolerance above, but states the rule itself: code using this cosine
    // gets a tiny negative number for an unturned box. Pi/2 in double precision would give about
    // 6e-17 and fail the line above.
    EXPECT_NE(box.m_fCosY, 0.0f);
    EXPECT_EQ(box.m_fSinY, 1.0f);
}

// With rotation stored as 90 the cosine is about 0 and the sine 1, so world X takes the stored Z
// size. At angle 0 the sizes are exchanged to (20, 10) first, and the two swaps cancel: hx is 10,
// the X asked for. At 90 nothing is exchanged and hx is 20.
TEST(CM3DXPhysicsGeomTest, BoxSnapsAndExchangesSizes)
{
    struct Case
    {
        float angle;
        float sizeX, sizeZ;   // stored after SetSize
        // An hx of 0 means that no extents are given for the row and the check of them is skipped,
        // as for 2.5 degrees, which lies just past the snap range.
        float hx, hz;         // bounding half-extents
        float storedRotation; // m_fRotationY afterwards
    };
    // Sizes (10, 5, 20). Angle a ends at rotation 0 (stored 90) with X and Z exchanged for -2 < a < 2 or
    // 178 < a < 182, kept for 88 < a < 92, a > 268 or a < -88; other angles keep both.
    const Case cases[] = {
        {0.0f, 20.0f, 10.0f, 10.0f, 20.0f, 90.0f},     {90.0f, 10.0f, 20.0f, 20.0f, 10.0f, 90.0f},
        {180.0f, 20.0f, 10.0f, 10.0f, 20.0f, 90.0f},   {300.0f, 10.0f, 20.0f, 20.0f, 10.0f, 90.0f},
        {1.5f, 20.0f, 10.0f, 10.0f, 20.0f, 90.0f},     {2.5f, 10.0f, 20.0f, 0.0f, 0.0f, 92.5f},
        {30.0f, 10.0f, 20.0f, 22.32f, 18.66f, 120.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        const auto box_owner = MakeBox(c.angle, 10, 5, 20);
        CM3DXPhysicsBox& box = *box_owner;
        // Exact comparison is right here: sizes are only kept or exchanged, and 30 + 90 or 2.5 +
        // 90 has no rounding in a float.
        EXPECT_EQ(box.m_fSizeX, c.sizeX);
        EXPECT_EQ(box.m_fSizeZ, c.sizeZ);
        EXPECT_EQ(box.m_fRotationY, c.storedRotation);
        if (c.hx > 0)
            ExpectHalfExtents(box, c.hx, 5.0f, c.hz);
    }
    // 45 degrees: hx = hz = 0.7071 (sizeX + sizeZ).
    const auto turned_owner = MakeBox(45, 10, 5, 20);
    CM3DXPhysicsBox& turned = *turned_owner;
    ExpectHalfExtents(turned, 21.21f, 5.0f, 21.21f);
}

TEST(CM3DXPhysicsGeomTest, BoxTakesTheMagnitudeOfANegatedSize)
{
    const auto a_owner = MakeBox(0, 100, 50, 200);
    CM3DXPhysicsBox& a = *a_owner;
    const auto b_owner = MakeBox(0, 100, 50, -200);
    CM3DXPhysicsBox& b = *b_owner;
    // The two bounding boxes must match exactly, not just within the tolerance. Only the box is
    // compared; the sign kept in the stored size is left open.
    EXPECT_EQ(a.m_Box, b.m_Box);
    ExpectHalfExtents(b, 100, 50, 200);
}

// The round trip alone would also pass if both methods turned the wrong way, so the local point is
// compared with hand-worked numbers as well.
TEST(CM3DXPhysicsGeomTest, WorldToLocalAndBackAreInverse)
{
    const auto box_owner = MakeBox(30, 10, 5, 20, vector3df(5, 6, 7));
    CM3DXPhysicsBox& box = *box_owner;
    const vector3df p(13, -4, 22);
    vector3df local, back;
    box.WorldToLocal(p, local);
    box.LocalToWorld(local, back);
    EXPECT_NEAR(back.X, p.X, 1e-4f);
    EXPECT_NEAR(back.Y, p.Y, 1e-4f);
    EXPECT_NEAR(back.Z, p.Z, 1e-4f);
    // Stored angle 120: cos -0.5, sin 0.866; d = (8, -10, 15).
    EXPECT_NEAR(local.X, 8 * -0.5f + 15 * 0.8660254f, 1e-3f);
    // The centre (5, 6, 7) is taken off before turning. X gives -4 + 12.99 = 8.99 and Z gives -7.5
    // - 6.93 = -14.43.
    EXPECT_NEAR(local.Z, 15 * -0.5f - 8 * 0.8660254f, 1e-3f);
}

TEST(CM3DXPhysicsGeomTest, BoxSegmentTestsEnterThroughFacesOnly)
{
    const auto box_owner = MakeBox(90, 10, 10, 10);
    CM3DXPhysicsBox& box = *box_owner; // axis aligned, half-extent 10
    struct Case
    {
        vector3df from, to;
        bool hit;
        // Distance from the start to the entered face, not a fraction of the segment: from -30 to
        // the face at -10 is 20, where a fraction would be 0.33.
        float t;
        // Points out of the entered face, against the direction of travel. Rows that miss leave it
        // empty, as it is not read for them.
        vector3df normal;
    };
    const Case cases[] = {
        {{-30, 0, 0}, {30, 0, 0}, true, 20, {-1, 0, 0}}, {{30, 0, 0}, {-30, 0, 0}, true, 20, {1, 0, 0}},
        {{0, 0, -25}, {0, 0, 25}, true, 15, {0, 0, -1}}, {{0, 0, 25}, {0, 0, -25}, true, 15, {0, 0, 1}},
        {{0, 40, 0}, {0, -40, 0}, true, 30, {0, 1, 0}},  {{0, -40, 0}, {0, 40, 0}, false, 0, {}}, // no bottom face
        {{0, 0, 0}, {30, 0, 0}, false, 0, {}},                                                    // starts inside
        {{-30, 20, 0}, {30, 20, 0}, false, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from.X << "," << c.from.Y << "," << c.from.Z);
        const _M3DXIntersect_Segment seg(c.from, c.to);
        _M3DXIntersect_Info info;
        float t = -1;
        // An assertion that ends the test, because after a wrong answer the distance and info
        // below would have no meaning.
        ASSERT_EQ(box.IsIntersectSegment(seg, t, &info), c.hit);
        if (!c.hit)
            continue;
        EXPECT_NEAR(t, c.t, GEOM_TOL);
        EXPECT_NEAR(info.m_vShapeNormal.X, c.normal.X, GEOM_TOL);
        EXPECT_NEAR(info.m_vShapeNormal.Y, c.normal.Y, GEOM_TOL);
        EXPECT_NEAR(info.m_vShapeNormal.Z, c.normal.Z, GEOM_TOL);
        // For a box tested on its own, both pointers name that same box.
        EXPECT_EQ(info.m_pShapeGeom, &box);
        EXPECT_EQ(info.m_pGeom, &box);
    }
}

TEST(CM3DXPhysicsGeomTest, BoxVerticalProbeFindsOnlyTheTopFromAbove)
{
    const auto box_owner = MakeBox(90, 10, 10, 10);
    CM3DXPhysicsBox& box = *box_owner;
    _M3DXIntersect_Info info;
    float t = 0;
    EXPECT_TRUE(box.IsIntersectVerticalSegment(_M3DXIntersect_Segment({3, 50, 3}, {3, -100, 3}), t, &info));
    EXPECT_NEAR(t, 40, GEOM_TOL);
    // Starts at height 5, already below the top at 10, so the only face left on the way down is
    // the bottom, which does not count.
    EXPECT_FALSE(box.IsIntersectVerticalSegment(_M3DXIntersect_Segment({3, 5, 3}, {3, -100, 3}), t, &info));
    // Disabling a box silences both segment tests. A cylinder differs: its vertical probe goes on
    // answering.
    box.m_bEnable = false;
    EXPECT_FALSE(box.IsIntersectVerticalSegment(_M3DXIntersect_Segment({3, 50, 3}, {3, -100, 3}), t, &info));
    EXPECT_FALSE(box.IsIntersectSegment(_M3DXIntersect_Segment({-30, 0, 0}, {30, 0, 0}), t, &info));
}

TEST(CM3DXPhysicsGeomTest, RotatedBoxPointTest)
{
    const auto box_owner = MakeBox(45, 10, 5, 20);
    CM3DXPhysicsBox& box = *box_owner;
    // Local axes turned by 135 degrees: the corner region of the bounding box lies outside the box.
    EXPECT_TRUE(box.IsPointInThis(vector3df(0, 0, 0)));
    // Within the bounding box, which reaches 21.21 on X and Z, but in local axes the point is at X
    // 0, Z -28.28, beyond the half-size of 20.
    EXPECT_FALSE(box.IsPointInThis(vector3df(20, 0, 20)));
    EXPECT_FALSE(box.IsPointInThis(vector3df(0, 6, 0)));
}

TEST(CM3DXPhysicsGeomTest, CylinderPointTestTruncates)
{
    CM3DXPhysicsCylinder cylinder;
    cylinder.SetSize(10, 5, 0);
    // Without truncation the sum would be 62.41 + 62.41 = 124.82 and the point would be outside,
    // so the accepted area reaches a little past the true circle.
    EXPECT_TRUE(cylinder.IsPointInThis(vector3df(7.9f, 0, 7.9f))); // 7*7 + 7*7 = 98 <= 100
    EXPECT_FALSE(cylinder.IsPointInThis(vector3df(8, 0, 7)));      // 113 > 100
    EXPECT_FALSE(cylinder.IsPointInThis(vector3df(0, 6, 0)));
    // No angle was ever set, yet the cylinder holds the same 90 that a box holds for angle 0.
    EXPECT_EQ(cylinder.m_fRotationY, 90.0f);
}

TEST(CM3DXPhysicsGeomTest, CylinderSideAndTop)
{
    CM3DXPhysicsCylinder cylinder;
    cylinder.m_vPosition = vector3df(100, 0, 0);
    cylinder.SetSize(10, 20, 0);
    _M3DXIntersect_Info info;
    float t = 0;
    // From far away straight at the axis: (distance to the axis) - radius.
    ASSERT_TRUE(cylinder.IsIntersectSegment(_M3DXIntersect_Segment({0, 0, 0}, {200, 0, 0}), t, &info));
    // The axis stands at X 100 and the radius is 10, so the side is met after 90. The next segment
    // is only 80 long and stops short of it.
    EXPECT_NEAR(t, 90, GEOM_TOL);
    EXPECT_NEAR(info.m_vShapeNormal.X, -1, GEOM_TOL);
    // Too short to reach the side.
    EXPECT_FALSE(cylinder.IsIntersectSegment(_M3DXIntersect_Segment({0, 0, 0}, {80, 0, 0}), t, &info));
    // Straight down onto the cap: t is the drop to the top (20).
    ASSERT_TRUE(cylinder.IsIntersectSegment(_M3DXIntersect_Segment({103, 50, 2}, {103, -50, 2}), t, &info));
    // The start is at height 50 and the cap at 20, so the distance is 30. The offset (3, 2) from
    // the axis is well within the radius.
    EXPECT_NEAR(t, 30, GEOM_TOL);
    EXPECT_EQ(info.m_vShapeNormal, vector3df(0, 1, 0));
    // Disabled: the segment test misses, the vertical probe still finds the top.
    cylinder.m_bEnable = false;
    EXPECT_FALSE(cylinder.IsIntersectSegment(_M3DXIntersect_Segment({0, 0, 0}, {200, 0, 0}), t, &info));
    EXPECT_TRUE(cylinder.IsIntersectVerticalSegment(_M3DXIntersect_Segment({103, 50, 2}, {103, -50, 2}), t, &info));
    EXPECT_NEAR(t, 30, GEOM_TOL);
}

TEST(CM3DXPhysicsGeomTest, CylinderSurvivesHugeAndNonFiniteOffsets)
{
    CM3DXPhysicsCylinder cylinder;
    cylinder.SetSize(10, 5, 0);
    // Truncation turns NaN into 0, which as an offset would be the very centre, so the point test
    // must not rest on the truncated value alone.
    EXPECT_FALSE(cylinder.IsPointInThis(vector3df(NAN, 0, 0)));
    // Offsets far outside the int range are clamped before truncation, and the squares add up in 64 bits.
    cylinder.SetSize(3e9f, 5, 0);
    // 2.9e9 is above INT_MAX (2147483647). Even clamped to that, its square is about 4.6e18, far
    // too large for 32 bits.
    EXPECT_TRUE(cylinder.IsPointInThis(vector3df(2.9e9f, 0, 0)));
    // Converting an out-of-range float or NaN straight to int is undefined in C++, so the helper
    // must settle these cases before it casts.
    EXPECT_EQ(CM3DXPhysicsGeom::TruncateToInt(3e9f), INT_MAX);
    EXPECT_EQ(CM3DXPhysicsGeom::TruncateToInt(-3e9f), INT_MIN);
    EXPECT_EQ(CM3DXPhysicsGeom::TruncateToInt(NAN), 0);
    // Truncation goes towards zero, not down to -8, so offsets on both sides of the axis are
    // treated alike.
    EXPECT_EQ(CM3DXPhysicsGeom::TruncateToInt(-7.9f), -7);
}

// False here does not mean "apart": the sphere of radius 5 is centred on the box, and the box is
// tested against itself. Callers cannot use these answers to rule out contact.
TEST(CM3DXPhysicsGeomTest, OtherOperationsAnswerNothing)
{
    const auto box_owner = MakeBox(0, 1, 1, 1);
    CM3DXPhysicsBox& box = *box_owner;
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(box.Move(a, b, c, 0, 0, 0), -1);
    EXPECT_FALSE(box.IsIntersectSphere(vector3df(0, 0, 0), 5, vector3df(0, 0, 0), nullptr));
    EXPECT_FALSE(box.IsIntersectPhysicsGeom(box, nullptr));
}

TEST(CM3DXPhysicsGeomTest, LineIntersectLine)
{
    EXPECT_TRUE(CM3DXPhysicsGeom::IsLineIntersectLine(0, 0, 10, 10, 0, 10, 10, 0));
    EXPECT_TRUE(CM3DXPhysicsGeom::IsLineIntersectLine(0, 0, 10, 0, 10, -5, 10, 5)); // end point counts
    EXPECT_FALSE(CM3DXPhysicsGeom::IsLineIntersectLine(0, 0, 10, 0, 0, 1, 10, 1));  // parallel
    // Segments are tested, not endless lines: the lines would cross at (5, 5), but the first
    // segment ends at (4, 4).
    EXPECT_FALSE(CM3DXPhysicsGeom::IsLineIntersectLine(0, 0, 4, 4, 0, 10, 10, 0));
}

TEST(CM3DXPhysicsGeomTest, TriangleTests)
{
    // The plane is y = x / 2 and the triangle covers x + z up to 1000. In the order a, b, c its
    // normal points up; exchanging b and c turns it down.
    const vector3df a(0, 0, 0), b(0, 0, 1000), c(1000, 500, 0);
    const vector3df* up[3] = {&a, &b, &c};
    const vector3df* down[3] = {&a, &c, &b};
    float h = 0;
    ASSERT_TRUE(CM3DXPhysicsGeom::IsVerticalRayIntersectTriangle(up, 400, 300, h));
    // Height at x 400 is 400 / 2 = 200. The vertical test accepts only the upward winding, and
    // (700, 700) fails because its sum of 1400 is past the slanted edge.
    EXPECT_NEAR(h, 200, GEOM_TOL);
    EXPECT_FALSE(CM3DXPhysicsGeom::IsVerticalRayIntersectTriangle(down, 400, 300, h));
    EXPECT_FALSE(CM3DXPhysicsGeom::IsVerticalRayIntersectTriangle(up, 700, 700, h));

    // The ray test counts the triangle from both sides.
    _M3DXIntersect_Ray ray;
    ray.origin = vector3df(300, 1000, 100);
    ray.end = vector3df(300, -1000, 100);
    ray.dir = vector3df(0, -1, 0);
    float d = 0;
    vector3df p;
    ASSERT_TRUE(CM3DXPhysicsGeom::IsRayIntersectTriangle(ray, up, d, &p));
    // At x 300 the plane is at height 150, so a ray of unit direction from 1000 travels 850.
    EXPECT_NEAR(d, 850, GEOM_TOL);
    EXPECT_NEAR(p.Y, 150, GEOM_TOL);
    ASSERT_TRUE(CM3DXPhysicsGeom::IsRayIntersectTriangle(ray, down, d, &p));
    EXPECT_NEAR(d, 850, GEOM_TOL);
    // Behind the origin: no hit, but the plane point is still reported.
    ray.origin = vector3df(300, -500, 100);
    EXPECT_FALSE(CM3DXPhysicsGeom::IsRayIntersectTriangle(ray, up, d, &p));
    EXPECT_NEAR(p.Y, 150, GEOM_TOL);
}

TEST(CM3DXPhysicsGeomTest, RayBoxFaceCodes)
{
    irr::core::aabbox3df box(-1, -1, -1, 1, 1, 1);
    struct Case
    {
        vector3df from, to;
        // Names the face entered: 1 and 2 are the low and high Z faces, 3 and 4 the low and high X
        // faces, 5 the top. 0 is no hit, which includes coming from below.
        int code;
        float t;
    };
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 5}, 1, 4}, {{0, 0, 5}, {0, 0, -5}, 2, 4}, {{-5, 0, 0}, {5, 0, 0}, 3, 4},
        {{5, 0, 0}, {-5, 0, 0}, 4, 4}, {{0, 5, 0}, {0, -5, 0}, 5, 4}, {{0, -5, 0}, {0, 5, 0}, 0, 0},
        {{-5, 3, 0}, {5, 3, 0}, 0, 0},
    };
    for (const Case& c : cases)
    {
        irr::core::line3df line(c.from, c.to);
        // A value no hit can give, so the check after a miss shows that the distance was left
        // untouched.
        float t = -1;
        EXPECT_EQ(CM3DXPhysics::IntersectionRay3AABB(&line, &box, &t), c.code);
        if (c.code)
            EXPECT_NEAR(t, c.t, GEOM_TOL);
        else
            EXPECT_EQ(t, -1);
    }
}
