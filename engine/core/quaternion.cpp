// Quaternion conversions, products and interpolation.
#include "engine/core/quaternion.h"

#include <cmath>

namespace irr
{
namespace core
{

quaternion quaternion::operator*(const quaternion& other) const
{
    // Hamilton product other (x) this: with the engine's transposed rotation matrix this composes like matrices.
    const quaternion& p = other;
    const quaternion& q = *this;
    return quaternion(p.W * q.X + p.X * q.W + p.Y * q.Z - p.Z * q.Y, p.W * q.Y - p.X * q.Z + p.Y * q.W + p.Z * q.X,
                      p.W * q.Z + p.X * q.Y - p.Y * q.X + p.Z * q.W, p.W * q.W - p.X * q.X - p.Y * q.Y - p.Z * q.Z);
}

vector3df quaternion::operator*(const vector3df& v) const
{
    vector3df out;
    getMatrix().rotateVect(out, v);
    return out;
}

quaternion& quaternion::set(f32 eulerX, f32 eulerY, f32 eulerZ)
{
    const f64 a = eulerX * 0.5;
    const f64 b = eulerY * 0.5;
    const f64 c = eulerZ * 0.5;
    const f64 sr = std::sin(a);
    const f64 cr = std::cos(a);
    const f64 sp = std::sin(b);
    const f64 cp = std::cos(b);
    const f64 sy = std::sin(c);
    const f64 cy = std::cos(c);
    X = static_cast<f32>(sr * cp * cy - cr * sp * sy);
    Y = static_cast<f32>(cr * sp * cy + sr * cp * sy);
    Z = static_cast<f32>(cr * cp * sy - sr * sp * cy);
    W = static_cast<f32>(cr * cp * cy + sr * sp * sy);
    return normalize();
}

quaternion& quaternion::normalize()
{
    const f32 n = getLengthSQ();
    if (n == 1.0f || n == 0.0f)
        return *this;
    return *this *= 1.0f / std::sqrt(n);
}

quaternion& quaternion::slerp(quaternion q1, quaternion q2, f32 t)
{
    f32 d = q1.dotProduct(q2);
    if (d < 0.0f)
    {
        q1 *= -1.0f;
        d = -d;
    }
    if (1.0f - d >= 0.05f)
    {
        const f32 theta = std::acos(d);
        const f32 invSinTheta = 1.0f / std::sin(theta);
        const f32 scale1 = std::sin((1.0f - t) * theta) * invSinTheta;
        const f32 scale2 = std::sin(t * theta) * invSinTheta;
        *this = q1 * scale1 + q2 * scale2;
        return *this;
    }
    *this = q1 * (1.0f - t) + q2 * t;
    return normalize();
}

quaternion& quaternion::fromAngleAxis(f32 angleRadians, const vector3df& axis)
{
    const f32 half = 0.5f * angleRadians;
    const f32 s = std::sin(half);
    return set(axis.X * s, axis.Y * s, axis.Z * s, std::cos(half));
}

void quaternion::toAngleAxis(f32& angleRadians, vector3df& axis) const
{
    const f32 lengthSQ = X * X + Y * Y + Z * Z;
    if (lengthSQ <= 0.0f || W > 1.0f || W < -1.0f)
    {
        angleRadians = 0.0f;
        axis.set(0.0f, 1.0f, 0.0f);
        return;
    }
    const f32 inverse = 1.0f / std::sqrt(lengthSQ);
    angleRadians = 2.0f * std::acos(W);
    axis.set(X * inverse, Y * inverse, Z * inverse);
}

void quaternion::toEuler(vector3df& euler) const
{
    const f64 x = X, y = Y, z = Z, w = W;
    f64 sinY = 2.0 * (w * y - x * z);
    if (sinY > 1.0)
        sinY = 1.0;
    else if (sinY < -1.0)
        sinY = -1.0;
    euler.X = static_cast<f32>(std::atan2(2.0 * (w * x + y * z), 1.0 - 2.0 * (x * x + y * y)));
    euler.Y = static_cast<f32>(std::asin(sinY));
    euler.Z = static_cast<f32>(std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z)));
}

void quaternion::getMatrix(CMatrix4& dest) const
{
    f32* m = dest.pointer();
    m[0] = 1.0f - 2.0f * Y * Y - 2.0f * Z * Z;
    m[1] = 2.0f * X * Y - 2.0f * Z * W;
    m[2] = 2.0f * X * Z + 2.0f * Y * W;
    m[3] = 0.0f;
    m[4] = 2.0f * X * Y + 2.0f * Z * W;
    m[5] = 1.0f - 2.0f * X * X - 2.0f * Z * Z;
    m[6] = 2.0f * Y * Z - 2.0f * X * W;
    m[7] = 0.0f;
    m[8] = 2.0f * X * Z - 2.0f * Y * W;
    m[9] = 2.0f * Y * Z + 2.0f * X * W;
    m[10] = 1.0f - 2.0f * X * X - 2.0f * Y * Y;
    m[11] = 0.0f;
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
}

quaternion& quaternion::fromMatrix(const CMatrix4& m)
{
    const f32 trace = m[0] + m[5] + m[10];
    if (trace > 0.0f)
    {
        const f32 s = std::sqrt(trace + 1.0f);
        const f32 k = 0.5f / s;
        W = s * 0.5f;
        X = (m[9] - m[6]) * k;
        Y = (m[2] - m[8]) * k;
        Z = (m[4] - m[1]) * k;
    }
    else if (m[0] > m[5] && m[0] > m[10])
    {
        const f32 s = std::sqrt(1.0f + m[0] - m[5] - m[10]);
        const f32 k = 0.5f / s;
        X = s * 0.5f;
        Y = (m[1] + m[4]) * k;
        Z = (m[8] + m[2]) * k;
        W = (m[9] - m[6]) * k;
    }
    else if (m[5] > m[10])
    {
        const f32 s = std::sqrt(1.0f + m[5] - m[0] - m[10]);
        const f32 k = 0.5f / s;
        Y = s * 0.5f;
        X = (m[1] + m[4]) * k;
        Z = (m[6] + m[9]) * k;
        W = (m[2] - m[8]) * k;
    }
    else
    {
        const f32 s = std::sqrt(1.0f + m[10] - m[0] - m[5]);
        const f32 k = 0.5f / s;
        Z = s * 0.5f;
        X = (m[2] + m[8]) * k;
        Y = (m[6] + m[9]) * k;
        W = (m[4] - m[1]) * k;
    }
    return normalize();
}

} // namespace core
} // namespace irr
