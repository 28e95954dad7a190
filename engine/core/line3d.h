// Segment between two points.
#pragma once

#include "engine/core/vector3d.h"

namespace irr
{
namespace core
{

// Holds a segment as two public end points and derives length, middle and direction from them on
// each call, so nothing needs refreshing after a point is changed. The order of the points
// matters: swapping them reverses getVector() and makes the segments compare unequal unless both
// points are equal.
template <class T>
class line3d
{
public:
    constexpr line3d() : start(0, 0, 0), end(1, 1, 1) {}
    constexpr line3d(const vector3d<T>& s, const vector3d<T>& e) : start(s), end(e) {}
    constexpr line3d(T xa, T ya, T za, T xb, T yb, T zb) : start(xa, ya, za), end(xb, yb, zb) {}

    bool operator==(const line3d& other) const { return start == other.start && end == other.end; }
    bool operator!=(const line3d& other) const { return !(*this == other); }

    void setLine(const vector3d<T>& s, const vector3d<T>& e) { start = s; end = e; }

    T getLength() const { return start.getDistanceFrom(end); }
    T getLengthSQ() const { return start.getDistanceFromSQ(end); }
    vector3d<T> getMiddle() const { return (start + end) / static_cast<T>(2); }
    //! end - start
    vector3d<T> getVector() const { return end - start; }

    //! The point of the segment nearest to point.
    vector3d<T> getClosestPoint(const vector3d<T>& point) const
    {
        const vector3d<T> v = end - start;
        const T lengthSQ = v.getLengthSQ();
        // Both ends coincide, so there is no direction to project on, and the division below would
        // be by zero.
        if (lengthSQ == 0)
            return start;
        // Position of the projection along the segment, 0 at start and 1 at end. From (0,0,0) to
        // (10,0,0), point (4,3,0) gives 40 / 100 = 0.4 and thus (4,0,0); point (15,0,0) gives 1.5,
        // clamped to the end.
        f64 t = static_cast<f64>((point - start).dotProduct(v)) / lengthSQ;
        if (t < 0.0)
            t = 0.0;
        else if (t > 1.0)
            t = 1.0;
        // Computed in f64 and cast last; for s32 coordinates the cast drops the fraction.
        return vector3d<T>(static_cast<T>(start.X + v.X * t), static_cast<T>(start.Y + v.Y * t),
                           static_cast<T>(start.Z + v.Z * t));
    }

    vector3d<T> start;
    vector3d<T> end;
};

using line3df = line3d<f32>;
using line3di = line3d<s32>;

} // namespace core
} // namespace irr
