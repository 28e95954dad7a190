#include "tools/content/CDemoEffects.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CBmpWriter.h"
#include "tools/content/CBspriteWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace content
{

namespace
{

//! What an effect model's plate shows.
enum EPicture
{
    PICTURE_GLOW,   //!< a soft round glow
    PICTURE_DROP,   //!< one drop of water
    PICTURE_CROSS,  //!< a cross: the blow did nothing
    PICTURE_CHIPS,  //!< splinters or shards flying apart
    PICTURE_GLINT,  //!< a four-pointed twinkle
    PICTURE_BURST,  //!< an impact: a hot core and many uneven rays
    PICTURE_RING,   //!< a thin ring, a ripple on water
    PICTURE_WAVES,  //!< three rings, a call rolling out
    PICTURE_PUFF,   //!< a lumpy cloud of dust
    PICTURE_FLAME,  //!< tongues of fire rising from a glowing base
    PICTURE_SPLASH, //!< drops of water thrown up round a middle
    PICTURE_SHACKLE //!< an iron ring with a link
};

struct SModel
{
    const char* File;
    std::vector<std::string> Parents;
    EPicture Picture;
    std::array<uint8_t, 3> Colour;
    //! Added to the scene (glows, sparks, fire); otherwise blended by the picture's alpha.
    bool Additive;
};

// The fifteen model files of the effect-sprite ranges, the hit blast, the water wave, the roar and the enemies'
// effects, each with what it shows.
const SModel kModels[] = {
    {"Actors/obj_forest_chip2.bdae", {}, PICTURE_CHIPS, {{160, 104, 52}}, false},   // wood splinters
    {"Actors/cart_chip2.bdae", {}, PICTURE_CHIPS, {{235, 120, 40}}, false},         // fruit bits
    {"Actors/cart_chip1.bdae", {}, PICTURE_CHIPS, {{225, 55, 70}}, false},          // watermelon bits
    {"Actors/obj_stone_chip.bdae", {}, PICTURE_CHIPS, {{150, 148, 140}}, false},    // stone shards
    {"Actors/coin_effect.bdae", {}, PICTURE_GLINT, {{255, 215, 90}}, true},         // a coin's gold glint
    {"Actors/life_effect.bdae", {}, PICTURE_GLINT, {{255, 120, 150}}, true},        // a heart's pink glint
    {"Actors/water_cirlce.bdae", {}, PICTURE_RING, {{185, 220, 255}}, false},       // a ripple
    {"Actors/witchlight1.bdae", {}, PICTURE_BURST, {{200, 130, 255}}, true},        // a witch's light
    {"Actors/obj_forest_chip3_anim.bdae", {"Plane01_add", "Plane02_add"}, PICTURE_BURST, {{255, 170, 60}}, true},
    {"Actors/mule_effect.bdae", {}, PICTURE_PUFF, {{215, 200, 175}}, false},        // dust
    {"Actors/skeleton_dunpai_effect.bdae", {}, PICTURE_BURST, {{210, 235, 255}}, true}, // a blow on a shield
    {"Actors/lava_ball.bdae", {}, PICTURE_FLAME, {{255, 120, 40}}, true},
    {"Actors/shuihua.bdae", {}, PICTURE_SPLASH, {{190, 225, 255}}, false},
    {"Actors/water_cirlce_yellow.bdae", {}, PICTURE_RING, {{255, 225, 110}}, false},
    {"Actors/long_effect.bdae", {}, PICTURE_BURST, {{255, 240, 180}}, true},       // hit sparks
    {"Actors/hit.bdae", {}, PICTURE_BURST, {{255, 250, 210}}, true},               // the hit blast
    {"Actors/water_wave.bdae", {}, PICTURE_RING, {{185, 220, 255}}, false},
    {"Actors/mouth_effect.bdae", {}, PICTURE_WAVES, {{255, 240, 170}}, true},      // the roar
    // The enemies' effects: the villager boss's charge, the pumpkin's landing, the chain witch's shackle and the
    // fire running along her chain.
    {"Actors/strongboss_charge.bdae", {}, PICTURE_PUFF, {{220, 200, 160}}, false},
    {"Actors/pumpkin_effect.bdae", {}, PICTURE_PUFF, {{205, 175, 125}}, false},
    {"Actors/shackles.bdae", {}, PICTURE_SHACKLE, {{125, 125, 135}}, false},
    {"Actors/skeleton_fire.bdae", {}, PICTURE_FLAME, {{255, 110, 30}}, true},
};

// Particle, trail and shock-wave textures the effects name.
const char* const kTextures[] = {
    "sfx/coin_blaze.tga",
    "sfx/blaze_door.tga",
    "sfx/corla_effect_2.tga",
    "sfx/particle_bonus_blue.tga",
    "sfx/particle_bonus_yellow.tga",
    "sfx/particle_bonus_red.tga",
    "sfx/particle_footsmoke_1.tga",
    "sfx/particle_footsmoke_2.tga",
    "sfx/particle_footsmoke_3.tga",
    "sfx/particle_water.tga",
    "sfx/particle_hitchip_1.tga",
    "sfx/particle_hitchip_2.tga",
    "sfx/particle_hitchip_3.tga",
    "sfx/flare1.bmp",
    "sfx/flare2.bmp",
    "sfx/particle_firetail.tga",
    "sfx/particle_pobo.tga",
    "sfx/particle_catkins.bmp",
    "sfx/particle_spiderspit.tga",
    "sfx/particle_light.tga",
    "sfx/particle_skulldie.tga",
    "Actors/rose_alpharef.tga",
    "sfx/water_trace.tga",
    "sfx/yellow_trace.tga",
    "sfx/white_trace.tga",
    "sfx/reds_trace.tga",
    // The gift ring's own glints.
    "sfx/HP_effect_1.tga",
    "sfx/HP_effect_2.tga",
};

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return path.substr(slash + 1, dot - slash - 1);
}

SPixelImage Filled(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& pixel)
{
    SPixelImage image(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            image.at(x, y) = pixel(x, y);
    return image;
}

std::vector<uint8_t> Encode(const std::string& name, const SPixelImage& image)
{
    std::vector<uint8_t> bytes;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0)
    {
        SBmpOptions options;
        options.BitCount = 32; // keeps the alpha
        CBmpWriter::write(image, options, bytes);
    }
    else
        CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

bool Contains(const std::string& name, const char* part)
{
    return name.find(part) != std::string::npos;
}

//! How much of a particle or trail texture shows at texel (x, y) of a side x side picture: 1 in the body of the
//! shape, falling smoothly to 0 on every edge so that no square outline is ever seen.
float Cover(const std::string& name, uint32_t x, uint32_t y, uint32_t side)
{
    const float half = static_cast<float>(side) / 2.0f;
    const float dx = (static_cast<float>(x) + 0.5f - half) / (half - 0.5f);
    const float dy = (static_cast<float>(y) + 0.5f - half) / (half - 0.5f);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float disc = std::max(0.0f, 1.0f - r);
    if (Contains(name, "_trace"))
    {
        // A streak: bright along its middle line, fading across it and towards both ends.
        const float u = static_cast<float>(x) / static_cast<float>(side - 1);
        const float across = std::max(0.0f, 1.0f - std::fabs(dy));
        return across * across * std::max(0.0f, std::sin(3.14159265f * u));
    }
    if (Contains(name, "HP_effect_1"))
    {
        // A heart, point down: two round lobes over a narrowing body, each with an edge 0.12 soft.
        auto soft = [](float v) { return std::min(1.0f, std::max(0.0f, v / 0.12f)); };
        const float up = -dy; // texture rows run downward
        const float lobes = soft(0.42f - std::hypot(std::fabs(dx) - 0.33f, up - 0.2f));
        const float body = soft(0.72f * (up + 0.85f) / 1.05f - std::fabs(dx)) * soft(0.25f - up);
        return std::max(lobes, body);
    }
    if (Contains(name, "HP_effect_2"))
    {
        // A six-pointed star with a bright core.
        const float angle = std::atan2(dy, dx);
        const float reach = 0.45f + 0.5f * std::pow(std::fabs(std::cos(angle * 3.0f)), 6.0f);
        const float star = std::max(0.0f, 1.0f - r / reach);
        return std::min(1.0f, star * 2.0f + disc * disc * 0.5f);
    }
    if (Contains(name, "corla"))
    {
        // A shock ring.
        const float ring = std::exp(-((r - 0.65f) * (r - 0.65f)) / 0.12f);
        return r >= 1.0f ? 0.0f : ring * std::min(1.0f, (1.0f - r) * 2.5f);
    }
    if (Contains(name, "hitchip") || Contains(name, "bonus") || Contains(name, "light") || Contains(name, "flare"))
    {
        // A spark: a hot core and four thin rays.
        const float core = disc * disc;
        const float rays =
            std::max(std::max(0.0f, 1.0f - std::fabs(dx) * 8.0f), std::max(0.0f, 1.0f - std::fabs(dy) * 8.0f));
        return std::min(1.0f, core + rays * disc * 0.6f);
    }
    if (Contains(name, "smoke") || Contains(name, "water") || Contains(name, "catkins") || Contains(name, "pobo"))
    {
        // A puff: a soft round cloud with a little lumpiness.
        const float lump =
            0.85f + 0.15f * std::sin(static_cast<float>(x) * 1.7f) * std::cos(static_cast<float>(y) * 1.3f);
        return std::min(1.0f, disc * (2.0f - disc) * lump);
    }
    // A glow.
    return disc * disc;
}

//! One texel of an effect picture: how much of it shows, its brightness against its colour, and how far it is
//! whitened (hot cores, highlights).
struct STexel
{
    float Cover = 0.0f;
    float Shade = 1.0f;
    float White = 0.0f;
};

//! 1 well inside a shape of distance d (negative inside), 0 outside, over a soft edge of width soft.
float Inside(float d, float soft)
{
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

//! A repeatable number in 0..1 for an integer.
float Scatter(int i)
{
    const float v = std::sin(static_cast<float>(i) * 12.9898f + 4.1f) * 43758.547f;
    return v - std::floor(v);
}

//! What a picture shows at (dx, dy), both from -1 to 1 across it (rows running down); nothing reaches its edge.
STexel PictureTexel(EPicture picture, float dx, float dy)
{
    const float r = std::hypot(dx, dy);
    const float angle = std::atan2(dy, dx);
    STexel t;
    switch (picture)
    {
    case PICTURE_GLOW:
        t.Cover = std::pow(std::max(0.0f, 1.0f - r / 0.9f), 1.5f);
        t.White = t.Cover * 0.4f;
        break;
    case PICTURE_DROP:
    {
        // Round at the bottom, drawn out to a point at the top, with a light spot.
        const float body = std::hypot(dx, (dy - 0.25f) * 1.1f) - 0.45f;
        const float tip = std::fabs(dx) - 0.45f * std::clamp((dy + 0.8f) / 1.05f, 0.0f, 1.0f);
        const float d = dy < 0.25f ? std::max(tip, -0.8f - dy) : body;
        t.Cover = Inside(d, 0.1f) * 0.85f;
        t.White = Inside(std::hypot(dx + 0.15f, dy - 0.1f) - 0.1f, 0.1f);
        t.Shade = 0.8f + 0.4f * std::clamp(-dx, 0.0f, 1.0f);
        break;
    }
    case PICTURE_CROSS:
    {
        const float bar1 = std::fabs(dx - dy) * 0.7071f, bar2 = std::fabs(dx + dy) * 0.7071f;
        const float d = std::max(std::min(bar1, bar2) - 0.16f, r - 0.75f);
        t.Cover = Inside(d - 0.08f, 0.08f);
        t.Shade = d > 0.0f ? 0.35f : 1.0f; // a dark rim round a bright cross
        break;
    }
    case PICTURE_CHIPS:
        // Seven shards round the middle, each a small turned box with a dark rim, lit on one side.
        for (int i = 0; i < 7; ++i)
        {
            const float a = static_cast<float>(i) * 0.8976f + 0.4f * (Scatter(i) - 0.5f);
            const float reach = 0.32f + 0.36f * Scatter(i + 20);
            const float cx = reach * std::cos(a), cy = reach * std::sin(a);
            const float turn = a + 2.0f * Scatter(i + 40);
            const float ux = (dx - cx) * std::cos(turn) + (dy - cy) * std::sin(turn);
            const float uy = (dy - cy) * std::cos(turn) - (dx - cx) * std::sin(turn);
            const float d = std::max(std::fabs(ux) - (0.13f + 0.06f * Scatter(i + 60)),
                                     std::fabs(uy) - (0.07f + 0.03f * Scatter(i + 80)));
            if (d < 0.04f)
            {
                t.Cover = Inside(d - 0.01f, 0.04f);
                t.Shade = d > -0.035f ? 0.45f : (uy < 0.0f ? 1.2f : 0.85f);
                break;
            }
        }
        break;
    case PICTURE_GLINT:
    {
        // Long rays along the axes, short ones on the diagonals, a white-hot middle.
        auto ray = [](float along, float across, float length, float width)
        {
            const float fall = std::max(0.0f, 1.0f - std::fabs(along) / length);
            return fall * Inside(std::fabs(across) - width * fall, 0.04f);
        };
        const float ux = (dx + dy) * 0.7071f, uy = (dy - dx) * 0.7071f;
        const float rays = std::max({ray(dx, dy, 0.92f, 0.1f), ray(dy, dx, 0.92f, 0.1f), ray(ux, uy, 0.5f, 0.06f),
                                     ray(uy, ux, 0.5f, 0.06f)});
        const float core = std::exp(-r * r / 0.02f);
        t.Cover = std::min(1.0f, rays + core);
        t.White = core;
        break;
    }
    case PICTURE_BURST:
    {
        // Fourteen rays of uneven length round a hot core.
        float rays = 0.0f;
        for (int i = 0; i < 14; ++i)
        {
            const float a = static_cast<float>(i) * 0.4488f + 0.2f * Scatter(i);
            const float length = 0.5f + 0.42f * Scatter(i + 30);
            float off = std::fabs(std::remainder(angle - a, 6.2831853f));
            const float fall = std::max(0.0f, 1.0f - r / length);
            rays = std::max(rays, fall * Inside(off * r - 0.07f * fall, 0.04f));
        }
        const float core = std::max(0.0f, 1.0f - r / 0.32f);
        t.Cover = std::min(1.0f, rays + core * 1.5f);
        t.White = std::min(1.0f, core * 1.5f);
        break;
    }
    case PICTURE_RING:
        t.Cover = std::max(std::exp(-std::pow((r - 0.72f) / 0.09f, 2.0f)),
                           0.45f * std::exp(-std::pow((r - 0.45f) / 0.06f, 2.0f)));
        t.White = 0.4f * std::exp(-std::pow((r - 0.69f) / 0.04f, 2.0f));
        break;
    case PICTURE_WAVES:
        // Three rings rolling out, each fainter than the one inside it.
        for (int k = 0; k < 3; ++k)
            t.Cover = std::max(t.Cover, (1.0f - 0.25f * static_cast<float>(k)) *
                                            std::exp(-std::pow((r - 0.3f - 0.26f * static_cast<float>(k)) / 0.06f,
                                                               2.0f)));
        break;
    case PICTURE_PUFF:
    {
        // Lumps round a middle one, lighter on top.
        float d = r - 0.42f;
        for (int i = 0; i < 6; ++i)
        {
            const float a = static_cast<float>(i) * 1.0472f + 0.3f * Scatter(i);
            const float reach = 0.38f + 0.12f * Scatter(i + 10);
            d = std::min(d, std::hypot(dx - reach * std::cos(a), dy - reach * std::sin(a)) -
                                (0.24f + 0.1f * Scatter(i + 50)));
        }
        t.Cover = Inside(d, 0.3f) * (0.8f + 0.2f * std::sin(dx * 9.0f) * std::cos(dy * 7.0f));
        t.Shade = 0.8f + 0.3f * std::clamp(-dy, 0.0f, 1.0f);
        break;
    }
    case PICTURE_FLAME:
    {
        // Tongues licking up from a glowing bed, yellow-white at the bottom.
        const float tongues = -0.15f - 0.65f * std::pow(std::fabs(std::cos(dx * 3.3f)), 3.0f) * (1.0f - std::fabs(dx));
        const float d = std::max({tongues - dy, dy - 0.7f, std::fabs(dx) - 0.8f});
        t.Cover = Inside(d, 0.2f);
        t.White = std::clamp((dy - 0.1f) / 0.6f, 0.0f, 1.0f) * 0.7f;
        break;
    }
    case PICTURE_SPLASH:
    {
        // Drops thrown up and out round a splash in the middle.
        float d = std::hypot(dx, (dy - 0.35f) * 2.2f) - 0.35f;
        for (int i = 0; i < 9; ++i)
        {
            const float a = -3.1416f * (0.1f + 0.8f * static_cast<float>(i) / 8.0f);
            const float reach = 0.45f + 0.3f * Scatter(i + 5);
            const float cx = reach * std::cos(a), cy = 0.3f + reach * std::sin(a);
            const float along = (dx - cx) * std::cos(a) + (dy - cy) * std::sin(a);
            const float across = (dy - cy) * std::cos(a) - (dx - cx) * std::sin(a);
            d = std::min(d, std::hypot(along * 0.6f, across) - 0.07f);
        }
        t.Cover = Inside(d, 0.06f) * 0.9f;
        t.White = Inside(d + 0.05f, 0.06f) * 0.3f;
        break;
    }
    case PICTURE_SHACKLE:
    {
        // An iron ring with a link hung on it, lit from the upper left, rimmed dark.
        const float ring = std::fabs(r - 0.5f) - 0.11f;
        const float link = std::fabs(std::hypot(dx / 0.12f, (dy + 0.78f) / 0.16f) - 1.0f) * 0.12f - 0.035f;
        const float d = std::min(ring, link);
        t.Cover = Inside(d - 0.03f, 0.04f);
        t.Shade = d > -0.025f ? 0.4f : 0.85f + 0.35f * std::cos(angle + 2.3f);
        break;
    }
    }
    // Whatever the shape, nothing reaches the plate's rim.
    t.Cover *= std::clamp((0.97f - r) / 0.07f, 0.0f, 1.0f);
    return t;
}

//! A side x side picture in a colour: the shape shows through its alpha; added pictures also darken towards their
//! clear parts, so the scene shows nothing where they do not cover.
SPixelImage PaintPicture(EPicture picture, uint32_t side, const std::array<uint8_t, 3>& colour, bool added)
{
    return Filled(side, side,
                  [&](uint32_t x, uint32_t y)
                  {
                      const float half = static_cast<float>(side) / 2.0f;
                      const STexel t = PictureTexel(picture, (static_cast<float>(x) + 0.5f - half) / half,
                                                    (static_cast<float>(y) + 0.5f - half) / half);
                      auto channel = [&](int i)
                      {
                          const float lit = std::min(255.0f, static_cast<float>(colour[static_cast<size_t>(i)]) * t.Shade);
                          const float v = lit + (255.0f - lit) * std::clamp(t.White, 0.0f, 1.0f);
                          return static_cast<uint8_t>(v * (added ? t.Cover : 1.0f) + 0.5f);
                      };
                      return SPixelImage::argb(static_cast<uint8_t>(255.0f * std::clamp(t.Cover, 0.0f, 1.0f) + 0.5f),
                                               channel(0), channel(1), channel(2));
                  });
}

} // namespace

SPixelImage CDemoEffects::buildSoftTexture(const std::string& name)
{
    const uint32_t colour = textureColour(name);
    const uint32_t side = 32;
    // Puffs and the gift ring's glints are drawn alpha-blended and keep their colour to the rim; everything else may
    // be added to the scene, so its colour falls with its cover too.
    const bool added = !(Contains(name, "smoke") || Contains(name, "particle_water") || Contains(name, "HP_effect"));
    return Filled(side, side,
                  [&](uint32_t x, uint32_t y)
                  {
                      const float cover = Cover(name, x, y, side);
                      const float tint = added ? cover : 1.0f;
                      auto channel = [&](int shift)
                      { return static_cast<uint8_t>(static_cast<float>((colour >> shift) & 0xFFu) * tint + 0.5f); };
                      return SPixelImage::argb(static_cast<uint8_t>(255.0f * cover + 0.5f), channel(16), channel(8),
                                               channel(0));
                  });
}

namespace
{

//! A bank of count square modules of 16 on one texture row, frame i = module i, and animation 0 running
//! through all frames (two ticks each); its texture: module i showing picture(i) in colour.
void AddBank(const std::string& name, int count, const std::function<EPicture(int)>& picture,
             const std::array<uint8_t, 3>& colour, std::vector<std::pair<std::string, std::vector<uint8_t>>>& out)
{
    constexpr uint32_t SIDE = 16;
    std::vector<SBspriteModule> modules;
    for (int i = 0; i < count; ++i)
    {
        SBspriteModule m;
        m.X = static_cast<int16_t>(SIDE * static_cast<uint32_t>(i));
        m.Width = m.Height = SIDE;
        modules.push_back(m);
    }
    SBspriteBank bank = CBspriteWriter::moduleBank(modules);
    SBspriteAnim anim;
    anim.FrameCount = static_cast<uint16_t>(count);
    for (int i = 0; i < count; ++i)
    {
        SBspriteAFrame af;
        af.Frame = static_cast<uint16_t>(i);
        af.Time = 2;
        bank.AFrames.push_back(af);
    }
    bank.Anims.push_back(anim);
    out.push_back({"sfx/" + name + ".bsprite", CBspriteWriter::write(bank)});
    // The plain texture, and the double-size one that large screens ask for first: the same pictures drawn at twice
    // their pixels, where the game reads each module at twice its place and size.
    for (const uint32_t scale : {1u, 2u})
    {
        const uint32_t side = SIDE * scale;
        SPixelImage texture(side * static_cast<uint32_t>(count), side);
        for (int i = 0; i < count; ++i)
        {
            const SPixelImage module = PaintPicture(picture(i), side, colour, false);
            for (uint32_t y = 0; y < side; ++y)
                for (uint32_t x = 0; x < side; ++x)
                    texture.at(side * static_cast<uint32_t>(i) + x, y) = module.at(x, y);
        }
        std::vector<uint8_t> tga;
        CTgaWriter::write(texture, STgaOptions(), tga);
        out.push_back({"sfx/" + name + (scale == 2 ? "_x2.tga" : ".tga"), tga});
    }
}

} // namespace

uint32_t CDemoEffects::textureColour(const std::string& name)
{
    // The enemies' ribbons say their colour in their names: a white streak behind flung bodies and swung clubs, a
    // red one behind the chain witch's fire.
    if (Contains(name, "white_trace"))
        return SPixelImage::argb(255, 250, 250, 245);
    if (Contains(name, "reds_trace"))
        return SPixelImage::argb(255, 235, 60, 40);
    // The gift ring's glints: a pink heart and a pale gold star.
    if (Contains(name, "HP_effect_1"))
        return SPixelImage::argb(255, 255, 110, 170);
    if (Contains(name, "HP_effect_2"))
        return SPixelImage::argb(255, 255, 235, 130);
    // The key's and the climbing wall's glows: warm gold.
    if (Contains(name, "blaze"))
        return SPixelImage::argb(255, 255, 215, 90);
    // A hash of the name spread over bright channels, so that each texture is told apart by a pixel.
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    auto channel = [h](int shift) { return 0x60u + ((h >> shift) & 0x9Fu); };
    return SPixelImage::argb(255, static_cast<uint8_t>(channel(0)), static_cast<uint8_t>(channel(8)),
                             static_cast<uint8_t>(channel(16)));
}

std::vector<uint8_t> CDemoEffects::buildModel(const std::string& name, const std::string& texture,
                                              const std::vector<std::string>& parents, float half, EBlend blend)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry plate;
    plate.Id = name + "-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (const auto& c : corners)
    {
        plate.Positions.push_back({{c[0], c[1], 0.0f}});
        plate.Normals.push_back({{0.0f, 0.0f, 1.0f}});
        plate.TexCoords.push_back({{c[0] > 0 ? 1.0f : 0.0f, c[1] > 0 ? 0.0f : 1.0f}});
    }
    // Both faces, so the plate shows from either side.
    buffer.Indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    plate.Buffers.push_back(buffer);
    writer.Geometries.push_back(plate);
    CDemoActors::texturedMaterial(writer, name, texture);
    // Effects glow whatever the light, and show only their picture's shape.
    writer.Effects.back().Emission.Color = {{255, 255, 255, 255}};
    (blend == BLEND_ADD ? writer.Materials.back().Additive : writer.Materials.back().Transparent) = 1;

    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = name;
    const std::vector<std::string> holders = parents.empty() ? std::vector<std::string>{"plate"} : parents;
    // The engine hangs each instance's mesh under its node, so materials are matched by these names.
    for (const std::string& holder : holders)
        root.Children.push_back(CDemoActors::geometryNode(holder, plate.Id));
    writer.VisualScenes.push_back({name + "-scene", name, {root}});

    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel(name, 10, {0, CLIP_MS}, {{{0.5f, 0.5f, 0.5f}}, {{1.0f, 1.0f, 1.0f}}})},
         {},
         {}});
    animation.Clips.push_back({"play", 0, CLIP_MS});
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEffects::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const SModel& model : kModels)
    {
        const std::string file = model.File;
        const std::string name = BaseName(file);
        files.push_back({file, buildModel(name, name + ".tga", model.Parents, HALF, model.Additive ? BLEND_ADD : BLEND_ALPHA)});
        const std::string texture = "Actors/" + name + ".tga";
        files.push_back({texture, Encode(texture, PaintPicture(model.Picture, 64, model.Colour, model.Additive))});
    }
    for (const char* texture : kTextures)
        files.push_back({texture, Encode(texture, buildSoftTexture(texture))});
    // The halo's five lens-flare frames (glows and rings by turns), the water drops' overlay and the attack-fail
    // mark (a cross).
    AddBank("halo", 5, [](int i) { return i % 2 ? PICTURE_RING : PICTURE_GLOW; }, {{250, 240, 160}}, files);
    AddBank("waterdrop", 4, [](int) { return PICTURE_DROP; }, {{150, 200, 235}}, files);
    AddBank("attack_fail", 3, [](int) { return PICTURE_CROSS; }, {{250, 90, 90}}, files);
    return files;
}

} // namespace content
