// Two-component vector: texture coordinates and 2D positions (position2d is the same type).
#pragma once

#include <cmath>

#include "engine/core/irrMath.h"

namespace irr
{
namespace core
{

template <class T>
class vector2d
{
public:
    constexpr vector2d() : X(0), Y(0) {}
    constexpr vector2d(T x, T y) : X(x), Y(y) {}

    vector2d operator-() const { return vector2d(-X, -Y); }
    vector2d operator+(const vector2d& o) const { return vector2d(X + o.X, Y + o.Y); }
    vector2d operator-(const vector2d& o) const { return vector2d(X - o.X, Y - o.Y); }
    vector2d operator*(const vector2d& o) const { return vector2d(X * o.X, Y * o.Y); }
    vector2d operator/(const vector2d& o) const { return vector2d(X / o.X, Y / o.Y); }
    vector2d operator*(T v) const { return vector2d(X * v, Y * v); }
    vector2d operator/(T v) const { return vector2d(X / v, Y / v); }

    vector2d& operator+=(const vector2d& o) { X += o.X; Y += o.Y; return *this; }
    vector2d& operator-=(const vector2d& o) { X -= o.X; Y -= o.Y; return *this; }
    vector2d& operator*=(T v) { X *= v; Y *= v; return *this; }
    vector2d& operator/=(T v) { X /= v; Y /= v; return *this; }

    bool operator==(const vector2d& o) const { return X == o.X && Y == o.Y; }
    bool operator!=(const vector2d& o) const { return !(*this == o); }

    bool equals(const vector2d& o, T tolerance = static_cast<T>(ROUNDING_ERROR_32)) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance);
    }

    vector2d& set(T x, T y) { X = x; Y = y; return *this; }

    T getLength() const { return static_cast<T>(std::sqrt(static_cast<f64>(X * X + Y * Y))); }
    T getLengthSQ() const { return X * X + Y * Y; }
    T dotProduct(const vector2d& o) const { return X * o.X + Y * o.Y; }
    T getDistanceFrom(const vector2d& o) const { return (*this - o).getLength(); }

    //! Scales to length 1; a zero vector stays zero.
    vector2d& normalize()
    {
        const T lengthSQ = getLengthSQ();
        if (lengthSQ == 0)
            return *this;
        const f64 inverse = 1.0 / std::sqrt(static_cast<f64>(lengthSQ));
        X = static_cast<T>(X * inverse);
        Y = static_cast<T>(Y * inverse);
        return *this;
    }

    T X;
    T Y;
};

template <class T>
using position2d = vector2d<T>;

using vector2df = vector2d<f32>;
using vector2di = vector2d<s32>;
using position2df = vector2d<f32>;
using position2di = vector2d<s32>;

} // namespace core
} // namespace irr
