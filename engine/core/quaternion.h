// Rotation quaternion (x, y, z, w), the identity being (0, 0, 0, 1). Scene nodes keep their rotations as these.
//
// Its matrix (getMatrix) is M0 = 1 - 2y^2 - 2z^2, M1 = 2xy - 2zw, M2 = 2xz + 2yw, M4 = 2xy + 2zw,
// M5 = 1 - 2x^2 - 2z^2, M6 = 2yz - 2xw, M8 = 2xz - 2yw, M9 = 2yz + 2xw, M10 = 1 - 2x^2 - 2y^2 in the engine's
// row-vector convention; rotating a vector means transforming it by that matrix. Products compose like matrices:
// (a * b).getMatrix() equals a.getMatrix() * b.getMatrix(), so b turns first.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/vector3d.h"

namespace irr
{
namespace core
{

class quaternion
{
public:
    constexpr quaternion() : X(0.0f), Y(0.0f), Z(0.0f), W(1.0f) {}
    constexpr quaternion(f32 x, f32 y, f32 z, f32 w) : X(x), Y(y), Z(z), W(w) {}

    //! From Euler angles in radians (see set(f32, f32, f32)).
    quaternion(f32 eulerX, f32 eulerY, f32 eulerZ) { set(eulerX, eulerY, eulerZ); }
    explicit quaternion(const vector3df& euler) { set(euler); }

    //! From the rotation part of a matrix (see fromMatrix).
    explicit quaternion(const CMatrix4& matrix) { fromMatrix(matrix); }

    bool operator==(const quaternion& o) const { return X == o.X && Y == o.Y && Z == o.Z && W == o.W; }
    bool operator!=(const quaternion& o) const { return !(*this == o); }

    bool equals(const quaternion& o, f32 tolerance = ROUNDING_ERROR_32) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance) &&
               core::equals(Z, o.Z, tolerance) && core::equals(W, o.W, tolerance);
    }

    quaternion operator+(const quaternion& o) const { return quaternion(X + o.X, Y + o.Y, Z + o.Z, W + o.W); }
    quaternion operator*(f32 s) const { return quaternion(X * s, Y * s, Z * s, W * s); }
    quaternion& operator*=(f32 s)
    {
        X *= s;
        Y *= s;
        Z *= s;
        W *= s;
        return *this;
    }

    //! The rotation that turns by other first and by this one second.
    quaternion operator*(const quaternion& other) const;
    quaternion& operator*=(const quaternion& other) { return *this = *this * other; }

    //! The vector rotated by this quaternion's matrix.
    vector3df operator*(const vector3df& v) const;

    f32 dotProduct(const quaternion& o) const { return X * o.X + Y * o.Y + Z * o.Z + W * o.W; }
    f32 getLengthSQ() const { return dotProduct(*this); }

    quaternion& set(f32 x, f32 y, f32 z, f32 w)
    {
        X = x;
        Y = y;
        Z = z;
        W = w;
        return *this;
    }

    //! From Euler angles in radians: with half angles a, b, c and their sines and cosines in double precision,
    //! X = sa cb cc - ca sb sc, Y = ca sb cc + sa cb sc, Z = ca cb sc - sa sb cc, W = ca cb cc + sa sb sc; then
    //! normalised.
    quaternion& set(f32 eulerX, f32 eulerY, f32 eulerZ);
    quaternion& set(const vector3df& euler) { return set(euler.X, euler.Y, euler.Z); }

    //! Scales to length 1 unless the squared length is exactly 1 (or 0, which is left alone).
    quaternion& normalize();

    //! The inverse rotation of a unit quaternion (the conjugate).
    quaternion& makeInverse()
    {
        X = -X;
        Y = -Y;
        Z = -Z;
        return *this;
    }

    quaternion& makeIdentity() { return set(0.0f, 0.0f, 0.0f, 1.0f); }

    //! Spherical interpolation from q1 (t = 0) to q2 (t = 1) along the shorter arc; stores the result here.
    //! Nearly equal rotations (1 - dot < 0.05) are interpolated linearly and normalised.
    quaternion& slerp(quaternion q1, quaternion q2, f32 t);

    //! (axis * sin(angle / 2), cos(angle / 2)); the axis should have length 1.
    quaternion& fromAngleAxis(f32 angleRadians, const vector3df& axis);
    //! The angle in radians and the unit axis; the identity gives angle 0 and axis (0, 1, 0).
    void toAngleAxis(f32& angleRadians, vector3df& axis) const;

    //! The Euler angles in radians that set() would turn back into this rotation.
    void toEuler(vector3df& euler) const;

    //! The rotation matrix (translation zero, identity byte cleared). The quaternion is not normalised first.
    void getMatrix(CMatrix4& dest) const;
    CMatrix4 getMatrix() const
    {
        CMatrix4 m(CMatrix4::EM4CONST_ZERO);
        getMatrix(m);
        return m;
    }

    //! From the upper 3 x 3 part of a rotation matrix (inverse of getMatrix for unit quaternions); normalised.
    quaternion& fromMatrix(const CMatrix4& m);

    f32 X;
    f32 Y;
    f32 Z;
    f32 W;
};

} // namespace core
} // namespace irr
