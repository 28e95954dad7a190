// Colour interpolation and conversion between the byte and float forms.
#include "engine/video/SColor.h"

namespace irr
{
namespace video
{

namespace
{

u32 toByte(f32 value)
{
    // Negated so that NaN also gives 0; converting NaN to an integer is undefined.
    if (!(value > 0.0f))
        return 0;
    if (value > 255.0f)
        return 255;
    return static_cast<u32>(value);
}

} // namespace

SColor SColor::getInterpolated(const SColor& other, f32 d) const
{
    if (d < 0.0f)
        d = 0.0f;
    else if (d > 1.0f)
        d = 1.0f;
    // The weight of the other colour: with d = 0.25, channels 100 and 200 give 100 + 0.75 * 100 =
    // 175.
    const f32 inverse = 1.0f - d;
    u32 word = 0;
    for (u32 byte = 0; byte < 4; ++byte)
    {
        const f32 mine = static_cast<f32>(getByte(byte));
        const f32 theirs = static_cast<f32>(other.getByte(byte));
        // toByte() keeps each channel within 8 bits, so the shifted values cannot overlap.
        word |= toByte(mine + inverse * (theirs - mine)) << (byte * 8);
    }
    return SColor(word);
}

SColorf::SColorf(const SColor& c)
{
    const f32 inv = 1.0f / 255.0f;
    r = static_cast<f32>(c.getRed()) * inv;
    g = static_cast<f32>(c.getGreen()) * inv;
    b = static_cast<f32>(c.getBlue()) * inv;
    a = static_cast<f32>(c.getAlpha()) * inv;
}

SColor SColorf::toSColor() const
{
    // The constructor takes alpha first, unlike the r, g, b, a order of the fields.
    return SColor(toByte(a * 255.0f), toByte(r * 255.0f), toByte(g * 255.0f), toByte(b * 255.0f));
}

} // namespace video
} // namespace irr
