// Plane as a normal and a distance: the points p with Normal . p + D = 0.
#pragma once

#include <cmath>

#include "engine/core/vector3d.h"

namespace irr
{
namespace core
{

enum EIntersectionRelation3D
{
    ISREL3D_FRONT = 0,
    ISREL3D_BACK,
    ISREL3D_PLANAR,
    ISREL3D_SPANNING,
    ISREL3D_CLIPPED
};

template <class T>
class plane3d
{
public:
    constexpr plane3d() : Normal(0, 1, 0), D(0) {}
    constexpr plane3d(const vector3d<T>& normal, T d) : Normal(normal), D(d) {}
    plane3d(const vector3d<T>& point, const vector3d<T>& normal) : Normal(normal) { recalculateD(point); }
    //! Through three points; the normal follows (b - a) x (c - a), normalised.
    plane3d(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c) { setPlane(a, b, c); }

    bool operator==(const plane3d& other) const { return D == other.D && Normal == other.Normal; }
    bool operator!=(const plane3d& other) const { return !(*this == other); }

    void setPlane(const vector3d<T>& point, const vector3d<T>& normal)
    {
        Normal = normal;
        recalculateD(point);
    }

    void setPlane(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c)
    {
        Normal = (b - a).crossProduct(c - a);
        Normal.normalize();
        recalculateD(a);
    }

    void recalculateD(const vector3d<T>& pointOnPlane) { D = -pointOnPlane.dotProduct(Normal); }

    vector3d<T> getMemberPoint() const { return Normal * -D; }

    //! Signed distance (in units of the normal's length).
    T getDistanceTo(const vector3d<T>& point) const { return point.dotProduct(Normal) + D; }

    //! Front is the side the normal points to.
    EIntersectionRelation3D classifyPointRelation(const vector3d<T>& point) const
    {
        const T d = getDistanceTo(point);
        if (d < -static_cast<T>(ROUNDING_ERROR_32))
            return ISREL3D_BACK;
        if (d > static_cast<T>(ROUNDING_ERROR_32))
            return ISREL3D_FRONT;
        return ISREL3D_PLANAR;
    }

    //! Where the infinite line through linePoint along lineVect meets the plane; false when they are parallel.
    bool getIntersectionWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect,
                                 vector3d<T>& outIntersection) const
    {
        const T t2 = Normal.dotProduct(lineVect);
        if (t2 == 0)
            return false;
        const T t = -(Normal.dotProduct(linePoint) + D) / t2;
        outIntersection = linePoint + lineVect * t;
        return true;
    }

    //! The line where two planes meet: a point on it and its direction (this normal x other normal). False when the
    //! normals are parallel (Gram determinant below 1e-8, computed in double precision).
    bool getIntersectionWithPlane(const plane3d& other, vector3d<T>& outLinePoint, vector3d<T>& outLineVect) const
    {
        const f64 n00 = Normal.getLengthSQ();
        const f64 n01 = Normal.dotProduct(other.Normal);
        const f64 n11 = other.Normal.getLengthSQ();
        const f64 det = n00 * n11 - n01 * n01;
        if (std::fabs(det) < ROUNDING_ERROR_64)
            return false;
        const f64 invdet = 1.0 / det;
        const f64 c0 = (n11 * -D + n01 * other.D) * invdet;
        const f64 c1 = (n00 * -other.D + n01 * D) * invdet;
        outLineVect = Normal.crossProduct(other.Normal);
        outLinePoint = Normal * static_cast<T>(c0) + other.Normal * static_cast<T>(c1);
        return true;
    }

    //! The point where three planes meet; false when two of them leave no single point.
    bool getIntersectionWithPlanes(const plane3d& o1, const plane3d& o2, vector3d<T>& outPoint) const
    {
        vector3d<T> linePoint;
        vector3d<T> lineVect;
        if (getIntersectionWithPlane(o1, linePoint, lineVect))
            return o2.getIntersectionWithLine(linePoint, lineVect, outPoint);
        return false;
    }

    //! Whether a surface with this normal faces against lookDirection.
    bool isFrontFacing(const vector3d<T>& lookDirection) const { return Normal.dotProduct(lookDirection) <= 0; }

    vector3d<T> Normal;
    T D;
};

using plane3df = plane3d<f32>;
using plane3di = plane3d<s32>;

} // namespace core
} // namespace irr
