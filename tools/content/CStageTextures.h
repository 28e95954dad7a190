// The pictures a stage's scenery is painted with, made in code: ground, cliff, crate, pillar, sky and spark
// textures, each in the colours of a stage's theme.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>

namespace content
{

//! The colours of one stage (0xAARRGGBB).
struct SStageTheme
{
    uint32_t GrassLight = 0xFF6FB446u;
    uint32_t GrassDark = 0xFF3F7F2Cu;
    uint32_t RockLight = 0xFFA89A86u;
    uint32_t RockDark = 0xFF6A5E50u;
    uint32_t SkyTop = 0xFF3C78D2u;
    uint32_t SkyHorizon = 0xFFD2E2EEu;
    //! Sun light and shadow tint of the light maps.
    uint32_t Sun = 0xFFFFF6E4u;
    uint32_t Shade = 0xFF8C98B4u;
    uint32_t Seed = 1;
};

class CStageTextures
{
public:
    //! Tiling grass of firm ground (type 0); 128 x 128.
    static SPixelImage grass(const SStageTheme& theme);
    //! Tiling ice of ground type 1, clearly slippery: pale blue plates with a sheen; 128 x 128.
    static SPixelImage ice(const SStageTheme& theme);
    //! Tiling wet ground of type 4, the other slippery kind: dark mud with puddles mirroring the sky; 128 x 128.
    static SPixelImage wet(const SStageTheme& theme);
    //! Tiling layered rock for cliffs and pit floors; 128 x 128.
    static SPixelImage rock(const SStageTheme& theme);
    //! A plank crate face with its frame; 64 x 64.
    static SPixelImage crate();
    //! Stone blocks around a pillar; 64 x 64.
    static SPixelImage pillar(const SStageTheme& theme);
    //! The sky all round: rows from the zenith (top) to the horizon (middle) and below, with soft clouds; u wraps.
    static SPixelImage sky(const SStageTheme& theme);
    //! A round ember glow fading to clear; 32 x 32.
    static SPixelImage spark();

    //! Smooth value noise in [0, 1] at (x, y) with the given cell size, tiling every period cells.
    static float noise(float x, float y, float cell, int period, uint32_t seed);
    //! a toward b by t (0..1), per channel, alpha from a.
    static uint32_t mix(uint32_t a, uint32_t b, float t);
    //! Each colour channel times f (clamped).
    static uint32_t scale(uint32_t c, float f);
};

} // namespace content
