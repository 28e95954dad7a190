// Integer angles, headings and the small vector helpers.
#include "game/common/CVectorHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
const double PI = std::acos(-1.0);

// Difference of two angles of 4096 a turn, wrapped into (-2048, 2048].
double WrapTurn4096(double d)
{
    while (d > 2048.0)
        d -= 4096.0;
    while (d <= -2048.0)
        d += 4096.0;
    return d;
}
} // namespace

TEST(AtanTest, WorkedValues)
{
    struct Case
    {
        int x;
        int y;
        int expected;
    };
    const Case cases[] = {
        {0, 5, 1024},
        {0, -5, 3072},
        {5, 0, 0},
        {5, 5, 510},
        {-5, 0, 2048},
        {0, 0, 1024},
        // Just below the positive x axis the result reaches the full turn.
        {1000, -1, 4096},
        // The diagonals carry the 255 of the table's last entry.
        {-5, 5, 2048 - 510},
        {-5, -5, 2048 + 510},
        {5, -5, 4096 - 510},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Atan2i(c.x, c.y)) << "(" << c.x << ", " << c.y << ")";
}

TEST(AtanTest, FollowsTheArctangentInEveryOctant)
{
    // Table entries are rounded down and indexes truncated: a few units of 4096 at most.
    for (int x = -300; x <= 300; x += 7)
    {
        for (int y = -300; y <= 300; y += 7)
        {
            if (x == 0 && y == 0)
                continue;
            const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 4096.0 / (2.0 * PI);
            const int got = Atan2i(x, y);
            ASSERT_GE(got, 0);
            ASSERT_LE(got, 4096);
            ASSERT_LE(std::fabs(WrapTurn4096(got - exact)), 4.0) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(AtanTest, LargeCoordinatesDoNotOverflow)
{
    EXPECT_EQ(Atan2i(5, 4), Atan2i(5000000, 4000000));
    EXPECT_EQ(510, Atan2i(INT_MAX, INT_MAX));
    EXPECT_EQ(2048, Atan2i(INT_MIN, 0));
    EXPECT_EQ(Atan2i(-3, -4), Atan2i(-300000000, -400000000));
    EXPECT_EQ(2048 - 2 * 255, Atan2i(INT_MIN + 1, INT_MAX));
}

TEST(VectorHelperTest, HeadingsOfAxisDirections)
{
    struct Case
    {
        float x;
        float z;
        int heading;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0x4000},
        {0.0f, -1.0f, 0},
        {0.0f, 1.0f, 0x8000},
        {-1.0f, 0.0f, 0xC000},
        {0.0f, 0.0f, 0},
        {25.0f, 0.0f, 0x4000},
        {0.0f, -0.5f, 0},
        // 45 degrees is 32 short of 0x2000 because the table's diagonal entry is 255.
        {1.0f, -1.0f, 0x2000 - 32},
        // Far coordinates are scaled down, not overflowed.
        {3.0e9f, 0.0f, 0x4000},
        {-1.0e12f, 0.0f, 0xC000},
        {0.0f, 7.0e8f, 0x8000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.heading, CVectorHelper::DegreeFromCoordinate(c.x, c.z)) << "(" << c.x << ", " << c.z << ")";
}

TEST(VectorHelperTest, VectorsAlongHeadings)
{
    struct Case
    {
        float len;
        int heading;
        vector3df expected;
    };
    const Case cases[] = {
        {2.0f, 0x4000, {2.0f, 0.0f, 0.0f}},   {1.0f, 0, {0.0f, 0.0f, -1.0f}},       {1.0f, 0x8000, {0.0f, 0.0f, 1.0f}},
        {3.0f, 0xC000, {-3.0f, 0.0f, 0.0f}},  {3.0f, -0x4000, {-3.0f, 0.0f, 0.0f}}, {2.0f, 0x14000, {2.0f, 0.0f, 0.0f}},
        {-2.0f, 0x4000, {-2.0f, 0.0f, 0.0f}}, {4.0f, 0x0F, {0.0f, 0.0f, -4.0f}},
    };
    for (const Case& c : cases)
    {
        const vector3df v = CVectorHelper::Vec3FromDegreeAndLen(c.len, c.heading);
        EXPECT_EQ(c.expected.X, v.X) << c.heading;
        EXPECT_EQ(0.0f, v.Y) << c.heading;
        EXPECT_EQ(c.expected.Z, v.Z) << c.heading;
    }
}

TEST(VectorHelperTest, HeadingOfAVectorAlongAHeadingComesBack)
{
    // The sine table steps by 16 units of heading and the arctangent by a few units of 4096: 64 covers both.
    for (int heading = 0; heading < 0x10000; heading += 37)
    {
        const vector3df v = CVectorHelper::Vec3FromDegreeAndLen(1000.0f, heading);
        const int back = CVectorHelper::DegreeFromCoordinate(v.X, v.Z);
        ASSERT_LE(std::abs(CVectorHelper::DegreeDiff(heading, back)), 64) << heading;
    }
}

TEST(VectorHelperTest, DegreeDiffWrapsIntoHalfATurn)
{
    struct Case
    {
        int a;
        int b;
        int expected;
    };
    const Case cases[] = {
        {0xFF00, 0x0100, 0x200}, {0x0100, 0xFF00, -0x200}, {0, 0x8000, 0x8000}, {0x8000, 0, -0x8000},
        {0, 0x8001, -0x7FFF},    {0x1000, 0x3000, 0x2000}, {5, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CVectorHelper::DegreeDiff(c.a, c.b)) << c.a << " -> " << c.b;
}

TEST(VectorHelperTest, DirectionsAndDistances)
{
    EXPECT_EQ(0, CVectorHelper::DegreeFromDir(0));
    EXPECT_EQ(0x3000, CVectorHelper::DegreeFromDir(3));
    EXPECT_EQ(0xF000, CVectorHelper::DegreeFromDir(15));
    EXPECT_FLOAT_EQ(5.0f, CVectorHelper::Distance(3, 4.0f));
    EXPECT_FLOAT_EQ(5.0f, CVectorHelper::Distance(-3, -4.0f));
    // A square beyond 32 bits stays right.
    EXPECT_FLOAT_EQ(100000.0f, CVectorHelper::Distance(100000, 0.0f));
    EXPECT_FLOAT_EQ(7.0f, CVectorHelper::Distance(2.0f, -3.0f, 6.0f));
}

TEST(VectorHelperTest, RadiusFromCoordinate)
{
    const float pi = 3.1415927f;
    struct Case
    {
        float x;
        float z;
        float expected;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f},
        {-1.0f, 0.0f, pi},
        {0.0f, 1.0f, 1.5707964f},
        {0.0f, -1.0f, 4.712389f},
        {0.0f, 0.0f, 0.0f},
        {1.0f, 1.0f, std::atan(1.0f)},
        {1.0f, -1.0f, 6.2831855f - std::atan(1.0f)},
        {-1.0f, 1.0f, pi - std::atan(1.0f)},
        {-1.0f, -1.0f, pi + std::atan(1.0f)},
        {2.0f, 1.0f, std::atan(0.5f)},
        // Inside the lopsided near-zero band both ways.
        {0.00005f, 0.00005f, 0.0f},
        {-0.000005f, 0.00002f, 0.0f},
        {0.00002f, 0.0002f, 1.5707964f},
        // Outside the band on one side only: the general case decides.
        {0.00005f, -0.00005f, 6.2831855f - std::atan(1.0f)},
        {-0.00005f, 0.00005f, pi - std::atan(1.0f)},
        // Through the band's gap to the general case: x <= 0 with z = 0 gives 0, and at x = +0 a small negative z
        // gives pi + atan(-infinity), that is pi / 2.
        {-0.00005f, 0.0f, 0.0f},
        {0.0f, -0.00005f, 1.5707964f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, CVectorHelper::RadiusFromCoofdinate(c.x, c.z)) << "(" << c.x << ", " << c.z << ")";
}

TEST(VectorHelperTest, ShadowPositionIsTheFootOfThePerpendicular)
{
    const vector3df a(0.0f, 0.0f, 0.0f);
    const vector3df b(10.0f, 0.0f, 0.0f);
    const vector3df p(3.0f, 5.0f, -2.0f);
    EXPECT_TRUE(CVectorHelper::GetShadowPosition(&p, &a, &b).equals(vector3df(3.0f, 0.0f, 0.0f)));
    // Beyond the ends of the segment the line goes on.
    const vector3df far(-4.0f, 1.0f, 0.0f);
    EXPECT_TRUE(CVectorHelper::GetShadowPosition(&far, &a, &b).equals(vector3df(-4.0f, 0.0f, 0.0f)));
    const vector3df c(1.0f, 1.0f, 0.0f);
    const vector3df d(3.0f, 3.0f, 0.0f);
    const vector3df q(0.0f, 2.0f, 0.0f);
    EXPECT_TRUE(CVectorHelper::GetShadowPosition(&q, &c, &d).equals(vector3df(1.0f, 1.0f, 0.0f), 1e-5f));
    // A line of no length has a itself as the foot.
    EXPECT_EQ(c, CVectorHelper::GetShadowPosition(&p, &c, &c));
}

TEST(VectorHelperTest, PositionAgainstASegment)
{
    const vector3df a(0.0f, 0.0f, 0.0f);
    const vector3df b(0.0f, 0.0f, 10.0f);
    struct Case
    {
        vector3df p;
        int expected;
    };
    const Case cases[] = {
        {a, 0},
        {b, 0},
        {{0.0f, 0.0f, 5.0f}, 0},
        {{7.0f, 3.0f, 9.0f}, 0},
        {{0.0f, 0.0f, 10.5f}, 1},
        {{-2.0f, 0.0f, 11.0f}, 1},
        {{0.0f, 0.0f, -0.5f}, -1},
        {{4.0f, 0.0f, -3.0f}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CVectorHelper::CheckPositionAtLeftOrRight(&c.p, &a, &b))
            << "(" << c.p.X << ", " << c.p.Y << ", " << c.p.Z << ")";
}

TEST(VectorHelperTest, VectorAlongACoordinateDirection)
{
    const vector3df v = CVectorHelper::Vec3FromCoordinateAndLen(5.0f, 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(3.0f, v.X);
    EXPECT_EQ(0.0f, v.Y);
    EXPECT_FLOAT_EQ(4.0f, v.Z);
    const vector3df w = CVectorHelper::Vec3FromCoordinateAndLen(2.0f, 0.0f, -9.0f);
    EXPECT_EQ(vector3df(0.0f, 0.0f, -2.0f), w);
    EXPECT_EQ(vector3df(0.0f, 0.0f, 0.0f), CVectorHelper::Vec3FromCoordinateAndLen(5.0f, 0.0f, 0.0f));
}
