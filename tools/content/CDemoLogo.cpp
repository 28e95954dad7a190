/*
 * Draws the medallion and the name into pixel images in layers, from back to front. The splash and
 * the banner each start from a clear image, call paintMedallion for the emblem and LogoName for
 * the lettering, and return the finished image; nothing is kept between calls. The medallion's
 * ring and disc overwrite the pixels under them, while the texts and the plaque are blended over
 * what is there, so the order of the calls decides what lies on top.
 */
#include "tools/content/CDemoLogo.h"

#include "tools/content/CShapeField.h"
#include "tools/content/CTextPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content
{
namespace
{
//! A colour over a pixel by the colour's alpha.
void LogoOver(SPixelImage& image, uint32_t x, uint32_t y, uint32_t colour)
{
    SPixelImage one(1, 1, colour);
    CTextPicture::blend(image, one, static_cast<int>(x), static_cast<int>(y));
}

//! The name fitted into maxWidth, in fill inside a dark rim of the given width, centred on (cx, cy).
void LogoName(SPixelImage& image, int size, int maxWidth, uint32_t fill, int rim, int cx, int cy)
{
    const SPixelImage face = CTextPicture::fit(CDemoLogo::kName, size, maxWidth, fill);
    if (rim > 0)
    {
        // Fitted with the same size and width as the face, so both have the same shape and line
        // up. The dark copy is stamped at each whole-pixel offset within the rim's radius, 13
        // times for a rim of 2, and the face must go on last to cover the middle.
        const SPixelImage dark = CTextPicture::fit(CDemoLogo::kName, size, maxWidth, CDemoLogo::kOutline);
        for (int dy = -rim; dy <= rim; ++dy)
            for (int dx = -rim; dx <= rim; ++dx)
                if (dx * dx + dy * dy <= rim * rim)
                    CTextPicture::blend(image, dark, cx + dx, cy + dy);
    }
    CTextPicture::blend(image, face, cx, cy);
}
} // namespace

void CDemoLogo::paintMedallion(SPixelImage& image, int cx, int cy, double radius)
{
    // Proportions of a medallion of radius 66: the ring's inside at 56, outlines 2 wide, the light's source 18 up
    // and left of the middle.
    const double k = radius / 66.0, inner = 56.0 * k, line = 2.0 * k, light = 18.0 * k;
    // The extra pixel keeps rounding from cutting the outer outline. A radius of 30 gives an
    // outline of 0.91 and a reach of 32, which just fills the banner's 64 rows at scale 1. The
    // loops clamp to the image, so a medallion may hang over an edge.
    const int reach = static_cast<int>(std::ceil(radius + line)) + 1;
    for (int y = std::max(0, cy - reach); y < std::min(static_cast<int>(image.Height), cy + reach); ++y)
        for (int x = std::max(0, cx - reach); x < std::min(static_cast<int>(image.Width), cx + reach); ++x)
        {
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            uint32_t& p = image.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            if (r > radius + line)
                continue;
            if (r > radius || (r > inner - line && r <= inner))
                p = kOutline;
            else if (r > inner)
                p = kGold;
            else
            {
                // At radius 66 the disc's middle gets about 0.845, so its red is 92. The factor
                // stays above 0.5 over the whole disc, so the casts to bytes never see a negative
                // value.
                const double lit = 1.0 - 0.45 * std::hypot(x - (cx - light), y - (cy - light)) / (inner + light);
                p = SPixelImage::argb(255, static_cast<uint8_t>(110 * lit), static_cast<uint8_t>(40 * lit),
                                      static_cast<uint8_t>(130 * lit));
            }
        }
    CTextPicture::blend(
        image,
        CTextPicture::fit("GARVO", static_cast<int>(std::lround(26 * k)), static_cast<int>(std::lround(86 * k)), kGold),
        cx, cy - static_cast<int>(std::lround(20 * k)));
    CTextPicture::blend(image, CTextPicture::render("4", static_cast<int>(std::lround(48 * k)), 0xFFFFF4DCu), cx,
                        cy + static_cast<int>(std::lround(18 * k)));
}

SPixelImage CDemoLogo::splash()
{
    SPixelImage image(kSplashWidth, kSplashHeight, 0u);
    paintMedallion(image, kSplashHeight / 2, kSplashHeight / 2, kSplashHeight / 2 - 8);
    // The name in plum over a gold shadow, across the room right of the medallion.
    const int width = kSplashWidth - kSplashHeight - 12;
    // The shadow uses the name's own size and width so that the shapes match. A width of 292 round
    // x = 326 spans 180 to 472, and the shadow's shift of 4 still ends inside the 480 pixels.
    CTextPicture::blend(image, CTextPicture::fit(kName, 96, width, kGold), kSplashNameX + 4, kSplashNameY + 4);
    LogoName(image, 96, width, kSplashName, 0, kSplashNameX, kSplashNameY);
    return image;
}

SPixelImage CDemoLogo::banner(int scale)
{
    const double s = scale;
    SPixelImage image(static_cast<uint32_t>(kBannerWidth * scale), static_cast<uint32_t>(kBannerHeight * scale), 0u);
    // The plaque: a gold rim with a dark edge round a plum face that darkens downwards.
    for (uint32_t y = 0; y < image.Height; ++y)
        for (uint32_t x = 0; x < image.Width; ++x)
        {
            const SFieldPoint p{x + 0.5, y + 0.5};
            const double rim = CShapeField::roundedBox(p, 40 * s, 8 * s, 212 * s, 56 * s, 12 * s);
            const double face = CShapeField::roundedBox(p, 44 * s, 12 * s, 208 * s, 52 * s, 9 * s);
            const double down = (y + 0.5) / image.Height;
            const uint32_t plum =
                SPixelImage::argb(255, static_cast<uint32_t>(124 - 56 * down), static_cast<uint32_t>(52 - 28 * down),
                                  static_cast<uint32_t>(144 - 56 * down));
            LogoOver(image, x, y, CShapeField::shade(rim, kGold, kOutline, 1.5 * s));
            LogoOver(image, x, y, CShapeField::shade(face, plum, kOutline, 1.0 * s));
        }
    // Painted after the plaque because it overlaps the plaque's left end: at scale 1 it reaches to
    // about x = 63, while the rim starts at 40. The name, at most 136 wide round x = 136, starts
    // at 68 and so clears it.
    paintMedallion(image, 32 * scale, 32 * scale, 30 * s);
    LogoName(image, 36 * scale, 136 * scale, kGold, 2 * scale, kBannerNameX * scale, kBannerNameY * scale);
    return image;
}

} // namespace content
