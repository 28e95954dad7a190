// Axis-aligned bounding box: minimum edge then maximum edge.
#pragma once

#include "engine/core/line3d.h"
#include "engine/core/vector3d.h"

namespace irr
{
namespace core
{

template <class T>
class aabbox3d
{
public:
    constexpr aabbox3d() : MinEdge(-1, -1, -1), MaxEdge(1, 1, 1) {}
    constexpr aabbox3d(const vector3d<T>& min, const vector3d<T>& max) : MinEdge(min), MaxEdge(max) {}
    constexpr explicit aabbox3d(const vector3d<T>& point) : MinEdge(point), MaxEdge(point) {}
    constexpr aabbox3d(T minx, T miny, T minz, T maxx, T maxy, T maxz)
        : MinEdge(minx, miny, minz), MaxEdge(maxx, maxy, maxz)
    {
    }

    bool operator==(const aabbox3d& other) const { return MinEdge == other.MinEdge && MaxEdge == other.MaxEdge; }
    bool operator!=(const aabbox3d& other) const { return !(*this == other); }

    //! Collapses the box onto one point.
    void reset(const vector3d<T>& point) { MinEdge = MaxEdge = point; }
    void reset(T x, T y, T z) { reset(vector3d<T>(x, y, z)); }
    void reset(const aabbox3d& box) { *this = box; }

    //! Grows the box to take in point.
    void addInternalPoint(const vector3d<T>& point)
    {
        if (point.X > MaxEdge.X) MaxEdge.X = point.X;
        if (point.Y > MaxEdge.Y) MaxEdge.Y = point.Y;
        if (point.Z > MaxEdge.Z) MaxEdge.Z = point.Z;
        if (point.X < MinEdge.X) MinEdge.X = point.X;
        if (point.Y < MinEdge.Y) MinEdge.Y = point.Y;
        if (point.Z < MinEdge.Z) MinEdge.Z = point.Z;
    }
    void addInternalPoint(T x, T y, T z) { addInternalPoint(vector3d<T>(x, y, z)); }

    void addInternalBox(const aabbox3d& box)
    {
        addInternalPoint(box.MaxEdge);
        addInternalPoint(box.MinEdge);
    }

    vector3d<T> getCenter() const { return (MinEdge + MaxEdge) / static_cast<T>(2); }
    //! Size along each axis.
    vector3d<T> getExtent() const { return MaxEdge - MinEdge; }

    //! True when the box has no volume (min and max equal on some axis is not empty; crossed edges are).
    bool isEmpty() const { return MinEdge.X > MaxEdge.X || MinEdge.Y > MaxEdge.Y || MinEdge.Z > MaxEdge.Z; }

    //! Swaps crossed coordinates so that MinEdge <= MaxEdge on every axis.
    void repair()
    {
        if (MinEdge.X > MaxEdge.X) { T t = MinEdge.X; MinEdge.X = MaxEdge.X; MaxEdge.X = t; }
        if (MinEdge.Y > MaxEdge.Y) { T t = MinEdge.Y; MinEdge.Y = MaxEdge.Y; MaxEdge.Y = t; }
        if (MinEdge.Z > MaxEdge.Z) { T t = MinEdge.Z; MinEdge.Z = MaxEdge.Z; MaxEdge.Z = t; }
    }

    //! Inside or on the surface.
    bool isPointInside(const vector3d<T>& p) const
    {
        return p.X >= MinEdge.X && p.X <= MaxEdge.X && p.Y >= MinEdge.Y && p.Y <= MaxEdge.Y && p.Z >= MinEdge.Z &&
               p.Z <= MaxEdge.Z;
    }

    //! Strictly inside.
    bool isPointTotalInside(const vector3d<T>& p) const
    {
        return p.X > MinEdge.X && p.X < MaxEdge.X && p.Y > MinEdge.Y && p.Y < MaxEdge.Y && p.Z > MinEdge.Z &&
               p.Z < MaxEdge.Z;
    }

    //! Whether the boxes overlap (touching counts).
    bool intersectsWithBox(const aabbox3d& other) const
    {
        return MinEdge.X <= other.MaxEdge.X && MinEdge.Y <= other.MaxEdge.Y && MinEdge.Z <= other.MaxEdge.Z &&
               MaxEdge.X >= other.MinEdge.X && MaxEdge.Y >= other.MinEdge.Y && MaxEdge.Z >= other.MinEdge.Z;
    }

    //! Whether this box lies completely inside other.
    bool isFullInside(const aabbox3d& other) const
    {
        return MinEdge.X >= other.MinEdge.X && MinEdge.Y >= other.MinEdge.Y && MinEdge.Z >= other.MinEdge.Z &&
               MaxEdge.X <= other.MaxEdge.X && MaxEdge.Y <= other.MaxEdge.Y && MaxEdge.Z <= other.MaxEdge.Z;
    }

    //! Whether the segment touches the box (slab test).
    bool intersectsWithLine(const line3d<T>& line) const
    {
        const vector3d<T> d = line.end - line.start;
        f64 tMin = 0.0;
        f64 tMax = 1.0;
        const T start[3] = {line.start.X, line.start.Y, line.start.Z};
        const T dir[3] = {d.X, d.Y, d.Z};
        const T lo[3] = {MinEdge.X, MinEdge.Y, MinEdge.Z};
        const T hi[3] = {MaxEdge.X, MaxEdge.Y, MaxEdge.Z};
        for (int axis = 0; axis < 3; ++axis)
        {
            if (dir[axis] == 0)
            {
                if (start[axis] < lo[axis] || start[axis] > hi[axis])
                    return false;
                continue;
            }
            f64 t0 = (static_cast<f64>(lo[axis]) - start[axis]) / dir[axis];
            f64 t1 = (static_cast<f64>(hi[axis]) - start[axis]) / dir[axis];
            if (t0 > t1) { f64 t = t0; t0 = t1; t1 = t; }
            if (t0 > tMin) tMin = t0;
            if (t1 < tMax) tMax = t1;
            if (tMin > tMax)
                return false;
        }
        return true;
    }

    //! The eight corners; bit 0 of the index picks the max x, bit 1 max y, bit 2 max z.
    void getEdges(vector3d<T>* edges) const
    {
        for (int i = 0; i < 8; ++i)
        {
            edges[i].X = (i & 1) ? MaxEdge.X : MinEdge.X;
            edges[i].Y = (i & 2) ? MaxEdge.Y : MinEdge.Y;
            edges[i].Z = (i & 4) ? MaxEdge.Z : MinEdge.Z;
        }
    }

    vector3d<T> MinEdge;
    vector3d<T> MaxEdge;
};

using aabbox3df = aabbox3d<f32>;
using aabbox3di = aabbox3d<s32>;

} // namespace core
} // namespace irr
