#include "tools/content/CDemoPickups.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include <cmath>

namespace content
{

namespace
{

std::array<float, 4> turnY(float angle)
{
    return {{0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f)}};
}

//! A letter of blocks 100 tall and 20 deep standing on its base: the strokes of e, i or o.
std::vector<CDemoPickups::SBox> letter(char c)
{
    const float d = 10.0f;
    switch (c)
    {
    case 'e':
        return {{{{-40, 0, -d}}, {{-20, 100, d}}}, {{{-20, 80, -d}}, {{40, 100, d}}}, {{{-20, 40, -d}}, {{30, 60, d}}},
                {{{-20, 0, -d}}, {{40, 20, d}}}};
    case 'i':
        return {{{{-10, 0, -d}}, {{10, 70, d}}}, {{{-10, 82, -d}}, {{10, 100, d}}}};
    default:
        return {{{{-40, 0, -d}}, {{-20, 100, d}}}, {{{20, 0, -d}}, {{40, 100, d}}}, {{{-20, 80, -d}}, {{20, 100, d}}},
                {{{-20, 0, -d}}, {{20, 20, d}}}};
    }
}

} // namespace

const std::vector<CDemoPickups::SModel>& CDemoPickups::models()
{
    static const std::vector<SModel> all = {
        // The health heart: two lobes over a point, red, turning and thrown.
        {"Actors/extralife_anim.bdae",
         "Actors/extralife_anim.tga",
         {{220, 40, 60}},
         {{{{-60, 40, -15}}, {{-5, 110, 15}}},
          {{{5, 40, -15}}, {{60, 110, 15}}},
          {{{-40, 10, -15}}, {{40, 50, 15}}},
          {{{-12, 0, -15}}, {{12, 15, 15}}}},
         2},
        // The extra life: a green bottle with a cork.
        {"Actors/life.bdae",
         "Actors/life.tga",
         {{60, 200, 80}},
         {{{{-40, 0, -40}}, {{40, 80, 40}}}, {{{-18, 80, -18}}, {{18, 120, 18}}}, {{{-12, 120, -12}}, {{12, 140, 12}}}},
         2},
        // The bread: a loaf with a crust ridge (drawn 1.8 times its size).
        {"Actors/bread.bdae",
         "Actors/bread.tga",
         {{200, 140, 70}},
         {{{{-40, 0, -20}}, {{40, 30, 20}}}, {{{-32, 30, -12}}, {{32, 40, 12}}}},
         1},
        {"Actors/e.bdae", "Actors/e.tga", {{170, 80, 220}}, letter('e'), 1},
        {"Actors/i.bdae", "Actors/i.tga", {{80, 120, 230}}, letter('i'), 1},
        {"Actors/o.bdae", "Actors/o.tga", {{230, 130, 40}}, letter('o'), 1},
        // The key: a ring, a shaft and two teeth (drawn 5.8 times its size).
        {"Actors/obj_key.bdae",
         "Actors/obj_key.tga",
         {{250, 220, 60}},
         {{{{-14, 0, -2}}, {{-2, 12, 2}}},
          {{{-2, 4, -1.5f}}, {{14, 8, 1.5f}}},
          {{{8, 0, -1.5f}}, {{10, 4, 1.5f}}},
          {{{12, 0, -1.5f}}, {{14, 4, 1.5f}}}},
         1},
    };
    return all;
}

std::vector<uint8_t> CDemoPickups::build(const SModel& model)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = "pickup-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    for (const SBox& box : model.Boxes)
        CDemoActors::appendBox(mesh, buffer, box.Lo, box.Hi);
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    const std::string texture = model.Texture.substr(model.Texture.rfind('/') + 1);
    CDemoActors::texturedMaterial(writer, "pickup", texture);

    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "pickup";
    root.Children.push_back(CDemoActors::geometryNode("body", "pickup-mesh"));
    writer.VisualScenes.push_back({"pickup-scene", "pickup", {root}});

    // Clip 0 turns the body once a second about the vertical axis in quarter turns; clip 1 throws it: up 60 and
    // down again over 600 ms while it turns twice as fast.
    CBdaeAnimationWriter animation;
    std::vector<int32_t> turnTimes;
    std::vector<std::array<float, 4>> turns;
    for (int i = 0; i <= 4; ++i)
    {
        turnTimes.push_back(250 * i);
        turns.push_back(turnY(kPi / 2.0f * i));
    }
    animation.Clips.push_back({"spin", 0, 1000});
    std::vector<int32_t> hopTimes = {0, 1000};
    std::vector<std::array<float, 3>> hops = {{{0, 0, 0}}, {{0, 0, 0}}};
    if (model.Clips > 1)
    {
        for (int i = 1; i <= 4; ++i)
        {
            turnTimes.push_back(1000 + 150 * i);
            turns.push_back(turnY(kPi / 2.0f * i));
        }
        for (int i = 1; i <= 6; ++i)
        {
            const float t = static_cast<float>(i) / 6.0f;
            hopTimes.push_back(1000 + 100 * i);
            hops.push_back({{0.0f, 240.0f * t * (1.0f - t), 0.0f}});
        }
        animation.Clips.push_back({"throw", 1000, 1600});
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("body", turnTimes, turns)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("body", 1, hopTimes, hops)}, {}, {}});
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoPickups::buildTexture(const SModel& model)
{
    SPixelImage image(16, 16);
    const auto& k = model.Key;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool rim = x == 0 || y == 0 || x == 15 || y == 15;
            image.at(x, y) = rim ? SPixelImage::argb(255, k[0] / 2, k[1] / 2, k[2] / 2)
                                 : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoPickups::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const SModel& model : models())
    {
        files.push_back({model.File, build(model)});
        files.push_back({model.Texture, buildTexture(model)});
    }
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoPickups::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples)
    { entries.push_back({"Sound/sfx/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // The key: a fanfare of rising fifths with a held top note.
    std::vector<int16_t> key;
    for (double hz : {523.0, 784.0, 1047.0, 1568.0})
    {
        const std::vector<int16_t> note = CSoundGenerator::sweep(hz, hz, hz > 1500.0 ? 0.45 : 0.12, rate, 0.4, 2.0);
        key.insert(key.end(), note.begin(), note.end());
    }
    add("bonus/sfx_jingle_bonus_key", key);
    // The health heart: a soft gulp rising.
    add("bonus/sfx_pick_up_onion", CSoundGenerator::sweep(300.0, 900.0, 0.2, rate, 0.5, 3.0));
    // The mule's speed-up: a whoosh climbing over a bray.
    std::vector<int16_t> accelerate = CSoundGenerator::sweep(200.0, 1200.0, 0.4, rate, 0.4, 1.5);
    CSoundGenerator::mixInto(accelerate, CSoundGenerator::burst(2500.0, 0.4, rate, 329u, 0.25, 2.0));
    add("main_character/mule/sfx_mule_accelerate", accelerate);
    return entries;
}

} // namespace content
