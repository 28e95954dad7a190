// The crossed rope strips: where the eight vertices lie for a given width and texture repeat, and ropes with no
// sideways direction or no length at all.
#include "game/common/CRopeStrips.h"

#include <gtest/gtest.h>

#include <cmath>

using irr::core::vector3df;

namespace
{

void ExpectNear(const vector3df& a, const vector3df& b)
{
    EXPECT_NEAR(a.X, b.X, 1e-3f);
    EXPECT_NEAR(a.Y, b.Y, 1e-3f);
    EXPECT_NEAR(a.Z, b.Z, 1e-3f);
}

TEST(CRopeStripsTest, AStringAlongZRepeatsEveryFortyUnitsAndCrossesInX)
{
    irr::video::S3DVertex v[8];
    const vector3df p(0, 300, 1800), q(0, 300, 1700);
    CRopeStrips::Build(p, q, 2.0f, 40.0f, v);
    ExpectNear(v[0].Pos, q + vector3df(0, 2, 0));
    ExpectNear(v[1].Pos, q - vector3df(0, 2, 0));
    ExpectNear(v[2].Pos, p + vector3df(0, 2, 0));
    ExpectNear(v[3].Pos, p - vector3df(0, 2, 0));
    // d = (0, 0, -1): across is unit(d.z, 0, -d.x) = (-1, 0, 0), two units of it.
    ExpectNear(v[4].Pos, q + vector3df(-2, 0, 0));
    ExpectNear(v[5].Pos, q - vector3df(-2, 0, 0));
    ExpectNear(v[6].Pos, p + vector3df(-2, 0, 0));
    ExpectNear(v[7].Pos, p - vector3df(-2, 0, 0));
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ(v[s * 4 + 0].TCoords, irr::core::vector2df(0, 0));
        EXPECT_EQ(v[s * 4 + 1].TCoords, irr::core::vector2df(1, 0));
        EXPECT_FLOAT_EQ(v[s * 4 + 2].TCoords.Y, 2.5f);
        EXPECT_FLOAT_EQ(v[s * 4 + 3].TCoords.X, 1.0f);
        EXPECT_FLOAT_EQ(v[s * 4 + 3].TCoords.Y, 2.5f);
    }
}

TEST(CRopeStripsTest, AnOddDirectionGetsAUnitWideSecondStripInTheHorizontalPlane)
{
    irr::video::S3DVertex v[8];
    CRopeStrips::Build(vector3df(0, 0, 0), vector3df(30, 40, 0), 2.0f, 40.0f, v);
    const vector3df across = v[4].Pos - v[5].Pos;
    EXPECT_NEAR(across.getLength(), 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(across.Y, 0.0f);
    EXPECT_FLOAT_EQ(v[2].TCoords.Y, 50.0f / 40.0f);
}

TEST(CRopeStripsTest, AVerticalStringsSecondStripHasNoWidthAndNothingIsNaN)
{
    struct SCase
    {
        vector3df P, Q;
    };
    const SCase cases[] = {
        {vector3df(0, 160, 1730), vector3df(0, 440, 1730)}, // the bow at rest: a vertical string
        {vector3df(5, 5, 5), vector3df(5, 5, 5)},           // no length at all
    };
    for (const SCase& c : cases)
    {
        irr::video::S3DVertex v[8];
        CRopeStrips::Build(c.P, c.Q, 2.0f, 40.0f, v);
        EXPECT_EQ(v[4].Pos, v[5].Pos);
        EXPECT_EQ(v[6].Pos, v[7].Pos);
        for (const auto& vertex : v)
        {
            EXPECT_TRUE(std::isfinite(vertex.Pos.X) && std::isfinite(vertex.Pos.Y) && std::isfinite(vertex.Pos.Z));
            EXPECT_TRUE(std::isfinite(vertex.TCoords.Y));
        }
        // The upright strip keeps its width either way.
        EXPECT_FLOAT_EQ((v[0].Pos - v[1].Pos).getLength(), 4.0f);
    }
}

} // namespace
