// Colours: SColor, 32 bits whose bytes lie in memory as red, green, blue, alpha (red in the low byte of the
// little-endian word), handed to OpenGL ES unchanged as RGBA; and SColorf, four floats.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace video
{

class SColor
{
public:
    constexpr SColor() : color(0) {}

    //! Channels given as (alpha, red, green, blue), each 0 to 255.
    constexpr SColor(u32 a, u32 r, u32 g, u32 b)
        : color((r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16) | ((a & 0xFFu) << 24))
    {
    }

    //! The 32-bit word as it lies in memory: red in bits 0 to 7, green 8 to 15, blue 16 to 23, alpha 24 to 31.
    constexpr SColor(u32 word) : color(word) {}

    constexpr u32 getAlpha() const { return color >> 24; }
    constexpr u32 getRed() const { return color & 0xFFu; }
    constexpr u32 getGreen() const { return (color >> 8) & 0xFFu; }
    constexpr u32 getBlue() const { return (color >> 16) & 0xFFu; }

    void setAlpha(u32 a) { color = (color & 0x00FFFFFFu) | ((a & 0xFFu) << 24); }
    void setRed(u32 r) { color = (color & 0xFFFFFF00u) | (r & 0xFFu); }
    void setGreen(u32 g) { color = (color & 0xFFFF00FFu) | ((g & 0xFFu) << 8); }
    void setBlue(u32 b) { color = (color & 0xFF00FFFFu) | ((b & 0xFFu) << 16); }
    void set(u32 a, u32 r, u32 g, u32 b) { *this = SColor(a, r, g, b); }

    //! Channel by memory byte: 0 red, 1 green, 2 blue, 3 alpha.
    constexpr u32 getByte(u32 index) const { return (color >> (index * 8)) & 0xFFu; }

    //! Image pixels in A8R8G8B8 keep red in bits 16 to 23; these convert between that layout and ours.
    constexpr u32 toA8R8G8B8() const
    {
        return (getAlpha() << 24) | (getRed() << 16) | (getGreen() << 8) | getBlue();
    }
    static constexpr SColor fromA8R8G8B8(u32 pixel)
    {
        return SColor(pixel >> 24, (pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu);
    }

    //! 16-bit A1R5G5B5: alpha bit set for an alpha of 128 or more, 5 high bits of each channel.
    constexpr u16 toA1R5G5B5() const
    {
        return static_cast<u16>((getAlpha() >= 128 ? 0x8000u : 0u) | ((getRed() >> 3) << 10) |
                                ((getGreen() >> 3) << 5) | (getBlue() >> 3));
    }

    //! 16-bit R5G6B5.
    constexpr u16 toR5G6B5() const
    {
        return static_cast<u16>(((getRed() >> 3) << 11) | ((getGreen() >> 2) << 5) | (getBlue() >> 3));
    }

    //! Each channel this + (1 - d) * (other - this), d clamped to 0..1, in float, clamped to 0..255 and truncated:
    //! d = 1 gives this colour, d = 0 the other.
    SColor getInterpolated(const SColor& other, f32 d) const;

    constexpr bool operator==(const SColor& other) const { return color == other.color; }
    constexpr bool operator!=(const SColor& other) const { return color != other.color; }

    u32 color;
};

static_assert(sizeof(SColor) == 4, "SColor is one 32-bit word");

//! A colour of four floats, red, green, blue, alpha, normally 0 to 1.
class SColorf
{
public:
    constexpr SColorf() : r(0.0f), g(0.0f), b(0.0f), a(1.0f) {}
    constexpr SColorf(f32 red, f32 green, f32 blue, f32 alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    //! Each channel of c divided by 255.
    explicit SColorf(const SColor& c);

    //! Channels scaled by 255, clamped to 0..255 and truncated.
    SColor toSColor() const;

    constexpr bool operator==(const SColorf& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const SColorf& o) const { return !(*this == o); }

    f32 r;
    f32 g;
    f32 b;
    f32 a;
};

} // namespace video
} // namespace irr
