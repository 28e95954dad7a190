// Triangle of three points, as collision queries and debug drawing pass them.
#pragma once

#include "engine/core/vector3d.h"

namespace irr
{
namespace core
{

template <class T>
class triangle3d
{
public:
    constexpr triangle3d() = default;
    constexpr triangle3d(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c)
        : pointA(a), pointB(b), pointC(c)
    {
    }

    bool operator==(const triangle3d& o) const
    {
        return pointA == o.pointA && pointB == o.pointB && pointC == o.pointC;
    }
    bool operator!=(const triangle3d& o) const { return !(*this == o); }

    void set(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c)
    {
        pointA = a;
        pointB = b;
        pointC = c;
    }

    vector3d<T> pointA;
    vector3d<T> pointB;
    vector3d<T> pointC;
};

using triangle3df = triangle3d<f32>;

} // namespace core
} // namespace irr
