// The front end's pictures, drawn from distance fields and FreeType text at each texture scale.
#include "tools/content/CDemoMenuArt.h"

#include "tools/content/CTextPicture.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace
{
//! A picture whose colour at a point of its own units is given: sampled at each texel's middle.
CPictureSheet::SPicture ArtSampled(int width, int height, std::function<uint32_t(SFieldPoint)> colour)
{
    // The drawing function runs later, once for each scale asked for, so it holds its own copies
    // of the size and the colour function. At scale 2 the first texel samples (0.25, 0.25), at
    // scale 1 (0.5, 0.5); the colour function sees the same units at both.
    return {width, height,
            [width, height, colour](int scale)
            {
                SPixelImage image(static_cast<uint32_t>(width * scale), static_cast<uint32_t>(height * scale), 0u);
                for (uint32_t y = 0; y < image.Height; ++y)
                    for (uint32_t x = 0; x < image.Width; ++x)
                        image.at(x, y) = colour({(x + 0.5) / scale, (y + 0.5) / scale});
                return image;
            }};
}

//! A sampled picture with a line of text over it, its middle at (width / 2, captionY), in units.
CPictureSheet::SPicture ArtCaptioned(int width, int height, std::function<uint32_t(SFieldPoint)> colour,
                                     const char* caption, int pixelSize, int maxWidth, uint32_t textColour,
                                     int captionY)
{
    // The inner function copies this ground picture but only the pointer to the caption, so the
    // caption's text must outlive the picture. The callers here pass entries of the constant
    // tables.
    const CPictureSheet::SPicture ground = ArtSampled(width, height, std::move(colour));
    return {width, height,
            [=](int scale)
            {
                SPixelImage image = ground.Draw(scale);
                CTextPicture::blend(image, CTextPicture::fit(caption, pixelSize * scale, maxWidth * scale, textColour),
                                    width * scale / 2, captionY * scale);
                return image;
            }};
}

constexpr double ART_OUTLINE = 1.0;

//! The flags' fields and marks, laid out on a 58 x 40 field (the field is stretched to the flag's): per language a
//! field colour, a mark colour and the mark's rectangle; German has a second band.
const uint32_t FLAG_FIELD[8] = {0xFF2040A0u, 0xFFE8E8F0u, 0xFF303030u, 0xFF30A050u,
                                0xFFD03030u, 0xFFF4F0E8u, 0xFFFFFFF4u, 0xFFC82020u};
const uint32_t FLAG_MARK[8] = {0xFFE04040u, 0xFF2050C0u, 0xFFE0C020u, 0xFFE0E0E0u,
                               0xFFF0D040u, 0xFF3060C0u, 0xFFD02040u, 0xFFF0E040u};
// Each rectangle is left, top, right, bottom. The bottoms stay within 40, which flag() scales to
// the field's height, so no mark runs into the name's band.
const double FLAG_MARK_RECT[8][4] = {{0, 15, 58, 25}, {20, 0, 38, 40},  {0, 8, 58, 16},   {22, 0, 36, 40},
                                     {0, 10, 58, 30}, {21, 12, 37, 28}, {25, 16, 33, 24}, {4, 4, 20, 16}};
constexpr double FLAG_SECOND_BAND[4] = {0, 24, 58, 32};
constexpr uint32_t FLAG_SECOND_BAND_COLOUR = 0xFFD02020u;

// UTF-8 bytes. The second name is split in two because a hex escape takes in every hex digit that
// follows it: the "a" after \xA7 would otherwise become part of the escape.
const char* const LANGUAGE_NAMES[8] = {"English",
                                       "Fran\xC3\xA7"
                                       "ais",
                                       "Deutsch",
                                       "Italiano",
                                       "Espa\xC3\xB1ol",
                                       "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",
                                       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                       "\xE4\xB8\xAD\xE6\x96\x87"};
const char* const CORNER_CAPTIONS[8] = {"More games",
                                        "Plus de jeux",
                                        "Mehr Spiele",
                                        "Altri giochi",
                                        "M\xC3\xA1s juegos",
                                        "\xEB\x8D\x94 \xEB\xA7\x8E\xEC\x9D\x80 \xEA\xB2\x8C\xEC\x9E\x84",
                                        "\xE4\xBB\x96\xE3\x81\xAE\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0",
                                        "\xE6\x9B\xB4\xE5\xA4\x9A\xE6\xB8\xB8\xE6\x88\x8F"};

// Every table lookup by language goes through this, so -1 or 8 gives entry 0 instead of reading
// outside the eight entries.
int ArtLanguage(int language)
{
    return language >= 0 && language < 8 ? language : 0;
}
} // namespace

CPictureSheet::SPicture CDemoMenuArt::symbol(CShapeField::ESymbol symbol, int side, ELook look)
{
    // The symbol is made 3.4 units smaller than the picture to leave room for the outline drawn
    // outside its shape.
    const double middle = side / 2.0, size = side - 3.4;
    return ArtSampled(side, side,
                      [=](SFieldPoint p)
                      {
                          const double d = CShapeField::symbol(symbol, p, middle, middle, size);
                          // The dark look passes an outline width of 0: the shape alone is drawn,
                          // thinner than the light look by its outline.
                          return look == LOOK_LIGHT ? CShapeField::shade(d, SYMBOL_LIGHT, SYMBOL_DARK, ART_OUTLINE)
                                                    : CShapeField::shade(d, SYMBOL_DARK, SYMBOL_DARK, 0);
                      });
}

CPictureSheet::SPicture CDemoMenuArt::badge(CShapeField::ESymbol symbol, int side, uint32_t colour)
{
    const double middle = side / 2.0;
    return ArtSampled(side, side,
                      [=](SFieldPoint p)
                      {
                          // The disc stops 1.6 units short of the picture's edge, so the 1-unit
                          // outline fits: for a side of 32 the radius is 14.4 and the outline ends
                          // at 15.4. Distances are zero or less inside a shape, and the symbol's
                          // test comes first so that it lies over the face.
                          const double disc = CShapeField::circle(p, middle, middle, middle - 1.6);
                          if (disc <= 0 && CShapeField::symbol(symbol, p, middle, middle, side * 0.55) <= 0)
                              return SYMBOL_LIGHT;
                          if (disc <= 0 && disc > -1.6) // a light rim inside the outline
                              return SYMBOL_LIGHT;
                          return CShapeField::shade(disc, colour, SYMBOL_DARK, ART_OUTLINE);
                      });
}

const char* CDemoMenuArt::languageName(int language)
{
    return LANGUAGE_NAMES[ArtLanguage(language)];
}

CPictureSheet::SPicture CDemoMenuArt::flag(int language)
{
    const int lang = ArtLanguage(language);
    // The flag is 55 x 31 units inside its insets. The 58 x 40 layout is squeezed onto 55 x 17 of
    // that, so sx is about 0.948 and sy is 0.425: a mark from 15 to 25 down the layout covers
    // 6.375 to 10.625 units.
    constexpr int width = FLAG_WIDTH - 2 * FLAG_INSET_X, height = FLAG_HEIGHT - 2 * FLAG_INSET_Y;
    const double sx = width / 58.0, sy = FLAG_FIELD_HEIGHT / 40.0;
    auto field = [lang, sx, sy](SFieldPoint at)
    {
        const SFieldPoint p{at.x - FLAG_INSET_X, at.y - FLAG_INSET_Y}; // in the flag's own units
        // The insets stay fully clear. The tests after this one run from the topmost layer down,
        // the first match giving the colour: frame, second band, mark, then field or name band.
        if (p.x < 0 || p.y < 0 || p.x > width || p.y > height)
            return 0u;
        // Right and bottom edges are left out, so rectangles that share an edge never both claim a
        // point.
        auto within = [&](const double* r)
        { return p.x >= r[0] * sx && p.x < r[2] * sx && p.y >= r[1] * sy && p.y < r[3] * sy; };
        // A dark frame round the flag and between the field and the name.
        if (p.x < ART_OUTLINE || p.y < ART_OUTLINE || p.x > width - ART_OUTLINE || p.y > height - ART_OUTLINE ||
            std::abs(p.y - FLAG_FIELD_HEIGHT) < ART_OUTLINE / 2)
            return SYMBOL_DARK;
        if (lang == 2 && within(FLAG_SECOND_BAND))
            return FLAG_SECOND_BAND_COLOUR;
        if (within(FLAG_MARK_RECT[lang]))
            return FLAG_MARK[lang];
        return p.y < FLAG_FIELD_HEIGHT ? FLAG_FIELD[lang] : FLAG_NAME_BAND;
    };
    // The band is 31 - 17 = 14 units high, which puts the middle of the name at 2 + 17 + 7 = 26 in
    // the whole picture.
    const int band = height - FLAG_FIELD_HEIGHT;
    return ArtCaptioned(FLAG_WIDTH, FLAG_HEIGHT, field, LANGUAGE_NAMES[lang], 12, width - 4, FLAG_NAME_TEXT,
                        FLAG_INSET_Y + FLAG_FIELD_HEIGHT + band / 2);
}

CDemoMenuArt::SFlagColours CDemoMenuArt::flagColours(int language)
{
    const int lang = ArtLanguage(language);
    return {FLAG_FIELD[lang], FLAG_MARK[lang]};
}

CPictureSheet::SPicture CDemoMenuArt::shelf(int width, int height, uint32_t face)
{
    auto darker = [](uint32_t c, int percent)
    {
        // Alpha is kept and each colour channel is scaled alone, rounding down: 240 at 45 percent
        // becomes 108.
        uint32_t out = c & 0xFF000000u;
        for (int shift : {16, 8, 0})
            out |= ((((c >> shift) & 0xFFu) * static_cast<uint32_t>(percent)) / 100u) << shift;
        return out;
    };
    return ArtSampled(width, height,
                      [=](SFieldPoint p)
                      {
                          // The tests go from the top layer down, so the light edge and the dark
                          // lines at top and foot run unbroken across the joints.
                          if (p.y < SHELF_EDGE)
                              return SHELF_EDGE_COLOUR;
                          if (p.y < SHELF_EDGE + 1 || p.y > height - 3)
                              return darker(face, 45);
                          // The half-spacing shift puts the first joint at x = 40 to 42 and the
                          // next at 120 to 122; x = 0 and x = 80 fall halfway between joints.
                          const double joint = std::fmod(p.x + SHELF_JOINT / 2.0, SHELF_JOINT);
                          if (joint < 2.0)
                              return darker(face, 45);
                          // A nail each side of a joint.
                          const double nail = std::min(joint, SHELF_JOINT - joint);
                          // The distance is taken from the joint's left edge, on whichever side is
                          // nearer. For the joint at 40 the nails cover x = 34.5 to 37.5 and 42.5
                          // to 45.5, on the middle line of the plank below the light edge.
                          if (nail > 2.5 && nail < 5.5 && std::abs(p.y - (SHELF_EDGE + height) / 2.0) < 1.5)
                              return darker(face, 60);
                          // The grain: a fainter line along the plank below its middle.
                          if (std::abs(p.y - (height - 8)) < 0.5)
                              return darker(face, 85);
                          return face;
                      });
}

CPictureSheet::SPicture CDemoMenuArt::glow(int side)
{
    const double middle = side / 2.0;
    return ArtSampled(side, side,
                      [=](SFieldPoint p)
                      {
                          const double r = std::hypot(p.x - middle, p.y - middle) / middle;
                          if (r >= 1.0)
                              return 0u;
                          // The square keeps the glow strong near the middle and drops it faster
                          // towards the rim: halfway out, 0.75 of 110 gives an alpha of 82. Only
                          // the alpha changes; the warm colour is the same throughout.
                          const double falloff = 1.0 - r * r;
                          return static_cast<uint32_t>(GLOW_ALPHA * falloff) << 24 | 0xFFF4C8u;
                      });
}

const char* CDemoMenuArt::cornerCaption(int language)
{
    return CORNER_CAPTIONS[ArtLanguage(language)];
}

CPictureSheet::SPicture CDemoMenuArt::corner(int language)
{
    // In screen pixels: twice the outline of the layout's pictures.
    auto tile = [](SFieldPoint p)
    {
        // The pad is tested before the tile so that it lies on top. Its dark outline is 3.2 pixels
        // wide, and beyond that the tile's own colour shows.
        const double pad = CShapeField::symbol(CShapeField::SYMBOL_GAMEPAD, p, CORNER_WIDTH / 2.0, 46, 96);
        if (pad <= 2 * ART_OUTLINE + 1.2)
            return pad <= 0 ? SYMBOL_LIGHT : SYMBOL_DARK;
        // The box stands 2 pixels inside the picture on each side, just the room its 2-pixel
        // outline needs.
        const double face = CShapeField::roundedBox(p, 2, 2, CORNER_WIDTH - 2, CORNER_HEIGHT - 2, 14);
        return CShapeField::shade(face, CORNER_FACE, SYMBOL_DARK, 2 * ART_OUTLINE);
    };
    return ArtCaptioned(CORNER_WIDTH, CORNER_HEIGHT, tile, CORNER_CAPTIONS[ArtLanguage(language)], 22,
                        CORNER_WIDTH - 14, CORNER_TEXT, 106);
}

} // namespace content
