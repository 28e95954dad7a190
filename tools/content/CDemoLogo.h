// The game's emblem and name, drawn in code: the medallion that the intro shows, the splash's logo (the medallion
// beside the name) and the title's banner (the name in gold on a plum plaque in a gold rim, the medallion at its left).
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>

namespace content
{

class CDemoLogo
{
public:
    static constexpr const char* kName = "GARVO 4";
    static constexpr uint32_t kGold = 0xFFF0C020u;
    static constexpr uint32_t kOutline = 0xFF1A0E06u;
    //! The splash logo's name: plum, on the splash's white.
    static constexpr uint32_t kSplashName = 0xFF5A1E6Eu;

    //! The splash logo's size; its name is centred on (kSplashNameX, kSplashNameY) of it.
    static constexpr int kSplashWidth = 480;
    static constexpr int kSplashHeight = 176;
    static constexpr int kSplashNameX = 326;
    static constexpr int kSplashNameY = 88;

    //! The title banner's size at scale 1; its name is centred on (kBannerNameX, kBannerNameY) times the scale.
    static constexpr int kBannerWidth = 216;
    static constexpr int kBannerHeight = 64;
    static constexpr int kBannerNameX = 136;
    static constexpr int kBannerNameY = 32;

    //! Paints the medallion over an image: a gold ring with dark outlines round a plum disc lit from its upper left,
    //! carrying the first word of the name over a large "4"; its middle at (cx, cy), its outer radius given.
    static void paintMedallion(SPixelImage& image, int cx, int cy, double radius);
    //! The splash logo on clear.
    static SPixelImage splash();
    //! The title banner on clear, at scale 1 or 2.
    static SPixelImage banner(int scale);
};

} // namespace content
