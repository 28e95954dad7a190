// The particle library's random source and its three emission domains.
#include "engine/ps/PSRandom.h"

#include <gtest/gtest.h>

#include "engine/ps/PDBox.h"
#include "engine/ps/PDCylinder.h"
#include "engine/ps/PDSphere.h"

#include <cmath>
#include <memory>

namespace
{

using namespace irr;
using irr::core::vector3df;

// From seed 1 the first state is the multiplier itself, and draw returns the state divided by the
// modulus 2^31 - 1. The seed is set again before each check because next and draw both move the
// state on. The last loop shows that a default-constructed source starts from 123456789.
TEST(PSRandomTest, ParkMillerStepsBySchrage)
{
    ps::PSRandom random(1);
    EXPECT_EQ(random.next(), 48271);
    random.setSeed(1);
    EXPECT_EQ(random.draw(), static_cast<f32>(48271.0 / 2147483647.0));
    // The step near the modulus stays positive: 48271 * 2147483646 mod (2^31 - 1) = 2147483647 - 48271.
    random.setSeed(2147483646);
    EXPECT_EQ(random.next(), 2147483647 - 48271);
    ps::PSRandom a;
    ps::PSRandom b(123456789);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.next(), b.next());
}

TEST(PDBoxTest, IdentityBoxSpreadsOverItsExtent)
{
    ps::PDBox box(2.0f, 4.0f, 6.0f);
    box.transform(core::CMatrix4());
    // The size is the sum of the extents, 2 + 4 + 6 = 12, and not the volume, which would be 48.
    EXPECT_EQ(box.size(), 12.0f);
    EXPECT_EQ(box.getType(), 0);
    ps::PSRandom random;
    for (int i = 0; i < 200; ++i)
    {
        const vector3df p = box.generate(random);
        EXPECT_TRUE(p.X >= -1.0f && p.X <= 1.0f && p.Y >= -2.0f && p.Y <= 2.0f && p.Z >= -3.0f && p.Z <= 3.0f);
        EXPECT_TRUE(box.within(p));
    }
    EXPECT_FALSE(box.within(vector3df(1.01f, 0.0f, 0.0f)));
    EXPECT_TRUE(box.within(vector3df(1.0f, 2.0f, 3.0f)));
}

TEST(PDBoxTest, HalfTurnAboutYTurnsTheBoxOver)
{
    ps::PDBox box(2.0f, 4.0f, 6.0f);
    core::CMatrix4 turn;
    turn.setRotationDegrees(vector3df(0.0f, 180.0f, 0.0f));
    box.transform(turn);
    EXPECT_GT(box.Min.X, box.Max.X);
    ps::PSRandom random;
    for (int i = 0; i < 50; ++i)
    {
        const vector3df p = box.generate(random);
        EXPECT_TRUE(p.X >= box.Max.X - 1e-5f && p.X <= box.Min.X + 1e-5f);
        EXPECT_FALSE(box.within(p));
    }
}

// The constructor sorts the corners it is given by component. Unlike the box built from extents,
// this one ignores the matrix: a move by 10 in X leaves Max.X at 1.
TEST(PDBoxTest, CornerBoxKeepsItsCornersUnderTransform)
{
    ps::PDBox box(vector3df(1.0f, -1.0f, 1.0f), vector3df(-1.0f, 1.0f, -1.0f));
    EXPECT_EQ(box.Min, vector3df(-1.0f, -1.0f, -1.0f));
    core::CMatrix4 move;
    move.setTranslation(vector3df(10.0f, 0.0f, 0.0f));
    box.transform(move);
    EXPECT_EQ(box.Max, vector3df(1.0f, 1.0f, 1.0f));
}

TEST(PDSphereTest, ShellAndBallDistances)
{
    ps::PSRandom random;
    ps::PDSphere shell(vector3df(), 3.0f, 3.0f);
    // With equal radii the sphere is a bare shell, and its size is the surface 4 * pi * r^2, about
    // 113.1 for radius 3.
    EXPECT_NEAR(shell.size(), 4.0f * 3.1415927f * 9.0f, 1e-3f);
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(shell.generate(random).getLength(), 3.0f, 1e-4f);

    ps::PDSphere ball(vector3df(), 0.0f, 2.0f);
    EXPECT_EQ(ball.Outer, 2.0f);
    f32 nearest = 2.0f;
    f32 farthest = 0.0f;
    int inner = 0;
    for (int i = 0; i < 400; ++i)
    {
        const f32 d = ball.generate(random).getLength();
        EXPECT_LE(d, 2.0f + 1e-5f);
        nearest = d < nearest ? d : nearest;
        farthest = d > farthest ? d : farthest;
        inner += d < 1.0f;
    }
    // Uniform in the radius: about half of the points lie within half the radius.
    EXPECT_GT(inner, 150);
    EXPECT_LT(inner, 250);
    EXPECT_LT(nearest, 0.2f);
    EXPECT_GT(farthest, 1.8f);
}

TEST(PDSphereTest, TransformMovesOnlyTheCentre)
{
    // The radii may come in either order: here the larger one is first, for the ball above it is
    // second.
    ps::PDSphere sphere(vector3df(), 1.0f, 0.0f);
    core::CMatrix4 turn;
    turn.setRotationDegrees(vector3df(30.0f, 40.0f, 50.0f));
    sphere.transform(turn);
    EXPECT_EQ(sphere.Centre, vector3df(0.0f, 0.0f, 0.0f));
    core::CMatrix4 move;
    move.setTranslation(vector3df(1.0f, 2.0f, 3.0f));
    sphere.transform(move);
    EXPECT_EQ(sphere.Centre, vector3df(1.0f, 2.0f, 3.0f));
    // The centre is now (1, 2, 3), so this point is 0.5 away and inside the radius 1; the next one
    // is 1.5 away.
    EXPECT_TRUE(sphere.within(vector3df(1.5f, 2.0f, 3.0f)));
    EXPECT_FALSE(sphere.within(vector3df(2.5f, 2.0f, 3.0f)));
}

TEST(PDCylinderTest, StandsOnTheYAxisAndFollowsTheNode)
{
    ps::PDCylinder cylinder(2.0f, 1.0f);
    EXPECT_EQ(cylinder.U, vector3df(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(cylinder.V, vector3df(0.0f, 0.0f, -1.0f));
    // This is the volume pi * r^2 * h with radius 1 and height 2.
    EXPECT_NEAR(cylinder.size(), 3.1415927f * 2.0f, 1e-4f);
    core::CMatrix4 move;
    move.setTranslation(vector3df(5.0f, 1.0f, -2.0f));
    cylinder.transform(move);
    ps::PSRandom random;
    for (int i = 0; i < 200; ++i)
    {
        const vector3df p = cylinder.generate(random);
        // The cylinder is centred on the origin, from -1 to 1 in Y, so the move by 1 puts it
        // between 0 and 2.
        EXPECT_GE(p.Y, 0.0f - 1e-5f);
        EXPECT_LE(p.Y, 2.0f + 1e-5f);
        const f32 dx = p.X - 5.0f;
        const f32 dz = p.Z + 2.0f;
        EXPECT_LE(std::sqrt(dx * dx + dz * dz), 1.0f + 1e-5f);
        EXPECT_TRUE(cylinder.within(p));
    }
    EXPECT_FALSE(cylinder.within(vector3df(5.0f, 2.5f, -2.0f)));
    std::unique_ptr<ps::PDShape> copy(cylinder.copy());
    EXPECT_EQ(copy->getType(), 2);
}

} // namespace
