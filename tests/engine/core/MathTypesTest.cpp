// The small value types: vectors, boxes, segments, planes and rectangles.
#include <gtest/gtest.h>

#include "engine/core/aabbox3d.h"
#include "engine/core/dimension2d.h"
#include "engine/core/line3d.h"
#include "engine/core/plane3d.h"
#include "engine/core/rect.h"
#include "engine/core/vector2d.h"
#include "engine/core/vector3d.h"

namespace
{

using irr::f32;
using irr::s32;
using namespace irr::core;

TEST(MathVector3d, ArithmeticAndProducts)
{
    const vector3df a(1, 2, 3);
    const vector3df b(-4, 5, 0.5f);
    EXPECT_EQ(a + b, vector3df(-3, 7, 3.5f));
    EXPECT_EQ(a - b, vector3df(5, -3, 2.5f));
    EXPECT_EQ(a * 2.0f, vector3df(2, 4, 6));
    EXPECT_EQ(2.0f * a, vector3df(2, 4, 6));
    EXPECT_FLOAT_EQ(a.dotProduct(b), -4 + 10 + 1.5f);
    // Works out to (-14, -12.5, 13). Against a that gives -14 - 25 + 39 = 0, and against b 56 -
    // 62.5 + 6.5 = 0.
    const vector3df c = a.crossProduct(b);
    EXPECT_FLOAT_EQ(c.dotProduct(a), 0.0f);
    EXPECT_FLOAT_EQ(c.dotProduct(b), 0.0f);
    // Fixes the sign of the product: the two perpendicularity checks above would also pass for a
    // result pointing the opposite way.
    EXPECT_EQ(vector3df(1, 0, 0).crossProduct(vector3df(0, 1, 0)), vector3df(0, 0, 1));
    EXPECT_FLOAT_EQ(vector3df(3, 4, 12).getLength(), 13.0f);
    EXPECT_FLOAT_EQ(a.getDistanceFrom(a + vector3df(0, 3, 4)), 5.0f);
}

TEST(MathVector3d, NormalizeKeepsZeroVector)
{
    vector3df v(0, 3, 4);
    v.normalize();
    // The length is 5, so the result is (0, 3/5, 4/5). These fractions have no exact float form,
    // hence equals() with its tolerance rather than ==.
    EXPECT_TRUE(v.equals(vector3df(0, 0.6f, 0.8f)));
    vector3df zero;
    // A zero vector has no direction and a length that cannot be divided by, so it must come back
    // unchanged rather than as NaN.
    zero.normalize();
    EXPECT_EQ(zero, vector3df(0, 0, 0));
    vector3df longer(2, 0, 0);
    longer.setLength(5);
    EXPECT_TRUE(longer.equals(vector3df(5, 0, 0)));
    // The factor weights the vector the method is called on, not the argument: 0 * 0.25 + 10 *
    // 0.75 = 7.5. Callers who expect 0.25 to mean a quarter of the way towards the argument would
    // get the reverse.
    EXPECT_TRUE(vector3df(0, 0, 0).getInterpolated(vector3df(10, 10, 10), 0.25).equals(vector3df(7.5f, 7.5f, 7.5f)));

    const vector3di whole(1, 2, 3);
    EXPECT_EQ(whole * 2, vector3di(2, 4, 6));
}

TEST(MathVector2d, BasicsAndPositionAlias)
{
    const position2di p(3, 4);
    const vector2di& v = p;
    EXPECT_EQ(v + vector2di(1, 1), vector2di(4, 5));
    EXPECT_FLOAT_EQ(vector2df(3, 4).getLength(), 5.0f);
    vector2df n(0, 2);
    n.normalize();
    EXPECT_EQ(n, vector2df(0, 1));
}

TEST(MathAabbox, GrowsAroundPoints)
{
    // Starts as a single point with both edges at (1, 1, 1), so the final edges are the smallest
    // and largest coordinates among the three points.
    aabbox3df box(vector3df(1, 1, 1));
    box.addInternalPoint(vector3df(-1, 3, 2));
    box.addInternalPoint(0, -2, 0);
    EXPECT_EQ(box.MinEdge, vector3df(-1, -2, 0));
    EXPECT_EQ(box.MaxEdge, vector3df(1, 3, 2));
    EXPECT_EQ(box.getCenter(), vector3df(0, 0.5f, 1));
    EXPECT_EQ(box.getExtent(), vector3df(2, 5, 2));
    // The corner belongs to the box for isPointInside() but not for isPointTotalInside(), which
    // leaves out the boundary.
    EXPECT_TRUE(box.isPointInside(vector3df(1, 3, 2)));
    EXPECT_FALSE(box.isPointTotalInside(vector3df(1, 3, 2)));
    EXPECT_FALSE(box.isPointInside(vector3df(1.01f, 0, 0)));

    // A default box is not empty but spans -1 to 1 on each axis. Growing it around points would
    // keep that cube in the result, so a tight box has to start from one of its points.
    const aabbox3df defaults;
    EXPECT_EQ(defaults.MinEdge, vector3df(-1, -1, -1));
    EXPECT_EQ(defaults.MaxEdge, vector3df(1, 1, 1));
}

TEST(MathAabbox, Intersections)
{
    const aabbox3df box(0, 0, 0, 2, 2, 2);
    EXPECT_TRUE(box.intersectsWithBox(aabbox3df(2, 2, 2, 3, 3, 3))); // touching
    EXPECT_FALSE(box.intersectsWithBox(aabbox3df(2.1f, 0, 0, 3, 1, 1)));
    EXPECT_TRUE(aabbox3df(0.5f, 0.5f, 0.5f, 1, 1, 1).isFullInside(box));
    EXPECT_TRUE(box.intersectsWithLine(line3df(-1, 1, 1, 3, 1, 1)));
    EXPECT_TRUE(box.intersectsWithLine(line3df(1, 1, 1, 1, 1, 1.5f))); // inside
    // Runs parallel to the x axis at y = 3, above the upper edge at 2, although its x and z ranges
    // overlap the box.
    EXPECT_FALSE(box.intersectsWithLine(line3df(-1, 3, 1, 3, 3, 1)));
    EXPECT_FALSE(box.intersectsWithLine(line3df(-3, 1, 1, -1, 1, 1))); // stops short

    vector3df corners[8];
    box.getEdges(corners);
    // Seeded with a corner rather than default-constructed. The comparison then holds whatever
    // order getEdges() uses, provided the corners reach all the box's extremes.
    aabbox3df rebuilt(corners[0]);
    for (const vector3df& c : corners)
        rebuilt.addInternalPoint(c);
    EXPECT_EQ(rebuilt, box);

    // The minimum lies above the maximum on each axis, which counts as empty. repair() puts each
    // pair in order and so gives 0 to 2 again.
    aabbox3df crossed(2, 2, 2, 0, 0, 0);
    EXPECT_TRUE(crossed.isEmpty());
    crossed.repair();
    EXPECT_EQ(crossed, box);
}

TEST(MathLine3d, ClosestPointIsClampedToSegment)
{
    const line3df line(0, 0, 0, 10, 0, 0);
    // The three points project to 4, -4 and 14 along a segment of length 10; the last two are
    // clamped to its ends, 0 and 10.
    EXPECT_EQ(line.getClosestPoint(vector3df(4, 5, 0)), vector3df(4, 0, 0));
    EXPECT_EQ(line.getClosestPoint(vector3df(-4, 5, 0)), vector3df(0, 0, 0));
    EXPECT_EQ(line.getClosestPoint(vector3df(14, 5, 0)), vector3df(10, 0, 0));
    EXPECT_EQ(line.getMiddle(), vector3df(5, 0, 0));
    EXPECT_FLOAT_EQ(line.getLength(), 10.0f);
}

TEST(MathPlane3d, DistanceAndClassification)
{
    const plane3df floor(vector3df(0, 2, 0), vector3df(0, 1, 0));
    // D is the negated dot product of the point and the normal, so points on the plane satisfy
    // Normal.p + D = 0. For y = 7 the distance is 7 - 2 = 5.
    EXPECT_FLOAT_EQ(floor.D, -2.0f);
    EXPECT_FLOAT_EQ(floor.getDistanceTo(vector3df(5, 7, 1)), 5.0f);
    EXPECT_EQ(floor.classifyPointRelation(vector3df(0, 3, 0)), ISREL3D_FRONT);
    EXPECT_EQ(floor.classifyPointRelation(vector3df(0, 1, 0)), ISREL3D_BACK);
    EXPECT_EQ(floor.classifyPointRelation(vector3df(9, 2, 9)), ISREL3D_PLANAR);

    const plane3df fromPoints(vector3df(0, 0, 0), vector3df(1, 0, 0), vector3df(0, 1, 0));
    // The normal is (1, 0, 0) x (0, 1, 0), so the order of the points decides which side is the
    // front.
    EXPECT_TRUE(fromPoints.Normal.equals(vector3df(0, 0, 1)));
}

TEST(MathPlane3d, Intersections)
{
    const plane3df x(vector3df(1, 0, 0), vector3df(2, 0, 0));  // x = 1, normal not of unit length
    const plane3df y(vector3df(0, -2, 0), vector3df(0, 1, 0)); // y = -2
    const plane3df z(vector3df(0, 0, 3), vector3df(0, 0, -3)); // z = 3
    vector3df point;
    // The lengths of the normals cancel out: 2x - 2 = 0 gives x = 1 and -3z + 9 = 0 gives z = 3.
    // Code that took the normals as unit length would miss this point.
    ASSERT_TRUE(x.getIntersectionWithPlanes(y, z, point));
    EXPECT_TRUE(point.equals(vector3df(1, -2, 3), 1e-5f));

    vector3df linePoint;
    vector3df lineVect;
    // The planes x = 1 and x = 5 are parallel even though their normals point in opposite
    // directions, so they share no line.
    EXPECT_FALSE(x.getIntersectionWithPlane(plane3df(vector3df(5, 0, 0), vector3df(-1, 0, 0)), linePoint, lineVect));
    EXPECT_FALSE(y.getIntersectionWithLine(vector3df(0, 0, 0), vector3df(1, 0, 0), point)); // parallel
    // The line is infinite in both directions: y = 1 + 2t reaches -2 at t = -1.5, behind the
    // starting point.
    ASSERT_TRUE(y.getIntersectionWithLine(vector3df(1, 1, 1), vector3df(0, 2, 0), point));
    EXPECT_TRUE(point.equals(vector3df(1, -2, 1)));
}

TEST(MathRect, SizeContainmentAndClipping)
{
    recti r(10, 20, 110, 70);
    EXPECT_EQ(r.getWidth(), 100);
    EXPECT_EQ(r.getHeight(), 50);
    EXPECT_EQ(r.getSize(), dimension2di(100, 50));
    EXPECT_EQ(r.getCenter(), position2di(60, 45));
    // The lower right corner counts as inside, while isRectCollided() below does not count a
    // shared edge as an overlap.
    EXPECT_TRUE(r.isPointInside(position2di(110, 70)));
    EXPECT_FALSE(r.isPointInside(position2di(111, 70)));
    EXPECT_TRUE(r.isRectCollided(recti(100, 60, 200, 200)));
    EXPECT_FALSE(r.isRectCollided(recti(110, 20, 200, 70))); // only touching

    recti clipped = r;
    clipped.clipAgainst(recti(0, 0, 50, 50));
    EXPECT_EQ(clipped, recti(10, 20, 50, 50));
    recti outside = r;
    outside.clipAgainst(recti(200, 200, 300, 300));
    // Clipping against a rectangle with no overlap must collapse to zero area without leaving
    // crossed corners, so isValid() still holds.
    EXPECT_EQ(outside.getArea(), 0);
    EXPECT_TRUE(outside.isValid());

    // The second argument is a size, not a corner: 5 + 10 = 15 and 5 + 20 = 25.
    EXPECT_EQ(recti(position2di(5, 5), dimension2di(10, 20)), recti(5, 5, 15, 25));
    EXPECT_EQ(r + position2di(1, 2), recti(11, 22, 111, 72));
    recti crossed(10, 10, 0, 0);
    EXPECT_FALSE(crossed.isValid());
    crossed.repair();
    EXPECT_EQ(crossed, recti(0, 0, 10, 10));
}

TEST(MathDimension2d, Basics)
{
    const dimension2di d(768, 1024);
    EXPECT_EQ(d.getArea(), 768 * 1024);
    EXPECT_EQ(d / 2, dimension2di(384, 512));
    // Equal areas do not make equal dimensions; width and height are compared in order.
    EXPECT_NE(d, dimension2di(1024, 768));
}

} // namespace
