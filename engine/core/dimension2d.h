// Width and height of screens, textures and images.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace core
{

// Holds a width and height as a plain value pair: the arithmetic operators return new pairs, set()
// changes this one in place, and nothing here rejects negative sizes.
template <class T>
class dimension2d
{
public:
    constexpr dimension2d() : Width(0), Height(0) {}
    constexpr dimension2d(T width, T height) : Width(width), Height(height) {}

    bool operator==(const dimension2d& o) const { return Width == o.Width && Height == o.Height; }
    bool operator!=(const dimension2d& o) const { return !(*this == o); }

    dimension2d operator*(T scale) const { return dimension2d(Width * scale, Height * scale); }
    // Integer sizes truncate, so 5 x 3 divided by 2 gives 2 x 1; their scale must not be 0.
    dimension2d operator/(T scale) const { return dimension2d(Width / scale, Height / scale); }
    dimension2d operator+(const dimension2d& o) const { return dimension2d(Width + o.Width, Height + o.Height); }

    dimension2d& set(T width, T height) { Width = width; Height = height; return *this; }

    // The product is formed in T, so an s32 area must stay within 2147483647.
    T getArea() const { return Width * Height; }

    T Width;
    T Height;
};

using dimension2df = dimension2d<f32>;
using dimension2di = dimension2d<s32>;

} // namespace core
} // namespace irr
