#include "tools/content/CDemoBarrels.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"

#include "game/props/tables/PropTables.h"

namespace content
{

namespace
{

//! A cask of half height 300 and half width 200 about its place, drawn in rings that bulge towards its middle; each
//! ring is two crossed boxes, so that seen from above it is an octagon rather than a square. Extra boxes follow.
std::vector<CDemoPickups::SBox> CaskBoxes(const std::vector<CDemoPickups::SBox>& extra)
{
    struct SRing
    {
        float Bottom, Top, HalfWidth;
    };
    constexpr SRing RINGS[] = {
        {-300, -230, 165}, {-230, -110, 188}, {-110, 110, 200}, {110, 230, 188}, {230, 300, 165},
        // The hoops, a little proud of the staves.
        {-200, -160, 196}, {160, 200, 196},
    };
    constexpr float NARROW = 0.72f;
    std::vector<CDemoPickups::SBox> boxes;
    for (const SRing& r : RINGS)
    {
        const float w = r.HalfWidth, n = r.HalfWidth * NARROW;
        boxes.push_back({{{-w, r.Bottom, -n}}, {{w, r.Top, n}}});
        boxes.push_back({{{-n, r.Bottom, -w}}, {{n, r.Top, w}}});
    }
    boxes.insert(boxes.end(), extra.begin(), extra.end());
    return boxes;
}

} // namespace

const std::vector<CDemoPickups::SModel>& CDemoBarrels::models()
{
    static const std::vector<CDemoPickups::SModel> all = {
        // The barrel: a cask filling its collision box (half sides 200, 300, 200 about its place), so that a hero
        // bouncing on it stands on its drawn lid; bulging staves, with hoops proud of them above and below.
        {"Actors/barrel.bdae", "Actors/barrel.tga", {{150, 95, 45}}, CaskBoxes({}), 3},
        // The arrow barrel: a blue cask with an arrow on its lid pointing up.
        {"Actors/barrel_arrow.bdae",
         "Actors/barrel_arrow.tga",
         {{60, 110, 200}},
         CaskBoxes({{{{{-30, 300, -30}}, {{30, 360, 30}}}, {{{-80, 340, -30}}, {{80, 370, 30}}}}}),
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

const CDemoPickups::SModel& CDemoBarrels::crate()
{
    // The body fills the collision box; the bands stand 8 proud of it, just inside its lid and foot, so that no face
    // lies on another.
    static const CDemoPickups::SModel model = {
        "Actors/crate.bdae",
        "Actors/crate.tga",
        {{190, 140, 80}},
        {{{{-200, -90, -200}}, {{200, 270, 200}}},
         {{{-208, 232, -208}}, {{208, 262, 208}}},
         {{{-208, -82, -208}}, {{208, -52, 208}}}},
        3};
    return model;
}

std::vector<uint8_t> CDemoBarrels::buildCrateTexture()
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool frame = x < 2 || y < 2 || x > 13 || y > 13;
            const bool seam = y % 5 == 0;
            image.at(x, y) = frame
                                 ? SPixelImage::argb(255, 90, 55, 25)
                                 : (seam ? SPixelImage::argb(255, 140, 95, 50) : SPixelImage::argb(255, 190, 140, 80));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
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
    files.push_back({crate().File, build(crate())});
    files.push_back({crate().Texture, buildCrateTexture()});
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

namespace
{

SDesignActor standing(int id, int type, const int (&at)[3], std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[2]);
    a.Record.Pos[1] = a.Record.LookAt[1] = at[1];
    a.Properties = std::move(properties);
    return a;
}

} // namespace

CDemoLevelCourse::SCourse CDemoBarrels::course()
{
    return CDemoPropStage::course(STAGE, NEXT_STAGE, false, CDemoLevelCourse::END_SCRIPT);
}

SStageOptions CDemoBarrels::getOptions()
{
    return CDemoPropStage::courseOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoBarrels::buildDesign()
{
    const CDemoLevelCourse::SCourse c = course();
    // Properties: hit points, award pairs A and B (kind, count); the balloon crate's scale in hundredths, award mode
    // and pass-through flag.
    const int none = -1;
    return CDemoLevelCourse::design(
        c, {CDemoLevelCourse::hero(c, CDemoPropStage::HERO_LEAD),
            standing(BARREL_ID, 28, BARREL_AT, {10, AWARD_BONUS_COIN, BARREL_COINS, none, 0}),
            standing(ARROW_BARREL_ID, 43, ARROW_BARREL_AT, {10, AWARD_BONUS_COIN, 2, AWARD_BONUS_HEALTH, 1}),
            standing(CRATE_ID, 47, CRATE_AT, {1, AWARD_BONUS_COIN, CRATE_COINS, none, 0}),
            standing(BALLOON_CRATE_ID, 68, BALLOON_CRATE_AT,
                     {10, AWARD_BONUS_COIN, 2, AWARD_BONUS_LIFE, 1, 100, 0, 0}),
            standing(BOOST_ID, 229, BOOST_AT, {})});
}

bool CDemoBarrels::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
