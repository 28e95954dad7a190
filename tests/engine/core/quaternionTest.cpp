// Quaternions: Euler conversion, the rotation matrix, products, vector rotation, matrix read-back and slerp.
#include "engine/core/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using irr::f32;
using irr::u32;
using irr::core::CMatrix4;
using irr::core::quaternion;
using irr::core::vector3df;

const f32 kHalfPi = irr::core::PI / 2.0f;

void expectRoughly(const quaternion& a, const quaternion& b, f32 tolerance = 1e-5f)
{
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
    EXPECT_NEAR(a.W, b.W, tolerance);
}

// q and -q are the same rotation.
void expectSameRotation(const quaternion& a, const quaternion& b, f32 tolerance = 1e-5f)
{
    const quaternion negated = b * -1.0f;
    if (a.dotProduct(b) < 0.0f)
        expectRoughly(a, negated, tolerance);
    else
        expectRoughly(a, b, tolerance);
}

void expectRoughly(const vector3df& a, const vector3df& b, f32 tolerance = 1e-5f)
{
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
}

void expectRoughly(const CMatrix4& a, const CMatrix4& b, f32 tolerance = 1e-5f)
{
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

const quaternion kSamples[] = {
    quaternion(0.3f, -0.7f, 1.9f), quaternion(2.0f, 0.1f, -0.4f), quaternion(-1.0f, 1.4f, 0.2f),
    quaternion(0.0f, 0.0f, 0.0f),  quaternion(3.0f, 0.0f, 0.0f),  quaternion(0.0f, 3.1f, 0.0f),
    quaternion(0.0f, 0.0f, 3.1f),
};

TEST(MathQuaternion, IdentityByDefault)
{
    const quaternion q;
    EXPECT_EQ(q, quaternion(0, 0, 0, 1));
    expectRoughly(q.getMatrix(), irr::core::IdentityMatrix, 0.0f);
}

TEST(MathQuaternion, FromEulerRadians)
{
    struct SCase
    {
        vector3df euler;
        quaternion expected;
    };
    const f32 s45 = std::sin(irr::core::PI / 4.0f);
    const f32 c45 = std::cos(irr::core::PI / 4.0f);
    const SCase cases[] = {
        {{0, kHalfPi, 0}, {0, s45, 0, c45}},
        {{kHalfPi, 0, 0}, {s45, 0, 0, c45}},
        {{0, 0, kHalfPi}, {0, 0, s45, c45}},
        {{0, 0, 0}, {0, 0, 0, 1}},
        {{0, irr::core::PI, 0}, {0, 1, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        expectRoughly(quaternion(c.euler), c.expected);
        expectRoughly(quaternion(c.euler.X, c.euler.Y, c.euler.Z), c.expected);
    }
}

TEST(MathQuaternion, MatrixOfQuarterTurnAboutY)
{
    const CMatrix4 m = quaternion(0, kHalfPi, 0).getMatrix();
    // M0 = 1 - 2y^2 - 2z^2, M2 = 2xz + 2yw, M8 = 2xz - 2yw, M10 = 1 - 2x^2 - 2y^2 with y = w = sin 45.
    const f32 expected[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-6f) << i;
    EXPECT_FALSE(m.getDefinitelyIdentityMatrix());

    // Hence the x axis turns to +z and the z axis to -x.
    expectRoughly(quaternion(0, kHalfPi, 0) * vector3df(1, 0, 0), vector3df(0, 0, 1), 1e-6f);
    expectRoughly(quaternion(0, kHalfPi, 0) * vector3df(0, 0, 1), vector3df(-1, 0, 0), 1e-6f);
}

TEST(MathQuaternion, MatrixElementsOfAGeneralQuaternion)
{
    // Not normalised on purpose: the matrix uses the components as they are.
    const quaternion q(0.1f, 0.2f, 0.3f, 0.9f);
    const CMatrix4 m = q.getMatrix();
    const f32 x = 0.1f, y = 0.2f, z = 0.3f, w = 0.9f;
    EXPECT_FLOAT_EQ(m[0], 1 - 2 * y * y - 2 * z * z);
    EXPECT_FLOAT_EQ(m[1], 2 * x * y - 2 * z * w);
    EXPECT_FLOAT_EQ(m[2], 2 * x * z + 2 * y * w);
    EXPECT_FLOAT_EQ(m[4], 2 * x * y + 2 * z * w);
    EXPECT_FLOAT_EQ(m[5], 1 - 2 * x * x - 2 * z * z);
    EXPECT_FLOAT_EQ(m[6], 2 * y * z - 2 * x * w);
    EXPECT_FLOAT_EQ(m[8], 2 * x * z - 2 * y * w);
    EXPECT_FLOAT_EQ(m[9], 2 * y * z + 2 * x * w);
    EXPECT_FLOAT_EQ(m[10], 1 - 2 * x * x - 2 * y * y);
    for (u32 i : {3u, 7u, 11u, 12u, 13u, 14u})
        EXPECT_EQ(m[i], 0.0f);
    EXPECT_EQ(m[15], 1.0f);
}

TEST(MathQuaternion, VectorRotationMatchesMatrix)
{
    const vector3df v(1.5f, -2.0f, 0.25f);
    for (const quaternion& q : kSamples)
    {
        vector3df expected;
        q.getMatrix().rotateVect(expected, v);
        expectRoughly(q * v, expected);
        EXPECT_NEAR((q * v).getLength(), v.getLength(), 1e-5f);
    }
}

TEST(MathQuaternion, ProductComposesLikeMatrices)
{
    for (const quaternion& a : kSamples)
        for (const quaternion& b : kSamples)
        {
            expectRoughly((a * b).getMatrix(), a.getMatrix() * b.getMatrix(), 1e-5f);
            quaternion c = a;
            c *= b;
            expectRoughly(c, a * b, 0.0f);
        }
    // b turns first: a quarter turn about y, then one about x.
    const quaternion aboutX(kHalfPi, 0, 0);
    const quaternion aboutY(0, kHalfPi, 0);
    expectRoughly((aboutX * aboutY) * vector3df(1, 0, 0), aboutX * (aboutY * vector3df(1, 0, 0)), 1e-6f);
}

TEST(MathQuaternion, FromMatrixReadsBackEveryBranch)
{
    // Half turns about each axis reach the three branches for a non-positive trace.
    for (const quaternion& q : kSamples)
    {
        quaternion back(q.getMatrix());
        expectSameRotation(back, q);
        EXPECT_NEAR(back.getLengthSQ(), 1.0f, 1e-6f);
    }
    const quaternion halfTurns[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    for (const quaternion& q : halfTurns)
        expectSameRotation(quaternion(q.getMatrix()), q);
}

TEST(MathQuaternion, EulerRoundTrip)
{
    const vector3df angles[] = {{0.3f, -0.7f, 1.9f}, {-2.0f, 0.5f, 0.1f}, {0, 0, 0}, {1.0f, 1.2f, -3.0f}};
    for (const vector3df& a : angles)
    {
        vector3df back;
        quaternion(a).toEuler(back);
        expectRoughly(back, a, 1e-4f);
    }
}

TEST(MathQuaternion, AngleAxis)
{
    quaternion q;
    q.fromAngleAxis(kHalfPi, vector3df(0, 1, 0));
    expectRoughly(q, quaternion(0, kHalfPi, 0));

    f32 angle = 0;
    vector3df axis;
    quaternion(0.7f, 0, 0).toAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0.7f, 1e-5f);
    expectRoughly(axis, vector3df(1, 0, 0));

    quaternion().toAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, vector3df(0, 1, 0));
}

TEST(MathQuaternion, NormalizeLeavesUnitAndZeroAlone)
{
    quaternion unit(0, 1, 0, 0);
    unit.normalize();
    EXPECT_EQ(unit, quaternion(0, 1, 0, 0));

    quaternion zero(0, 0, 0, 0);
    zero.normalize();
    EXPECT_EQ(zero, quaternion(0, 0, 0, 0));

    quaternion q(0, 3, 0, 4);
    q.normalize();
    expectRoughly(q, quaternion(0, 0.6f, 0, 0.8f));
}

TEST(MathQuaternion, SlerpEnds)
{
    const quaternion a(0.3f, -0.7f, 1.9f);
    const quaternion b(-1.0f, 1.4f, 0.2f);
    quaternion r;
    r.slerp(a, b, 0.0f);
    expectSameRotation(r, a);
    r.slerp(a, b, 1.0f);
    expectRoughly(r, b);

    // q against -q: the sign flip makes them equal, so every t gives the same rotation.
    const quaternion negated = a * -1.0f;
    for (f32 t : {0.0f, 0.3f, 1.0f})
    {
        r.slerp(a, negated, t);
        expectSameRotation(r, a);
    }
}

TEST(MathQuaternion, SlerpHalfwayAndNearlyEqual)
{
    quaternion r;
    r.slerp(quaternion(), quaternion(0, kHalfPi, 0), 0.5f);
    expectRoughly(r, quaternion(0, kHalfPi / 2.0f, 0));

    // Rotations closer than the linear threshold are blended and normalised.
    const quaternion a(0, 0.1f, 0);
    const quaternion b(0, 0.2f, 0);
    ASSERT_LT(1.0f - a.dotProduct(b), 0.05f);
    r.slerp(a, b, 0.5f);
    EXPECT_NEAR(r.getLengthSQ(), 1.0f, 1e-6f);
    expectRoughly(r, quaternion(0, 0.15f, 0), 1e-4f);

    // The result goes into the receiver even when it is an argument.
    quaternion self(0, 0, 0, 1);
    self.slerp(self, quaternion(0, kHalfPi, 0), 1.0f);
    expectRoughly(self, quaternion(0, kHalfPi, 0));
}

TEST(MathQuaternion, InverseUndoesRotation)
{
    for (const quaternion& q : kSamples)
    {
        quaternion inverse = q;
        inverse.makeInverse();
        expectRoughly(inverse * (q * vector3df(1, 2, 3)), vector3df(1, 2, 3), 1e-4f);
        expectSameRotation(q * inverse, quaternion());
    }
}

} // namespace
