// Screen orientation: the quarter-turn view and projection transforms and the conversion between screen positions
// and the rotated internal positions, which every driver shares.
#include "engine/core/CMatrix4.h"
#include "engine/video/CNullDriver.h"

#include "tests/engine/video/VideoTestDoubles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace
{

using namespace irr;
using namespace irr::video;
using videotest::CTestDriver;

// Transforms a point by a matrix in the engine's element order and keeps x and y.
core::vector2df project(const f32* m, const core::vector3df& p)
{
    return core::vector2df(p.X * m[0] + p.Y * m[4] + p.Z * m[8] + m[12], p.X * m[1] + p.Y * m[5] + p.Z * m[9] + m[13]);
}

f32 depth(const f32* m, const core::vector3df& p)
{
    return p.X * m[2] + p.Y * m[6] + p.Z * m[10] + m[14];
}

// A view matrix that turns, scales and moves, so that every element takes part.
core::CMatrix4 someView()
{
    core::CMatrix4 view;
    view.buildCameraLookAtMatrixLH(core::vector3df(3, 4, -10), core::vector3df(1, -2, 5), core::vector3df(0, 1, 0));
    return view;
}

struct SViewCase
{
    E_ORTHO_ORIENTATION Orientation;
    // The turned (x, y) as a function of the unturned one: x' = ax * x + bx * y, y' = ay * x + by * y.
    f32 Ax, Bx, Ay, By;
};

void PrintTo(const SViewCase& c, std::ostream* os)
{
    *os << "orientation " << c.Orientation;
}

class OrientationView : public ::testing::TestWithParam<SViewCase>
{
};

TEST_P(OrientationView, TurnsTheViewedPointAndKeepsItsDepth)
{
    const SViewCase& c = GetParam();
    CTestDriver driver;
    const core::CMatrix4 view = someView();
    f32 turned[16];
    std::memcpy(turned, view.pointer(), sizeof(turned));
    driver.Orientation3DViewTransform(turned, c.Orientation);

    for (const core::vector3df& p : {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0),
                                     core::vector3df(-3.5f, 2.25f, 7), core::vector3df(10, -20, 30)})
    {
        const core::vector2df before = project(view.pointer(), p);
        const core::vector2df after = project(turned, p);
        EXPECT_NEAR(after.X, c.Ax * before.X + c.Bx * before.Y, 1e-4f) << p.X << "," << p.Y << "," << p.Z;
        EXPECT_NEAR(after.Y, c.Ay * before.X + c.By * before.Y, 1e-4f) << p.X << "," << p.Y << "," << p.Z;
        EXPECT_EQ(depth(turned, p), depth(view.pointer(), p));
    }
}

// 0 keeps (x, y); 1 gives (-y, x); 2 gives (-x, -y); 3 gives (y, -x).
INSTANTIATE_TEST_SUITE_P(Table, OrientationView,
                         ::testing::Values(SViewCase{EOO_0, 1, 0, 0, 1}, SViewCase{EOO_90, 0, -1, 1, 0},
                                           SViewCase{EOO_180, -1, 0, 0, -1}, SViewCase{EOO_270, 0, 1, -1, 0}));

TEST(Orientation, ViewQuarterTurnsOfTheAxes)
{
    CTestDriver driver;
    f32 m[16];
    std::memcpy(m, core::IdentityMatrix.pointer(), sizeof(m));
    driver.Orientation3DViewTransform(m, EOO_90);
    EXPECT_EQ(project(m, core::vector3df(1, 0, 0)), core::vector2df(0, 1));
    EXPECT_EQ(project(m, core::vector3df(0, 1, 0)), core::vector2df(-1, 0));

    std::memcpy(m, core::IdentityMatrix.pointer(), sizeof(m));
    driver.Orientation3DViewTransform(m, EOO_270);
    EXPECT_EQ(project(m, core::vector3df(1, 0, 0)), core::vector2df(0, -1));

    // A quarter turn one way and then the other leaves the matrix as it was.
    const core::CMatrix4 view = someView();
    std::memcpy(m, view.pointer(), sizeof(m));
    driver.Orientation3DViewTransform(m, EOO_90);
    driver.Orientation3DViewTransform(m, EOO_270);
    EXPECT_EQ(core::CMatrix4(m), view);

    // Turns outside 0 to 3 change nothing.
    driver.Orientation3DViewTransform(m, static_cast<E_ORTHO_ORIENTATION>(5));
    EXPECT_EQ(core::CMatrix4(m), view);
    driver.Orientation3DViewTransform(nullptr, EOO_90);
}

TEST(Orientation, ProjectionQuarterTurnsSwapTheScales)
{
    CTestDriver driver;
    f32 base[16];
    for (int i = 0; i < 16; ++i)
        base[i] = static_cast<f32>(i) + 0.5f;
    base[0] = 1.0f;
    base[5] = 2.0f;

    for (E_ORTHO_ORIENTATION o : {EOO_0, EOO_180})
    {
        f32 m[16];
        std::memcpy(m, base, sizeof(m));
        driver.Orientation3DProjectionTransform(m, o);
        EXPECT_EQ(std::memcmp(m, base, sizeof(m)), 0) << o;
    }
    for (E_ORTHO_ORIENTATION o : {EOO_90, EOO_270})
    {
        f32 m[16];
        std::memcpy(m, base, sizeof(m));
        driver.Orientation3DProjectionTransform(m, o);
        EXPECT_NEAR(m[0], 2.0f, 1e-5f) << o;
        EXPECT_NEAR(m[5], 4.0f, 1e-5f) << o;
        for (int i = 0; i < 16; ++i)
        {
            if (i != 0 && i != 5)
            {
                EXPECT_EQ(m[i], base[i]) << o << " element " << i;
            }
        }
    }
}

TEST(Orientation, TurnedProjectionKeepsTheHorizontalViewAsTheVerticalOne)
{
    // A 4:3 projection turned a quarter: the new horizontal scale is the old vertical one, and the new vertical
    // scale is the old vertical scale squared over the old horizontal one.
    CTestDriver driver;
    core::CMatrix4 projection;
    projection.buildProjectionMatrixPerspectiveFovLH(1.0f, 4.0f / 3.0f, 1.0f, 1000.0f);
    f32 m[16];
    std::memcpy(m, projection.pointer(), sizeof(m));
    driver.Orientation3DProjectionTransform(m, EOO_90);
    const f32 m0 = projection[0];
    const f32 m5 = projection[5];
    EXPECT_NEAR(m[0], m5, 1e-5f);
    EXPECT_NEAR(m[5], m5 * m5 / m0, 1e-5f);
    EXPECT_EQ(m[10], projection[10]);
    EXPECT_EQ(m[14], projection[14]);
}

TEST(Orientation, ProjectionWithoutScalesIsLeftAlone)
{
    CTestDriver driver;
    f32 m[16] = {};
    m[5] = 2.0f;
    driver.Orientation3DProjectionTransform(m, EOO_90);
    EXPECT_EQ(m[0], 0.0f);
    EXPECT_EQ(m[5], 2.0f);
    driver.Orientation3DProjectionTransform(nullptr, EOO_90);
}

struct SPositionCase
{
    E_ORTHO_ORIENTATION Orientation;
    s32 ScreenX, ScreenY;
    s32 InternalX, InternalY;
};

void PrintTo(const SPositionCase& c, std::ostream* os)
{
    *os << "orientation " << c.Orientation << " (" << c.ScreenX << ", " << c.ScreenY << ")";
}

class OrientationPositions : public ::testing::TestWithParam<SPositionCase>
{
};

// The reference rectangle is the viewport: W = its width, H = its height (where it starts does not matter).
TEST_P(OrientationPositions, ScreenAndInternalPositionsConvertBothWays)
{
    const SPositionCase& c = GetParam();
    for (const core::recti& viewport : {core::recti(0, 0, 1024, 768), core::recti(100, 50, 1124, 818)})
    {
        CTestDriver driver;
        driver.setViewPort(viewport);
        driver.setOrientation3D(c.Orientation);

        s32 x = c.ScreenX;
        s32 y = c.ScreenY;
        driver.Orientation3D_ScreenPos2Internal(x, y);
        EXPECT_EQ(x, c.InternalX);
        EXPECT_EQ(y, c.InternalY);

        driver.Orientation3D_Internal2ScreenPos(x, y);
        EXPECT_EQ(x, c.ScreenX);
        EXPECT_EQ(y, c.ScreenY);
    }
}

// W = 1024, H = 768. 0: (x, y); 1: (y, H - x); 2: (W - x, H - y); 3: (W - y, x).
INSTANTIATE_TEST_SUITE_P(
    Table, OrientationPositions,
    ::testing::Values(SPositionCase{EOO_0, 100, 200, 100, 200}, SPositionCase{EOO_90, 100, 200, 200, 668},
                      SPositionCase{EOO_180, 100, 200, 924, 568}, SPositionCase{EOO_270, 100, 200, 824, 100},
                      SPositionCase{EOO_90, 0, 0, 0, 768}, SPositionCase{EOO_270, 0, 0, 1024, 0},
                      SPositionCase{EOO_180, 1024, 768, 0, 0}, SPositionCase{EOO_90, -5, 900, 900, 773},
                      SPositionCase{static_cast<E_ORTHO_ORIENTATION>(4), 100, 200, 100, 200}));

TEST(Orientation, NullDriverKeepsNoOrientation)
{
    IVideoDriver* driver = createNullDriver(nullptr, core::dimension2di(1024, 768));
    driver->setOrientation3D(EOO_90);
    driver->setOrthoOrientation(EOO_270);
    EXPECT_EQ(driver->getOrientation3D(), EOO_0);
    EXPECT_EQ(driver->getOrthoOrientation(), EOO_0);

    s32 x = 100;
    s32 y = 200;
    driver->Orientation3D_ScreenPos2Internal(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    driver->Orientation3D_Internal2ScreenPos(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    driver->drop();
}

TEST(Orientation, TwoDimensionalAndThreeDimensionalTurnsAreKeptApart)
{
    CTestDriver driver;
    driver.setViewPort(core::recti(0, 0, 1024, 768));
    driver.setOrthoOrientation(EOO_90);
    s32 x = 100;
    s32 y = 200;
    driver.Orientation3D_ScreenPos2Internal(x, y);
    EXPECT_EQ(x, 100); // the conversion follows the 3D orientation only
    EXPECT_EQ(y, 200);
    driver.setOrientation3D(EOO_270);
    EXPECT_EQ(driver.getOrthoOrientation(), EOO_90);
    EXPECT_EQ(driver.getOrientation3D(), EOO_270);
}

} // namespace
