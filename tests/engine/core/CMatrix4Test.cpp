// The matrix convention (points as row vectors, translation in 12-14), products, inverses, the identity byte,
// box transformation and the projection and view builders.
#include "engine/core/CMatrix4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/aabbox3d.h"
#include "engine/core/quaternion.h"

namespace
{

using irr::f32;
using irr::u32;
using irr::core::CMatrix4;
using irr::core::vector3df;

CMatrix4 fromElements(std::initializer_list<f32> values)
{
    f32 e[16];
    u32 i = 0;
    for (f32 v : values)
        e[i++] = v;
    return CMatrix4(e);
}

void expectNear(const CMatrix4& a, const CMatrix4& b, f32 tolerance = 1e-5f)
{
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

void expectNear(const vector3df& a, const vector3df& b, f32 tolerance = 1e-5f)
{
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
}

// A general affine matrix: rows are the images of the axes, row 3 the translation.
const CMatrix4 kAffine = fromElements({2, 0.5f, 0, 0, -1, 3, 0.25f, 0, 0.5f, 0, 4, 0, 10, -20, 30, 1});

TEST(MathMatrix4, PointsTransformAsRowVectors)
{
    struct SCase
    {
        vector3df in;
        vector3df out;
    };
    // x' = x*M0 + y*M4 + z*M8 + M12 and likewise for y and z.
    const SCase cases[] = {
        {{0, 0, 0}, {10, -20, 30}},         // the origin lands on the translation
        {{1, 0, 0}, {12, -19.5f, 30}},      // + row 0
        {{0, 1, 0}, {9, -17, 30.25f}},      // + row 1
        {{0, 0, 1}, {10.5f, -20, 34}},      // + row 2
        {{1, 2, 3}, {11.5f, -13.5f, 42.5f}} // all three
    };
    for (const SCase& c : cases)
    {
        vector3df p = c.in;
        kAffine.transformVect(p);
        expectNear(p, c.out);

        vector3df d;
        kAffine.rotateVect(d, c.in);
        expectNear(d, c.out - kAffine.getTranslation());

        // The two-argument forms with the output as their own input.
        vector3df same = c.in;
        kAffine.transformVect(same, same);
        expectNear(same, c.out);
        same = c.in;
        kAffine.rotateVect(same, same);
        expectNear(same, c.out - kAffine.getTranslation());
    }
    f32 h[4];
    kAffine.transformVect(h, vector3df(1, 2, 3));
    EXPECT_FLOAT_EQ(h[3], 1.0f);
}

TEST(MathMatrix4, TranslationLivesInElementsTwelveToFourteen)
{
    CMatrix4 m;
    m.setTranslation(vector3df(4, 5, 6));
    EXPECT_EQ(m[12], 4.0f);
    EXPECT_EQ(m[13], 5.0f);
    EXPECT_EQ(m[14], 6.0f);
    EXPECT_FALSE(m.getDefinitelyIdentityMatrix());
    EXPECT_EQ(m.getTranslation(), vector3df(4, 5, 6));
    vector3df p(1, 1, 1);
    m.translateVect(p);
    EXPECT_EQ(p, vector3df(5, 6, 7));
}

TEST(MathMatrix4, ProductAppliesRightFactorFirst)
{
    CMatrix4 translate;
    translate.setTranslation(vector3df(1, 0, 0));
    CMatrix4 scale;
    scale.setScale(vector3df(2, 2, 2));

    vector3df p(1, 1, 1);
    (translate * scale).transformVect(p); // scaled, then moved
    expectNear(p, vector3df(3, 2, 2));

    p.set(1, 1, 1);
    (scale * translate).transformVect(p); // moved, then scaled
    expectNear(p, vector3df(4, 2, 2));

    // The product formula itself: this[4r + c] = sum of other[4r + k] * old[4k + c].
    CMatrix4 a = kAffine;
    const CMatrix4 b = fromElements({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    a *= b;
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
        {
            f32 sum = 0;
            for (u32 k = 0; k < 4; ++k)
                sum += b[4 * r + k] * kAffine[4 * k + c];
            EXPECT_FLOAT_EQ(a[4 * r + c], sum);
        }

    // A matrix multiplied by itself reads its old elements throughout.
    CMatrix4 squared = kAffine;
    squared *= squared;
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
        {
            f32 sum = 0;
            for (u32 k = 0; k < 4; ++k)
                sum += kAffine[4 * r + k] * kAffine[4 * k + c];
            EXPECT_FLOAT_EQ(squared[4 * r + c], sum);
        }
}

TEST(MathMatrix4, IdentityByteRules)
{
    const CMatrix4 identity;
    EXPECT_TRUE(identity.getDefinitelyIdentityMatrix());
    EXPECT_TRUE(irr::core::IdentityMatrix.getDefinitelyIdentityMatrix());
    for (u32 i = 0; i < 16; ++i)
        EXPECT_EQ(irr::core::IdentityMatrix[i], (i % 5 == 0) ? 1.0f : 0.0f);

    // A copy carries the byte.
    CMatrix4 copy = identity;
    EXPECT_TRUE(copy.getDefinitelyIdentityMatrix());

    // Writable access clears it even when the value stays.
    copy[0] = 1.0f;
    EXPECT_FALSE(copy.getDefinitelyIdentityMatrix());
    EXPECT_TRUE(copy.isIdentity()); // the elements still are the identity

    // identity *= other gives an exact copy of other, byte included.
    CMatrix4 m;
    m *= kAffine;
    EXPECT_FALSE(m.getDefinitelyIdentityMatrix());
    for (u32 i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], kAffine[i]);
    CMatrix4 stillIdentity;
    stillIdentity *= irr::core::IdentityMatrix;
    EXPECT_TRUE(stillIdentity.getDefinitelyIdentityMatrix());

    // other marked identity: nothing changes.
    CMatrix4 unchanged = kAffine;
    unchanged *= identity;
    EXPECT_TRUE(unchanged == kAffine);
    EXPECT_FALSE(unchanged.getDefinitelyIdentityMatrix());

    // An identity-valued matrix without the byte is multiplied in full and the result is not marked.
    CMatrix4 unmarked(CMatrix4::EM4CONST_ZERO);
    unmarked[0] = unmarked[5] = unmarked[10] = unmarked[15] = 1.0f;
    CMatrix4 product = unmarked;
    product *= unmarked;
    EXPECT_FALSE(product.getDefinitelyIdentityMatrix());
    EXPECT_TRUE(product.isIdentity());

    // makeIdentity marks it again.
    product.makeIdentity();
    EXPECT_TRUE(product.getDefinitelyIdentityMatrix());
}

TEST(MathMatrix4, InverseRoundTrip)
{
    CMatrix4 projection;
    projection.buildProjectionMatrixPerspectiveFovLH(1.2f, 0.75f, 1.0f, 500.0f);
    CMatrix4 rotation = irr::core::quaternion(0.3f, -1.1f, 2.0f).getMatrix();
    rotation.setTranslation(vector3df(-3, 8, 100));
    const CMatrix4 matrices[] = {kAffine, projection, rotation, rotation * kAffine};
    for (const CMatrix4& m : matrices)
    {
        CMatrix4 inverse(CMatrix4::EM4CONST_ZERO);
        ASSERT_TRUE(m.getInverse(inverse));
        EXPECT_FALSE(inverse.getDefinitelyIdentityMatrix());
        expectNear(m * inverse, irr::core::IdentityMatrix, 1e-4f);
        expectNear(inverse * m, irr::core::IdentityMatrix, 1e-4f);

        CMatrix4 inPlace = m;
        ASSERT_TRUE(inPlace.makeInverse());
        expectNear(inPlace, inverse, 1e-6f);

        vector3df p(1, -2, 3);
        m.transformVect(p);
        if (m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f)
        {
            inverse.transformVect(p);
            expectNear(p, vector3df(1, -2, 3), 1e-4f);
        }
    }
}

TEST(MathMatrix4, InverseOfTinyScaleFailsAndLeavesOutputAlone)
{
    CMatrix4 tiny;
    tiny.setScale(vector3df(0.01f, 0.01f, 0.01f));
    CMatrix4 out = kAffine;
    EXPECT_FALSE(tiny.getInverse(out));
    EXPECT_TRUE(out == kAffine);

    CMatrix4 inPlace = tiny;
    EXPECT_FALSE(inPlace.makeInverse());
    EXPECT_TRUE(inPlace == tiny);

    CMatrix4 small;
    small.setScale(vector3df(0.02f, 0.02f, 0.02f)); // determinant 8e-6: invertible
    EXPECT_TRUE(small.getInverse(out));
    EXPECT_NEAR(out[0], 50.0f, 1e-3f);
}

TEST(MathMatrix4, InverseOfMarkedIdentityIsACopy)
{
    CMatrix4 out = kAffine;
    EXPECT_TRUE(irr::core::IdentityMatrix.getInverse(out));
    EXPECT_TRUE(out.getDefinitelyIdentityMatrix());
    EXPECT_TRUE(out.isIdentity());
}

TEST(MathMatrix4, TransformBoxEnclosesAllCorners)
{
    const irr::core::aabbox3df box(-1, -2, -3, 1, 2, 5);
    CMatrix4 rotation = irr::core::quaternion(0.4f, 0.9f, -0.3f).getMatrix();
    rotation.setTranslation(vector3df(5, 6, 7));
    const CMatrix4 matrices[] = {rotation, kAffine};
    for (const CMatrix4& m : matrices)
    {
        irr::core::aabbox3df expected;
        vector3df corners[8];
        box.getEdges(corners);
        m.transformVect(corners[0]);
        expected.reset(corners[0]);
        for (u32 i = 1; i < 8; ++i)
        {
            m.transformVect(corners[i]);
            expected.addInternalPoint(corners[i]);
        }
        irr::core::aabbox3df transformed = box;
        m.transformBox(transformed);
        expectNear(transformed.MinEdge, expected.MinEdge, 1e-4f);
        expectNear(transformed.MaxEdge, expected.MaxEdge, 1e-4f);
    }

    irr::core::aabbox3df untouched = box;
    irr::core::IdentityMatrix.transformBox(untouched);
    EXPECT_TRUE(untouched == box);
}

TEST(MathMatrix4, RotationAgreesWithQuaternionAndRoundTrips)
{
    const vector3df angles[] = {{0, 0, 0}, {0.5f, 0, 0}, {0, 1.2f, 0}, {0, 0, -2.5f}, {0.3f, -0.7f, 1.9f},
                                {-1.4f, 1.2f, 3.0f}};
    for (const vector3df& a : angles)
    {
        CMatrix4 m;
        m.setRotationRadians(a);
        expectNear(m, irr::core::quaternion(a).getMatrix(), 1e-5f);

        const vector3df back = m.getRotationRadians();
        CMatrix4 rebuilt;
        rebuilt.setRotationRadians(back);
        expectNear(rebuilt, m, 1e-5f);
        expectNear(back, a, 1e-4f);

        // Scale does not disturb the angles read back.
        CMatrix4 scaled = m * CMatrix4().setScale(vector3df(2, 3, 4));
        expectNear(scaled.getScale(), vector3df(2, 3, 4), 1e-4f);
        expectNear(scaled.getRotationRadians(), a, 1e-4f);
    }
    CMatrix4 degrees;
    degrees.setRotationDegrees(vector3df(0, 90, 0));
    expectNear(degrees.getRotationDegrees(), vector3df(0, 90, 0), 1e-3f);
}

TEST(MathMatrix4, InverseRotateUndoesRotation)
{
    const CMatrix4 m = irr::core::quaternion(0.2f, 0.4f, 0.6f).getMatrix();
    vector3df v(3, -1, 2);
    m.rotateVect(v);
    m.inverseRotateVect(v);
    expectNear(v, vector3df(3, -1, 2));
}

TEST(MathMatrix4, PerspectiveProjection)
{
    const f32 fov = 1.2566371f;
    const f32 aspect = 0.75f;
    CMatrix4 m;
    m.buildProjectionMatrixPerspectiveFovLH(fov, aspect, 1.0f, 3000.0f);
    EXPECT_FALSE(m.getDefinitelyIdentityMatrix());
    const double h = 1.0 / std::tan(fov / 2.0);
    EXPECT_FLOAT_EQ(m[0], static_cast<f32>(h / aspect));
    EXPECT_FLOAT_EQ(m[5], static_cast<f32>(h));
    EXPECT_FLOAT_EQ(m[11], 1.0f);
    EXPECT_EQ(m[15], 0.0f);
    EXPECT_EQ(m[1], 0.0f);

    // Depth maps near to 0 and far to 1 after the divide by w (= z).
    f32 nearPoint[4];
    m.transformVect(nearPoint, vector3df(0, 0, 1.0f));
    EXPECT_NEAR(nearPoint[2] / nearPoint[3], 0.0f, 1e-5f);
    f32 farPoint[4];
    m.transformVect(farPoint, vector3df(0, 0, 3000.0f));
    EXPECT_NEAR(farPoint[2] / farPoint[3], 1.0f, 1e-5f);
    // The top edge of the field of view at depth z maps to y = 1.
    f32 top[4];
    const f32 z = 10.0f;
    m.transformVect(top, vector3df(0, z * static_cast<f32>(std::tan(fov / 2.0)), z));
    EXPECT_NEAR(top[1] / top[3], 1.0f, 1e-5f);
}

TEST(MathMatrix4, OrthographicProjection)
{
    CMatrix4 m;
    m.buildProjectionMatrixOrthoLH(20.0f, 10.0f, 2.0f, 102.0f);
    const f32 expected[16] = {0.1f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 0.01f, 0, 0, 0, -0.02f, 1};
    for (u32 i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m[i], expected[i]) << i;
    vector3df corner(10, -5, 102);
    m.transformVect(corner);
    expectNear(corner, vector3df(1, -1, 1));
}

TEST(MathMatrix4, LookAtPutsTargetOnPositiveZ)
{
    const vector3df position(10, 5, -3);
    const vector3df target(4, 5, 5);
    CMatrix4 view;
    view.buildCameraLookAtMatrixLH(position, target, vector3df(0, 1, 0));

    vector3df p = position;
    view.transformVect(p);
    expectNear(p, vector3df(0, 0, 0), 1e-4f);

    vector3df t = target;
    view.transformVect(t);
    expectNear(t, vector3df(0, 0, (target - position).getLength()), 1e-4f);

    vector3df above = position + vector3df(0, 1, 0);
    view.transformVect(above);
    EXPECT_NEAR(above.X, 0.0f, 1e-5f);
    EXPECT_GT(above.Y, 0.0f);

    // Left-handed: with y up and z forward, x points to the right.
    vector3df right = position + vector3df(0, 1, 0).crossProduct(target - position);
    view.transformVect(right);
    EXPECT_GT(right.X, 0.0f);
}

TEST(MathMatrix4, AffineProductMatchesFullProductForAffineFactors)
{
    const CMatrix4 rotation = irr::core::quaternion(1.0f, 0.2f, -0.4f).getMatrix();
    CMatrix4 affine;
    affine.setbyproductAffine(kAffine, rotation);
    expectNear(affine, kAffine * rotation, 1e-4f);
    EXPECT_FALSE(affine.getDefinitelyIdentityMatrix());

    CMatrix4 aliased = kAffine;
    aliased.setbyproduct(aliased, rotation);
    expectNear(aliased, kAffine * rotation, 1e-5f);
}

TEST(MathMatrix4, TransposeSwapsRowsAndColumns)
{
    const CMatrix4 t = kAffine.getTransposed();
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
            EXPECT_EQ(t(r, c), kAffine(c, r));
}

} // namespace
