#include "tools/content/CDemoEffects.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CBmpWriter.h"
#include "tools/content/CBspriteWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content
{

namespace
{

struct SModel
{
    const char* File;
    std::vector<std::string> Parents;
};

// The fifteen model files of the effect-sprite ranges, the hit blast, the water wave, the roar and the enemies'
// effects.
const SModel kModels[] = {
    {"Actors/obj_forest_chip2.bdae", {}},
    {"Actors/cart_chip2.bdae", {}},
    {"Actors/cart_chip1.bdae", {}},
    {"Actors/obj_stone_chip.bdae", {}},
    {"Actors/coin_effect.bdae", {}},
    {"Actors/life_effect.bdae", {}},
    {"Actors/water_cirlce.bdae", {}},
    {"Actors/witchlight1.bdae", {}},
    {"Actors/obj_forest_chip3_anim.bdae", {"Plane01_add", "Plane02_add"}},
    {"Actors/mule_effect.bdae", {}},
    {"Actors/skeleton_dunpai_effect.bdae", {}},
    {"Actors/lava_ball.bdae", {}},
    {"Actors/shuihua.bdae", {}},
    {"Actors/water_cirlce_yellow.bdae", {}},
    {"Actors/long_effect.bdae", {}},
    {"Actors/hit.bdae", {}},
    {"Actors/water_wave.bdae", {}},
    {"Actors/mouth_effect.bdae", {}},
    // The enemies' effects: the villager boss's charge, the pumpkin's blast, the chain witch's shackle and the
    // fire running along her chain.
    {"Actors/strongboss_charge.bdae", {}},
    {"Actors/pumpkin_effect.bdae", {}},
    {"Actors/shackles.bdae", {}},
    {"Actors/skeleton_fire.bdae", {}},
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

std::vector<uint8_t> Picture(const std::string& name, uint32_t colour)
{
    return Encode(name, Filled(16, 16, [colour](uint32_t, uint32_t) { return colour; }));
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
//! through all frames (two ticks each); its texture: module i filled with colour + i.
void AddBank(const std::string& name, int count, uint32_t colour,
             std::vector<std::pair<std::string, std::vector<uint8_t>>>& out)
{
    std::vector<SBspriteModule> modules;
    for (int i = 0; i < count; ++i)
    {
        SBspriteModule m;
        m.X = static_cast<int16_t>(16 * i);
        m.Width = m.Height = 16;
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
    const SPixelImage texture = Filled(static_cast<uint32_t>(16 * count), 16,
                                       [colour](uint32_t x, uint32_t) { return colour + (x / 16) * 0x10u; });
    std::vector<uint8_t> tga;
    CTgaWriter::write(texture, STgaOptions(), tga);
    out.push_back({"sfx/" + name + ".bsprite", CBspriteWriter::write(bank)});
    out.push_back({"sfx/" + name + ".tga", tga});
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
                                              const std::vector<std::string>& parents, float half)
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
        files.push_back({file, buildModel(name, name + ".tga", model.Parents)});
        const std::string texture = "Actors/" + name + ".tga";
        files.push_back({texture, Picture(texture, textureColour(texture))});
    }
    for (const char* texture : kTextures)
        files.push_back({texture, Encode(texture, buildSoftTexture(texture))});
    // The halo's five lens-flare frames, the water drops' overlay and the attack-fail mark.
    AddBank("halo", 5, SPixelImage::argb(255, 250, 240, 160), files);
    AddBank("waterdrop", 4, SPixelImage::argb(255, 120, 180, 160), files);
    AddBank("attack_fail", 3, SPixelImage::argb(255, 250, 90, 90), files);
    return files;
}

} // namespace content
