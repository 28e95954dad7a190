// Three-component vector: positions, directions, scales and Euler angles.
#pragma once

#include <cmath>

#include "engine/core/irrMath.h"

namespace irr
{
namespace core
{

template <class T>
class vector3d
{
public:
    constexpr vector3d() : X(0), Y(0), Z(0) {}
    constexpr vector3d(T x, T y, T z) : X(x), Y(y), Z(z) {}
    constexpr explicit vector3d(T all) : X(all), Y(all), Z(all) {}

    vector3d operator-() const { return vector3d(-X, -Y, -Z); }

    vector3d operator+(const vector3d& o) const { return vector3d(X + o.X, Y + o.Y, Z + o.Z); }
    vector3d operator-(const vector3d& o) const { return vector3d(X - o.X, Y - o.Y, Z - o.Z); }
    vector3d operator*(const vector3d& o) const { return vector3d(X * o.X, Y * o.Y, Z * o.Z); }
    vector3d operator/(const vector3d& o) const { return vector3d(X / o.X, Y / o.Y, Z / o.Z); }
    vector3d operator*(T v) const { return vector3d(X * v, Y * v, Z * v); }
    vector3d operator/(T v) const { return vector3d(X / v, Y / v, Z / v); }

    vector3d& operator+=(const vector3d& o) { X += o.X; Y += o.Y; Z += o.Z; return *this; }
    vector3d& operator-=(const vector3d& o) { X -= o.X; Y -= o.Y; Z -= o.Z; return *this; }
    vector3d& operator*=(const vector3d& o) { X *= o.X; Y *= o.Y; Z *= o.Z; return *this; }
    vector3d& operator/=(const vector3d& o) { X /= o.X; Y /= o.Y; Z /= o.Z; return *this; }
    vector3d& operator*=(T v) { X *= v; Y *= v; Z *= v; return *this; }
    vector3d& operator/=(T v) { X /= v; Y /= v; Z /= v; return *this; }

    //! Exact comparison; use equals() for a tolerance.
    bool operator==(const vector3d& o) const { return X == o.X && Y == o.Y && Z == o.Z; }
    bool operator!=(const vector3d& o) const { return !(*this == o); }

    bool equals(const vector3d& o, T tolerance = static_cast<T>(ROUNDING_ERROR_32)) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance) && core::equals(Z, o.Z, tolerance);
    }

    vector3d& set(T x, T y, T z) { X = x; Y = y; Z = z; return *this; }

    T getLength() const { return static_cast<T>(std::sqrt(static_cast<f64>(X * X + Y * Y + Z * Z))); }
    T getLengthSQ() const { return X * X + Y * Y + Z * Z; }
    T dotProduct(const vector3d& o) const { return X * o.X + Y * o.Y + Z * o.Z; }
    vector3d crossProduct(const vector3d& o) const
    {
        return vector3d(Y * o.Z - Z * o.Y, Z * o.X - X * o.Z, X * o.Y - Y * o.X);
    }
    T getDistanceFrom(const vector3d& o) const { return (*this - o).getLength(); }
    T getDistanceFromSQ(const vector3d& o) const { return (*this - o).getLengthSQ(); }

    //! Scales to length 1; a zero vector stays zero.
    vector3d& normalize()
    {
        const T lengthSQ = getLengthSQ();
        if (lengthSQ == 0)
            return *this;
        const f64 inverse = 1.0 / std::sqrt(static_cast<f64>(lengthSQ));
        X = static_cast<T>(X * inverse);
        Y = static_cast<T>(Y * inverse);
        Z = static_cast<T>(Z * inverse);
        return *this;
    }

    vector3d& setLength(T length)
    {
        normalize();
        return *this *= length;
    }

    vector3d& invert() { X = -X; Y = -Y; Z = -Z; return *this; }

    //! this * d + other * (1 - d): d = 1 gives this vector, d = 0 the other.
    vector3d getInterpolated(const vector3d& other, f64 d) const
    {
        const f64 inv = 1.0 - d;
        return vector3d(static_cast<T>(other.X * inv + X * d), static_cast<T>(other.Y * inv + Y * d),
                        static_cast<T>(other.Z * inv + Z * d));
    }

    T X;
    T Y;
    T Z;
};

template <class S, class T>
vector3d<T> operator*(S scalar, const vector3d<T>& v)
{
    return v * static_cast<T>(scalar);
}

using vector3df = vector3d<f32>;
using vector3di = vector3d<s32>;

} // namespace core
} // namespace irr
