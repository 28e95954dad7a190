#include "tools/content/CDemoBarrels.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

namespace content
{

const std::vector<CDemoPickups::SModel>& CDemoBarrels::models()
{
    static const std::vector<CDemoPickups::SModel> all = {
        // The barrel: staves about its middle (its geom is centred on its place), hoops above and below.
        {"Actors/barrel.bdae",
         "Actors/barrel.tga",
         {{150, 95, 45}},
         {{{{-90, -150, -90}}, {{90, 150, 90}}}, {{{-100, 80, -100}}, {{100, 110, 100}}},
          {{{-100, -110, -100}}, {{100, -80, 100}}}},
         3},
        // The arrow barrel: a blue barrel with an arrow on top pointing up.
        {"Actors/barrel_arrow.bdae",
         "Actors/barrel_arrow.tga",
         {{60, 110, 200}},
         {{{{-90, -150, -90}}, {{90, 150, 90}}}, {{{-20, 150, -20}}, {{20, 220, 20}}}, {{{-50, 200, -20}}, {{50, 230, 20}}}},
         3},
        // The balloon: a round body over a string, pink.
        {"Actors/ballon.bdae",
         "Actors/ballon.tga",
         {{235, 90, 170}},
         {{{{-80, 420, -80}}, {{80, 600, 80}}}, {{{-50, 390, -50}}, {{50, 630, 50}}}, {{{-3, 270, -3}}, {{3, 420, 3}}}},
         2},
        // The boost pad: a flat yellow plate with a chevron.
        {"Actors/add_speed.bdae",
         "Actors/add_speed.tga",
         {{250, 215, 30}},
         {{{{-150, 0, -150}}, {{150, 15, 150}}}, {{{-60, 15, 20}}, {{60, 30, 60}}}, {{{-30, 15, -40}}, {{30, 30, 20}}}},
         1},
    };
    return all;
}

std::vector<uint8_t> CDemoBarrels::build(const CDemoPickups::SModel& model)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = "pickup-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    for (const CDemoPickups::SBox& box : model.Boxes)
        CDemoActors::appendBox(mesh, buffer, box.Lo, box.Hi);
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CDemoActors::texturedMaterial(writer, "pickup", model.Texture.substr(model.Texture.rfind('/') + 1));

    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "pickup";
    root.Children.push_back(CDemoActors::geometryNode("body", "pickup-mesh"));
    writer.VisualScenes.push_back({"pickup-scene", "pickup", {root}});

    // The body's offset over the clips, one after another on the timeline.
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 3>> moves;
    auto key = [&](int32_t t, float x, float y) { times.push_back(t), moves.push_back({{x, y, 0.0f}}); };
    if (model.Clips == 3)
    {
        key(0, 0, 0), key(1000, 0, 0);
        animation.Clips.push_back({"rest", 0, 1000});
        key(1100, 0, -40), key(1300, 0, 0);
        animation.Clips.push_back({"squash", 1000, 1300});
        key(1800, 0, 30), key(2300, 0, 0);
        animation.Clips.push_back({"bob", 1300, 2300});
    }
    else if (model.Clips == 2)
    {
        key(0, 0, 0), key(500, 15, 10), key(1000, 0, 0), key(1500, -15, 10), key(2000, 0, 0);
        animation.Clips.push_back({"sway", 0, 2000});
        key(3000, 60, 3000);
        animation.Clips.push_back({"away", 2000, 3000});
    }
    else
    {
        key(0, 0, 0), key(500, 0, 10), key(1000, 0, 0);
        animation.Clips.push_back({"glow", 0, 1000});
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("body", 1, times, moves)}, {}, {}});
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoBarrels::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const CDemoPickups::SModel& model : models())
    {
        files.push_back({model.File, build(model)});
        files.push_back({model.Texture, CDemoPickups::buildTexture(model)});
    }
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoBarrels::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples)
    { entries.push_back({"Sound/sfx/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // The bounce: a springy boing falling then rising.
    std::vector<int16_t> boing = CSoundGenerator::sweep(500.0, 180.0, 0.12, rate, 0.5, 2.0);
    const std::vector<int16_t> up = CSoundGenerator::sweep(180.0, 700.0, 0.18, rate, 0.45, 3.0);
    boing.insert(boing.end(), up.begin(), up.end());
    add("main_character/interaction/sfx_garvo_bounce", boing);
    // The bounce attack: the boing over a thump.
    std::vector<int16_t> attack = boing;
    CSoundGenerator::mixInto(attack, CSoundGenerator::burst(300.0, 0.15, rate, 276u, 0.5, 4.0));
    add("main_character/fight/sfx_garvo_bounce_attk", attack);
    // The wood box breaking: a crack of noise.
    add("bonus/sfx_break_wood_box", CSoundGenerator::burst(1800.0, 0.3, rate, 339u, 0.6, 6.0));
    return entries;
}

} // namespace content
