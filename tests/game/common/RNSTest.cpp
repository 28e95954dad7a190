// Splines: node bookkeeping, tangents and positions along the Hermite segments.
#include "game/common/RNS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using irr::core::vector3df;

namespace
{
// True only when all three components are ordinary numbers, so an infinity from a division by a
// zero length is caught as well as a NaN.
bool IsFinite(const vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

// RNS holds 256 nodes inline; keep it off the test's stack.
std::unique_ptr<RNS> MakeCurve()
{
    return std::make_unique<RNS>();
}
} // namespace

TEST(RnsSplineTest, FreshCurveIsEmptyAndZeroed)
{
    auto curve = MakeCurve();
    EXPECT_EQ(0, curve->GetNodeCount());
    // The bound is inclusive: index MAX_NODES is the spare slot, and a full curve copies it into
    // the last place when it shifts, so it must start zeroed too.
    for (int i = 0; i <= RNS::MAX_NODES; ++i)
    {
        ASSERT_EQ(vector3df(0.0f, 0.0f, 0.0f), curve->GetNode(i).position);
        ASSERT_EQ(vector3df(0.0f, 0.0f, 0.0f), curve->GetNode(i).velocity);
    }
    // With no nodes there is no segment to evaluate, and the answer is the origin.
    EXPECT_EQ(vector3df(0.0f, 0.0f, 0.0f), curve->GetPosition(0, 0, 0.5f));
}

TEST(RnsSplineTest, TwoNodeWorkedExample)
{
    auto curve = MakeCurve();
    curve->AddNode(vector3df(0.0f, 0.0f, 0.0f));
    curve->AddNode(vector3df(10.0f, 0.0f, 0.0f));
    curve->BuildSpline(1);
    // With two nodes there is no interior tangent, so the first end tangent takes its neighbour as
    // zero: (3 * 1 - 0) / 2 = 1.5 along the unit direction. The last one then leans against that
    // result: (3 - 1.5) / 2 = 0.75. The order matters, as the second value depends on the first.
    EXPECT_EQ(vector3df(1.5f, 0.0f, 0.0f), curve->GetNode(0).velocity);
    EXPECT_EQ(vector3df(0.75f, 0.0f, 0.0f), curve->GetNode(1).velocity);

    struct Case
    {
        float t;
        vector3df expected;
    };
    // Tangents are scaled by the segment length before blending, here to 15 and 7.5. At t = 0.5
    // the points weigh 0.5 each and the tangents 0.125 and -0.125, giving 5 + 1.875 - 0.9375 =
    // 5.9375.
    const Case cases[] = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {5.9375f, 0.0f, 0.0f}}, {1.0f, {10.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, curve->GetPosition(0, 0, c.t)) << c.t;
}

TEST(RnsSplineTest, FirstTangentDoesNotReadALeftOverSecondTangent)
{
    // Rebuilding the same curve, or reusing a curve whose old nodes carry tangents, gives the fresh curve's result.
    auto curve = MakeCurve();
    curve->AddNode(vector3df(0.0f, 0.0f, 0.0f));
    curve->AddNode(vector3df(10.0f, 0.0f, 0.0f));
    curve->BuildSpline(1);
    // If this second build read the 0.75 left in node 1, node 0 would come out as (3 - 0.75) / 2 =
    // 1.125 instead of 1.5.
    curve->BuildSpline(1);
    EXPECT_EQ(vector3df(1.5f, 0.0f, 0.0f), curve->GetNode(0).velocity);
    EXPECT_EQ(vector3df(0.75f, 0.0f, 0.0f), curve->GetNode(1).velocity);

    auto reused = MakeCurve();
    reused->AddNode(vector3df(0.0f, 0.0f, 0.0f));
    reused->AddNode(vector3df(0.0f, 0.0f, 40.0f));
    reused->AddNode(vector3df(30.0f, 0.0f, 40.0f));
    reused->BuildSpline(1);
    // Guards the set-up: the reuse below proves something only if slot 1 really held a tangent
    // before Init.
    ASSERT_NE(vector3df(0.0f, 0.0f, 0.0f), reused->GetNode(1).velocity);
    reused->Init();
    reused->AddNode(vector3df(0.0f, 0.0f, 0.0f));
    reused->AddNode(vector3df(10.0f, 0.0f, 0.0f));
    reused->BuildSpline(1);
    EXPECT_EQ(vector3df(1.5f, 0.0f, 0.0f), reused->GetNode(0).velocity);
    EXPECT_EQ(vector3df(0.75f, 0.0f, 0.0f), reused->GetNode(1).velocity);
    EXPECT_EQ(vector3df(5.9375f, 0.0f, 0.0f), reused->GetPosition(0, 0, 0.5f));
}

TEST(RnsSplineTest, DistancesAndRunningLengths)
{
    auto curve = MakeCurve();
    // AddNode returns 0 while there is room, and 1 once it had to drop the oldest node.
    EXPECT_EQ(0, curve->AddNode(vector3df(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(0, curve->AddNode(vector3df(3.0f, 4.0f, 0.0f)));
    EXPECT_EQ(0, curve->AddNode(vector3df(3.0f, 4.0f, 12.0f)));
    EXPECT_EQ(3, curve->GetNodeCount());
    // A node's distance is the length to the node after it, so it is known only when that next
    // node is added. The running length is the way up to the node itself, hence 0, 5 and 5 + 12 =
    // 17.
    EXPECT_FLOAT_EQ(5.0f, curve->GetNode(0).distance);
    EXPECT_FLOAT_EQ(12.0f, curve->GetNode(1).distance);
    EXPECT_FLOAT_EQ(0.0f, curve->GetNode(0).cumulativeDistance);
    EXPECT_FLOAT_EQ(5.0f, curve->GetNode(1).cumulativeDistance);
    EXPECT_FLOAT_EQ(17.0f, curve->GetNode(2).cumulativeDistance);
    EXPECT_FLOAT_EQ(17.0f, curve->GetTotalLength());

    // Starting over counts from zero again.
    curve->Init();
    EXPECT_EQ(0, curve->GetNodeCount());
    curve->AddNode(vector3df(1.0f, 1.0f, 1.0f));
    curve->AddNode(vector3df(1.0f, 3.0f, 1.0f));
    EXPECT_FLOAT_EQ(0.0f, curve->GetNode(0).cumulativeDistance);
    // A running length surviving Init would make this 17 + 2 = 19.
    EXPECT_FLOAT_EQ(2.0f, curve->GetTotalLength());
}

TEST(RnsSplineTest, AFullCurveDropsItsOldestNode)
{
    auto curve = MakeCurve();
    for (int i = 0; i < RNS::MAX_NODES; ++i)
        ASSERT_EQ(0, curve->AddNode(vector3df(static_cast<float>(i), 0.0f, 0.0f)));
    EXPECT_EQ(RNS::MAX_NODES, curve->GetNodeCount());
    curve->BuildSpline(1);
    const vector3df lastVelocity = curve->GetNode(RNS::MAX_NODES - 1).velocity;
    // The last tangent must not be zero here, or the zero expected in the new last slot could not
    // be told from a stale copy.
    ASSERT_NE(vector3df(0.0f, 0.0f, 0.0f), lastVelocity);

    // The literal relies on MAX_NODES being 255: the loop's last point is then at 254 and this one
    // lies 1 further, as the distance checked below requires.
    EXPECT_EQ(1, curve->AddNode(vector3df(255.0f, 0.0f, 0.0f)));
    // Every node moved down one slot, the spare slot past the end included: the new last node starts from the
    // spare's zero velocity and distance, not from what the dropped chain's last node had.
    EXPECT_EQ(lastVelocity, curve->GetNode(RNS::MAX_NODES - 2).velocity);
    EXPECT_EQ(vector3df(0.0f, 0.0f, 0.0f), curve->GetNode(RNS::MAX_NODES - 1).velocity);
    EXPECT_FLOAT_EQ(0.0f, curve->GetNode(RNS::MAX_NODES - 1).distance);
    EXPECT_EQ(RNS::MAX_NODES, curve->GetNodeCount());
    EXPECT_EQ(vector3df(1.0f, 0.0f, 0.0f), curve->GetNode(0).position);
    EXPECT_EQ(vector3df(255.0f, 0.0f, 0.0f), curve->GetNode(RNS::MAX_NODES - 1).position);
    // Running lengths keep counting from the dropped node.
    EXPECT_FLOAT_EQ(1.0f, curve->GetNode(0).cumulativeDistance);
    EXPECT_FLOAT_EQ(255.0f, curve->GetNode(RNS::MAX_NODES - 1).cumulativeDistance);
    EXPECT_FLOAT_EQ(255.0f, curve->GetTotalLength());
    EXPECT_FLOAT_EQ(1.0f, curve->GetNode(RNS::MAX_NODES - 2).distance);

    EXPECT_EQ(1, curve->AddNode(vector3df(256.0f, 0.0f, 0.0f)));
    EXPECT_EQ(vector3df(2.0f, 0.0f, 0.0f), curve->GetNode(0).position);
    // The total is the last running length, not the length of the nodes still held: those now
    // reach from 2 to 256, which is 254.
    EXPECT_FLOAT_EQ(256.0f, curve->GetTotalLength());
}

TEST(RnsSplineTest, TangentsAtACorner)
{
    auto curve = MakeCurve();
    curve->AddNode(vector3df(0.0f, 0.0f, 0.0f));
    curve->AddNode(vector3df(10.0f, 0.0f, 0.0f));
    curve->AddNode(vector3df(10.0f, 0.0f, 20.0f));
    curve->BuildSpline(1);

    // The interior tangent bisects the turn and has unit length.
    const float h = std::sqrt(0.5f);
    // The two unit directions (1, 0, 0) and (0, 0, 1) count equally although the segments are 10
    // and 20 long. Weighting by length would tilt the tangent toward z.
    EXPECT_TRUE(curve->GetNode(1).velocity.equals(vector3df(h, 0.0f, h), 1e-6f));
    const vector3df v1 = curve->GetNode(1).velocity;
    // End tangents lean against it and are not normalised.
    EXPECT_TRUE(curve->GetNode(0).velocity.equals((vector3df(3.0f, 0.0f, 0.0f) - v1) * 0.5f, 1e-6f));
    EXPECT_TRUE(curve->GetNode(2).velocity.equals((vector3df(0.0f, 0.0f, 3.0f) - v1) * 0.5f, 1e-6f));

    // The curve passes through every node.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(curve->GetPosition(i, 0, 0.0f).equals(curve->GetNode(i).position, 1e-4f)) << i;
        EXPECT_TRUE(curve->GetPosition(i, 0, 1.0f).equals(curve->GetNode(i + 1).position, 1e-4f)) << i;
    }

    // A start of 0 has no node before it and is taken as 1.
    auto again = MakeCurve();
    again->AddNode(vector3df(0.0f, 0.0f, 0.0f));
    again->AddNode(vector3df(10.0f, 0.0f, 0.0f));
    again->AddNode(vector3df(10.0f, 0.0f, 20.0f));
    again->BuildSpline(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(curve->GetNode(i).velocity, again->GetNode(i).velocity) << i;
}

TEST(RnsSplineTest, RepeatedPointsGiveNoNaN)
{
    auto curve = MakeCurve();
    curve->AddNode(vector3df(2.0f, 0.0f, 0.0f));
    curve->AddNode(vector3df(2.0f, 0.0f, 0.0f));
    curve->AddNode(vector3df(5.0f, 0.0f, 0.0f));
    curve->AddNode(vector3df(5.0f, 0.0f, 0.0f));
    // The first and last segments have zero length, so their direction cannot be had by dividing
    // by the length.
    curve->BuildSpline(1);
    for (int i = 0; i < curve->GetNodeCount(); ++i)
        EXPECT_TRUE(IsFinite(curve->GetNode(i).velocity)) << i;
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        // A zero length also scales both tangents to nothing, which leaves a blend of two equal
        // points, the same for every t.
        EXPECT_EQ(vector3df(2.0f, 0.0f, 0.0f), curve->GetPosition(0, 0, t)) << t;
        EXPECT_TRUE(IsFinite(curve->GetPosition(1, 0, t))) << t;
        EXPECT_EQ(vector3df(5.0f, 0.0f, 0.0f), curve->GetPosition(2, 0, t)) << t;
    }
}

TEST(RnsSplineTest, ShortCurvesAndIndexesOutsideTheSegments)
{
    auto curve = MakeCurve();
    curve->BuildSpline(1);
    EXPECT_EQ(vector3df(0.0f, 0.0f, 0.0f), curve->GetPosition(0, 0, 0.5f));

    curve->AddNode(vector3df(4.0f, 5.0f, 6.0f));
    curve->BuildSpline(1);
    // A lone node has no direction, so building leaves its tangent at zero, and asking for a
    // position gives the node itself.
    EXPECT_EQ(vector3df(0.0f, 0.0f, 0.0f), curve->GetNode(0).velocity);
    EXPECT_EQ(vector3df(4.0f, 5.0f, 6.0f), curve->GetPosition(0, 0, 0.5f));

    curve->AddNode(vector3df(8.0f, 5.0f, 6.0f));
    curve->BuildSpline(1);
    // Segment i needs nodes i and i + 1, so two nodes have only segment 0. Other indexes give the
    // nearest end node whatever t is; index MAX_NODES must not yield the zeroed spare slot.
    EXPECT_EQ(vector3df(4.0f, 5.0f, 6.0f), curve->GetPosition(-1, 0, 0.5f));
    EXPECT_EQ(vector3df(8.0f, 5.0f, 6.0f), curve->GetPosition(1, 0, 0.5f));
    EXPECT_EQ(vector3df(8.0f, 5.0f, 6.0f), curve->GetPosition(RNS::MAX_NODES, 0, 0.5f));
}

TEST(RnsSplineTest, CubicHermitePoint)
{
    const vector3df zero(0.0f, 0.0f, 0.0f);
    const vector3df pa(1.0f, 2.0f, 3.0f);
    const vector3df pb(5.0f, -2.0f, 3.0f);
    const vector3df ta(2.0f, 0.0f, 0.0f);
    const vector3df tb(0.0f, 4.0f, 0.0f);
    // Unlike GetPosition, this static function takes the tangents as they are, with no scaling by
    // the segment length.
    EXPECT_EQ(pa, RNS::GetPositionOnCubic(pa, ta, pb, tb, 0.0f));
    EXPECT_TRUE(RNS::GetPositionOnCubic(pa, ta, pb, tb, 1.0f).equals(pb, 1e-5f));
    // Without tangents it is the smoothstep blend of the two points.
    const vector3df mid = RNS::GetPositionOnCubic(pa, zero, pb, zero, 0.25f);
    // The weight is 0.1875 - 0.03125 = 0.15625, which puts the point at (1.625, 1.375, 3).
    const float s = 3.0f * 0.0625f - 2.0f * 0.015625f;
    EXPECT_TRUE(mid.equals(pa + (pb - pa) * s, 1e-5f));
    // The slope at each end is the tangent: a small step moves by about tangent * step.
    const float step = 1e-3f;
    const vector3df nearStart = RNS::GetPositionOnCubic(pa, ta, pb, tb, step);
    EXPECT_TRUE(((nearStart - pa) / step).equals(ta, 0.05f));
    const vector3df nearEnd = RNS::GetPositionOnCubic(pa, ta, pb, tb, 1.0f - step);
    EXPECT_TRUE(((pb - nearEnd) / step).equals(tb, 0.05f));
}
