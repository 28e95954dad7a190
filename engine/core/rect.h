// Axis-aligned rectangle given by its upper-left and lower-right corners (screen pixels grow right and down).
#pragma once

#include "engine/core/dimension2d.h"
#include "engine/core/vector2d.h"

namespace irr
{
namespace core
{

template <class T>
class rect
{
public:
    constexpr rect() : UpperLeftCorner(0, 0), LowerRightCorner(0, 0) {}
    constexpr rect(T x, T y, T x2, T y2) : UpperLeftCorner(x, y), LowerRightCorner(x2, y2) {}
    constexpr rect(const position2d<T>& upperLeft, const position2d<T>& lowerRight)
        : UpperLeftCorner(upperLeft), LowerRightCorner(lowerRight)
    {
    }
    constexpr rect(const position2d<T>& position, const dimension2d<T>& size)
        : UpperLeftCorner(position), LowerRightCorner(position.X + size.Width, position.Y + size.Height)
    {
    }

    rect operator+(const position2d<T>& offset) const { rect r(*this); return r += offset; }
    rect operator-(const position2d<T>& offset) const { rect r(*this); return r -= offset; }
    rect& operator+=(const position2d<T>& offset)
    {
        UpperLeftCorner += offset;
        LowerRightCorner += offset;
        return *this;
    }
    rect& operator-=(const position2d<T>& offset)
    {
        UpperLeftCorner -= offset;
        LowerRightCorner -= offset;
        return *this;
    }

    bool operator==(const rect& o) const
    {
        return UpperLeftCorner == o.UpperLeftCorner && LowerRightCorner == o.LowerRightCorner;
    }
    bool operator!=(const rect& o) const { return !(*this == o); }

    T getWidth() const { return LowerRightCorner.X - UpperLeftCorner.X; }
    T getHeight() const { return LowerRightCorner.Y - UpperLeftCorner.Y; }
    dimension2d<T> getSize() const { return dimension2d<T>(getWidth(), getHeight()); }
    position2d<T> getCenter() const
    {
        return position2d<T>((UpperLeftCorner.X + LowerRightCorner.X) / 2,
                             (UpperLeftCorner.Y + LowerRightCorner.Y) / 2);
    }
    T getArea() const { return getWidth() * getHeight(); }

    //! Inside or on the edges.
    bool isPointInside(const position2d<T>& pos) const
    {
        return UpperLeftCorner.X <= pos.X && UpperLeftCorner.Y <= pos.Y && LowerRightCorner.X >= pos.X &&
               LowerRightCorner.Y >= pos.Y;
    }

    //! Whether the two rectangles share an area (touching edges do not count).
    bool isRectCollided(const rect& other) const
    {
        return LowerRightCorner.Y > other.UpperLeftCorner.Y && UpperLeftCorner.Y < other.LowerRightCorner.Y &&
               LowerRightCorner.X > other.UpperLeftCorner.X && UpperLeftCorner.X < other.LowerRightCorner.X;
    }

    //! Cuts this rectangle to other; a rectangle outside it collapses to zero size at the nearest edge.
    void clipAgainst(const rect& other)
    {
        if (other.LowerRightCorner.X < LowerRightCorner.X) LowerRightCorner.X = other.LowerRightCorner.X;
        if (other.LowerRightCorner.Y < LowerRightCorner.Y) LowerRightCorner.Y = other.LowerRightCorner.Y;
        if (other.UpperLeftCorner.X > UpperLeftCorner.X) UpperLeftCorner.X = other.UpperLeftCorner.X;
        if (other.UpperLeftCorner.Y > UpperLeftCorner.Y) UpperLeftCorner.Y = other.UpperLeftCorner.Y;
        if (UpperLeftCorner.Y > LowerRightCorner.Y) UpperLeftCorner.Y = LowerRightCorner.Y;
        if (UpperLeftCorner.X > LowerRightCorner.X) UpperLeftCorner.X = LowerRightCorner.X;
    }

    //! Swaps crossed corners so that the upper-left one is the smaller on each axis.
    void repair()
    {
        if (LowerRightCorner.X < UpperLeftCorner.X)
        {
            const T t = LowerRightCorner.X;
            LowerRightCorner.X = UpperLeftCorner.X;
            UpperLeftCorner.X = t;
        }
        if (LowerRightCorner.Y < UpperLeftCorner.Y)
        {
            const T t = LowerRightCorner.Y;
            LowerRightCorner.Y = UpperLeftCorner.Y;
            UpperLeftCorner.Y = t;
        }
    }

    bool isValid() const { return LowerRightCorner.X >= UpperLeftCorner.X && LowerRightCorner.Y >= UpperLeftCorner.Y; }

    //! Grows the rectangle to take in p.
    void addInternalPoint(const position2d<T>& p)
    {
        if (p.X > LowerRightCorner.X) LowerRightCorner.X = p.X;
        if (p.Y > LowerRightCorner.Y) LowerRightCorner.Y = p.Y;
        if (p.X < UpperLeftCorner.X) UpperLeftCorner.X = p.X;
        if (p.Y < UpperLeftCorner.Y) UpperLeftCorner.Y = p.Y;
    }

    position2d<T> UpperLeftCorner;
    position2d<T> LowerRightCorner;
};

using rectf = rect<f32>;
using recti = rect<s32>;

} // namespace core
} // namespace irr
