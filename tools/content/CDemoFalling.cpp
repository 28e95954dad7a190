// The falling things' and small decorations' models, textures, sound and their stage.
#include "tools/content/CDemoFalling.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include "game/level/LevelRecords.h"

#include <array>
#include <cmath>

namespace content
{

namespace
{

//! Key colours: the grey stone, the forest bird's rust brown, the swamp bird's slate blue, the trunk's bark.
constexpr std::array<uint8_t, 3> FALLING_STONE_KEY = {{128, 124, 118}};
constexpr std::array<uint8_t, 3> FOREST_BIRD_KEY = {{176, 92, 40}};
constexpr std::array<uint8_t, 3> SWAMP_BIRD_KEY = {{70, 96, 150}};
constexpr std::array<uint8_t, 3> TRUNK_KEY = {{112, 78, 44}};

//! 16 x 16 in a key colour with a darker speckle every few texels (grain, feathers, bark) and a darker rim.
std::vector<uint8_t> speckledTexture(const std::array<uint8_t, 3>& k)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const bool dark = x == 0 || y == 0 || x == 15 || y == 15 || (x * 7 + y * 3) % 5 == 0;
            image.at(x, y) = dark ? SPixelImage::argb(255, k[0] * 2 / 3, k[1] * 2 / 3, k[2] * 2 / 3)
                                  : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

//! The outline of a particle texture.
enum class EParticleShape
{
    Tuft,      //!< a catkin's fluff: a soft core with nine wisps
    SlimLeaf,  //!< a narrow pointed oval with a vein
    BroadLeaf, //!< a wide oval with a wavy edge and a vein
    Drop       //!< a drop, round below and pointed above
};

//! A soft particle of a colour and shape, fading out towards its edge.
std::vector<uint8_t> particleTexture(uint8_t r, uint8_t g, uint8_t b, EParticleShape shape)
{
    const uint32_t side = 32;
    SPixelImage image(side, side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f - 16.0f) / 15.5f;
            const float dy = (static_cast<float>(y) + 0.5f - 16.0f) / 15.5f;
            // rr: 0 in the middle of the shape, 1 on its outline.
            float rr = 2.0f;
            switch (shape)
            {
            case EParticleShape::Tuft:
                rr = std::sqrt(dx * dx + dy * dy) /
                     (0.55f + 0.4f * (0.75f + 0.25f * std::cos(std::atan2(dy, dx) * 9.0f)));
                break;
            case EParticleShape::SlimLeaf:
                rr = std::sqrt(dx * dx * 4.0f + dy * dy) + std::fabs(dy) * 0.3f;
                break;
            case EParticleShape::BroadLeaf:
                rr =
                    std::sqrt(dx * dx * 1.8f + dy * dy) * (1.0f + 0.08f * std::cos(dy * 18.0f)) + std::fabs(dy) * 0.15f;
                break;
            case EParticleShape::Drop:
            {
                const float up = -dy; // texture rows run downward
                if (up < -0.3f)
                    rr = std::sqrt(dx * dx + (up + 0.3f) * (up + 0.3f)) / 0.55f;
                else if (up < 0.9f)
                    rr = std::fabs(dx) / (0.55f * (1.0f - (up + 0.3f) / 1.2f));
                break;
            }
            }
            const float cover = rr >= 1.0f ? 0.0f : 1.0f - rr * rr;
            // A leaf's middle vein is darker.
            const bool leaf = shape == EParticleShape::SlimLeaf || shape == EParticleShape::BroadLeaf;
            const float shade = leaf && std::fabs(dx) < 0.06f ? 0.6f : 1.0f;
            image.at(x, y) = SPixelImage::argb(static_cast<uint32_t>(cover * 255.0f), static_cast<uint32_t>(r * shade),
                                               static_cast<uint32_t>(g * shade), static_cast<uint32_t>(b * shade));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

CBdaeWriter::SNode meshNode(const std::string& name, const std::string& mesh, std::array<float, 3> position)
{
    CBdaeWriter::SNode node = CDemoActors::geometryNode(name, mesh);
    node.Position = position;
    return node;
}

//! A geometry of boxes (lo, hi pairs) under one id.
void addBoxes(CBdaeWriter& writer, const std::string& id, const std::vector<std::array<std::array<float, 3>, 2>>& boxes)
{
    CBdaeWriter::SGeometry g;
    g.Id = id;
    CBdaeWriter::SGeometryBuffer buffer;
    for (const auto& box : boxes)
        CDemoActors::appendBox(g, buffer, box[0], box[1]);
    g.Buffers.push_back(buffer);
    writer.Geometries.push_back(g);
}

//! Clip bounds on the common time line from the clip lengths.
template <size_t N> std::array<int32_t, N + 1> clipBounds(const int (&lengths)[N])
{
    std::array<int32_t, N + 1> at = {};
    for (size_t i = 0; i < N; ++i)
        at[i + 1] = at[i] + lengths[i];
    return at;
}

SDesignActor at3(int id, int type, const int (&at)[3], std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[2]);
    a.Record.Pos[1] = a.Record.LookAt[1] = at[1];
    a.Properties = std::move(properties);
    return a;
}

} // namespace

std::vector<uint8_t> CDemoFalling::buildDropStone()
{
    CBdaeWriter writer;
    // A rough boulder of three blocks, about as big as its box (250 by 120 by 250 to each side under a node scaled
    // 1.2, 1.5, 1.2), sitting on its place; each block can fly apart when it crumbles.
    addBoxes(writer, "core-mesh",
             {{{{{-150, -80, -150}}, {{150, 80, 150}}}}, {{{{-180, -40, -110}}, {{180, 40, 110}}}}});
    addBoxes(writer, "chip-mesh", {{{{{-70, -40, -70}}, {{70, 40, 70}}}}});
    CDemoActors::texturedMaterial(writer, "stone", "drop_stone5_anim.tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode("drop_stone", {{0, 0, 0}});
    root.Children = {meshNode("core", "core-mesh", {{0, 80, 0}}), meshNode("chipA", "chip-mesh", {{90, 160, 40}}),
                     meshNode("chipB", "chip-mesh", {{-80, 150, -60}})};
    writer.VisualScenes.push_back({"drop-stone-scene", "drop_stone5_anim", {root}});

    // Clip 0 rocks the boulder a little; 1 squashes it as it lands; 2 bursts the chips off and sinks the core.
    const auto at = clipBounds(STONE_CLIPS);
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(
                                        "core", {at[0], at[1] / 2, at[1], at[2], at[3]},
                                        {CDemoActors::axisTurn(0, 0, 1, 0), CDemoActors::axisTurn(0, 0, 1, 0.08),
                                         CDemoActors::axisTurn(0, 0, 1, 0), CDemoActors::axisTurn(0, 0, 1, 0),
                                         CDemoActors::axisTurn(0, 0, 1, 0)})},
                                    {},
                                    {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(
                                        "core", 1, {at[0], at[1], at[1] + STONE_CLIPS[1] / 2, at[2], at[3]},
                                        {{{{0, 80, 0}}, {{0, 80, 0}}, {{0, 50, 0}}, {{0, 80, 0}}, {{0, -60, 0}}}})},
                                    {},
                                    {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("chipA", 1, {at[0], at[2], at[3]},
                                              {{{{90, 160, 40}}, {{90, 160, 40}}, {{320, 20, 180}}}})},
         {},
         {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("chipB", 1, {at[0], at[2], at[3]},
                                              {{{{-80, 150, -60}}, {{-80, 150, -60}}, {{-300, 20, -220}}}})},
         {},
         {}});
    animation.Clips = {{"rest", at[0], at[1]}, {"land", at[1], at[2]}, {"crumble", at[2], at[3]}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoFalling::buildBird(bool swamp)
{
    CBdaeWriter writer;
    // A plump body, a head with a beak, two wings hinged at the shoulders; the swamp bird stands on long legs.
    const float legs = swamp ? 160.0f : 30.0f;
    addBoxes(writer, "body-mesh", {{{{{-60, -35, -40}}, {{60, 35, 40}}}}, {{{{-110, -10, -15}}, {{-60, 15, 15}}}}});
    addBoxes(writer, "head-mesh", {{{{{-25, -25, -25}}, {{25, 25, 25}}}}, {{{{25, -6, -6}}, {{60, 6, 6}}}}});
    addBoxes(writer, "wing-mesh", {{{{{-45, -4, 0}}, {{45, 4, 110}}}}});
    addBoxes(writer, "leg-mesh", {{{{{-5, -legs, -5}}, {{5, 0, 5}}}}});
    const std::string file = swamp ? "swampbird.tga" : "obj_forest_bird_anim.tga";
    CDemoActors::texturedMaterial(writer, "bird", file);
    CBdaeWriter::SNode body = meshNode("body", "body-mesh", {{0, legs + 35, 0}});
    CBdaeWriter::SNode wingL = meshNode("wingL", "wing-mesh", {{0, 20, 35}});
    CBdaeWriter::SNode wingR = meshNode("wingR", "wing-mesh", {{0, 20, -35}});
    wingR.Rotation = CDemoActors::axisTurn(1, 0, 0, kPiDouble);
    body.Children = {meshNode("head", "head-mesh", {{70, 50, 0}}), wingL, wingR,
                     meshNode("legL", "leg-mesh", {{0, -35, 15}}), meshNode("legR", "leg-mesh", {{0, -35, -15}})};
    CBdaeWriter::SNode root = CDemoActors::namedNode(swamp ? "swampbird" : "forest_bird", {{0, 0, 0}});
    root.Children = {body};
    writer.VisualScenes.push_back({"bird-scene", swamp ? "swampbird" : "obj_forest_bird_anim", {root}});

    // Clip 0: the head pecks now and then; clip 1: wing beats while the body climbs 700 and away.
    const auto at = clipBounds(BIRD_CLIPS);
    const float y0 = legs + 35.0f;
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(
                                        "head", 1, {at[0], at[1] / 2, at[1] * 3 / 4, at[1], at[2]},
                                        {{{{70, 50, 0}}, {{70, 50, 0}}, {{85, 10, 0}}, {{70, 50, 0}}, {{70, 50, 0}}}})},
                                    {},
                                    {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("body", 1, {at[0], at[1], at[2]},
                                              {{{{0, y0, 0}}, {{0, y0, 0}}, {{250, y0 + 700, 0}}}})},
         {},
         {}});
    std::vector<int32_t> beatTimes = {at[0], at[1]};
    std::vector<std::array<float, 4>> beats = {CDemoActors::axisTurn(1, 0, 0, 0), CDemoActors::axisTurn(1, 0, 0, 0)};
    for (int i = 1; i <= 6; ++i)
    {
        beatTimes.push_back(at[1] + BIRD_CLIPS[1] * i / 6);
        beats.push_back(CDemoActors::axisTurn(1, 0, 0, i % 2 == 1 ? 0.9 : -0.5));
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("wingL", beatTimes, beats)}, {}, {}});
    animation.Clips = {{"rest", at[0], at[1]}, {"take_off", at[1], at[2]}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoFalling::buildTrunk()
{
    CBdaeWriter writer;
    // A trunk standing on its foot, which is the pivot it falls about: turned a quarter about z it lies along +x,
    // where its fallen box lies (1600 long, 200 high, 300 across from the actor's place). Its two ends are the nodes
    // the fall reads; a few stubs of branches near the top.
    const float L = TRUNK_LENGTH;
    addBoxes(writer, "log-mesh",
             {{{{{-90, 0, -90}}, {{90, L, 90}}}},
              {{{{90, L * 0.7f, -20}}, {{260, L * 0.7f + 40, 20}}}},
              {{{{-240, L * 0.8f, -20}}, {{-90, L * 0.8f + 40, 20}}}},
              {{{{-20, L * 0.6f, 90}}, {{20, L * 0.6f + 40, 220}}}}});
    CDemoActors::texturedMaterial(writer, "bark", "push_trunk.tga");
    CBdaeWriter::SNode pivot = CDemoActors::namedNode("pivot", {{0, TRUNK_PIVOT_Y, TRUNK_PIVOT_Z}});
    pivot.Children = {meshNode("log", "log-mesh", {{0, 0, 0}}), CDemoActors::namedNode("DummyTail", {{0, 0, 0}}),
                      CDemoActors::namedNode("DummyHead", {{0, L, 0}})};
    CBdaeWriter::SNode root = CDemoActors::namedNode("push_trunk", {{0, 0, 0}});
    root.Children = {pivot};
    writer.VisualScenes.push_back({"trunk-scene", "push_trunk", {root}});

    // Clip 0 sways a little upright; 1 falls a quarter turn, quickening; 2 lies still with a last shudder.
    const auto at = clipBounds(TRUNK_CLIPS);
    const double down = kPiDouble / 2.0;
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::rotationChannel(
             "pivot",
             {at[0], at[1] / 4, at[1] * 3 / 4, at[1], at[1] + TRUNK_CLIPS[1] / 2, at[2], at[2] + 150, at[2] + 300,
              at[3]},
             {CDemoActors::axisTurn(0, 0, 1, 0), CDemoActors::axisTurn(0, 0, 1, 0.02),
              CDemoActors::axisTurn(0, 0, 1, -0.02), CDemoActors::axisTurn(0, 0, 1, 0),
              CDemoActors::axisTurn(0, 0, 1, down * 0.3), CDemoActors::axisTurn(0, 0, 1, down),
              CDemoActors::axisTurn(0, 0, 1, down + 0.03), CDemoActors::axisTurn(0, 0, 1, down),
              CDemoActors::axisTurn(0, 0, 1, down)})},
         {},
         {}});
    animation.Clips = {{"stand", at[0], at[1]}, {"fall", at[1], at[2]}, {"down", at[2], at[3]}};
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoFalling::getFiles()
{
    return {{"Actors/drop_stone5_anim.bdae", buildDropStone()},
            {"Actors/drop_stone5_anim.tga", speckledTexture(FALLING_STONE_KEY)},
            {"Actors/obj_forest_bird_anim.bdae", buildBird(false)},
            {"Actors/obj_forest_bird_anim.tga", speckledTexture(FOREST_BIRD_KEY)},
            {"Actors/swampbird.bdae", buildBird(true)},
            {"Actors/swampbird.tga", speckledTexture(SWAMP_BIRD_KEY)},
            {"Actors/push_trunk.bdae", buildTrunk()},
            {"Actors/push_trunk.tga", speckledTexture(TRUNK_KEY)}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoFalling::getEffects()
{
    return {{"sfx/particle_catkins.tga", particleTexture(250, 250, 235, EParticleShape::Tuft)},
            {"sfx/particle_leafa.tga", particleTexture(120, 170, 50, EParticleShape::SlimLeaf)},
            {"sfx/particle_leafb.tga", particleTexture(200, 140, 40, EParticleShape::BroadLeaf)},
            {"sfx/funtain_gold.tga", particleTexture(255, 205, 60, EParticleShape::Drop)}};
}

std::vector<int16_t> CDemoFalling::takeOff(int rate)
{
    // Six wing beats, each a short soft burst, quickening; over them three rising chirps.
    std::vector<int16_t> samples(static_cast<size_t>(rate * 0.7), 0);
    const double beatAt[] = {0.0, 0.11, 0.2, 0.28, 0.35, 0.42};
    for (size_t n = 0; n < sizeof beatAt / sizeof beatAt[0]; ++n)
    {
        const std::vector<int16_t> beat =
            CSoundGenerator::burst(900.0, 0.06, rate, 342u + static_cast<uint32_t>(n), 0.35, 30.0);
        std::vector<int16_t> placed(static_cast<size_t>(beatAt[n] * rate), 0);
        placed.insert(placed.end(), beat.begin(), beat.end());
        CSoundGenerator::mixInto(samples, placed);
    }
    const double chirpAt[] = {0.05, 0.25, 0.45};
    for (double t : chirpAt)
    {
        std::vector<int16_t> placed(static_cast<size_t>(t * rate), 0);
        const std::vector<int16_t> chirp = CSoundGenerator::sweep(2800.0, 4200.0, 0.08, rate, 0.2);
        placed.insert(placed.end(), chirp.begin(), chirp.end());
        CSoundGenerator::mixInto(samples, placed);
    }
    return samples;
}

std::vector<CDemoBundle::SEntry> CDemoFalling::getSounds(int rate)
{
    return {{"Sound/sfx/objects/sfx_birds_take_off.wav", CWavWriter::pcm16File(takeOff(rate), 1, rate)}};
}

CDemoLevelCourse::SCourse CDemoFalling::course()
{
    // South of the birds: the hero starts out of the forest bird's notice (1000).
    return CDemoPropStage::course(STAGE, NEXT_STAGE, false, FELL_SCRIPT + 1, ROUTE_Z);
}

SStageOptions CDemoFalling::getOptions()
{
    return CDemoPropStage::courseOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoFalling::buildDesign()
{
    const CDemoLevelCourse::SCourse c = course();
    SDesignActor hero = CDemoLevelCourse::hero(c, CDemoPropStage::HERO_LEAD);
    hero.Events.push_back({3, TRUNK_TRIGGER, FELL_SCRIPT, 1}); // entering the trunk's trigger
    // The emitters: (unread), (unread), 100 for bottomless, the interval (ms).
    SDesignActor emitter = at3(EMITTER_ID, 201, EMITTER_AT, {0, 0, 0, EMITTER_INTERVAL});
    SDesignActor bottomless = at3(BOTTOMLESS_EMITTER_ID, 201, BOTTOMLESS_EMITTER_AT, {0, 0, 100, EMITTER_INTERVAL});
    // The fountain plays straight up, towards its look-at point above it.
    SDesignActor fountain = at3(FOUNTAIN_ID, 238, FOUNTAIN_AT, {FOUNTAIN_STRENGTH});
    fountain.Record.LookAt[0] = FOUNTAIN_AT[0];
    fountain.Record.LookAt[1] = FOUNTAIN_AT[1] + 1000;
    fountain.Record.LookAt[2] = FOUNTAIN_AT[2];
    // The trunk looks along -z (facing 0, its model unturned): it falls along +x, where its fallen box lies.
    SDesignActor trunk = at3(TRUNK_ID, 39, TRUNK_AT, {0});
    trunk.Record.LookAt[0] = TRUNK_AT[0];
    trunk.Record.LookAt[2] = TRUNK_AT[2] - 100;

    const std::vector<SDesignActor> actors = {hero,
                                              emitter,
                                              bottomless,
                                              at3(FOREST_BIRD_ID, 49, FOREST_BIRD_AT, {0}),
                                              at3(SWAMP_BIRD_ID, 89, SWAMP_BIRD_AT, {0}),
                                              at3(SMOKE_ID, 94, SMOKE_AT, {0}),
                                              at3(CATKINS_ID, 218, CATKINS_AT, {0}),
                                              at3(LEAVES_ID, 222, LEAVES_AT, {0}),
                                              at3(RED_CATKINS_ID, 224, RED_CATKINS_AT, {0}),
                                              at3(AMBER_CATKINS_ID, 256, AMBER_CATKINS_AT, {0}),
                                              fountain,
                                              at3(CART_ID, 183, CART_AT, {0}),
                                              trunk};

    _ExportDefine_Trigger band = {};
    band.ID = TRUNK_TRIGGER;
    band.Pos[0] = -1200;
    band.Pos[2] = 200;
    band.Size[0] = 600;
    band.Size[2] = 200;

    return CDemoLevelCourse::design(
        c, actors, {}, {band},
        // The start switches the trunk's trigger on.
        {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, TRUNK_TRIGGER, 0, 0, {1})},
        // The entry (after starting play) switches the path's stones on (the emitter's activation, method 0).
        {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, EMITTER_ID, 0, 0, {1})},
        // Entering the band fells the trunk once: the trigger goes off.
        {{FELL_SCRIPT,
          {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, TRUNK_ID, 0, 0, {1}),
           CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, TRUNK_TRIGGER, 0, 0, {0})}}});
}

bool CDemoFalling::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
