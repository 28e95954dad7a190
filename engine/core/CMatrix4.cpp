// The 4 x 4 matrix operations and the shared identity matrix.
#include "engine/core/CMatrix4.h"

#include <cmath>

#include "engine/core/aabbox3d.h"

namespace irr
{
namespace core
{

// Constant-initialised through the constexpr constructor: no code has to run before it is usable, so other
// start-up code may read it in any order.
const CMatrix4 IdentityMatrix(CMatrix4::EM4CONST_IDENTITY);

// Leaves the flag false even for identity elements. A true m_isIdentity promises that the elements
// are the identity; false promises nothing, and isIdentity() then compares them.
CMatrix4::CMatrix4(const f32* elements) : m_isIdentity(false)
{
    for (u32 i = 0; i < 16; ++i)
        m_elements[i] = elements[i];
}

bool CMatrix4::operator==(const CMatrix4& other) const
{
    if (m_isIdentity && other.m_isIdentity)
        return true;
    for (u32 i = 0; i < 16; ++i)
        if (m_elements[i] != other.m_elements[i])
            return false;
    return true;
}

// Replaces this matrix by other * old. Vectors are rows, as in transformVect(), so other acts
// first: when this scales by 2 and other moves by 1 along x, element 12 becomes 1 * 2 = 2.
CMatrix4& CMatrix4::operator*=(const CMatrix4& other)
{
    if (other.m_isIdentity)
        return *this;
    if (m_isIdentity)
    {
        *this = other;
        return *this;
    }
    const CMatrix4 old(*this);
    // m *= m: other's elements are overwritten while they are read, so take them from the copy.
    const f32* o = &other == this ? old.m_elements : other.m_elements;
    const f32* t = old.m_elements;
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
            m_elements[4 * r + c] = o[4 * r] * t[c] + o[4 * r + 1] * t[4 + c] + o[4 * r + 2] * t[8 + c] +
                                    o[4 * r + 3] * t[12 + c];
    m_isIdentity = false;
    return *this;
}

CMatrix4& CMatrix4::setbyproduct(const CMatrix4& a, const CMatrix4& b)
{
    // Copying a into this matrix first would destroy b when b is this matrix, so the product is
    // built apart.
    if (&a == this || &b == this)
    {
        const CMatrix4 product = a * b;
        *this = product;
        return *this;
    }
    *this = a;
    return *this *= b;
}

// Multiplies in the order of a * b, with b acting first, but takes the fourth column of both as 0,
// 0, 0, 1 without reading it, so projections do not belong here. The copies let this matrix be a
// or b.
CMatrix4& CMatrix4::setbyproductAffine(const CMatrix4& a, const CMatrix4& b)
{
    const CMatrix4 copyA(a);
    const CMatrix4 copyB(b);
    const f32* p = copyA.m_elements;
    const f32* r = copyB.m_elements;
    for (u32 row = 0; row < 4; ++row)
    {
        for (u32 c = 0; c < 3; ++c)
        {
            f32 value = r[4 * row] * p[c] + r[4 * row + 1] * p[4 + c] + r[4 * row + 2] * p[8 + c];
            // Only row 3 has the assumed 1 in its fourth column, so it alone gains a's
            // translation: pure moves of 5 and 2 along x give 2 * 1 + 5 = 7.
            if (row == 3)
                value += p[12 + c];
            m_elements[4 * row + c] = value;
        }
    }
    m_elements[3] = m_elements[7] = m_elements[11] = 0.0f;
    m_elements[15] = 1.0f;
    m_isIdentity = false;
    return *this;
}

CMatrix4& CMatrix4::makeIdentity()
{
    *this = CMatrix4();
    return *this;
}

bool CMatrix4::isIdentity() const
{
    if (m_isIdentity)
        return true;
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
            if (m_elements[4 * r + c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

// Replaces the translation and keeps the rest. With the flag still set, operator*= and
// transformBox() would take the matrix for the identity and lose the move.
CMatrix4& CMatrix4::setTranslation(const vector3df& translation)
{
    m_elements[12] = translation.X;
    m_elements[13] = translation.Y;
    m_elements[14] = translation.Z;
    m_isIdentity = false;
    return *this;
}

// Overwrites the upper 3 x 3 part, with any scale in it, and keeps the translation. A vector is
// turned about z, then y, then x; a quarter turn about z gives element 0 = 0 and element 1 = -1,
// which sends (1, 0, 0) to (0, -1, 0).
CMatrix4& CMatrix4::setRotationRadians(const vector3df& rotation)
{
    const f64 cx = std::cos(rotation.X);
    const f64 sx = std::sin(rotation.X);
    const f64 cy = std::cos(rotation.Y);
    const f64 sy = std::sin(rotation.Y);
    const f64 cz = std::cos(rotation.Z);
    const f64 sz = std::sin(rotation.Z);

    // The same elements as the quaternion of these angles yields, so matrices and quaternions agree.
    m_elements[0] = static_cast<f32>(cz * cy);
    m_elements[1] = static_cast<f32>(cz * sy * sx - sz * cx);
    m_elements[2] = static_cast<f32>(cz * sy * cx + sz * sx);
    m_elements[4] = static_cast<f32>(sz * cy);
    m_elements[5] = static_cast<f32>(sz * sy * sx + cz * cx);
    m_elements[6] = static_cast<f32>(sz * sy * cx - cz * sx);
    m_elements[8] = static_cast<f32>(-sy);
    m_elements[9] = static_cast<f32>(cy * sx);
    m_elements[10] = static_cast<f32>(cy * cx);
    m_isIdentity = false;
    return *this;
}

// Undoes setRotationRadians() after dividing each row by its length to take the scale out. The y
// angle comes back within a quarter turn either way, so the three angles may differ from those
// set.
vector3df CMatrix4::getRotationRadians() const
{
    const vector3df scale = getScale();
    // A row of length 0 is divided by 1 instead, which avoids 0 / 0.
    const f64 sx = scale.X != 0.0f ? scale.X : 1.0f;
    const f64 sy = scale.Y != 0.0f ? scale.Y : 1.0f;
    const f64 sz = scale.Z != 0.0f ? scale.Z : 1.0f;
    const f64 m0 = m_elements[0] / sx;
    const f64 m1 = m_elements[1] / sx;
    const f64 m4 = m_elements[4] / sy;
    const f64 m5 = m_elements[5] / sy;
    // Rounding can push this a little past 1, where asin() has no result.
    const f64 m8 = clamp(m_elements[8] / sz, -1.0, 1.0);
    const f64 m9 = m_elements[9] / sz;
    const f64 m10 = m_elements[10] / sz;

    const f64 y = std::asin(-m8);
    const f64 cy = std::cos(y);
    f64 x;
    f64 z;
    if (std::fabs(cy) > ROUNDING_ERROR_64)
    {
        x = std::atan2(m9, m10);
        z = std::atan2(m4, m0);
    }
    else
    {
        // Looking straight along y: only the sum of x and z is defined, so x takes 0.
        x = 0.0;
        // With x at 0, setRotationRadians() puts -sin z in m1 and cos z in m5, which gives z back.
        z = std::atan2(-m1, m5);
    }
    return vector3df(static_cast<f32>(x), static_cast<f32>(y), static_cast<f32>(z));
}

// Writes only the diagonal and does not multiply, so a rotation already in the matrix does not
// come out scaled.
CMatrix4& CMatrix4::setScale(const vector3df& scale)
{
    m_elements[0] = scale.X;
    m_elements[5] = scale.Y;
    m_elements[10] = scale.Z;
    m_isIdentity = false;
    return *this;
}

// The scale of each axis is the length of its row, so the sign is lost: -2 is read as 2.
vector3df CMatrix4::getScale() const
{
    const f32* m = m_elements;
    return vector3df(vector3df(m[0], m[1], m[2]).getLength(), vector3df(m[4], m[5], m[6]).getLength(),
                     vector3df(m[8], m[9], m[10]).getLength());
}

void CMatrix4::transformVect(vector3df& vect) const
{
    const vector3df in(vect);
    transformVect(vect, in);
}

// Treats in as a point with w = 1. The fourth column is ignored and nothing is divided by w; the
// four-component form below supplies w for projections.
void CMatrix4::transformVect(vector3df& out, const vector3df& in) const
{
    // A copy, so that out may be in itself.
    const vector3df v(in);
    const f32* m = m_elements;
    out.X = v.X * m[0] + v.Y * m[4] + v.Z * m[8] + m[12];
    out.Y = v.X * m[1] + v.Y * m[5] + v.Z * m[9] + m[13];
    out.Z = v.X * m[2] + v.Y * m[6] + v.Z * m[10] + m[14];
}

// Leaves the division by w to the caller. With the perspective matrix built below, out4[3] is
// in.Z, because m[11] is 1.
void CMatrix4::transformVect(f32* out4, const vector3df& in) const
{
    const f32* m = m_elements;
    out4[0] = in.X * m[0] + in.Y * m[4] + in.Z * m[8] + m[12];
    out4[1] = in.X * m[1] + in.Y * m[5] + in.Z * m[9] + m[13];
    out4[2] = in.X * m[2] + in.Y * m[6] + in.Z * m[10] + m[14];
    out4[3] = in.X * m[3] + in.Y * m[7] + in.Z * m[11] + m[15];
}

void CMatrix4::rotateVect(vector3df& vect) const
{
    const vector3df in(vect);
    rotateVect(vect, in);
}

void CMatrix4::rotateVect(vector3df& out, const vector3df& in) const
{
    // A copy, so that out may be in itself.
    const vector3df v(in);
    const f32* m = m_elements;
    out.X = v.X * m[0] + v.Y * m[4] + v.Z * m[8];
    out.Y = v.X * m[1] + v.Y * m[5] + v.Z * m[9];
    out.Z = v.X * m[2] + v.Y * m[6] + v.Z * m[10];
}

// Multiplies by the transpose, which is the inverse only for a pure rotation. With a uniform scale
// of 2, rotateVect() doubles a vector and this doubles it again.
void CMatrix4::inverseRotateVect(vector3df& vect) const
{
    const vector3df in(vect);
    const f32* m = m_elements;
    vect.X = in.X * m[0] + in.Y * m[1] + in.Z * m[2];
    vect.Y = in.X * m[4] + in.Y * m[5] + in.Z * m[6];
    vect.Z = in.X * m[8] + in.Y * m[9] + in.Z * m[10];
}

void CMatrix4::translateVect(vector3df& vect) const
{
    vect.X += m_elements[12];
    vect.Y += m_elements[13];
    vect.Z += m_elements[14];
}

void CMatrix4::transformBox(aabbox3d<f32>& box) const
{
    if (m_isIdentity)
        return;
    // Each output axis starts at the translation and gains, per input axis, the smaller and the larger of the two
    // scaled extremes: exact for any rotation, unlike transforming only the two corners.
    const f32* m = m_elements;
    const f32 inMin[3] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z};
    const f32 inMax[3] = {box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
    f32 outMin[3] = {m[12], m[13], m[14]};
    f32 outMax[3] = {m[12], m[13], m[14]};
    for (u32 i = 0; i < 3; ++i)
    {
        for (u32 j = 0; j < 3; ++j)
        {
            const f32 a = m[4 * j + i] * inMin[j];
            const f32 b = m[4 * j + i] * inMax[j];
            // A negative element swaps the ends: -1 on a range of 1 to 3 gives a = -1 and b = -3,
            // so b goes to the minimum.
            if (a < b)
            {
                outMin[i] += a;
                outMax[i] += b;
            }
            else
            {
                outMin[i] += b;
                outMax[i] += a;
            }
        }
    }
    box.MinEdge.set(outMin[0], outMin[1], outMin[2]);
    box.MaxEdge.set(outMax[0], outMax[1], outMax[2]);
}

// On false, out is left alone. The elements are copied to locals before out is written, so out may
// be this matrix.
bool CMatrix4::getInverse(CMatrix4& out) const
{
    if (m_isIdentity)
    {
        out = *this;
        return true;
    }
    // Cofactor expansion through the 2 x 2 sub-determinants of rows 0-1 (s) and rows 2-3 (c).
    const f64 a00 = m_elements[0], a01 = m_elements[1], a02 = m_elements[2], a03 = m_elements[3];
    const f64 a10 = m_elements[4], a11 = m_elements[5], a12 = m_elements[6], a13 = m_elements[7];
    const f64 a20 = m_elements[8], a21 = m_elements[9], a22 = m_elements[10], a23 = m_elements[11];
    const f64 a30 = m_elements[12], a31 = m_elements[13], a32 = m_elements[14], a33 = m_elements[15];

    const f64 s0 = a00 * a11 - a01 * a10;
    const f64 s1 = a00 * a12 - a02 * a10;
    const f64 s2 = a00 * a13 - a03 * a10;
    const f64 s3 = a01 * a12 - a02 * a11;
    const f64 s4 = a01 * a13 - a03 * a11;
    const f64 s5 = a02 * a13 - a03 * a12;

    const f64 c5 = a22 * a33 - a23 * a32;
    const f64 c4 = a21 * a33 - a23 * a31;
    const f64 c3 = a21 * a32 - a22 * a31;
    const f64 c2 = a20 * a33 - a23 * a30;
    const f64 c1 = a20 * a32 - a22 * a30;
    const f64 c0 = a20 * a31 - a21 * a30;

    const f64 det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The limit is absolute, and the determinant shrinks with the cube of a uniform scale: 0.001
    // on three axes gives 0.000000001. Very small scales can thus be refused like singular
    // matrices.
    if (std::fabs(det) <= static_cast<f64>(ROUNDING_ERROR_32))
        return false;
    const f64 inv = 1.0 / det;

    f32* o = out.m_elements;
    o[0] = static_cast<f32>((a11 * c5 - a12 * c4 + a13 * c3) * inv);
    o[1] = static_cast<f32>((-a01 * c5 + a02 * c4 - a03 * c3) * inv);
    o[2] = static_cast<f32>((a31 * s5 - a32 * s4 + a33 * s3) * inv);
    o[3] = static_cast<f32>((-a21 * s5 + a22 * s4 - a23 * s3) * inv);
    o[4] = static_cast<f32>((-a10 * c5 + a12 * c2 - a13 * c1) * inv);
    o[5] = static_cast<f32>((a00 * c5 - a02 * c2 + a03 * c1) * inv);
    o[6] = static_cast<f32>((-a30 * s5 + a32 * s2 - a33 * s1) * inv);
    o[7] = static_cast<f32>((a20 * s5 - a22 * s2 + a23 * s1) * inv);
    o[8] = static_cast<f32>((a10 * c4 - a11 * c2 + a13 * c0) * inv);
    o[9] = static_cast<f32>((-a00 * c4 + a01 * c2 - a03 * c0) * inv);
    o[10] = static_cast<f32>((a30 * s4 - a31 * s2 + a33 * s0) * inv);
    o[11] = static_cast<f32>((-a20 * s4 + a21 * s2 - a23 * s0) * inv);
    o[12] = static_cast<f32>((-a10 * c3 + a11 * c1 - a12 * c0) * inv);
    o[13] = static_cast<f32>((a00 * c3 - a01 * c1 + a02 * c0) * inv);
    o[14] = static_cast<f32>((-a30 * s3 + a31 * s1 - a32 * s0) * inv);
    o[15] = static_cast<f32>((a20 * s3 - a21 * s1 + a22 * s0) * inv);
    out.m_isIdentity = false;
    return true;
}

bool CMatrix4::makeInverse()
{
    CMatrix4 inverse(EM4CONST_ZERO);
    if (!getInverse(inverse))
        return false;
    *this = inverse;
    return true;
}

CMatrix4 CMatrix4::getTransposed() const
{
    CMatrix4 result(*this);
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
            result.m_elements[4 * r + c] = m_elements[4 * c + r];
    return result;
}

// The field of view is the vertical one, and zNear and zFar must differ. After the division by w,
// depth runs from 0 to 1: near 1 and far 101 give element 10 = 1.01 and element 14 = -1.01, so z =
// 101 yields 101 / 101 = 1.
CMatrix4& CMatrix4::buildProjectionMatrixPerspectiveFovLH(f32 fieldOfViewRadians, f32 aspectRatio, f32 zNear,
                                                          f32 zFar)
{
    const f64 h = 1.0 / std::tan(fieldOfViewRadians / 2.0);
    *this = CMatrix4(EM4CONST_ZERO);
    m_elements[0] = static_cast<f32>(h / aspectRatio);
    m_elements[5] = static_cast<f32>(h);
    m_elements[10] = zFar / (zFar - zNear);
    m_elements[11] = 1.0f;
    m_elements[14] = -(zNear * zFar) / (zFar - zNear);
    return *this;
}

// Maps x from -width / 2 to width / 2 onto -1 to 1, and depth onto 0 to 1: with near 1 and far
// 101, z = 51 gives 0.51 - 0.01 = 0.5.
CMatrix4& CMatrix4::buildProjectionMatrixOrthoLH(f32 width, f32 height, f32 zNear, f32 zFar)
{
    *this = CMatrix4(EM4CONST_ZERO);
    m_elements[0] = 2.0f / width;
    m_elements[5] = 2.0f / height;
    m_elements[10] = 1.0f / (zFar - zNear);
    m_elements[14] = zNear / (zNear - zFar);
    m_elements[15] = 1.0f;
    return *this;
}

// Puts the camera's axes in the columns, so that transformVect() yields a point's distance along
// each. up must not be parallel to the view direction, or the cross product vanishes.
CMatrix4& CMatrix4::buildCameraLookAtMatrixLH(const vector3df& position, const vector3df& target,
                                              const vector3df& up)
{
    vector3df zaxis = target - position;
    zaxis.normalize();
    vector3df xaxis = up.crossProduct(zaxis);
    xaxis.normalize();
    const vector3df yaxis = zaxis.crossProduct(xaxis);

    f32* m = m_elements;
    m[0] = xaxis.X;
    m[1] = yaxis.X;
    m[2] = zaxis.X;
    m[3] = 0.0f;
    m[4] = xaxis.Y;
    m[5] = yaxis.Y;
    m[6] = zaxis.Y;
    m[7] = 0.0f;
    m[8] = xaxis.Z;
    m[9] = yaxis.Z;
    m[10] = zaxis.Z;
    m[11] = 0.0f;
    // Moves position to the origin: a camera at (0, 0, -10) looking along z gets m[14] = 10, so
    // the world's origin lies 10 in front of it.
    m[12] = -xaxis.dotProduct(position);
    m[13] = -yaxis.dotProduct(position);
    m[14] = -zaxis.dotProduct(position);
    m[15] = 1.0f;
    m_isIdentity = false;
    return *this;
}

} // namespace core
} // namespace irr
