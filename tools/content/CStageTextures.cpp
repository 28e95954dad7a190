// Stage textures: value noise over theme colours, every ground texture tiling seamlessly.
#include "tools/content/CStageTextures.h"

#include "tools/content/CStageGenerator.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

// Pins the hash's third coordinate to 0, so texture noise varies only with the two lattice
// coordinates and the seed.
uint32_t hash2(int x, int y, uint32_t seed)
{
    return CStageGenerator::hash(x, y, 0, seed);
}

// Keeps just the low 16 bits and divides by 65535, so both ends of 0..1 can occur: 0xFFFF gives
// exactly 1.
float unit(uint32_t h)
{
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Calls colour once per texel, row by row, with whole texel indices rather than texel centres. A
// 64 wide picture passes x from 0 to 63, and the limits written into the painters below count on
// that.
template <class F> SPixelImage paint(uint32_t w, uint32_t h, F colour)
{
    SPixelImage image(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            image.at(x, y) = colour(static_cast<float>(x), static_cast<float>(y));
    return image;
}

} // namespace

// Smoothed lattice noise in 0..1. The result repeats every cell * period units, so a layer tiles
// only when that product divides the extent sampled: cell 32 with period 4, or 8 with 16, both fit
// 128 texels. The cell must not be zero.
float CStageTextures::noise(float x, float y, float cell, int period, uint32_t seed)
{
    const float fx = x / cell, fy = y / cell;
    // Floor rather than a plain cast, so that negative coordinates still leave tx and ty in 0..1.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    auto at = [&](int i, int j)
    {
        // Keeps the modulo below from dividing by zero.
        const int p = std::max(1, period);
        // Wrapping the lattice index closes the seam: at x = 127 with cell 32 and period 4, the
        // right neighbour is index 4, which becomes 0, the value the left edge starts from. The
        // second modulo brings negative indices into range.
        return unit(hash2(((i % p) + p) % p, ((j % p) + p) % p, seed));
    };
    // Smoothstep weights have zero slope at the lattice points, which hides the creases that
    // straight interpolation would show at cell borders.
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Blends the three low bytes and takes the top byte, alpha, from a alone; b's alpha is ignored.
uint32_t CStageTextures::mix(uint32_t a, uint32_t b, float t)
{
    // Without the clamp a channel could leave 0..255 and spill into its neighbour when shifted
    // back.
    t = std::min(1.0f, std::max(0.0f, t));
    uint32_t out = a & 0xFF000000u;
    for (int shift : {0, 8, 16})
    {
        const float ca = static_cast<float>((a >> shift) & 0xFFu), cb = static_cast<float>((b >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// Multiplies the colour channels and leaves alpha as it was. Results saturate: 230 * 1.18 is about
// 271 and becomes 255. Fractions are cut off, not rounded as in mix.
uint32_t CStageTextures::scale(uint32_t c, float f)
{
    uint32_t out = c & 0xFF000000u;
    for (int shift : {0, 8, 16})
    {
        const float v = static_cast<float>((c >> shift) & 0xFFu) * f;
        out |= static_cast<uint32_t>(std::min(255.0f, std::max(0.0f, v))) << shift;
    }
    return out;
}

SPixelImage CStageTextures::grass(const SStageTheme& theme)
{
    const uint32_t seed = theme.Seed * 31u;
    return paint(128, 128,
                 [&](float x, float y)
                 {
                     // Patches of light and dark grass, then blades: short streaks of single texels.
                     const float patches = 0.6f * noise(x, y, 32.0f, 4, seed) + 0.4f * noise(x, y, 8.0f, 16, seed + 1);
                     uint32_t c = mix(theme.GrassDark, theme.GrassLight, patches);
                     // Dividing y by 3 gives three rows the same hash, so a streak is one texel
                     // wide and up to three tall.
                     const uint32_t blade = hash2(static_cast<int>(x), static_cast<int>(y) / 3, seed + 2);
                     // Tested before the 11, so a hash divisible by both brightens. About one
                     // streak in 7 is light and one in 13 dark.
                     if (blade % 7 == 0)
                         c = scale(c, 1.18f);
                     else if (blade % 11 == 0)
                         c = scale(c, 0.8f);
                     return c;
                 });
}

SPixelImage CStageTextures::ice(const SStageTheme& theme)
{
    const uint32_t seed = theme.Seed * 31u + 1u;
    const uint32_t deep = mix(0xFF7FB4D8u, theme.SkyTop, 0.25f), pale = mix(0xFFEAF6FCu, theme.SkyHorizon, 0.2f);
    return paint(128, 128,
                 [&](float x, float y)
                 {
                     // Clouded blue ice, bright sheen in diagonal bands, and thin white cracks between frozen plates.
                     uint32_t c = mix(deep, pale, 0.35f + 0.55f * noise(x, y, 32.0f, 4, seed));
                     // The 64 texel spacing divides 128, so the bands meet across the edges; the
                     // noise term only makes them waver.
                     const float band = std::fmod(x + y + 12.0f * noise(x, y, 16.0f, 8, seed + 1), 64.0f);
                     // The sheen peaks at half white where band is 5 and fades to nothing at 0 and
                     // 10.
                     if (band < 10.0f)
                         c = mix(c, 0xFFFFFFFFu, 0.5f * (1.0f - std::fabs(band - 5.0f) / 5.0f));
                     const float plate = noise(x, y, 16.0f, 8, seed + 2);
                     // A narrow slice around the middle noise value traces its contour lines,
                     // which gives thin winding cracks.
                     if (std::fabs(plate - 0.5f) < 0.015f)
                         c = 0xFFF4FBFFu;
                     return c;
                 });
}

SPixelImage CStageTextures::wet(const SStageTheme& theme)
{
    const uint32_t seed = theme.Seed * 31u + 4u;
    const uint32_t mud = mix(0xFF5A4632u, theme.GrassDark, 0.2f), sheen = mix(theme.SkyHorizon, theme.SkyTop, 0.3f);
    return paint(128, 128,
                 [&](float x, float y)
                 {
                     // Dark mud, and wide puddles mirroring the sky with a bright rim where the light catches them.
                     uint32_t c = scale(mud, 0.8f + 0.4f * noise(x, y, 8.0f, 16, seed));
                     const float water = noise(x, y, 32.0f, 4, seed + 1);
                     // Puddle first, then rim: values from 0.56 to 0.6 surround each puddle
                     // because the noise is continuous.
                     if (water > 0.6f)
                         c = mix(scale(sheen, 0.85f), sheen, noise(x, y, 4.0f, 32, seed + 2));
                     else if (water > 0.56f)
                         c = mix(c, 0xFFF0F4F8u, 0.6f);
                     return c;
                 });
}

SPixelImage CStageTextures::rock(const SStageTheme& theme)
{
    const uint32_t seed = theme.Seed * 17u + 5u;
    return paint(128, 128,
                 [&](float x, float y)
                 {
                     // Horizontal strata bent by noise, with dark cracks between them.
                     const float bend = 10.0f * noise(x, y, 32.0f, 4, seed);
                     // Sixteen goes into 128 eight times, so the strata continue across the top
                     // and bottom edges.
                     const float layer = std::fmod(y + bend, 16.0f);
                     const float grain = noise(x, y, 4.0f, 32, seed + 1);
                     uint32_t c = mix(theme.RockDark, theme.RockLight, 0.35f + 0.5f * grain);
                     if (layer < 1.5f)
                         c = scale(theme.RockDark, 0.7f);
                     return c;
                 });
}

SPixelImage CStageTextures::crate()
{
    return paint(64, 64,
                 [](float x, float y)
                 {
                     const uint32_t wood = mix(0xFF8A5A2Au, 0xFFB07A3Cu, noise(x, y * 0.2f, 4.0f, 16, 9));
                     // Six texels on each side: 0 to 5 and 58 to 63.
                     const bool frame = x < 6 || y < 6 || x > 57 || y > 57;
                     const bool diagonal = std::fabs(x - y) < 4.0f;
                     const bool seam = static_cast<int>(y) % 13 == 0;
                     if (frame || diagonal)
                         return scale(wood, 0.72f);
                     return seam ? scale(wood, 0.55f) : wood;
                 });
}

SPixelImage CStageTextures::pillar(const SStageTheme& theme)
{
    return paint(64, 64,
                 [&](float x, float y)
                 {
                     // Courses of blocks 16 high, every other one shifted by half a block.
                     const int row = static_cast<int>(y) / 16;
                     // On odd rows x = 8 gives 16, which wraps to 0, so the upright joint falls
                     // mid-block of the row above.
                     const float bx = std::fmod(x + (row % 2 ? 8.0f : 0.0f), 16.0f);
                     const float by = std::fmod(y, 16.0f);
                     const uint32_t stone =
                         mix(theme.RockDark, theme.RockLight, 0.5f + 0.5f * noise(x, y, 4.0f, 16, theme.Seed + 7));
                     return bx < 1.0f || by < 1.0f ? scale(theme.RockDark, 0.6f) : stone;
                 });
}

SPixelImage CStageTextures::sky(const SStageTheme& theme)
{
    // Row 0 the zenith, row 63 the horizon, the rows below it the haze under the horizon.
    return paint(256, 128,
                 [&](float x, float y)
                 {
                     // Clamped because pow of a negative base with exponent 0.6 is not a number;
                     // every row from 63 down gets plain horizon colour.
                     const float above = std::max(0.0f, (63.0f - y) / 63.0f);
                     uint32_t c = mix(theme.SkyHorizon, theme.SkyTop, std::pow(above, 0.6f));
                     // Clouds thin out toward the zenith and the horizon.
                     const float cloud = noise(x, y * 2.0f, 32.0f, 8, theme.Seed + 11) * 0.7f +
                                         noise(x, y * 2.0f, 8.0f, 32, theme.Seed + 12) * 0.3f;
                     // A parabola that is 0 at both ends and 1 halfway up.
                     const float band = above * (1.0f - above) * 4.0f;
                     const float amount = std::max(0.0f, cloud - 0.55f) * 2.2f * band;
                     return mix(c, 0xFFFFFFFFu, amount);
                 });
}

SPixelImage CStageTextures::spark()
{
    return paint(32, 32,
                 [](float x, float y)
                 {
                     // The centre of indices 0 to 31 is 15.5, which keeps the glow symmetric.
                     const float dx = x - 15.5f, dy = y - 15.5f;
                     const float r = std::sqrt(dx * dx + dy * dy) / 16.0f;
                     const float glow = std::max(0.0f, 1.0f - r);
                     const float a = glow * glow;
                     // White-yellow core, orange rim; additive drawing reads the colour, blended the alpha.
                     const uint32_t c = mix(0xFFFF7A1Eu, 0xFFFFF4C0u, glow);
                     // Colour is dimmed by the same factor that sets alpha, so it fades to black
                     // at the rim and adds nothing there when drawn additively.
                     return (static_cast<uint32_t>(a * 255.0f) << 24) | (scale(c, a) & 0x00FFFFFFu);
                 });
}

} // namespace content
